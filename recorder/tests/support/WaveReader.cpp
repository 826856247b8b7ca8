/*
 * Reads back recorded sound in two independent ways: readWave() decodes a whole file through
 * libaudiofile, while waveHeaderDataSize() looks at the raw bytes and does not need a finished
 * file.
 */
#include "support/WaveReader.h"

#include <audiofile.h>
#include <cstring>
#include <fstream>
#include <iterator>

namespace KryCaptureTest {

WaveContents readWave(std::string const& path) {
    WaveContents contents;
    AFfilehandle file = afOpenFile(path.c_str(), "r", nullptr);
    // A file that cannot be opened gives the defaults: opened false, no frames, no samples.
    if (file == AF_NULL_FILEHANDLE)
        return contents;
    contents.opened = true;
    contents.frames = afGetFrameCount(file, AF_DEFAULT_TRACK);
    contents.rate = afGetRate(file, AF_DEFAULT_TRACK);
    contents.channels = afGetChannels(file, AF_DEFAULT_TRACK);
    // Makes the library convert to 32-bit floats whatever the file stores; it must precede the
    // read that fills the float vector.
    afSetVirtualSampleFormat(file, AF_DEFAULT_TRACK, AF_SAMPFMT_FLOAT, 32);
    contents.samples.resize(size_t(contents.frames) * size_t(contents.channels));
    if (contents.frames > 0)
        afReadFrames(file, AF_DEFAULT_TRACK, contents.samples.data(), int(contents.frames));
    afCloseFile(file);
    return contents;
}

int64_t waveHeaderDataSize(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = bytes.find("data");
    // Four bytes of name and four of size must both be present.
    if (at == std::string::npos || at + 8 > bytes.size())
        return -1;
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    return size;
}

} // namespace KryCaptureTest
