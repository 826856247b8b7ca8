// A width and a height in the editor's widget tree, in doubles. A plain value.
#pragma once

#include <ostream>

namespace VtEditor {

class Size {
public:
    Size() = default;
    Size(double width, double height) : m_width(width), m_height(height) {}

    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double width) { m_width = width; }
    void setHeight(double height) { m_height = height; }

    // Exact comparison.
    bool operator!=(Size const& s) const { return m_width != s.m_width || m_height != s.m_height; }
    bool operator==(Size const& s) const { return !(*this != s); }

private:
    double m_width = 0.0;
    double m_height = 0.0;
};

// "(width,height)".
std::ostream& operator<<(std::ostream& os, Size const& s);

} // namespace VtEditor
