// Keeps out movies whose pictures cannot be decoded: a movie with a video track whose format has
// neither an FFmpeg decoder nor one among the registered codec components is refused. Sound tracks
// and files that do not open as movies are never refused here. One of the four sentries of every
// project window; asked on the editing thread.
#pragma once

#include "medialib/clipbin/SourceBinSentry.h"

namespace VtEditor {

class UnsupportedSentry : public VtMediaLib::SourceBinSentry {
public:
    std::string name() const override { return "UnsupportedSentry"; }
    // An error while the movie is read passes to the caller.
    bool doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const override;
};

} // namespace VtEditor
