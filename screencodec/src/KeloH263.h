// The KRY2 screen codec: codes pictures as 16x8 blocks against the picture
// the decoder holds, on four row-group threads, and decodes them again.
// One caller at a time per object (coding and decoding share its buffers).
#pragma once

#include "screencodec/Codec.h"
#include "screencodec/DirtyRectEncoder.h"
#include "screencodec/DirtyRects.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VtScreenCodec {

class KeloCompressorSession;
class KeloDecompressorSession;
class RowGroupThreads;
struct InterlacedRowInfo;

// The four row groups of a picture with their buffers.
struct InterlacedRowInfoSet {
    int32_t groupCount = 4;
    int32_t blockRows = 0;
    int32_t capacityPerRow = 0;
    std::array<std::unique_ptr<InterlacedRowInfo>, 4> groups;
};

class KeloH263 : public Codec, public DirtyRectEncoder {
public:
    enum DecodeResult : int32_t {
        DecodeOK = 0,
        DecodeCorrupt = 1,
        DecodeBadVersion = 2,
        DecodeBadDestination = 3
    };

    KeloH263(int32_t levelA, int32_t levelB, int32_t lookAhead);
    ~KeloH263() override;

    int32_t init(int32_t width, int32_t height, int32_t rowBytes, _PixelFormat pixelFormat) override;
    std::string name() const override;
    bool requiresUpcomingFrame() const override { return m_lookAhead; }
    int32_t compressFrame(uint8_t const* current, unsigned long currentLen, uint8_t const* previous,
                          uint8_t* out, unsigned long outLen) override;
    int32_t compressFrame(DirtyRects const& rects, uint8_t const* current, unsigned long currentLen,
                          uint8_t const* previous, uint8_t* out, unsigned long outLen) override;
    int32_t endCompress() override { return 0; }
    void endDecompress() override {}
    // 0 on success; otherwise draws the error picture into the top-left
    // corner and returns the tryDecompressFrame result. A destination it
    // refuses is left alone: the error picture would not fit it either.
    int32_t decompressFrame(uint8_t const* frame, unsigned long frameLen, uint8_t* picture,
                            unsigned long pictureLen) override;
    void forceNextFrameToBeAKeyframe() override;

    // 0 decoded (or nothing to decode), 1 corrupt, 2 bad version, 3 a
    // destination that cannot hold the picture: pictureLen below
    // height x |rowBytes|, a row narrower than width pixels, or no picture.
    int32_t tryDecompressFrame(uint8_t const* frame, unsigned long frameLen, uint8_t* picture,
                               unsigned long pictureLen);

    // The largest frame compressFrame can write for the current size.
    unsigned long maxFrameSize() const;

    // Threads that run the four row groups, the caller's included: 4 (the
    // default) down to 1 (all on the caller's thread); the bytes written are
    // the same either way. The other threads are started by the first frame
    // after init and kept until the next init or the codec's end.
    void setRowGroupThreadCount(int32_t threads);

private:
    void release();
    // The kept threads, started when first needed; null when one thread runs all.
    RowGroupThreads* rowGroupThreads();

    std::array<std::unique_ptr<KeloCompressorSession>, 4> m_compressorSessions;
    std::array<std::unique_ptr<KeloDecompressorSession>, 4> m_decompressorSessions;
    std::unique_ptr<InterlacedRowInfoSet> m_rowGroups;
    int32_t m_levelA;
    int32_t m_levelB;
    bool m_forceKeyFrame = false;
    int32_t m_width = 0, m_height = 0;
    int32_t m_rowBytes = 0;
    _PixelFormat m_pixelFormat = PixelFormatRGBA;
    bool m_lookAhead;
    std::vector<uint8_t> m_blockMap;
    int32_t m_threads = 4;
    std::unique_ptr<RowGroupThreads> m_rowGroupThreads;
};

// Null when the codec cannot be allocated.
KeloH263* CreateKelo(int32_t levelA, int32_t levelB, bool lookAhead);
void DeleteKelo(KeloH263* codec);

// A size bound for a compressed frame of the given picture size that does not
// depend on a codec object (for buffers sized before one exists).
unsigned long maximumFrameSize(int32_t width, int32_t height);

} // namespace VtScreenCodec
