// The clips a clip is linked with, as the selection and the timeline's redraws read them. A clip
// without links is answered from its link count, without the project's read hold the link iterators
// take; for a clip with links the hold lasts while `visit` runs, so `visit` must not ask for the write
// lock. Main thread.
#pragma once

#include "medialib/timeline/Media.h"

#include <memory>
#include <utility>

namespace VtEditor {

// Calls `visit` with each linked clip that still exists, in the order the links were made.
template <typename Visit> void forEachLinkedClip(VtMediaLib::Media const& clip, Visit&& visit) {
    if (clip.numLinks() == 0)
        return;
    for (auto link = clip.linkBegin(), end = clip.linkEnd(); link != end; ++link) {
        if (std::shared_ptr<VtMediaLib::Media const> linked = link->lock())
            visit(std::move(linked));
    }
}

} // namespace VtEditor
