// Reads a stream written by BitStreamWriter. Reading may touch the word after
// the last coded bit, so the buffer must allow one extra word. Owned by the
// decoder of one stream; one thread.
#pragma once

#include <cstdint>
#include <cstring>

namespace VtScreenCodec {

struct BitStreamReader {
    uint8_t const* base = nullptr;
    int32_t startBit = 0;
    uint8_t const* current = nullptr;
    int32_t bitPosition = 0;

    BitStreamReader() = default;
    explicit BitStreamReader(uint8_t const* start) : base(start), current(start) {}

    static uint32_t load(uint8_t const* p) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    }

    // 1 <= n <= 32.
    uint32_t peek(int n) const {
        uint32_t value = load(current) >> bitPosition;
        if (bitPosition > 32 - n)
            value |= load(current + 4) << (32 - bitPosition);
        return n == 32 ? value : value & ((1u << n) - 1u);
    }

    void skip(int n) {
        const int64_t position = (current - base) * 8 + bitPosition + n;
        current = base + (position / 32) * 4;
        bitPosition = static_cast<int32_t>(position % 32);
    }

    uint32_t read(int n) {
        const uint32_t v = peek(n);
        skip(n);
        return v;
    }

    int64_t bitCount() const { return (current - base) * 8 + bitPosition - startBit; }
};

} // namespace VtScreenCodec
