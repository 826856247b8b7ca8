// The screen part of one recording's settings: the captured area, frame rate, codec and key-frame
// limits. A plain value: copied, compared and read on the thread that holds it.
#pragma once

#include <array>
#include <cstdint>

namespace RecorderLib {

class ScreenSettings {
public:
    // Only the sixth flag is set.
    ScreenSettings();
    // The 64-bit byte limit comes as its low and high halves, low first.
    ScreenSettings(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fps, uint32_t codecType,
                   int32_t seventhValue, int32_t keyFrameRate, uint32_t maxBytesLow, int32_t maxBytesHigh,
                   int32_t tenthValue, bool flag1, bool flag2, bool flag3, bool flag4, bool flag5,
                   bool flag6);
    ScreenSettings(ScreenSettings const&) = default;
    ScreenSettings& operator=(ScreenSettings const&) = default;
    virtual ~ScreenSettings() = default;

    int32_t x() const { return m_x; }
    void setX(int32_t x) { m_x = x; }
    int32_t y() const { return m_y; }
    void setY(int32_t y) { m_y = y; }
    int32_t width() const { return m_width; }
    void setWidth(int32_t width) { m_width = width; }
    int32_t height() const { return m_height; }
    void setHeight(int32_t height) { m_height = height; }
    int32_t fps() const { return m_fps; }
    void setFps(int32_t fps) { m_fps = fps; }
    // A four-character code: "krdr" or "kry2".
    uint32_t codecType() const { return m_codecType; }
    void setCodecType(uint32_t codecType) { m_codecType = codecType; }
    int32_t keyFrameRate() const { return m_keyFrameRate; }
    void setKeyFrameRate(int32_t rate) { m_keyFrameRate = rate; }
    int64_t maxBytesBetweenKeyFrames() const { return m_maxBytesBetweenKeyFrames; }
    void setMaxBytesBetweenKeyFrames(int64_t bytes) { m_maxBytesBetweenKeyFrames = bytes; }
    // One window chosen in the desktop's own chooser, recorded whole, instead of the area: only a Wayland
    // desktop offers that; elsewhere a window is recorded as the area of its frame.
    bool window() const { return m_window; }
    void setWindow(bool window) { m_window = window; }

    // Carried and compared only; the recorder reads none of them.
    int32_t seventhValue() const { return m_seventhValue; }
    void setSeventhValue(int32_t value) { m_seventhValue = value; }
    int32_t tenthValue() const { return m_tenthValue; }
    void setTenthValue(int32_t value) { m_tenthValue = value; }
    // index 0 to 5.
    bool flag(int index) const { return m_flags.at(index); }
    void setFlag(int index, bool value) { m_flags.at(index) = value; }

    // Every value but the first flag.
    bool operator==(ScreenSettings const& other) const;
    bool operator!=(ScreenSettings const& other) const { return !(*this == other); }

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_fps = 0;
    uint32_t m_codecType = 0;
    int32_t m_seventhValue = 0;
    int32_t m_keyFrameRate = 0;
    int64_t m_maxBytesBetweenKeyFrames = 0;
    int32_t m_tenthValue = 0;
    std::array<bool, 6> m_flags{false, false, false, false, false, true};
    bool m_window = false;
};

} // namespace RecorderLib
