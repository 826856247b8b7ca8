// One user-interface element of another program, seen through the accessibility bus: a counted
// reference that frees itself, so every element an operation obtains is released on every path.
// Copies share the element. Any thread; AXUIHelper serialises the bus itself.
#pragma once

struct _AtspiAccessible;

namespace Zonecommon {

class AXElement {
public:
    AXElement() = default;
    // Takes over one reference the caller holds.
    static AXElement adopt(_AtspiAccessible* element);
    ~AXElement();
    AXElement(AXElement const& other);
    AXElement& operator=(AXElement const& other);
    AXElement(AXElement&& other) noexcept;
    AXElement& operator=(AXElement&& other) noexcept;

    explicit operator bool() const { return m_element != nullptr; }
    _AtspiAccessible* get() const { return m_element; }
    bool operator==(AXElement const& other) const { return m_element == other.m_element; }

private:
    _AtspiAccessible* m_element = nullptr;
};

} // namespace Zonecommon
