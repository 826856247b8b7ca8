// The reference-counted root of the movie writer's and the recorder's objects (images, tracks,
// writers, recovery indexes, capture buffers). The count is atomic, so holders on different threads
// may retain and release one object without a lock of their own; the release that leaves no holder
// deletes the object, on whichever thread it runs. Hold objects through ObjectRef.
#pragma once

#include <atomic>
#include <cstdint>

namespace VtBase {

class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(Object const&) = delete;
    Object& operator=(Object const&) = delete;

    Object* retain();
    // Deletes the object when no holder is left; an object never retained goes with its first release.
    void release();

    int32_t retainCount() const { return m_retainCount.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> m_retainCount{0};
};

} // namespace VtBase
