// Makes the readers that the editor and the tests use; every result is owned by the caller.
#pragma once

#include "waveform/FileReader.h"

#include <memory>
#include <string>

namespace VtWaveformLib {

class FileReaderFactory {
public:
    // A QTReader over the file's track.
    static std::unique_ptr<FileReader> createFileReader(std::string const& path, std::int32_t track);
    static std::unique_ptr<FileReader> createNoiseReader(std::string const& name, std::int64_t numSamples);
};

} // namespace VtWaveformLib
