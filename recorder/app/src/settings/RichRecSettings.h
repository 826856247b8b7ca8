// The rich-recording switch of a recording's settings; carried and compared, read by nothing.
#pragma once

namespace RecorderLib {

class RichRecSettings {
public:
    explicit RichRecSettings(bool enabled = false) : m_enabled(enabled) {}
    RichRecSettings(RichRecSettings const&) = default;
    RichRecSettings& operator=(RichRecSettings const&) = default;
    virtual ~RichRecSettings() = default;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    bool operator==(RichRecSettings const& other) const { return m_enabled == other.m_enabled; }
    bool operator!=(RichRecSettings const& other) const { return !(*this == other); }

private:
    bool m_enabled;
};

} // namespace RecorderLib
