// The copy every file-backed clip hands out as its clone: made under the project's read lock by
// the clip's copy constructor, with the clip's edge modifications re-made on the copy's own
// parameters. Internal to the file-backed clips.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"

#include <memory>

namespace VtMediaLib::FileClipCopy {

// A copy the caller owns.
template <class Clip> Clip* cloneWithEdgeMods(Clip const& clip) {
    ReadWriteMutex::ScopedReadLock lock(clip.mutex());
    auto copy = std::make_unique<Clip>(clip);
    EdgeModCloneUtil::setupLeftMods(copy.get(), copy.get(), &clip);
    EdgeModCloneUtil::setupRightMods(copy.get(), copy.get(), &clip);
    return copy.release();
}

} // namespace VtMediaLib::FileClipCopy
