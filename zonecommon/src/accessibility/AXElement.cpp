#include "zonecommon/accessibility/AXElement.h"

#include "zonecommon/platform/AccessibilityBus.h"

#include <atspi/atspi.h>
#include <utility>

namespace Zonecommon {

AXElement AXElement::adopt(_AtspiAccessible* element) {
    AXElement made;
    made.m_element = element;
    return made;
}

AXElement::~AXElement() {
    if (m_element == nullptr)
        return;
    // The last reference takes the element out of the library's cache, which one thread may touch
    // at a time.
    std::lock_guard guard(AccessibilityBus::lock());
    g_object_unref(m_element);
}

AXElement::AXElement(AXElement const& other) : m_element(other.m_element) {
    if (m_element != nullptr)
        g_object_ref(m_element);
}

AXElement& AXElement::operator=(AXElement const& other) {
    AXElement copy(other);
    std::swap(m_element, copy.m_element);
    return *this;
}

AXElement::AXElement(AXElement&& other) noexcept : m_element(std::exchange(other.m_element, nullptr)) {}

AXElement& AXElement::operator=(AXElement&& other) noexcept {
    AXElement moved(std::move(other));
    std::swap(m_element, moved.m_element);
    return *this;
}

} // namespace Zonecommon
