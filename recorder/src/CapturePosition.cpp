#include "recorder/CapturePosition.h"

namespace KryCapture {

CapturePosition::~CapturePosition() = default;

void CapturePosition::getPosition(double* outX, double* outY) {
    if (m_callback != nullptr)
        m_callback(outX, outY, m_context);
    else
        ::Position::getPosition(outX, outY);
}

void CapturePosition::getPosition(int32_t* outX, int32_t* outY) {
    if (m_callback == nullptr) {
        ::Position::getPosition(outX, outY);
        return;
    }
    double fx = 0;
    double fy = 0;
    m_callback(&fx, &fy, m_context);
    *outX = static_cast<int32_t>(fx);
    *outY = static_cast<int32_t>(fy);
}

void CapturePosition::setCallback(Callback callback, void* context) {
    m_callback = callback;
    m_context = context;
}

void CapturePosition::keepPosition(::Position* position) {
    m_held = VtBase::ObjectRef<::Position>::retain(position);
}

} // namespace KryCapture
