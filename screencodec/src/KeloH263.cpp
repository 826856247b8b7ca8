/*
 * Packs and unpacks KRY2 frames around four row-group sessions that do the block coding. Block row
 * r belongs to group r % 4 at local row r / 4, so groups can run in parallel on separate buffers.
 * Encoding lets the sessions fill the groups, then gathers block types and row payloads in picture
 * order behind a small header. Decoding checks the destination, header and row lengths, scatters
 * them back into the groups, and then lets the sessions write the picture. init must come first,
 * since it builds the groups and sessions that both directions share.
 */
#include "screencodec/KeloH263.h"

#include "screencodec/block/BlockFunctionTable.h"
#include "screencodec/block/BlockTypeMap.h"
#include "screencodec/block/EntropyCodes.h"
#include "screencodec/frame/ErrorImages.h"
#include "screencodec/frame/InterlacedRowInfo.h"
#include "screencodec/frame/KeloCompressorSession.h"
#include "screencodec/frame/KeloDecompressorSession.h"
#include "screencodec/frame/RowGroupThreads.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace VtScreenCodec {

namespace {

// Assembled byte by byte, so the field may start at any address and reads the same on any host
// byte order.
inline uint32_t readLE32(uint8_t const* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void writeLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

} // namespace

KeloH263::KeloH263(int32_t levelA, int32_t levelB, int32_t lookAhead)
    : m_levelA(levelA), m_levelB(levelB), m_lookAhead(lookAhead != 0) {}

KeloH263::~KeloH263() {
    release();
}

void KeloH263::release() {
    // The threads go first so that none is left while the sessions are torn down, and the row
    // groups go last because the sessions were given raw pointers to them.
    m_rowGroupThreads.reset();
    m_blockMap.clear();
    for (auto& s : m_compressorSessions)
        s.reset();
    for (auto& s : m_decompressorSessions)
        s.reset();
    m_rowGroups.reset();
}

int32_t KeloH263::init(int32_t width, int32_t height, int32_t rowBytes, _PixelFormat pixelFormat) {
    release();
    m_forceKeyFrame = false;
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    // May be negative for a picture stored bottom-up; the decoder uses its absolute value for size
    // checks and the signed value to step between rows.
    m_rowBytes = rowBytes;
    m_pixelFormat = pixelFormat;

    // Rounded up so that partial blocks at the right and bottom edges count: 37x13 pixels give 3
    // blocks per row and 2 block rows.
    const int32_t blocksPerRow = (m_width + 15) / 16, blockRows = (m_height + 7) / 8;
    m_blockMap.assign(static_cast<size_t>(blocksPerRow) * blockRows, 0);
    m_rowGroups = std::make_unique<InterlacedRowInfoSet>();
    m_rowGroups->blockRows = blockRows;
    m_rowGroups->capacityPerRow = InterlacedRowInfo::kBytesPerBlock * blocksPerRow;
    for (int32_t i = 0; i < 4; ++i)
        m_rowGroups->groups[i] = std::make_unique<InterlacedRowInfo>(blockRows, blocksPerRow, i, 4);
    for (int32_t i = 0; i < 4; ++i) {
        // The compressor and decompressor of a group share its buffers, which is why coding and
        // decoding must not overlap on one object.
        InterlacedRowInfo* group = m_rowGroups->groups[i].get();
        m_decompressorSessions[i] = std::make_unique<KeloDecompressorSession>(
            m_width, m_height, rowBytes, pixelFormat, group, timingBreakdownDecodeForThread(i));
        m_compressorSessions[i] = std::make_unique<KeloCompressorSession>(
            m_width, m_height, rowBytes, pixelFormat, group, timingBreakdownEncodeForThread(i), m_lookAhead);
        // Other levels do not fail init; compressFrame refuses them later by returning 0.
        if (isCodedQuantizationLevel(m_levelA) && isCodedQuantizationLevel(m_levelB))
            m_compressorSessions[i]->setQuantizationLevels(m_levelA, m_levelB);
    }
    return 0;
}

std::string KeloH263::name() const {
    char text[64];
    std::snprintf(text, sizeof text, "KeloH261(Q=%d,%d)", m_levelA, m_levelB);
    return text;
}

void KeloH263::setRowGroupThreadCount(int32_t threads) {
    threads = threads < 1 ? 1 : threads > 4 ? 4 : threads;
    // A changed count drops the running threads, and the next frame that needs them starts a set
    // of the new size.
    if (threads != m_threads)
        m_rowGroupThreads.reset();
    m_threads = threads;
}

RowGroupThreads* KeloH263::rowGroupThreads() {
    if (m_threads <= 1)
        return nullptr;
    if (!m_rowGroupThreads) {
        try {
            m_rowGroupThreads = std::make_unique<RowGroupThreads>(m_threads);
        } catch (std::bad_alloc const&) {
            return nullptr; // the caller's thread codes every group instead
        }
    }
    return m_rowGroupThreads.get();
}

unsigned long maximumFrameSize(int32_t width, int32_t height) {
    unsigned long const blocksPerRow = static_cast<unsigned long>(width + 15) / 16,
                        blockRows = static_cast<unsigned long>(height + 7) / 8;
    // At least as large as maxFrameSize for the same picture size, as it allows 404 rather than
    // 388 bytes a block and a larger constant. For 16x8 pixels this gives 5440 against 400.
    return (blocksPerRow * 404 + 4) * blockRows + 5032;
}

unsigned long KeloH263::maxFrameSize() const {
    unsigned long const blocksPerRow = (unsigned long)(m_width + 15) / 16,
                        blockRows = (unsigned long)(m_height + 7) / 8;
    // The 8 covers the four leading bytes and the run count, and the 4 per block row covers its
    // length field.
    return 8 + 4 * blockRows + 388 * blocksPerRow * blockRows;
}

int32_t KeloH263::compressFrame(uint8_t const* current, unsigned long currentLen, uint8_t const* previous,
                                uint8_t* out, unsigned long outLen) {
    // Default rectangles have useRects off, so every block is treated as possibly changed.
    return compressFrame(DirtyRects{}, current, currentLen, previous, out, outLen);
}

int32_t KeloH263::compressFrame(DirtyRects const& rects, uint8_t const* current, unsigned long /*currentLen*/,
                                uint8_t const* previous, uint8_t* out, unsigned long outLen) {
    if (!m_compressorSessions[0] || m_width == 0 || m_height == 0 || !out)
        return 0;
    // All four sessions are built with the same pixel format, so the first one's functions stand
    // for the others.
    BlockCodingFunctions const& f = m_compressorSessions[0]->functions();
    if (!findBlockFunctionRow(m_pixelFormat) || !f.blockEqual || !f.encoder)
        return 0;
    // Only these levels have code tables; the frame could not be decoded otherwise.
    if (!isCodedQuantizationLevel(m_levelA) || !isCodedQuantizationLevel(m_levelB))
        return 0;
    // Room for the worst case is demanded up front because the writes below do not check outLen
    // again.
    if (outLen < maxFrameSize() || (!m_lookAhead && !current))
        return 0;

    // Marks the frame as carrying no change until a row payload is found; a frame cut to this one
    // byte leaves the decoder's picture as it is.
    out[0] = 0;
    out[1] = static_cast<uint8_t>(m_levelA);
    out[2] = static_cast<uint8_t>(m_levelB);
    // Returns before the key frame request is consumed, so a forced key frame still applies to the
    // next call that has a previous picture.
    if (m_lookAhead && !previous)
        return 1;

    bool const key = m_forceKeyFrame || m_compressorSessions[0]->frameCount() == 0;
    m_forceKeyFrame = false;
    out[3] = key ? 1 : 0;
    // Without look-ahead a key frame must not refer to an earlier picture; with it, previous is
    // still passed on.
    if (key && !m_lookAhead)
        previous = nullptr;

    KeloCompressorSession* sessions[4] = {m_compressorSessions[0].get(), m_compressorSessions[1].get(),
                                          m_compressorSessions[2].get(), m_compressorSessions[3].get()};
    MacEncodeFrame(sessions, current, previous, rects, rowGroupThreads());

    const int32_t blocksPerRow = (m_width + 15) / 16, blockRows = m_rowGroups->blockRows;
    // Gathers the types from the groups into picture order, the order the header is coded in.
    // Block row 6, for example, comes from group 2, local row 1.
    for (int32_t r = 0; r < blockRows; ++r) {
        InterlacedRowInfo const& g = *m_rowGroups->groups[r % 4];
        std::memcpy(m_blockMap.data() + std::ptrdiff_t(r) * blocksPerRow,
                    g.types.data() + std::ptrdiff_t(r / 4) * blocksPerRow, static_cast<size_t>(blocksPerRow));
    }
    size_t position = 4 + static_cast<size_t>(compressBlockHeader(out + 4, m_blockMap.data(),
                                                                  static_cast<int32_t>(m_blockMap.size())));
    bool anyPayload = false;
    for (int32_t r = 0; r < blockRows; ++r) {
        InterlacedRowInfo const& g = *m_rowGroups->groups[r % 4];
        const int32_t size = g.sizes[r / 4];
        if (size == 0) {
            // An unchanged row costs one byte with its low bit set. The length field below is
            // doubled to keep that bit clear, so the decoder can tell the two apart from the first
            // byte: 5 payload bytes are written as 10 0 0 0.
            out[position++] = 1;
            continue;
        }
        anyPayload = true;
        writeLE32(out + position, static_cast<uint32_t>(2 * size));
        position += 4 + static_cast<size_t>(g.CopyRowTo(out + position + 4, r / 4));
    }
    // out[0] is still 0 here, so the header and row markers already written are dropped by
    // returning a length of 1.
    if (!anyPayload)
        return 1;
    out[0] = 1;
    return static_cast<int32_t>(position);
}

int32_t KeloH263::tryDecompressFrame(uint8_t const* frame, unsigned long frameLen, uint8_t* picture,
                                     unsigned long pictureLen) {
    if (!m_decompressorSessions[0] || m_width == 0 || m_height == 0)
        return DecodeOK;
    BlockCodingFunctions const& f = m_decompressorSessions[0]->functions();
    if (!findBlockFunctionRow(m_pixelFormat) || !f.blockEqual || !f.decoder)
        return DecodeOK;
    // Blocks are written wherever the frame says, so the destination must hold
    // the whole picture before anything is read from the frame.
    const uint64_t rowLength = uint64_t(m_rowBytes < 0 ? -int64_t(m_rowBytes) : int64_t(m_rowBytes));
    if (!picture || rowLength < uint64_t(m_width) * uint64_t(f.bytesPerPixel) ||
        uint64_t(pictureLen) < rowLength * uint64_t(m_height))
        return DecodeBadDestination;
    // A one-byte frame is the encoder's way of saying nothing changed, so the picture is left
    // untouched.
    if (frameLen <= 1 || !frame)
        return DecodeOK;
    if (frame[0] >= 2 && frame[0] <= 8)
        return DecodeBadVersion;
    // Eight bytes are the four leading bytes and the run count, which is read without a further
    // check.
    if (frame[0] != 1 || frameLen < 8)
        return DecodeCorrupt;
    // Levels without code tables cannot come from our encoder; refusing them
    // keeps the decoder inside its tables.
    if (!isCodedQuantizationLevel(frame[1]) || !isCodedQuantizationLevel(frame[2]))
        return DecodeCorrupt;

    const int32_t blocksPerRow = (m_width + 15) / 16, blockRows = m_rowGroups->blockRows;
    const uint64_t blocks = uint64_t(blocksPerRow) * blockRows;
    const uint64_t runCount = readLE32(frame + 4);
    // Limits the run count by the picture size as well as the frame length before any run byte is
    // read.
    if (runCount > 2 * blocks || 8 + runCount > frameLen)
        return DecodeCorrupt;
    uint64_t covered = 0;
    for (uint64_t i = 0; i < runCount; ++i) {
        // The low six bits of a run byte are its length, and the lengths must add up to exactly
        // the number of blocks. For 70 blocks, runs of 63 and 7 pass, while 63 and 8 are refused.
        covered += frame[8 + i] & 63;
        if (covered > blocks)
            return DecodeCorrupt;
    }
    if (covered != blocks)
        return DecodeCorrupt;
    if (decompressBlockHeaderSafe(frame + 4, static_cast<int32_t>(2 * blocks), m_blockMap.data(),
                                  static_cast<int32_t>(blocks)) < 0)
        return DecodeCorrupt;

    // The reverse of the gathering step in compressFrame: each session reads the types from its
    // own group.
    for (int32_t r = 0; r < blockRows; ++r) {
        InterlacedRowInfo& g = *m_rowGroups->groups[r % 4];
        std::memcpy(g.types.data() + std::ptrdiff_t(r / 4) * blocksPerRow,
                    m_blockMap.data() + std::ptrdiff_t(r) * blocksPerRow, static_cast<size_t>(blocksPerRow));
    }

    uint64_t position = 8 + runCount;
    // Payload bytes used so far in each group; its rows are packed end to end although they are
    // interleaved with other groups' rows in the frame.
    int64_t groupOffset[4] = {0, 0, 0, 0};
    for (int32_t r = 0; r < blockRows; ++r) {
        InterlacedRowInfo& g = *m_rowGroups->groups[r % 4];
        const int32_t local = r / 4;
        if (position >= frameLen)
            return DecodeCorrupt;
        if (frame[position] & 1) {
            g.Copy(nullptr, static_cast<int32_t>(groupOffset[r % 4]), 0, local);
            position += 1;
            continue;
        }
        if (position + 4 > frameLen)
            return DecodeCorrupt;
        // Halving undoes the encoder's doubling. A field of 0x80000000 or more becomes negative in
        // the cast and is refused by the next check.
        const int32_t size = static_cast<int32_t>(readLE32(frame + position)) / 2;
        // The payload must fit both the rest of the frame and the rest of the group's buffer,
        // since Copy is given neither limit.
        if (size < 0 || position + 4 + uint64_t(size) > frameLen || groupOffset[r % 4] + size > g.capacity())
            return DecodeCorrupt;
        g.Copy(frame + position + 4, static_cast<int32_t>(groupOffset[r % 4]), size, local);
        groupOffset[r % 4] += size;
        position += 4 + uint64_t(size);
    }

    // Up to here only the codec's own buffers have changed. Each piece reports through its own
    // byte, so the threads share no result, and these arrays must outlive the run because the
    // pieces hold pointers into them.
    uint8_t results[4] = {0, 0, 0, 0};
    DecodeThreadParameters parameters[4];
    for (int32_t i = 0; i < 4; ++i)
        parameters[i] = {m_decompressorSessions[i].get(), frame[1], frame[2], picture, &results[i]};
    if (RowGroupThreads* threads = rowGroupThreads()) {
        threads->run(4, [&](int32_t i) { decodePiece(&parameters[i]); });
    } else {
        for (DecodeThreadParameters& p : parameters)
            decodePiece(&p);
    }
    return results[0] && results[1] && results[2] && results[3] ? DecodeOK : DecodeCorrupt;
}

int32_t KeloH263::decompressFrame(uint8_t const* frame, unsigned long frameLen, uint8_t* picture,
                                  unsigned long pictureLen) {
    const int32_t result = tryDecompressFrame(frame, frameLen, picture, pictureLen);
    if (result == DecodeOK || result == DecodeBadDestination)
        return result;
    // Both remaining results come after the destination check has passed, so the picture is known
    // to hold the rows drawn here. The image is clipped to pictures smaller than itself.
    ErrorImage const& image = result == DecodeBadVersion ? badVersionMsg : corruptDataMsg;
    const int32_t bytesPerPixel = pixelFormatBytesPerPixel(m_pixelFormat);
    for (int32_t y = 0; y < kErrorImageHeight && y < m_height; ++y) {
        uint8_t* row = picture + std::ptrdiff_t(y) * m_rowBytes;
        for (int32_t x = 0; x < kErrorImageWidth && x < m_width; ++x)
            std::memset(row + std::ptrdiff_t(x) * bytesPerPixel, errorImagePixel(image, x, y) ? 255 : 0,
                        static_cast<size_t>(bytesPerPixel));
    }
    return result;
}

void KeloH263::forceNextFrameToBeAKeyframe() {
    // init clears this flag, so a request made before init does not carry over.
    m_forceKeyFrame = true;
    if (!m_rowGroups)
        return;
    for (auto& g : m_rowGroups->groups)
        std::fill(g->changed.begin(), g->changed.end(), uint8_t(1));
}

KeloH263* CreateKelo(int32_t levelA, int32_t levelB, bool lookAhead) {
    return new (std::nothrow) KeloH263(levelA, levelB, lookAhead ? 1 : 0);
}

// Null is accepted, as delete ignores it.
void DeleteKelo(KeloH263* codec) {
    delete codec;
}

} // namespace VtScreenCodec
