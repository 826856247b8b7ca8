// The display server's notices of redrawn screen areas: every rectangle any client draws on the
// root window or its children, delivered in batches to a callback on a thread of the source's own,
// from construction until destruction. The destructor returns once no callback runs any more.
#pragma once

#include "recorder/CaptureGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KryCapture::platform {

class DamageSource {
public:
    // count rectangles in global display coordinates.
    using Callback = std::function<void(uint32_t count, CGRect const* rects)>;

    explicit DamageSource(Callback callback);
    ~DamageSource();
    DamageSource(DamageSource const&) = delete;
    DamageSource& operator=(DamageSource const&) = delete;

    // False when there is no display or it cannot report damage; nothing is ever delivered then.
    bool listening() const;
    // Why it is not listening (no display, no DAMAGE extension); empty while it listens.
    std::string const& why() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
