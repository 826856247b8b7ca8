// Reads arbitrary bytes as an SWF movie, as the recorded movie and as the player template of a
// merge: damaged headers, tag and action lengths must end the walk with false, never read outside
// the file, loop without end or allocate without bound.
#include "FuzzSupport.h"
#include "recorder/swf/SWFParse.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void readSomeBits(SWFParse::ISWFIterator& it, int code, uint32_t length, void* user, int) {
    auto* total = static_cast<uint64_t*>(user);
    *total += length;
    if (code == 26 && length > 4) {
        int value = 0;
        SWFParse::VB<int>{value, 13}.Read(it);
        *total += unsigned(value);
    }
}

void countAction(SWFParse::ISWFIterator&, int code, int length, void* user, int) {
    *static_cast<uint64_t*>(user) += unsigned(code + length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static std::string const input = VtFuzz::scratchFile("input.swf");
    static std::string const output = VtFuzz::scratchFile("output.swf");
    if (FILE* file = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    uint64_t total = 0;
    SWFParse::WalkFile(input, &readSomeBits, &countAction, &total, 0);
    SWFParse::MovieSize(input);
    SWFParse::MergePlayer(input, input, output, 18, 0);
    return 0;
}
