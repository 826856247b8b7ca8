/*
 * Maps a create, write and close sequence onto libsndfile. Creation checks the container and the
 * sample format before it opens anything, then hands out a heap record that pairs the open handle
 * with the caller's format. Writes read that stored format to size the frames and choose the
 * sample type. Closing frees the record, so an id must not be used after it.
 */
#include "engine/platform/AudioFileWriter.h"

#include <algorithm>
#include <memory>
#include <sndfile.h>

namespace VtRenderLib {

struct AudioFileRecord {
    SNDFILE* file = nullptr;
    AudioStreamBasicDescription format{};
};

namespace {

// Zero means unsupported; it cannot be mistaken for a result, as the subtypes returned here are
// nonzero.
int subtypeOf(AudioStreamBasicDescription const& f) {
    if (f.mFormatID != AudioSiphon::kAudioFormatLinearPCM ||
        (f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsNonInterleaved))
        return 0;
    if (f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsFloat)
        return f.mBitsPerChannel == 32 ? SF_FORMAT_FLOAT : 0;
    if (f.mBitsPerChannel == 16)
        return SF_FORMAT_PCM_16;
    if (f.mBitsPerChannel == 32)
        return SF_FORMAT_PCM_32;
    return 0;
}

int containerOf(FourCharCode type) {
    switch (type) {
    case kAudioFileWAVEType:
        return SF_FORMAT_WAV;
    case kAudioFileAIFFType:
        return SF_FORMAT_AIFF;
    case kAudioFileCAFType:
        return SF_FORMAT_CAF;
    default:
        return 0;
    }
}

} // namespace

OSStatus AudioFileCreateWithPath(std::string const& path, FourCharCode fileType,
                                 AudioStreamBasicDescription const& format, std::uint32_t,
                                 AudioFileID* file) {
    if (!file)
        return paramErr;
    *file = nullptr;
    int const container = containerOf(fileType);
    if (!container)
        return kAudioFileUnsupportedFileTypeError;
    int const subtype = subtypeOf(format);
    // Frames must be exactly packed: 16-bit stereo needs 16 / 8 * 2 = 4 bytes. This also keeps
    // mBytesPerFrame above zero for the division in AudioFileWritePackets.
    if (!subtype || format.mChannelsPerFrame == 0 || format.mSampleRate <= 0 ||
        format.mBytesPerFrame != format.mBitsPerChannel / 8 * format.mChannelsPerFrame)
        return kAudioFileUnsupportedDataFormatError;
    SF_INFO info{};
    // libsndfile takes whole rates, so this rounds to the nearest: 44099.6 becomes 44100.
    info.samplerate = static_cast<int>(format.mSampleRate + 0.5);
    info.channels = static_cast<int>(format.mChannelsPerFrame);
    info.format = container | subtype;
    SNDFILE* opened = sf_open(path.c_str(), SFM_RDWR, &info);
    if (!opened)
        return sf_error(nullptr) ? -sf_error(nullptr) : -1;
    auto record = std::make_unique<AudioFileRecord>();
    record->file = opened;
    record->format = format;
    *file = record.release();
    return noErr;
}

OSStatus AudioFileWritePackets(AudioFileID file, bool, std::uint32_t bytes, void const*, std::int64_t start,
                               std::uint32_t* packets, void const* buffer) {
    if (!file || !packets || !buffer || start < 0)
        return paramErr;
    AudioStreamBasicDescription const& f = file->format;
    // The count is limited to what the buffer holds: 10 packets asked for with 32 bytes of 4-byte
    // frames write 8.
    std::uint32_t const count = std::min<std::uint32_t>(*packets, bytes / f.mBytesPerFrame);
    *packets = 0;
    // A file opened for reading and writing has two positions; SFM_WRITE moves the write one
    // alone.
    if (sf_seek(file->file, start, SEEK_SET | SFM_WRITE) < 0)
        return kAudioFileOperationNotSupportedError;
    sf_count_t written = 0;
    if (f.mFormatFlags & AudioSiphon::kAudioFormatFlagIsFloat)
        written = sf_writef_float(file->file, static_cast<float const*>(buffer), count);
    else if (f.mBitsPerChannel == 16)
        written = sf_writef_short(file->file, static_cast<short const*>(buffer), count);
    else
        written = sf_writef_int(file->file, static_cast<int const*>(buffer), count);
    *packets = static_cast<std::uint32_t>(written);
    return written == count ? noErr : -sf_error(file->file);
}

OSStatus AudioFileClose(AudioFileID file) {
    if (!file)
        return paramErr;
    // Ownership comes back here, so the record is freed even when sf_close fails.
    std::unique_ptr<AudioFileRecord> const owned(file);
    return sf_close(file->file) == 0 ? noErr : -1;
}

} // namespace VtRenderLib
