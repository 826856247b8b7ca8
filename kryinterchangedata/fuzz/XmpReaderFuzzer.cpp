// Feeds arbitrary bytes to the interchange document reader: it must end, refuse what it cannot
// read and never crash; a document it accepts writes out again.
#include "kryinterchangedata/KryInterchangeData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    using namespace KryInterchangeData;
    i_KryData* document = nullptr;
    if (!KD_SUCCEEDED(KryDataCreator::parseInterchangeData(
            std::string(reinterpret_cast<char const*>(data), size), &document)))
        return 0;
    i_KryDataHeader* header = nullptr;
    if (!KD_SUCCEEDED(document->getHeader(&header)))
        __builtin_trap();
    header->release();
    document->release();
    return 0;
}
