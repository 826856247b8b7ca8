// The reference-counted root of the movie writer's objects (images, tracks, writers, recovery
// indexes). The count is a plain integer: an object shared between threads needs its holders' lock.
#pragma once

#include <cstdint>

namespace VtRenderLib {

class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(Object const&) = delete;
    Object& operator=(Object const&) = delete;

    Object* retain();
    // Deletes the object when no holder is left; an object never retained goes with its first release.
    void release();

    int32_t retainCount() const { return m_retainCount; }

private:
    int32_t m_retainCount = 0;
};

} // namespace VtRenderLib
