// The double-precision editor of clips without time of their own: trims change the track range
// only, never fail and have no limit; a start trim adds its ticks, unscaled, to the sum the editor
// may point to. Owned by its clip.
#pragma once

#include "medialib/timeline/MediaEditor.h"

namespace VtMediaLib {

class StaticEditor : public MediaEditor {
public:
    // `trimStartSum` belongs to the same clip (not owned); may be null.
    explicit StaticEditor(Media* media, long long* trimStartSum = nullptr)
        : MediaEditor(media), m_trimStartSum(trimStartSum) {}

    void move(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    void trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    bool validTrimStart(long long offset, TrackRange const& trackRange,
                        MediaRange const& mediaRange) const override;
    void trimEnd(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    bool validTrimEnd(long long offset, TrackRange const& trackRange,
                      MediaRange const& mediaRange) const override;
    long long trimEndLimit(TrackRange const& trackRange, MediaRange const& mediaRange, double scalar,
                           double maxMediaEnd) const override;
    long long trimStartLimit(TrackRange const& trackRange, MediaRange const& mediaRange, double scalar,
                             double minMediaStart) const override;

private:
    long long* const m_trimStartSum;
};

} // namespace VtMediaLib
