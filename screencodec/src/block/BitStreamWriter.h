// Writes variable-length codes into little-endian 32-bit words, least
// significant bit first. Owned by the coder writing one stream; one thread.
#pragma once

#include <cstdint>
#include <cstring>

namespace VtScreenCodec {

// Words are reached through memcpy: rows of a frame start at any byte.
struct BitStreamWriter {
    uint8_t* base = nullptr;    // first word of the stream
    int32_t startBit = 0;       // bit offset at which this stream began
    uint8_t* current = nullptr; // word being filled
    int32_t bitPosition = 0;    // 0..31 within the current word

    BitStreamWriter() = default;
    explicit BitStreamWriter(uint8_t* start) : base(start), current(start) {}

    static uint32_t load(uint8_t const* p) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    }
    static void store(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }

    // 1 <= n <= 32, value < 2^n. May write the word after the last bit.
    void put(uint32_t value, int n) {
        uint32_t word = bitPosition == 0 ? 0u : load(current);
        word |= value << bitPosition;
        store(current, word);
        if (bitPosition + n > 32)
            store(current + 4, value >> (32 - bitPosition));
        bitPosition += n;
        if (bitPosition >= 32) {
            bitPosition -= 32;
            current += 4;
        }
    }

    int64_t bitCount() const { return (current - base) * 8 + bitPosition - startBit; }
    int32_t byteSize() const { return static_cast<int32_t>((bitCount() + 7) / 8); }

    // Goes back to an earlier absolute position, dropping what followed it.
    void rewind(int64_t absoluteBit) {
        current = base + (absoluteBit / 32) * 4;
        bitPosition = static_cast<int32_t>(absoluteBit % 32);
        if (bitPosition != 0)
            store(current, load(current) & ((1u << bitPosition) - 1u));
    }
    int64_t absolutePosition() const { return (current - base) * 8 + bitPosition; }
};

} // namespace VtScreenCodec
