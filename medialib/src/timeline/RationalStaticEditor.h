// The exact editor of clips without time of their own (still images, transitions, mixer effects):
// a trim changes only the track range, never fails and has no limit; a start trim adds the cut
// parameter time to the clip's start-trim sum when the editor has one. Owned by its clip.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/timeline/RationalMediaEditor.h"

namespace VtMediaLib {

class RationalStaticEditor : public RationalMediaEditor {
public:
    // `trimStartSum` is a member of the same clip (not owned); null for a clip without one.
    explicit RationalStaticEditor(Media* media, RationalTime* trimStartSum = nullptr)
        : RationalMediaEditor(media), m_trimStartSum(trimStartSum) {}

    void move(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    void trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    bool validTrimStart(long long offset, TrackRange const& trackRange,
                        MediaRange const& mediaRange) const override;
    void trimEnd(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    bool validTrimEnd(long long offset, TrackRange const& trackRange,
                      MediaRange const& mediaRange) const override;
    long long trimEndLimit(TrackRange const& trackRange, MediaRange const& mediaRange, SafeRational scalar,
                           SafeRational maxMediaEnd) const override;
    long long trimStartLimit(TrackRange const& trackRange, MediaRange const& mediaRange, SafeRational scalar,
                             SafeRational minMediaStart) const override;
    // No checks; the sum follows only a StaticMediaState.
    void restoreState(TrackRange& trackRange, MediaRange& mediaRange, SafeRational& scalar,
                      SafeRational minMediaStart, SafeRational maxMediaEnd,
                      std::shared_ptr<MediaState const> const& state) override;

private:
    RationalTime* const m_trimStartSum;
};

} // namespace VtMediaLib
