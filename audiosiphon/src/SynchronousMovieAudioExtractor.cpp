/*
 * Hands out a movie's audio in the caller's format by passing each request to a
 * platform::MovieAudioExtraction on the calling thread. The create functions open or take a movie,
 * the constructor puts the extraction on it, and the destructor undoes this in reverse. Seeks turn
 * a frame into a TimeRecord at the output sample rate, so the output format has to be set first.
 * When the movie holds MP3 audio, a seek lands early and gobble reads the extra frames through
 * fillBuffer into a scratch list.
 */
#include "audiosiphon/SynchronousMovieAudioExtractor.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "audiosiphon/platform/MovieAudioExtraction.h"
#include "vtlog/Log.h"

#include <algorithm>

namespace AudioSiphon {

namespace {

class MainThreadSetup : public SynchronousMovieAudioExtractor::QuicktimeSetupStrategy {
public:
    void enterMovies() override {}
    void exitMovies() override {}
};

class SecondaryThreadSetup : public SynchronousMovieAudioExtractor::QuicktimeSetupStrategy {
public:
    void enterMovies() override {}
    void exitMovies() override {}
};

constexpr std::uint32_t kGobblePiece = 1470;

} // namespace

SynchronousMovieAudioExtractor::SynchronousMovieAudioExtractor(Movie movie, bool ownsMovie,
                                                               std::unique_ptr<QuicktimeSetupStrategy> setup)
    : m_movie(movie), m_ownsMovie(ownsMovie), m_setup(std::move(setup)) {
    m_setup->enterMovies();
    try {
        m_extraction = std::make_unique<platform::MovieAudioExtraction>(m_movie);
    } catch (...) {
        // A constructor that throws gets no destructor call, so an owned movie and the entered
        // setup are released here before the exception goes on.
        if (m_ownsMovie)
            disposeMovie(m_movie);
        m_setup->exitMovies();
        throw;
    }
    m_needsPriming = m_extraction->holdsMp3Audio();
}

SynchronousMovieAudioExtractor::~SynchronousMovieAudioExtractor() {
    // The extraction works on the movie's demuxer, so it has to go before the movie is closed.
    m_extraction.reset();
    if (m_ownsMovie)
        disposeMovie(m_movie);
    m_setup->exitMovies();
}

SynchronousMovieAudioExtractor* SynchronousMovieAudioExtractor::create(std::string const& path) {
    Movie movie = movieForPath(path);
    return new SynchronousMovieAudioExtractor(movie, true, std::make_unique<MainThreadSetup>());
}

SynchronousMovieAudioExtractor* SynchronousMovieAudioExtractor::create(Movie movie) {
    return new SynchronousMovieAudioExtractor(movie, false, std::make_unique<MainThreadSetup>());
}

SynchronousMovieAudioExtractor* SynchronousMovieAudioExtractor::createOffMainThread(std::string const& path) {
    Movie movie = movieForPath(path);
    return new SynchronousMovieAudioExtractor(movie, true, std::make_unique<SecondaryThreadSetup>());
}

SynchronousMovieAudioExtractor* SynchronousMovieAudioExtractor::createOffMainThread(Movie movie) {
    return new SynchronousMovieAudioExtractor(movie, false, std::make_unique<SecondaryThreadSetup>());
}

Movie SynchronousMovieAudioExtractor::movieForPath(std::string const& path) {
    return platform::openMovie(path, "Error creating FSRef");
}

Movie SynchronousMovieAudioExtractor::movieForSoundOf(std::string const& path) {
    return platform::openMovieForSound(path, "Error creating FSRef");
}

AudioChannelLayoutWrapper SynchronousMovieAudioExtractor::getAudioChannelLayout() {
    return m_extraction->layout();
}

void SynchronousMovieAudioExtractor::setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) {
    m_extraction->setLayout(layout.ptr(), layout.byteSize());
}

void SynchronousMovieAudioExtractor::setAudioChannelLayout(std::uint32_t layoutTag) {
    AudioChannelLayoutWrapper const current = getAudioChannelLayout();
    AudioChannelLayoutWrapper layout;
    layout->mChannelLayoutTag = layoutTag;
    layout->mChannelBitmap = current.ptr() ? current->mChannelBitmap : 0;
    setAudioChannelLayout(layout);
}

AudioStreamBasicDescription SynchronousMovieAudioExtractor::getAudioStreamBasicDescription() {
    return m_extraction->format();
}

void SynchronousMovieAudioExtractor::setAudioStreamBasicDescription(AudioStreamBasicDescription format) {
    m_extraction->setFormat(format);
    // Kept for the frame arithmetic of extractionLocation and restartAt. It is stored after
    // setFormat, which throws on a format it refuses, so a refused one never gets here.
    m_outputFormat = format;
}

void SynchronousMovieAudioExtractor::registerMovieInsert(QTAudioContextInsertRegistryInfo info) {
    m_extraction->registerInsert(info);
}

// The product is cut to a whole number before the integer division, so positive results round
// down: value 100 at scale 44100 and rate 48000 gives 4800000 / 44100, frame 108. A zero scale
// gives frame 0.
std::int64_t SynchronousMovieAudioExtractor::framesForTime(TimeRecord const& time, double sampleRate) {
    if (time.scale == 0)
        return 0;
    return static_cast<std::int64_t>(static_cast<double>(time.value) * sampleRate) / time.scale;
}

std::int64_t SynchronousMovieAudioExtractor::extractionLocation() const {
    return framesForTime(m_extraction->currentTime(), m_outputFormat.mSampleRate);
}

void SynchronousMovieAudioExtractor::setExtractionLocation(std::int64_t frame) {
    if (extractionLocation() != frame)
        restartAt(frame);
}

void SynchronousMovieAudioExtractor::restartAt(std::int64_t frame) {
    // Zero until an output format has been set, and setCurrentTime throws on a scale that is not
    // positive.
    auto const scale = static_cast<std::int32_t>(m_outputFormat.mSampleRate);
    if (!m_needsPriming) {
        m_extraction->setCurrentTime(TimeRecord{frame, scale, nullptr});
        return;
    }
    // Frame 10000 seeks to 7060 and drops 2940; frame 1000 seeks to 0 and drops 1000; frame 0
    // drops nothing.
    std::int64_t const seekPoint = std::max<std::int64_t>(frame - kMp3LeadInFrames, 0);
    m_extraction->setCurrentTime(TimeRecord{seekPoint, scale, nullptr});
    if (frame - seekPoint > 0)
        gobble(frame - seekPoint);
}

void SynchronousMovieAudioExtractor::gobble(std::int64_t frames) {
    AudioStreamBasicDescription const format = getAudioStreamBasicDescription();
    AudioBufferList* scratch = nullptr;
    createAudioBufferList(static_cast<std::uint32_t>(frames), format, &scratch);
    // Frees the list on return and also when fillBuffer throws.
    std::unique_ptr<AudioBufferList*, void (*)(AudioBufferList**)> freeing(&scratch, &cleanupAudioBufferList);
    // fillBuffer takes mDataByteSize as the room in a buffer and overwrites it with the bytes
    // delivered, so the full size is remembered here.
    std::uint32_t const fullBytes = scratch->mNumberBuffers > 0 ? scratch->mBuffers[0].mDataByteSize : 0;
    // Counts frames asked for, not frames delivered, so the loop ends even when the movie runs out
    // first. A lead-in of 2940 frames takes two pieces.
    for (std::int64_t requested = 0; requested < frames;) {
        auto const piece =
            static_cast<std::uint32_t>(std::min<std::int64_t>(kGobblePiece, frames - requested));
        // Every piece may use the whole scratch list, whatever the last piece delivered.
        for (std::uint32_t i = 0; i < scratch->mNumberBuffers; ++i)
            scratch->mBuffers[i].mDataByteSize = fullBytes;
        fillBuffer(piece, scratch);
        requested += piece;
    }
}

void SynchronousMovieAudioExtractor::clearBuffers() {}

std::uint32_t SynchronousMovieAudioExtractor::fillBuffer(std::uint32_t frames, AudioBufferList* list) {
    return m_extraction->fill(frames, list);
}

void SynchronousMovieAudioExtractor::prefillBuffer(std::uint32_t) {
    VtLog::warn("SynchronousMovieAudioExtractor::prefillBuffer not implemented!");
}

} // namespace AudioSiphon
