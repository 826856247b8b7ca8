/*
 * Builds each reader on the heap and hands it back as a FileReader, so callers name no concrete
 * reader class and delete it through the virtual destructor.
 */
#include "waveform/FileReaderFactory.h"

#include "waveform/NoiseReader.h"
#include "waveform/QTReader.h"

namespace VtWaveformLib {

std::unique_ptr<FileReader> FileReaderFactory::createFileReader(std::string const& path, std::int32_t track) {
    return std::make_unique<QTReader>(path, track);
}

std::unique_ptr<FileReader> FileReaderFactory::createNoiseReader(std::string const& name,
                                                                 std::int64_t numSamples) {
    return std::make_unique<NoiseReader>(name, numSamples);
}

} // namespace VtWaveformLib
