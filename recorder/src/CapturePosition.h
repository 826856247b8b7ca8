// The origin of the capture rectangle: stored values, or values a callback supplies. It may keep
// another position object alive for as long as it lives. One thread at a time.
#pragma once

#include "recorder/Position.h"
#include "vtbase/ObjectRef.h"

namespace KryCapture {

class CapturePosition : public ::Position {
public:
    using Callback = void (*)(double* x, double* y, void* context);

    CapturePosition(double x, double y) : ::Position(x, y) {}
    ~CapturePosition() override;

    void getPosition(double* outX, double* outY) override;
    void getPosition(int32_t* outX, int32_t* outY) override;
    virtual void setCallback(Callback callback, void* context);
    virtual void keepPosition(::Position* position);

private:
    VtBase::ObjectRef<::Position> m_held;
    Callback m_callback = nullptr;
    void* m_context = nullptr;
};

} // namespace KryCapture
