/*
 * Converts between the forms in which libavcodec and QuickTime files hold codec data. H.264 bytes
 * are split at their start codes by forEachNalUnit, then rewritten with lengths, either as an avcC
 * record or as a sample. AAC configuration is wrapped in nested tag-length-body descriptors by
 * putDescriptor and found again with DescriptorReader. No state is kept between calls.
 */
#include "moviewriter/platform/CodecConfig.h"

namespace VtRenderLib::platform {

namespace {

// Calls visit with a pointer into stream and a length for each non-empty unit; bytes before the
// first start code are skipped. In 00 00 00 01 67 42 00 00 01 68 it finds start codes at 1 and 6
// and visits 67 42, then 68.
template <typename Visit> void forEachNalUnit(uint8_t const* stream, size_t n, Visit visit) {
    size_t i = 0;
    auto startCodeAt = [&](size_t at) {
        return at + 3 <= n && stream[at] == 0 && stream[at + 1] == 0 && stream[at + 2] == 1;
    };
    while (i < n && !startCodeAt(i))
        ++i;
    while (i < n) {
        size_t begin = i + 3;
        size_t end = begin;
        while (end < n && !startCodeAt(end))
            ++end;
        size_t last = end;
        // A NAL unit does not end in a zero byte, so zeros ahead of a start code are not part of
        // it.
        while (last > begin && stream[last - 1] == 0 && end < n) // the zero of a four-byte start code
            --last;
        if (last > begin)
            visit(stream + begin, last - begin);
        i = end;
    }
}

std::vector<std::vector<uint8_t>> nalUnits(std::vector<uint8_t> const& stream) {
    std::vector<std::vector<uint8_t>> units;
    forEachNalUnit(stream.data(), stream.size(),
                   [&](uint8_t const* unit, size_t size) { units.emplace_back(unit, unit + size); });
    return units;
}

// Each length byte carries seven bits, the highest first: a body of 300 bytes gets 80 80 82 2C, as
// 300 is 2 * 128 + 44. Four such bytes hold 28 bits.
void putDescriptor(std::vector<uint8_t>& out, uint8_t tag, std::vector<uint8_t> const& body) {
    out.push_back(tag);
    size_t size = body.size();
    // Four length bytes with continuation bits, as most writers do.
    for (int shift = 21; shift > 0; shift -= 7)
        out.push_back(uint8_t(0x80 | ((size >> shift) & 0x7F)));
    out.push_back(uint8_t(size & 0x7F));
    out.insert(out.end(), body.begin(), body.end());
}

// Steps over sibling descriptors in [at, end) without entering them; a nested level is read by a
// new reader over the body range. It holds a reference, so the bytes must outlive it.
struct DescriptorReader {
    std::vector<uint8_t> const& bytes;
    size_t at;
    size_t end;

    bool next(uint8_t& tag, size_t& bodyBegin, size_t& bodyEnd) {
        if (at >= end)
            return false;
        tag = bytes[at++];
        size_t size = 0;
        for (int i = 0; i < 4 && at < end; ++i) {
            uint8_t b = bytes[at++];
            size = size << 7 | (b & 0x7F);
            if (!(b & 0x80))
                break;
        }
        bodyBegin = at;
        bodyEnd = at + size;
        if (bodyEnd > end)
            return false;
        at = bodyEnd;
        return true;
    }
};

} // namespace

std::optional<std::vector<uint8_t>> avcConfigurationFromAnnexB(std::vector<uint8_t> const& parameterSets) {
    // An avcC record starts with version 1, an Annex B stream with a zero byte.
    if (!parameterSets.empty() && parameterSets[0] == 1)
        return parameterSets;
    std::vector<std::vector<uint8_t>> sps, pps;
    for (auto& unit : nalUnits(parameterSets)) {
        // The low five bits are the unit type: 0x67 gives 7, a sequence parameter set, and 0x68
        // gives 8, a picture parameter set. Empty units are not visited, so unit[0] exists.
        int type = unit[0] & 0x1F;
        if (type == 7)
            sps.push_back(unit);
        else if (type == 8)
            pps.push_back(unit);
    }
    if (sps.empty() || sps[0].size() < 4)
        return std::nullopt;
    // Profile, compatibility and level are bytes 1 to 3 of the first set, hence the size test
    // above. The low two bits of 0xFF say that sample lengths take four bytes, which
    // annexBToLengthPrefixed has to match.
    std::vector<uint8_t> out = {1, sps[0][1], sps[0][2], sps[0][3], 0xFF, uint8_t(0xE0 | sps.size())};
    auto putUnit = [&](std::vector<uint8_t> const& unit) {
        out.push_back(uint8_t(unit.size() >> 8));
        out.push_back(uint8_t(unit.size()));
        out.insert(out.end(), unit.begin(), unit.end());
    };
    for (auto& unit : sps)
        putUnit(unit);
    out.push_back(uint8_t(pps.size()));
    for (auto& unit : pps)
        putUnit(unit);
    return out;
}

// out is cleared first, so data must not point into it. 00 00 00 01 65 88 becomes 00 00 00 02 65
// 88.
void annexBToLengthPrefixed(uint8_t const* data, size_t size, std::vector<uint8_t>& out) {
    out.clear();
    forEachNalUnit(data, size, [&](uint8_t const* unit, size_t length) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(length >> shift));
        out.insert(out.end(), unit, unit + length);
    });
}

// Built from the inside out, as each length precedes its body. A two-byte configuration gives 43
// bytes.
std::vector<uint8_t> esdsForAudioSpecificConfig(std::vector<uint8_t> const& audioSpecificConfig) {
    std::vector<uint8_t> specific;
    putDescriptor(specific, 0x05, audioSpecificConfig);
    std::vector<uint8_t> decoderConfig = {0x40, 0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    decoderConfig.insert(decoderConfig.end(), specific.begin(), specific.end());
    std::vector<uint8_t> elementary = {0, 0, 0}; // ES id, flags
    putDescriptor(elementary, 0x04, decoderConfig);
    putDescriptor(elementary, 0x06, {0x02});
    std::vector<uint8_t> out = {0, 0, 0, 0}; // version, flags
    putDescriptor(out, 0x03, elementary);
    return out;
}

std::optional<std::vector<uint8_t>> audioSpecificConfigFromEsds(std::vector<uint8_t> const& esds) {
    if (esds.size() < 4)
        return std::nullopt;
    DescriptorReader top{esds, 4, esds.size()};
    uint8_t tag;
    size_t begin, end;
    while (top.next(tag, begin, end)) {
        if (tag != 0x03 || end - begin < 3)
            continue;
        uint8_t flags = esds[begin + 2];
        // The flags tell which optional fields come before the nested descriptors. If they lead
        // past end, inner.next returns false at once.
        size_t at = begin + 3;
        if (flags & 0x80)
            at += 2;
        if ((flags & 0x40) && at < end)
            at += 1 + esds[at];
        if (flags & 0x20)
            at += 2;
        DescriptorReader inner{esds, at, end};
        while (inner.next(tag, begin, end)) {
            if (tag != 0x04 || end - begin < 13)
                continue;
            // Skips the 13 fixed bytes that esdsForAudioSpecificConfig writes ahead of the nested
            // descriptor.
            DescriptorReader config{esds, begin + 13, end};
            while (config.next(tag, begin, end))
                if (tag == 0x05)
                    return std::vector<uint8_t>(esds.begin() + long(begin), esds.begin() + long(end));
        }
    }
    return std::nullopt;
}

} // namespace VtRenderLib::platform
