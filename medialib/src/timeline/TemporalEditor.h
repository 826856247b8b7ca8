// The double-precision editor of clips with time of their own. Owned by its clip.
#pragma once

#include "medialib/timeline/MediaEditor.h"

namespace VtMediaLib {

class TemporalEditor : public MediaEditor {
public:
    using MediaEditor::MediaEditor;

    void move(long long offset, TrackRange& trackRange, MediaRange& mediaRange) override;
    // ValueException<long long> "invalid media trim start offset" / "... end offset".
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
};

} // namespace VtMediaLib
