// A source of the mouse position, kept at its last update(). Each user (a poller, a cursor capture)
// has an instance of its own and calls it from its one thread.
#pragma once

#include "vtbase/Object.h"

#include <cstdint>
#include <memory>

namespace KryCapture {

namespace platform {
class PointerState;
}

class MouseLocationCapture : public virtual VtBase::Object {
public:
    ~MouseLocationCapture() override = default;
    virtual void update() = 0;
    virtual float x() = 0;
    virtual float y() = 0;
    virtual void getLocation(int32_t* x, int32_t* y) = 0;
    virtual void getLocation(float* x, float* y) = 0;
};

// Reads the pointer of the display server (global coordinates, top-left origin).
class CarbonMouseLocation : public MouseLocationCapture {
public:
    CarbonMouseLocation();
    ~CarbonMouseLocation() override;

    void update() override;
    float x() override { return float(m_x); }
    float y() override { return float(m_y); }
    void getLocation(int32_t* x, int32_t* y) override;
    void getLocation(float* x, float* y) override;

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
    std::unique_ptr<platform::PointerState> m_pointer;
};

} // namespace KryCapture
