/*
 * Turns a clip into a shared pointer to itself, as long as a shared pointer already owns it.
 */
#include "timeline/MediaFaces.h"

#include "exceptions/VtMediaLibException.h"

namespace VtMediaLib {

namespace {

[[noreturn]] void throwUnowned() {
    throw VtMediaLibException(
        "clip is not owned by a shared pointer and cannot hand out shared pointers to itself");
}

} // namespace

std::shared_ptr<Media> MediaFaces::shared_from_this() {
    // lock() gives null instead of throwing when there is no owner, as during construction.
    if (auto self = weak_from_this().lock())
        return self;
    throwUnowned();
}

std::shared_ptr<Media const> MediaFaces::shared_from_this() const {
    if (auto self = weak_from_this().lock())
        return self;
    throwUnowned();
}

} // namespace VtMediaLib
