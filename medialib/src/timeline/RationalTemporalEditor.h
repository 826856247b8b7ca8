// The exact editor of clips with time of their own (audio and video files, captions): a trim cuts
// media away at that edge or uncovers more of it, within the media's bounds. Owned by its clip.
#pragma once

#include "medialib/timeline/RationalMediaEditor.h"

namespace VtMediaLib {

class RationalTemporalEditor : public RationalMediaEditor {
public:
    using RationalMediaEditor::RationalMediaEditor;

    void move(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    // ValueException<long long> "invalid media trim start offset" before anything changes.
    void trimStart(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    bool validTrimStart(long long offset, TrackRange const& trackRange,
                        MediaRange const& mediaRange) const override;
    // ValueException<long long> "invalid media trim end offset" before anything changes.
    void trimEnd(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    bool validTrimEnd(long long offset, TrackRange const& trackRange,
                      MediaRange const& mediaRange) const override;
    long long trimEndLimit(TrackRange const& trackRange, MediaRange const& mediaRange, SafeRational scalar,
                           SafeRational maxMediaEnd) const override;
    long long trimStartLimit(TrackRange const& trackRange, MediaRange const& mediaRange, SafeRational scalar,
                             SafeRational minMediaStart) const override;
    // Checks the state against the bounds and its own consistency (ValueException<SafeRational>),
    // then takes its three values.
    void restoreState(TrackRange& trackRange, MediaRange& mediaRange, SafeRational& scalar,
                      SafeRational minMediaStart, SafeRational maxMediaEnd,
                      std::shared_ptr<MediaState const> const& state) override;
};

} // namespace VtMediaLib
