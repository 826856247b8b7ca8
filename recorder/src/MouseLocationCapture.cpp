#include "recorder/MouseLocationCapture.h"

#include "recorder/platform/PointerState.h"

namespace KryCapture {

CarbonMouseLocation::CarbonMouseLocation() : m_pointer(std::make_unique<platform::PointerState>()) {}
CarbonMouseLocation::~CarbonMouseLocation() = default;

void CarbonMouseLocation::update() {
    int32_t x = 0, y = 0;
    // An unreadable pointer keeps the last position.
    if (m_pointer->location(&x, &y)) {
        m_x = x;
        m_y = y;
    }
}

void CarbonMouseLocation::getLocation(int32_t* x, int32_t* y) {
    *x = m_x;
    *y = m_y;
}

void CarbonMouseLocation::getLocation(float* x, float* y) {
    *x = float(m_x);
    *y = float(m_y);
}

} // namespace KryCapture
