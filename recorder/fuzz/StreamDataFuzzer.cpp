// Reads arbitrary bytes as stream data files of every payload kind: damaged counts and lengths must
// end the file, never read outside the data or allocate without bound.
#include "krystreamdata/StreamDataReader.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

namespace {

template <typename T> void readAs(std::string const& bytes) {
    std::istringstream in(bytes);
    auto const data = KryStreamData::readStreamData<T>(in);
    (void)data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static bool const quiet = [] {
        std::cout.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    readAs<int32_t>(bytes);
    readAs<KryStreamData::CGPoint>(bytes);
    readAs<KryStreamData::CGRect>(bytes);
    readAs<KryStreamData::DirtyRectArray>(bytes);
    readAs<std::string>(bytes);
    return 0;
}
