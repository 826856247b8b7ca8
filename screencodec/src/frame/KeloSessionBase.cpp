/*
 * Holds what the encoding and decoding sessions share: block geometry, the function table and two
 * quantiser settings that are rebuilt on demand.
 */
#include "screencodec/frame/KeloSessionBase.h"

#include <new>

namespace VtScreenCodec {

namespace {
KryDCT4x4SettingsPtr makeSettings(int32_t level) {
    KryDCT4x4SettingsPtr s(createKryDCT4x4Settings(level));
    if (!s)
        throw std::bad_alloc();
    return s;
}
} // namespace

// Block counts round up: a width of 1930 gives 121 columns, the last 10 pixels wide. Levels 3 and
// 7 apply until setQuantizationLevels changes them.
KeloSessionBase::KeloSessionBase(int32_t width, int32_t height, int32_t rowBytes, _PixelFormat pixelFormat,
                                 InterlacedRowInfo* group, ThreadTimingBreakdown* timing)
    : m_functions(BlockCodingFunctions::select(width, height, pixelFormat, selectedProcessorLevel())),
      m_timing(timing), m_group(group), m_settingsA(makeSettings(3)), m_settingsB(makeSettings(7)),
      m_width(width), m_height(height), m_blocksPerRow((width + 15) / 16), m_blockRows((height + 7) / 8),
      m_rowBytes(rowBytes), m_pixelFormat(pixelFormat) {}

KeloSessionBase::~KeloSessionBase() = default;

void KeloSessionBase::selectFunctions() {
    m_functions = BlockCodingFunctions::select(m_width, m_height, m_pixelFormat, selectedProcessorLevel());
}

// Replacing a setting frees the old one, so pointers from settingsA() or settingsB() must not be
// kept across this call. If making B throws, A may already have changed.
void KeloSessionBase::setQuantizationLevels(int32_t levelA, int32_t levelB) {
    if (m_settingsA->q != levelA)
        m_settingsA = makeSettings(levelA);
    if (m_settingsB->q != levelB)
        m_settingsB = makeSettings(levelB);
}

} // namespace VtScreenCodec
