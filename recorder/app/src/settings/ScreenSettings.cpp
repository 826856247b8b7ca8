#include "settings/ScreenSettings.h"

namespace RecorderLib {

ScreenSettings::ScreenSettings() = default;

ScreenSettings::ScreenSettings(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fps,
                               uint32_t codecType, int32_t seventhValue, int32_t keyFrameRate,
                               uint32_t maxBytesLow, int32_t maxBytesHigh, int32_t tenthValue, bool flag1,
                               bool flag2, bool flag3, bool flag4, bool flag5, bool flag6)
    : m_x(x), m_y(y), m_width(width), m_height(height), m_fps(fps), m_codecType(codecType),
      m_seventhValue(seventhValue), m_keyFrameRate(keyFrameRate),
      m_maxBytesBetweenKeyFrames(static_cast<int64_t>(
          (static_cast<uint64_t>(static_cast<uint32_t>(maxBytesHigh)) << 32) | maxBytesLow)),
      m_tenthValue(tenthValue), m_flags{flag1, flag2, flag3, flag4, flag5, flag6} {}

bool ScreenSettings::operator==(ScreenSettings const& other) const {
    return m_x == other.m_x && m_y == other.m_y && m_width == other.m_width && m_height == other.m_height &&
           m_fps == other.m_fps && m_codecType == other.m_codecType &&
           m_seventhValue == other.m_seventhValue && m_keyFrameRate == other.m_keyFrameRate &&
           m_maxBytesBetweenKeyFrames == other.m_maxBytesBetweenKeyFrames &&
           m_tenthValue == other.m_tenthValue && m_flags[1] == other.m_flags[1] &&
           m_flags[2] == other.m_flags[2] && m_flags[3] == other.m_flags[3] &&
           m_flags[4] == other.m_flags[4] && m_flags[5] == other.m_flags[5] && m_window == other.m_window;
}

} // namespace RecorderLib
