// An audio file read with libsndfile and converted with libswresample to the client format that the
// caller sets: the layer under the audio-file extractors. Positions are frames of the client format.
// Failures throw QTException with the call, the file and the library's reason. One thread at a time.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AudioSiphon::platform {

class AudioFile {
public:
    // Null when libsndfile cannot open the file.
    static std::unique_ptr<AudioFile> open(std::string const& path);
    ~AudioFile();
    AudioFile(AudioFile const&) = delete;
    AudioFile& operator=(AudioFile const&) = delete;

    // The file's own format.
    AudioStreamBasicDescription fileFormat() const;
    // Until set: 32-bit float, non-interleaved, at the file's rate and channel count.
    AudioStreamBasicDescription clientFormat() const;
    void setClientFormat(AudioStreamBasicDescription const& format);
    void setClientLayout(AudioChannelLayout const* layout, std::size_t byteSize);

    void seek(std::int64_t frame);
    std::int64_t tell() const;
    // Up to `frames` frames; fewer at the end. Each buffer's mDataByteSize is set to the bytes read.
    std::uint32_t read(std::uint32_t frames, AudioBufferList* list);

private:
    AudioFile();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace AudioSiphon::platform
