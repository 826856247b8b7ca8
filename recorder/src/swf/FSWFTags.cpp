#include "recorder/swf/FSWFTags.h"

#include <algorithm>
#include <cstdlib>
#include <zlib.h>

namespace {

void writeColor(FSWFStream* stream, FColor const& color, bool withAlpha) {
    stream->WriteByte(color.red);
    stream->WriteByte(color.green);
    stream->WriteByte(color.blue);
    if (withAlpha)
        stream->WriteByte(color.alpha);
}

int edgeBits(std::initializer_list<int32_t> values) {
    int bits = 2;
    for (int32_t value : values)
        bits = std::max(bits, FSWFStream::SignedBitsNeeded(value));
    return bits;
}

} // namespace

void FCTShowFrame::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    stream->WriteTag(1, body);
}

void FCTPlaceObject2::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteByte(m_flags);
    body.WriteWord(m_depth);
    if (m_flags & HasCharacter)
        body.WriteWord(m_characterId);
    if (m_flags & HasMatrix)
        m_matrix.WriteToSWFStream(&body);
    if (m_flags & HasRatio)
        body.WriteWord(m_ratio);
    stream->WriteTag(26, body);
}

void FCTRemoveObject2::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteWord(m_depth);
    stream->WriteTag(28, body);
}

FDTDefineBitsLossless::FDTDefineBitsLossless(int format, int width, int height, int colorTableSize,
                                             uint8_t const* colorTable, uint8_t const* data, size_t dataSize)
    : m_id(FCharacterIds::Next()), m_format(format), m_width(width), m_height(height),
      m_colorTableSize(colorTableSize) {
    Compress(colorTable, data, dataSize);
}

FDTDefineBitsLossless2::FDTDefineBitsLossless2(int format, int width, int height, int colorTableSize,
                                               uint8_t const* colorTable, uint8_t const* data,
                                               size_t dataSize)
    : FDTDefineBitsLossless(format, width, height, colorTableSize, nullptr, nullptr, 0) {
    // The base compressed with its own colour size; do it again with ours.
    Compress(colorTable, data, dataSize);
}

void FDTDefineBitsLossless::Compress(uint8_t const* colorTable, uint8_t const* data, size_t dataSize) {
    std::vector<uint8_t> plain;
    if (m_format == 3 && colorTable != nullptr)
        plain.insert(plain.end(), colorTable, colorTable + size_t(m_colorTableSize + 1) * ColorBytes());
    if (data != nullptr)
        plain.insert(plain.end(), data, data + dataSize);
    uLongf length = compressBound(uLong(plain.size()));
    m_compressed.resize(length);
    if (compress2(m_compressed.data(), &length, plain.data(), uLong(plain.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
        length = 0;
    m_compressed.resize(length);
}

void FDTDefineBitsLossless::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteWord(m_id);
    body.WriteByte(uint32_t(m_format));
    body.WriteWord(uint32_t(m_width));
    body.WriteWord(uint32_t(m_height));
    if (m_format == 3)
        body.WriteByte(uint32_t(m_colorTableSize));
    body.WriteBytes(m_compressed.data(), m_compressed.size());
    stream->WriteTag(Code(), body);
}

void FFillStyleSolid::Write(FSWFStream* stream, bool withAlpha) const {
    stream->WriteByte(0x00);
    writeColor(stream, m_color, withAlpha);
}

void FFillStyleBitmap::Write(FSWFStream* stream, bool) const {
    stream->WriteByte(m_clipped ? 0x41 : 0x40);
    stream->WriteWord(m_bitmapId);
    m_matrix.WriteToSWFStream(stream);
}

void FShapeRecChange::Write(FSWFStream* stream, int fillBits, int lineBits) const {
    stream->WriteBits(0, 1);
    stream->WriteBits(0, 1); // no new styles
    stream->WriteBits(m_line >= 0, 1);
    stream->WriteBits(m_fill1 >= 0, 1);
    stream->WriteBits(m_fill0 >= 0, 1);
    stream->WriteBits(m_move, 1);
    if (m_move) {
        int bits = std::max({1, FSWFStream::SignedBitsNeeded(m_x), FSWFStream::SignedBitsNeeded(m_y)});
        stream->WriteBits(uint32_t(bits), 5);
        stream->WriteSignedBits(m_x, bits);
        stream->WriteSignedBits(m_y, bits);
    }
    if (m_fill0 >= 0)
        stream->WriteBits(uint32_t(m_fill0), fillBits);
    if (m_fill1 >= 0)
        stream->WriteBits(uint32_t(m_fill1), fillBits);
    if (m_line >= 0)
        stream->WriteBits(uint32_t(m_line), lineBits);
}

void FShapeRecEdgeStraight::Write(FSWFStream* stream, int fillBits, int lineBits) const {
    // An edge record holds at most 17-bit deltas: longer edges (a picture wider than 3276 pixels)
    // go in pieces that end exactly where the whole edge does.
    int32_t const longest = std::max(std::abs(m_dx), std::abs(m_dy));
    if (longest > 65535) {
        int32_t const pieces = (longest + 65534) / 65535;
        int32_t doneX = 0, doneY = 0;
        for (int32_t i = 1; i <= pieces; ++i) {
            int32_t const toX = int32_t(int64_t(m_dx) * i / pieces),
                          toY = int32_t(int64_t(m_dy) * i / pieces);
            FShapeRecEdgeStraight(toX - doneX, toY - doneY).Write(stream, fillBits, lineBits);
            doneX = toX;
            doneY = toY;
        }
        return;
    }
    int bits = edgeBits({m_dx, m_dy});
    stream->WriteBits(1, 1);
    stream->WriteBits(1, 1);
    stream->WriteBits(uint32_t(bits - 2), 4);
    if (m_dx != 0 && m_dy != 0) {
        stream->WriteBits(1, 1);
        stream->WriteSignedBits(m_dx, bits);
        stream->WriteSignedBits(m_dy, bits);
    } else {
        stream->WriteBits(0, 1);
        bool const vertical = m_dx == 0;
        stream->WriteBits(vertical, 1);
        stream->WriteSignedBits(vertical ? m_dy : m_dx, bits);
    }
}

void FShapeRecEdgeCurved::Write(FSWFStream* stream, int, int) const {
    int bits = edgeBits({m_cx, m_cy, m_ax, m_ay});
    stream->WriteBits(1, 1);
    stream->WriteBits(0, 1);
    stream->WriteBits(uint32_t(bits - 2), 4);
    for (int32_t value : {m_cx, m_cy, m_ax, m_ay})
        stream->WriteSignedBits(value, bits);
}

void FShapeRecEnd::Write(FSWFStream* stream, int, int) const {
    stream->WriteBits(0, 6);
}

FDTDefineShape3::FDTDefineShape3(FRect bounds) : m_id(FCharacterIds::Next()), m_bounds(bounds) {}

int FDTDefineShape3::AddFillStyle(std::unique_ptr<FFillStyle> style) {
    m_fills.push_back(std::move(style));
    return int(m_fills.size());
}

int FDTDefineShape3::AddLineStyle(FLineStyle style) {
    m_lines.push_back(style);
    return int(m_lines.size());
}

void FDTDefineShape3::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteWord(m_id);
    m_bounds.WriteToSWFStream(&body);
    auto writeCount = [&body](size_t count) {
        if (count < 0xFF) {
            body.WriteByte(uint32_t(count));
        } else {
            body.WriteByte(0xFF);
            body.WriteWord(uint32_t(count));
        }
    };
    writeCount(m_fills.size());
    for (auto const& fill : m_fills)
        fill->Write(&body, WithAlpha());
    writeCount(m_lines.size());
    for (auto const& line : m_lines) {
        body.WriteWord(line.width);
        writeColor(&body, line.color, WithAlpha());
    }
    int const fillBits = FSWFStream::UnsignedBitsNeeded(uint32_t(m_fills.size()));
    int const lineBits = FSWFStream::UnsignedBitsNeeded(uint32_t(m_lines.size()));
    body.WriteBits(uint32_t(fillBits), 4);
    body.WriteBits(uint32_t(lineBits), 4);
    for (auto const& record : m_records)
        record->Write(&body, fillBits, lineBits);
    body.FlushBits();
    stream->WriteTag(Code(), body);
}

FDTDefineButton2::FDTDefineButton2(bool trackAsMenu)
    : m_id(FCharacterIds::Next()), m_trackAsMenu(trackAsMenu) {}

void FDTDefineButton2::AddCondAction(uint16_t conditions,
                                     std::vector<std::unique_ptr<FActionRecord>> actions) {
    m_conditions.push_back({conditions, std::move(actions)});
}

void FDTDefineButton2::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream records;
    for (auto const& record : m_records) {
        records.WriteByte(record.states);
        records.WriteWord(record.characterId);
        records.WriteWord(record.depth);
        record.matrix.WriteToSWFStream(&records);
        records.WriteByte(0); // colour transform with alpha: no terms
    }
    records.WriteByte(0);

    FSWFStream body;
    body.WriteWord(m_id);
    body.WriteByte(m_trackAsMenu ? 1 : 0);
    auto const& recordBytes = records.bytes();
    // The offset counts from the offset field itself to the first condition action.
    body.WriteWord(m_conditions.empty() ? 0 : uint32_t(recordBytes.size() + 2));
    body.WriteBytes(recordBytes.data(), recordBytes.size());
    for (size_t i = 0; i < m_conditions.size(); ++i) {
        FSWFStream actions;
        for (auto const& action : m_conditions[i].actions)
            action->WriteToSWFStream(&actions);
        actions.WriteByte(0);
        auto const& actionBytes = actions.bytes();
        bool const last = i + 1 == m_conditions.size();
        body.WriteWord(last ? 0 : uint32_t(actionBytes.size() + 4));
        body.WriteByte(m_conditions[i].conditions >> 8);
        body.WriteByte(m_conditions[i].conditions & 0xFF);
        body.WriteBytes(actionBytes.data(), actionBytes.size());
    }
    stream->WriteTag(34, body);
}

namespace {

int const kStepSizes[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

int const kIndex2[] = {-1, 2};
int const kIndex3[] = {-1, -1, 2, 4};
int const kIndex4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
int const kIndex5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
int const* const kIndexTables[] = {kIndex2, kIndex3, kIndex4, kIndex5};

struct ChannelState {
    int predicted = 0;
    int index = 0;

    // Codes one sample; the state moves as the decoder's will.
    uint32_t code(int sample, int bits) {
        int const signBit = 1 << (bits - 1);
        int step = kStepSizes[index];
        int diff = sample - predicted;
        uint32_t result = 0;
        if (diff < 0) {
            result = uint32_t(signBit);
            diff = -diff;
        }
        int delta = step >> (bits - 1);
        for (int mask = signBit >> 1; mask != 0; mask >>= 1) {
            if (diff >= step) {
                result |= uint32_t(mask);
                diff -= step;
                delta += step;
            }
            step >>= 1;
        }
        predicted += (result & uint32_t(signBit)) ? -delta : delta;
        predicted = std::clamp(predicted, -32768, 32767);
        index = std::clamp(index + kIndexTables[bits - 2][result & uint32_t(signBit - 1)], 0, 88);
        return result;
    }
};

// The step index whose step best fits the first change, so a loud block does not start with
// many codes of catching up.
int startIndex(int first, int second) {
    int const change = std::abs(second - first);
    int index = 0;
    while (index < 88 && kStepSizes[index] < change)
        ++index;
    return index;
}

} // namespace

std::vector<uint8_t> FADPCMCoder::Encode(std::vector<int16_t> const& samples, int channels, int bitsPerCode) {
    bitsPerCode = std::clamp(bitsPerCode, 2, 5);
    channels = std::clamp(channels, 1, 2);
    FSWFStream out;
    out.WriteBits(uint32_t(bitsPerCode - 2), 2);
    size_t const frames = samples.size() / size_t(channels);
    ChannelState state[2];
    for (size_t frame = 0; frame < frames; ++frame) {
        bool const packetStart = frame % 4096 == 0;
        for (int c = 0; c < channels; ++c) {
            int const sample = samples[frame * size_t(channels) + size_t(c)];
            if (packetStart) {
                state[c].predicted = sample;
                size_t const next = frame + 1 < frames ? frame + 1 : frame;
                state[c].index = startIndex(sample, samples[next * size_t(channels) + size_t(c)]);
                out.WriteSignedBits(sample, 16);
                out.WriteBits(uint32_t(state[c].index), 6);
            } else {
                out.WriteBits(state[c].code(sample, bitsPerCode), bitsPerCode);
            }
        }
    }
    return out.bytes();
}

FDTDefineSoundADPCM::FDTDefineSoundADPCM(int rateCode, int is16Bit, int isStereo, uint32_t sampleCount,
                                         uint8_t const* samples, size_t sampleBytes, int bitsPerCode)
    : m_id(FCharacterIds::Next()), m_rateCode(rateCode), m_is16Bit(is16Bit), m_isStereo(isStereo),
      m_sampleCount(sampleCount) {
    std::vector<int16_t> values;
    if (is16Bit) {
        values.resize(sampleBytes / 2);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = int16_t(samples[2 * i] | (samples[2 * i + 1] << 8));
    } else {
        values.resize(sampleBytes);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = int16_t((int(samples[i]) - 128) << 8);
    }
    m_coded = FADPCMCoder::Encode(values, isStereo ? 2 : 1, bitsPerCode);
}

void FDTDefineSoundADPCM::WriteToSWFStream(FSWFStream* stream) {
    FSWFStream body;
    body.WriteWord(m_id);
    body.WriteBits(1, 4);
    body.WriteBits(uint32_t(m_rateCode), 2);
    body.WriteBits(uint32_t(m_is16Bit), 1);
    body.WriteBits(uint32_t(m_isStereo), 1);
    body.WriteDWord(m_sampleCount / (m_isStereo ? 2 : 1));
    body.WriteBytes(m_coded.data(), m_coded.size());
    stream->WriteTag(14, body);
}
