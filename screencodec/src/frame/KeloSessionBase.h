// Common part of the per-row-group coders: picture geometry, the chosen
// block functions and the two quantiser settings. Owned by KeloH263; used by
// its row group's thread during a frame.
#pragma once

#include "screencodec/Codec.h"
#include "screencodec/PixelFormat.h"
#include "screencodec/block/KryDCT4x4.h"
#include "screencodec/frame/BlockCodingFunctions.h"
#include "screencodec/frame/InterlacedRowInfo.h"

#include <cstdint>
#include <memory>

namespace VtScreenCodec {

struct KryDCT4x4SettingsDeleter {
    void operator()(KryDCT4x4Settings* s) const { deleteKryDCT4x4Settings(s); }
};
using KryDCT4x4SettingsPtr = std::unique_ptr<KryDCT4x4Settings, KryDCT4x4SettingsDeleter>;

class KeloSessionBase {
public:
    // Throws std::bad_alloc when the settings cannot be made.
    KeloSessionBase(int32_t width, int32_t height, int32_t rowBytes, _PixelFormat pixelFormat,
                    InterlacedRowInfo* group, ThreadTimingBreakdown* timing);
    virtual ~KeloSessionBase();
    KeloSessionBase(KeloSessionBase const&) = delete;
    KeloSessionBase& operator=(KeloSessionBase const&) = delete;

    // Replaces a setting only when its level changes.
    void setQuantizationLevels(int32_t levelA, int32_t levelB);

    int32_t quantizationLevelA() const { return m_settingsA->q; }
    int32_t quantizationLevelB() const { return m_settingsB->q; }

    int32_t frameCount() const { return m_frameCount; }
    BlockCodingFunctions const& functions() const { return m_functions; }
    // Chooses the block functions afresh for the processor level allowed now; every frame starts
    // with it, so a level limit set after init reaches the next frame.
    void selectFunctions();
    KryDCT4x4Settings const* settingsA() const { return m_settingsA.get(); }
    KryDCT4x4Settings const* settingsB() const { return m_settingsB.get(); }

protected:
    // Width and height of block c of block row r (narrowed at the edges).
    int32_t blockWidth(int32_t column) const {
        return column == m_blocksPerRow - 1 ? m_width - 16 * column : 16;
    }
    int32_t blockHeight(int32_t blockRow) const {
        return blockRow == m_blockRows - 1 ? m_height - 8 * blockRow : 8;
    }

    BlockCodingFunctions m_functions;
    ThreadTimingBreakdown* m_timing;
    InterlacedRowInfo* m_group;
    KryDCT4x4SettingsPtr m_settingsA;
    KryDCT4x4SettingsPtr m_settingsB;
    int32_t m_width, m_height;
    int32_t m_blocksPerRow, m_blockRows;
    int32_t m_frameCount = 0;
    int32_t m_rowBytes;
    _PixelFormat m_pixelFormat;
};

} // namespace VtScreenCodec
