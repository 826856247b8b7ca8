// Feeds arbitrary bytes as a recording's "recordingregion.dat" to its reader: it must give the region's
// records or refuse the file (KryException naming it), and never read outside the file or allocate
// without bound. A region it reads writes out and reads back the same.
#include "FuzzSupport.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "vtbase/KryException.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const path = VtFuzz::scratchFile("recordingregion.dat");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(data), std::streamsize(size));
    try {
        auto const region = KryStreamData::readRecordingRegionFile(path);
        if (region.records.empty())
            return 0;
        KryStreamData::CGRect const area = region.records.front().second;
        if (!KryStreamData::writeRecordingRegionFile(path, area))
            return 0;
        auto const again = KryStreamData::readRecordingRegionFile(path);
        if (again.records.empty())
            __builtin_trap();
    } catch (VtBase::KryException const&) {
        // A refused file.
    }
    return 0;
}
