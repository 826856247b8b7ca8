// Keeps copy-protected movies out of the project: a movie with a track whose format is one of the
// protected kinds ('drms', 'drmi', 'encv', 'enca') or whose data is encrypted is refused. Files that do
// not open as movies are left to the other sentries. One of the four sentries of every project window;
// asked on the editing thread.
#pragma once

#include "medialib/clipbin/SourceBinSentry.h"

namespace VtEditor {

class DRMSentry : public VtMediaLib::SourceBinSentry {
public:
    std::string name() const override { return "DRMSentry"; }
    // An error while the movie is read passes to the caller.
    bool doesAllowEntry(VtMediaLib::MediaFileStats const* stats) const override;
};

} // namespace VtEditor
