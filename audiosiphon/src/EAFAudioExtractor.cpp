#include "audiosiphon/EAFAudioExtractor.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"
#include "audiosiphon/platform/AudioFile.h"

#include <algorithm>
#include <cstring>

namespace AudioSiphon {

namespace {
constexpr std::uint32_t kDiscardPiece = 1470;
}

bool EAFAudioExtractor::canOpenFile(std::string const& path) {
    std::string::size_type const slash = path.find_last_of('/');
    std::string const name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string::size_type const dot = name.find_last_of('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".mp3") == 0;
}

EAFAudioExtractor* EAFAudioExtractor::create(std::string const& path) {
    std::unique_ptr<platform::AudioFile> file = platform::AudioFile::open(path);
    if (!file)
        return nullptr;
    return new EAFAudioExtractor(std::move(file));
}

EAFAudioExtractor::EAFAudioExtractor(std::unique_ptr<platform::AudioFile> file) : m_file(std::move(file)) {}

EAFAudioExtractor::~EAFAudioExtractor() = default;

AudioChannelLayoutWrapper EAFAudioExtractor::getAudioChannelLayout() {
    return AudioChannelLayoutWrapper();
}

void EAFAudioExtractor::setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) {
    m_file->setClientLayout(layout.ptr(), layout.byteSize());
}

void EAFAudioExtractor::setAudioChannelLayout(std::uint32_t) {}

AudioStreamBasicDescription EAFAudioExtractor::getAudioStreamBasicDescription() {
    return m_file->fileFormat();
}

void EAFAudioExtractor::setAudioStreamBasicDescription(AudioStreamBasicDescription format) {
    m_file->setClientFormat(format);
}

void EAFAudioExtractor::registerMovieInsert(QTAudioContextInsertRegistryInfo) {}

void EAFAudioExtractor::setExtractionLocation(std::int64_t frame) {
    std::int64_t const seekPoint =
        std::max<std::int64_t>(frame - SynchronousMovieAudioExtractor::kMp3LeadInFrames, 0);
    m_file->seek(seekPoint);
    if (frame - seekPoint > 0)
        discard(frame - seekPoint);
}

void EAFAudioExtractor::discard(std::int64_t frames) {
    // The scratch list is made in the client format, whatever it is, so that the reads fit it.
    AudioStreamBasicDescription const format = m_file->clientFormat();
    AudioBufferList* scratch = nullptr;
    createAudioBufferList(static_cast<std::uint32_t>(frames), format, &scratch);
    std::unique_ptr<AudioBufferList*, void (*)(AudioBufferList**)> freeing(&scratch, &cleanupAudioBufferList);
    for (std::int64_t requested = 0; requested < frames;) {
        auto const piece =
            static_cast<std::uint32_t>(std::min<std::int64_t>(kDiscardPiece, frames - requested));
        fillBuffer(piece, scratch);
        requested += piece;
    }
}

std::int64_t EAFAudioExtractor::extractionLocation() const {
    return m_file->tell();
}

void EAFAudioExtractor::clearBuffers() {}

std::uint32_t EAFAudioExtractor::fillBuffer(std::uint32_t frames, AudioBufferList* list) {
    std::uint32_t const fullBytes = list->mNumberBuffers > 0 ? list->mBuffers[0].mDataByteSize : 0;
    std::uint32_t const got = m_file->read(frames, list);
    if (got == frames)
        return frames;
    // A short read keeps the frames it read; the rest of the request is silence.
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i) {
        std::uint32_t const kept = list->mBuffers[i].mDataByteSize;
        list->mBuffers[i].mDataByteSize = fullBytes;
        if (fullBytes > kept)
            std::memset(static_cast<char*>(list->mBuffers[i].mData) + kept, 0, fullBytes - kept);
    }
    return frames;
}

void EAFAudioExtractor::prefillBuffer(std::uint32_t) {}

} // namespace AudioSiphon
