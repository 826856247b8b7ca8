/*
 * Wraps a libaudiofile handle: create() fixes the format before opening the file, and a null
 * handle marks it as closed, so the destructor can call close() after an explicit one.
 */
#include "recorder/platform/WaveFile.h"

#include <audiofile.h>

namespace KryCapture::platform {

struct WaveFile::Impl {
    AFfilehandle file = AF_NULL_FILEHANDLE;
};

std::unique_ptr<WaveFile> WaveFile::create(std::string const& path) {
    AFfilesetup setup = afNewFileSetup();
    afInitFileFormat(setup, AF_FILE_WAVE);
    afInitSampleFormat(setup, AF_DEFAULT_TRACK, AF_SAMPFMT_FLOAT, 32);
    afInitChannels(setup, AF_DEFAULT_TRACK, 2);
    afInitByteOrder(setup, AF_DEFAULT_TRACK, AF_BYTEORDER_LITTLEENDIAN);
    afInitRate(setup, AF_DEFAULT_TRACK, 44100);
    AFfilehandle file = afOpenFile(path.c_str(), "w", setup);
    // Freed before the check, so a failed open does not leak the setup.
    afFreeFileSetup(setup);
    if (file == AF_NULL_FILEHANDLE)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    return std::unique_ptr<WaveFile>(new WaveFile(std::move(impl)));
}

WaveFile::WaveFile(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

WaveFile::~WaveFile() {
    close();
}

bool WaveFile::writeFrames(void const* frames, uint32_t count) {
    if (count == 0)
        return true;
    // A frame holds both channels, 2 x 4 = 8 bytes, so a count of 100 reads 800 bytes.
    return afWriteFrames(m_impl->file, AF_DEFAULT_TRACK, frames, int(count)) == int(count);
}

void WaveFile::sync() {
    afSyncFile(m_impl->file);
}

bool WaveFile::close() {
    // True even if the earlier close failed: only that first call reports it.
    if (m_impl->file == AF_NULL_FILEHANDLE)
        return true;
    int const result = afCloseFile(m_impl->file);
    m_impl->file = AF_NULL_FILEHANDLE;
    return result == 0;
}

} // namespace KryCapture::platform
