// Feeds arbitrary bytes to the SRT reader.
#include "CaptionReaderFuzz.h"
#include "capscribe/SrtFormat.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    return fuzzCaptionReader<CapscribeNS::SrtFormat>(data, size);
}
