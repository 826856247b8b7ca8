#include "medialib/attributes/DeferredNameAttribute.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace VtMediaLib {

std::string const& DeferredNameAttribute::sharedText(std::string const& name) {
    // The entries of a node-based set keep their place as it grows.
    static std::mutex guard;
    static std::unordered_set<std::string> names;
    std::lock_guard<std::mutex> const lock(guard);
    return *names.insert(name).first;
}

} // namespace VtMediaLib
