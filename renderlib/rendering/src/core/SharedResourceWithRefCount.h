// One entry of the library's reference-counted caches: the shared resource and how many users
// hold it. Plain data; the cache that keeps it guards it.
#pragma once

#include <memory>

namespace VtRenderLib {

template <class Resource> struct SharedResourceWithRefCount {
    std::shared_ptr<Resource> resource;
    int refCount = 0;
};

} // namespace VtRenderLib
