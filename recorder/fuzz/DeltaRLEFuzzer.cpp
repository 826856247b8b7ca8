// Decodes arbitrary bytes as delta run-length streams into pictures of exactly their size: a damaged
// stream must be reported, never read or write outside the input or the picture.
#include "recorder/krdr/DeltaRLE.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    // The first four bytes shape the picture and the start; the rest is the stream.
    if (size < 4)
        return 0;
    int const stride = 1 + data[0] % 64;
    int const height = 1 + data[1] % 64;
    int const x = data[2] % 72;
    int const y = data[3] % 72;
    uint8_t const* stream = data + 4;
    size_t const length = size - 4;

    std::vector<uint32_t> picture32(size_t(stride) * height);
    KryCapture::deltaRLEDecodeRect32(stream, length, picture32.data(), stride, height, x, y);
    for (uint32_t mask : {KryCapture::kDeltaRLEMaskLow24, KryCapture::kDeltaRLEMaskHigh24})
        KryCapture::deltaRLEDecodeRectMasked32(stream, length, picture32.data(), stride, height, x, y, mask);
    std::vector<uint8_t> picture8(size_t(stride) * height);
    KryCapture::deltaRLEDecodeRect8(stream, length, picture8.data(), stride, height, x, y);

    size_t consumed = 0;
    size_t written = 0;
    KryCapture::rleDecode8(stream, length, picture8.data(), picture8.size(), &consumed, &written);
    std::vector<uint16_t> plain16(size_t(stride) * height);
    KryCapture::rleDecode16(stream, length, plain16.data(), plain16.size(), &consumed, &written);
    if (length >= 5)
        KryCapture::rleDecodeRun32(stream, picture32.data(), picture32.size());
    return 0;
}
