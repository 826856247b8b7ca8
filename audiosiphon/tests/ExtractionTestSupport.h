// Helpers of the extraction tests: output formats, owned buffer lists and whole reads.
#pragma once

#include "audiosiphon/AudioBufferListUtil.h"
#include "audiosiphon/MovieAudioExtractor.h"
#include "audiosiphon/QueuedAudioExtractor.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace AudioSiphonTest {

using namespace AudioSiphon;

inline AudioStreamBasicDescription floatFormat(double rate, std::uint32_t channels) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = rate;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    f.mBytesPerPacket = 4;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 4;
    f.mChannelsPerFrame = channels;
    f.mBitsPerChannel = 32;
    return f;
}

inline AudioStreamBasicDescription interleavedS16Format(double rate, std::uint32_t channels) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = rate;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    f.mBytesPerPacket = 2 * channels;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 2 * channels;
    f.mChannelsPerFrame = channels;
    f.mBitsPerChannel = 16;
    return f;
}

// A buffer list for `frames` frames, freed with the object.
class OwnedList {
public:
    OwnedList(std::uint32_t frames, AudioStreamBasicDescription const& format) {
        createAudioBufferList(frames, format, &m_list);
        m_fullBytes = m_list->mNumberBuffers > 0 ? m_list->mBuffers[0].mDataByteSize : 0;
        restore();
    }
    ~OwnedList() { cleanupAudioBufferList(&m_list); }
    OwnedList(OwnedList const&) = delete;
    OwnedList& operator=(OwnedList const&) = delete;

    AudioBufferList* get() { return m_list; }
    // Full sizes again, and a pattern that no decoder writes, so that untouched samples show.
    void restore() {
        for (std::uint32_t i = 0; i < m_list->mNumberBuffers; ++i) {
            m_list->mBuffers[i].mDataByteSize = m_fullBytes;
            std::memset(m_list->mBuffers[i].mData, 0x7F, m_fullBytes);
        }
    }
    // A float sample of a non-interleaved float list.
    float sample(std::uint32_t channel, std::uint32_t frame) const {
        return static_cast<float const*>(m_list->mBuffers[channel].mData)[frame];
    }

private:
    AudioBufferList* m_list = nullptr;
    std::uint32_t m_fullBytes = 0;
};

// Samples per channel.
using Samples = std::vector<std::vector<float>>;

// Reads with `fill` in pieces of `piece` frames into a float non-interleaved list until `frames`
// frames are read or a fill returns 0.
inline Samples readFrames(std::function<std::uint32_t(std::uint32_t, AudioBufferList*)> const& fill,
                          std::uint32_t channels, std::uint32_t frames, std::uint32_t piece = 1000) {
    Samples out(channels);
    OwnedList list(piece, floatFormat(44100, channels));
    std::uint32_t total = 0;
    while (total < frames) {
        list.restore();
        std::uint32_t const want = std::min(piece, frames - total);
        std::uint32_t const got = fill(want, list.get());
        if (got == 0)
            break;
        for (std::uint32_t c = 0; c < channels; ++c)
            for (std::uint32_t s = 0; s < got; ++s)
                out[c].push_back(list.sample(c, s));
        total += got;
    }
    return out;
}

inline Samples readFrames(MovieAudioExtractor& extractor, std::uint32_t channels, std::uint32_t frames,
                          std::uint32_t piece = 1000) {
    return readFrames([&](std::uint32_t n, AudioBufferList* l) { return extractor.fillBuffer(n, l); },
                      channels, frames, piece);
}

// Largest difference between `part` and `whole` from frame `from` on.
inline double largestDifference(Samples const& whole, Samples const& part, std::size_t from) {
    double worst = 0;
    for (std::size_t c = 0; c < part.size(); ++c)
        for (std::size_t s = 0; s < part[c].size(); ++s) {
            if (from + s >= whole[c].size())
                return 1e9;
            worst = std::max(worst, static_cast<double>(std::abs(part[c][s] - whole[c][from + s])));
        }
    return worst;
}

// Waits until the condition holds, for at most `limit`: false, with a failure naming `what` was
// awaited, when it did not come by then.
template <class Condition>
[[nodiscard]] bool waitUntil(Condition condition, std::string const& what,
                             std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto const end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) {
            ADD_FAILURE() << "waited " << limit.count() << " ms for " << what;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A test over one sound file that it writes, with the synchronous extractor's reading of it at hand to
// compare against.
class SoundFixture : public testing::Test {
protected:
    void write(VtMediaLibTest::SoundTrackShape const& shape, char const* name = "sound.wav") {
        path = folder.file(name);
        VtMediaLibTest::writeSoundFile(path, {shape});
        channels = static_cast<std::uint32_t>(shape.channels);
    }
    Samples straightRead() {
        std::unique_ptr<MovieAudioExtractor> sync(MovieAudioExtractor::create(path));
        sync->setAudioStreamBasicDescription(floatFormat(44100, channels));
        return readFrames(*sync, channels, 10'000'000);
    }

    VtMediaLibTest::ScratchFolder folder;
    std::string path;
    std::uint32_t channels = 0;
};

} // namespace AudioSiphonTest
