// What a lock owner (the project, and the editor's own stores) offers its model objects: the one
// ReadWriteMutex guarding them. Model objects keep a weak pointer to it, never a strong one, so they
// can be moved between owners by re-pointing it. Any thread may call it.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"

namespace VtMediaLib {

class ThreadSafe {
public:
    virtual ~ThreadSafe() = default;

    virtual ReadWriteMutex& mutex() const = 0;

    // Waits until no command is changing the model (takes and drops a read lock), then hands back
    // the member it was given. For accessors of members that commands replace.
    template <typename T> T& safeAccessor(T& member) const {
        ReadWriteMutex::ScopedReadLock lock(mutex());
        return member;
    }
};

} // namespace VtMediaLib
