// A WAVE file being written through libaudiofile: one track of 2 channels of 32-bit little-endian
// floating-point samples at 44100 frames per second. One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace KryCapture::platform {

class WaveFile {
public:
    // None when the file cannot be created.
    static std::unique_ptr<WaveFile> create(std::string const& path);
    ~WaveFile();

    // False when not every frame reached the file.
    bool writeFrames(void const* frames, uint32_t count);
    // Brings the header up to date with what was written.
    void sync();
    // Writes the final header; false when that failed.
    bool close();

private:
    struct Impl;
    explicit WaveFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace KryCapture::platform
