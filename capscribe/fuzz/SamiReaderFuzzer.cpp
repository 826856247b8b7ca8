// Feeds arbitrary bytes to the SAMI reader.
#include "CaptionReaderFuzz.h"
#include "capscribe/SamiFormat.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    return fuzzCaptionReader<CapscribeNS::SamiFormat>(data, size);
}
