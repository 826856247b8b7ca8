// The kit's tags for pictures, frames, buttons and sound: ShowFrame, PlaceObject2, RemoveObject2,
// the lossless bitmaps (compressed with zlib when made), DefineShape3 with its styles and records,
// DefineButton2 with its records and condition actions, and DefineSound with its ADPCM coder.
// Definition tags draw their character id from FCharacterIds when constructed.
#pragma once

#include "recorder/swf/FSWFActions.h"
#include "recorder/swf/FSWFStream.h"

#include <cstdint>
#include <memory>
#include <vector>

class FCTShowFrame : public FCT {
public:
    bool IsShowFrame() const override { return true; }
    void WriteToSWFStream(FSWFStream* stream) override;
};

// PlaceObject2 (tag 26) of a character with a matrix and, when flagged, a ratio.
class FCTPlaceObject2 : public FCT {
public:
    enum Flags : uint8_t { HasCharacter = 0x02, HasMatrix = 0x04, HasRatio = 0x10 };
    FCTPlaceObject2(uint8_t flags, uint16_t depth, uint16_t characterId, FMatrix matrix, uint16_t ratio = 0)
        : m_flags(flags), m_depth(depth), m_characterId(characterId), m_matrix(matrix), m_ratio(ratio) {}
    void SetDepth(uint16_t depth) { m_depth = depth; }
    uint16_t Depth() const { return m_depth; }
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    uint8_t m_flags;
    uint16_t m_depth;
    uint16_t m_characterId;
    FMatrix m_matrix;
    uint16_t m_ratio;
};

class FCTRemoveObject2 : public FCT {
public:
    explicit FCTRemoveObject2(uint16_t depth) : m_depth(depth) {}
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    uint16_t m_depth;
};

// DefineBitsLossless (tag 20; format 3 colour-mapped or 4, 15-bit pixels, rows padded to 4 bytes).
// The colour table and pixels are deflated at construction and only the compressed bytes are kept.
class FDTDefineBitsLossless : public FDT {
public:
    FDTDefineBitsLossless(int format, int width, int height, int colorTableSize, uint8_t const* colorTable,
                          uint8_t const* data, size_t dataSize);
    uint16_t ID() const override { return m_id; }
    void WriteToSWFStream(FSWFStream* stream) override;

protected:
    virtual int Code() const { return 20; }
    // Bytes per colour table entry: RGB here, RGBA for the alpha form.
    virtual int ColorBytes() const { return 3; }
    void Compress(uint8_t const* colorTable, uint8_t const* data, size_t dataSize);

    uint16_t m_id;
    int m_format, m_width, m_height, m_colorTableSize;
    std::vector<uint8_t> m_compressed;
};

// DefineBitsLossless2 (tag 36): format 5 pixels are A, R, G, B bytes.
class FDTDefineBitsLossless2 : public FDTDefineBitsLossless {
public:
    FDTDefineBitsLossless2(int format, int width, int height, int colorTableSize, uint8_t const* colorTable,
                           uint8_t const* data, size_t dataSize);

protected:
    int Code() const override { return 36; }
    int ColorBytes() const override { return 4; }
};

struct FColor {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0xFF;
};

class FFillStyle {
public:
    virtual ~FFillStyle() = default;
    virtual void Write(FSWFStream* stream, bool withAlpha) const = 0;
};

class FFillStyleSolid : public FFillStyle {
public:
    explicit FFillStyleSolid(FColor color) : m_color(color) {}
    void Write(FSWFStream* stream, bool withAlpha) const override;

private:
    FColor m_color;
};

// Bitmap fill: 0x40 repeating, 0x41 clipped.
class FFillStyleBitmap : public FFillStyle {
public:
    FFillStyleBitmap(bool clipped, uint16_t bitmapId, FMatrix matrix)
        : m_clipped(clipped), m_bitmapId(bitmapId), m_matrix(matrix) {}
    void Write(FSWFStream* stream, bool withAlpha) const override;

private:
    bool m_clipped;
    uint16_t m_bitmapId;
    FMatrix m_matrix;
};

struct FLineStyle {
    uint16_t width = 20;
    FColor color;
};

// Shape records are bit-packed one after the other; style indexes take the shape's style bits.
class FShapeRec {
public:
    virtual ~FShapeRec() = default;
    virtual void Write(FSWFStream* stream, int fillBits, int lineBits) const = 0;
};

// Style change: fill and line indexes of 0 mean "not changed" unless set explicitly.
class FShapeRecChange : public FShapeRec {
public:
    FShapeRecChange() = default;
    void SelectFillStyle0(int index) { m_fill0 = index; }
    void SelectFillStyle1(int index) { m_fill1 = index; }
    void SelectLineStyle(int index) { m_line = index; }
    void MoveTo(int32_t x, int32_t y) {
        m_move = true;
        m_x = x;
        m_y = y;
    }
    void Write(FSWFStream* stream, int fillBits, int lineBits) const override;

private:
    int m_fill0 = -1, m_fill1 = -1, m_line = -1;
    bool m_move = false;
    int32_t m_x = 0, m_y = 0;
};

class FShapeRecEdgeStraight : public FShapeRec {
public:
    FShapeRecEdgeStraight(int32_t dx, int32_t dy) : m_dx(dx), m_dy(dy) {}
    void Write(FSWFStream* stream, int fillBits, int lineBits) const override;

private:
    int32_t m_dx, m_dy;
};

class FShapeRecEdgeCurved : public FShapeRec {
public:
    FShapeRecEdgeCurved(int32_t controlDx, int32_t controlDy, int32_t anchorDx, int32_t anchorDy)
        : m_cx(controlDx), m_cy(controlDy), m_ax(anchorDx), m_ay(anchorDy) {}
    void Write(FSWFStream* stream, int fillBits, int lineBits) const override;

private:
    int32_t m_cx, m_cy, m_ax, m_ay;
};

class FShapeRecEnd : public FShapeRec {
public:
    void Write(FSWFStream* stream, int fillBits, int lineBits) const override;
};

// DefineShape3 (tag 32, RGBA colours): styles first, then the records.
class FDTDefineShape3 : public FDT {
public:
    explicit FDTDefineShape3(FRect bounds);
    uint16_t ID() const override { return m_id; }
    // 1-based indexes for the style-change records.
    int AddFillStyle(std::unique_ptr<FFillStyle> style);
    int AddLineStyle(FLineStyle style);
    void FinishStyleArrays() { m_stylesFinished = true; }
    void AddShapeRecord(std::unique_ptr<FShapeRec> record) { m_records.push_back(std::move(record)); }
    void WriteToSWFStream(FSWFStream* stream) override;

protected:
    virtual int Code() const { return 32; }
    virtual bool WithAlpha() const { return true; }

private:
    uint16_t m_id;
    FRect m_bounds;
    std::vector<std::unique_ptr<FFillStyle>> m_fills;
    std::vector<FLineStyle> m_lines;
    bool m_stylesFinished = false;
    std::vector<std::unique_ptr<FShapeRec>> m_records;
};

// DefineShape (tag 2, RGB colours).
class FDTDefineShape : public FDTDefineShape3 {
public:
    explicit FDTDefineShape(FRect bounds) : FDTDefineShape3(bounds) {}

protected:
    int Code() const override { return 2; }
    bool WithAlpha() const override { return false; }
};

// One character of a button, for the states flagged.
struct FButtonRecord2 {
    enum States : uint8_t { Up = 0x01, Over = 0x02, Down = 0x04, HitTest = 0x08 };
    uint8_t states = 0;
    uint16_t characterId = 0;
    uint16_t depth = 1;
    FMatrix matrix;
};

// DefineButton2 (tag 34): records, then condition actions. A condition is its two flag bytes in
// file order, the first in the high byte (0x0800: released over the button).
class FDTDefineButton2 : public FDT {
public:
    explicit FDTDefineButton2(bool trackAsMenu);
    uint16_t ID() const override { return m_id; }
    void AddButtonRecord(FButtonRecord2 record) { m_records.push_back(record); }
    void AddCondAction(uint16_t conditions, std::vector<std::unique_ptr<FActionRecord>> actions);
    void WriteToSWFStream(FSWFStream* stream) override;

private:
    struct CondAction {
        uint16_t conditions;
        std::vector<std::unique_ptr<FActionRecord>> actions;
    };
    uint16_t m_id;
    bool m_trackAsMenu;
    std::vector<FButtonRecord2> m_records;
    std::vector<CondAction> m_conditions;
};

// DefineSound (tag 14) of ADPCM-coded samples: the samples (8-bit unsigned or 16-bit signed,
// little-endian, interleaved when stereo) are coded at construction in packets of 4096 samples.
class FDTDefineSoundADPCM : public FDT {
public:
    FDTDefineSoundADPCM(int rateCode, int is16Bit, int isStereo, uint32_t sampleCount, uint8_t const* samples,
                        size_t sampleBytes, int bitsPerCode);
    uint16_t ID() const override { return m_id; }
    void WriteToSWFStream(FSWFStream* stream) override;
    std::vector<uint8_t> const& CodedData() const { return m_coded; }

protected:
    uint16_t m_id;
    int m_rateCode, m_is16Bit, m_isStereo;
    uint32_t m_sampleCount;
    std::vector<uint8_t> m_coded;
};

// The SWF ADPCM coder (IMA step table, 2 to 5 bits per code).
class FADPCMCoder {
public:
    static std::vector<uint8_t> Encode(std::vector<int16_t> const& samples, int channels, int bitsPerCode);
};
