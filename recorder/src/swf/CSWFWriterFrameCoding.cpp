// How CSWFWriter turns one frame into tags: the change against the picture shown so far, cut into at
// most four tiles, the tiles as bitmaps (reused when identical to an earlier one), one shape that
// shows them, one placement above everything, and the removal of placements now covered.
#include "recorder/swf/CSWFWriter.h"
#include "recorder/swf/SWFDigest.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

int CSWFWriter::bytesPerPixel() const {
    return std::abs(m_rowStride / m_width);
}

uint8_t const* CSWFWriter::rowOf(uint8_t const* bits, int y) const {
    // A negative stride means bottom-up rows: picture row 0 is the last in memory.
    uint8_t const* first = m_rowStride < 0 ? bits + size_t(m_height - 1) * size_t(-m_rowStride) : bits;
    return first + ptrdiff_t(y) * m_rowStride;
}

bool CSWFWriter::encodeFirstFrame() {
    if (m_pCurrFrameBits == nullptr) {
        showError("m_pCurrFrameBits is NULL while trying to encode first frame.");
        return false;
    }
    m_changedRect = {0, 0, m_width, m_height};
    m_tileRects[0] = m_changedRect;
    makeTile(0, m_changedRect);
    return true;
}

bool CSWFWriter::findChangeRect(SWFPixelRect const& search, SWFPixelRect& changed) const {
    if (!m_pPrevFrameBits) {
        showError("Invalid pointer encountered while finding change rectangle");
        changed = search;
        return true;
    }
    int const depth = m_bitsPerPixel;
    int const compared = depth == 8 ? 1 : depth == 16 ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 0;
    int const step = bytesPerPixel();
    SWFPixelRect found{INT_MAX, INT_MAX, 0, 0};
    for (int y = search.y0; y < search.y1; ++y) {
        uint8_t const* current = rowOf(m_pCurrFrameBits, y);
        uint8_t const* previous = rowOf(m_pPrevFrameBits.get(), y);
        for (int x = search.x0; x < search.x1; ++x) {
            size_t const offset = size_t(x) * size_t(step);
            if (compared != 0 && std::memcmp(current + offset, previous + offset, size_t(compared)) == 0)
                continue;
            found.x0 = std::min(found.x0, x);
            found.y0 = std::min(found.y0, y);
            found.x1 = std::max(found.x1, x + 1);
            found.y1 = std::max(found.y1, y + 1);
        }
    }
    changed = found;
    return found.y0 != INT_MAX;
}

void CSWFWriter::makeEven(SWFPixelRect& rect) const {
    if ((rect.x1 - rect.x0) % 2 != 0) {
        if (rect.x1 < m_width - 1)
            ++rect.x1;
        else if (rect.x0 > 0)
            --rect.x0;
    }
    if ((rect.y1 - rect.y0) % 2 != 0) {
        if (rect.y1 < m_height - 1)
            ++rect.y1;
        else if (rect.y0 > 0)
            --rect.y0;
    }
}

bool CSWFWriter::encodeFrame() {
    if (m_pCurrFrameBits == nullptr) {
        showError("m_pCurrFrameBits is NULL while trying to encode frame.");
        return false;
    }
    if (!m_pPrevFrameBits) {
        showError("m_pPrevFrameBits is NULL while trying to encode frame.");
        return false;
    }
    if (!findChangeRect({0, 0, m_width, m_height}, m_changedRect)) {
        m_tileCount = 0;
        return false;
    }
    m_tileRects[0] = m_changedRect;
    m_tileCount = 1;
    SWFPixelRect const c = m_changedRect;
    int const changedWidth = c.x1 - c.x0, changedHeight = c.y1 - c.y0;
    if ((changedHeight > 96 || changedWidth > 96) && changedWidth >= 5 && changedHeight >= 5) {
        int const mx = (c.x0 + c.x1) / 2, my = (c.y0 + c.y1) / 2;
        SWFPixelRect const quadrants[4] = {
            {c.x0, c.y0, mx, my}, {mx, c.y0, c.x1, my}, {c.x0, my, mx, c.y1}, {mx, my, c.x1, c.y1}};
        m_tileCount = 0;
        for (auto const& quadrant : quadrants) {
            SWFPixelRect found;
            if (findChangeRect(quadrant, found))
                m_tileRects[size_t(m_tileCount++)] = found;
        }
    }
    bool const sixteenBit = m_bitsPerPixel == 16;
    if (m_tileCount == 1) {
        if (sixteenBit)
            makeEven(m_changedRect);
        m_tileRects[0] = m_changedRect;
        makeTile(0, m_tileRects[0]);
    } else {
        for (int i = 0; i < m_tileCount; ++i) {
            SWFPixelRect& rect = m_tileRects[size_t(i)];
            rect.x0 = std::clamp(rect.x0, 0, m_width);
            rect.x1 = std::clamp(rect.x1, 0, m_width);
            rect.y0 = std::clamp(rect.y0, 0, m_height);
            rect.y1 = std::clamp(rect.y1, 0, m_height);
            if (rect.empty()) {
                rect = {};
                continue;
            }
            if (sixteenBit)
                makeEven(rect);
            makeTile(i, rect);
        }
    }
    return !m_changedRect.empty() && m_tileCount > 0;
}

void CSWFWriter::makeTile(int index, SWFPixelRect const& rect) {
    TileBitmap& tile = m_tiles[size_t(index)];
    int const step = bytesPerPixel();
    tile.width = rect.x1 - rect.x0;
    tile.height = rect.y1 - rect.y0;
    tile.bitsPerPixel = m_bitsPerPixel;
    tile.colorCount = m_frameHeader.colorsUsed;
    size_t const rowBytes = size_t(tile.width) * size_t(step);
    size_t const paddedRow = (rowBytes + 3) / 4 * 4;
    tile.dataSize = int32_t(paddedRow * size_t(tile.height));
    if (tile.pixels.size() < size_t(tile.dataSize))
        tile.pixels.resize(size_t(tile.dataSize));
    for (int y = 0; y < tile.height; ++y) {
        uint8_t* out = tile.pixels.data() + size_t(y) * paddedRow;
        std::memcpy(out, rowOf(m_pCurrFrameBits, rect.y0 + y) + size_t(rect.x0) * size_t(step), rowBytes);
        std::memset(out + rowBytes, 0, paddedRow - rowBytes);
    }
}

void CSWFWriter::copyChangedIntoPrevious() {
    int const step = bytesPerPixel();
    SWFPixelRect const& c = m_changedRect;
    for (int y = c.y0; y < c.y1; ++y) {
        size_t const offset = size_t(c.x0) * size_t(step);
        std::memcpy(const_cast<uint8_t*>(rowOf(m_pPrevFrameBits.get(), y)) + offset,
                    rowOf(m_pCurrFrameBits, y) + offset, size_t(c.x1 - c.x0) * size_t(step));
    }
}

void CSWFWriter::emitFrame() {
    int const format = m_bitsPerPixel == 32 ? 5 : m_bitsPerPixel == 16 ? 4 : m_bitsPerPixel == 8 ? 3 : 0;
    auto shape = std::make_unique<FDTDefineShape3>(
        FRect{m_changedRect.x0 * 20, m_changedRect.x1 * 20, m_changedRect.y0 * 20, m_changedRect.y1 * 20});
    int fills[4] = {0, 0, 0, 0};
    for (int i = 0; i < m_tileCount; ++i) {
        SWFPixelRect const& rect = m_tileRects[size_t(i)];
        if (rect.area() <= 0)
            continue;
        TileBitmap& tile = m_tiles[size_t(i)];
        auto const digest = SWFDigest::md5(tile.pixels.data(), size_t(tile.dataSize));
        auto const cached =
            std::find_if(m_bitmapCache.begin(), m_bitmapCache.end(), [&](BitmapInfo const& info) {
                return info.width == tile.width && info.height == tile.height && info.digest == digest;
            });
        uint16_t bitmapId;
        if (cached != m_bitmapCache.end()) {
            bitmapId = cached->id;
        } else {
            uint8_t* p = tile.pixels.data();
            if (m_bitsPerPixel == 32) {
                for (int32_t k = 0; k + 3 < tile.dataSize; k += 4) {
                    uint8_t const blue = p[k], green = p[k + 1], red = p[k + 2];
                    p[k] = 0xFF;
                    p[k + 1] = red;
                    p[k + 2] = green;
                    p[k + 3] = blue;
                }
            } else if (m_bitsPerPixel == 16) {
                for (int32_t k = 0; k + 1 < tile.dataSize; k += 2)
                    std::swap(p[k], p[k + 1]);
            }
            std::unique_ptr<FDT> bitmap;
            if (m_bitsPerPixel == 16)
                bitmap = std::make_unique<FDTDefineBitsLossless>(
                    format, tile.width, tile.height, tile.colorCount, nullptr, p, size_t(tile.dataSize));
            else
                bitmap = std::make_unique<FDTDefineBitsLossless2>(
                    format, tile.width, tile.height, tile.colorCount, nullptr, p, size_t(tile.dataSize));
            bitmapId = bitmap->ID();
            m_stream->AppendTag(std::move(bitmap));
            m_bitmapCache.push_front({bitmapId, tile.width, tile.height, digest});
        }
        FMatrix matrix;
        matrix.hasScale = true;
        matrix.scaleX = matrix.scaleY = 0x140000;
        matrix.translateX = rect.x0 * 20;
        matrix.translateY = rect.y0 * 20;
        fills[i] = shape->AddFillStyle(std::make_unique<FFillStyleBitmap>(true, bitmapId, matrix));
    }
    shape->FinishStyleArrays();
    SWFRegion shown;
    for (int i = 0; i < m_tileCount; ++i) {
        SWFPixelRect const& rect = m_tileRects[size_t(i)];
        if (rect.area() <= 0)
            continue;
        int32_t const w = (rect.x1 - rect.x0) * 20, h = (rect.y1 - rect.y0) * 20;
        auto change = std::make_unique<FShapeRecChange>();
        change->SelectFillStyle1(fills[i]);
        change->MoveTo(rect.x1 * 20, rect.y1 * 20);
        shape->AddShapeRecord(std::move(change));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(-w, 0));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(0, -h));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(w, 0));
        shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(0, h));
        shown.unite(rect);
    }
    shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
    uint16_t const shapeId = shape->ID();
    m_stream->AppendTag(std::move(shape));
    m_stream->AppendTag(
        std::make_unique<FCTPlaceObject2>(FCTPlaceObject2::HasCharacter | FCTPlaceObject2::HasMatrix,
                                          uint16_t(m_nextDepth), shapeId, FMatrix()));

    for (auto placement = m_placements.begin(); placement != m_placements.end();) {
        placement->region.subtract(shown);
        if (placement->region.isEmpty()) {
            m_stream->AppendTag(std::make_unique<FCTRemoveObject2>(uint16_t(placement->depth)));
            placement = m_placements.erase(placement);
        } else {
            ++placement;
        }
    }
    m_placements.push_back({m_nextDepth, std::move(shown)});
    ++m_nextDepth;
}
