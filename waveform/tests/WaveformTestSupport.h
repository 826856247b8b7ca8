// Helpers of the waveform tests: sound files written with FFmpeg and read back sample for sample, and
// the peaks of a window computed by hand.
#pragma once

#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"
#include "waveform/FileReader.h"
#include "waveform/PeakBuffer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace VtWaveformTest {

using Samples = std::vector<std::vector<float>>;

// A sine sound file of `seconds` at 44100 Hz with `channels` channels, 16-bit PCM.
inline std::string writeSine(VtMediaLibTest::ScratchFolder const& folder, std::string const& name,
                             double seconds, int channels = 2) {
    std::string const path = folder.file(name);
    VtMediaLibTest::SoundTrackShape shape;
    shape.frames = static_cast<long long>(seconds * 44100);
    shape.sampleRate = 44100;
    shape.channels = channels;
    shape.codec = "pcm_s16le";
    shape.signal = VtMediaLibTest::AudioSignal::Sine;
    VtMediaLibTest::writeSoundFile(path, {shape});
    return path;
}

// Every sample of the reader from `from` on, `count` of them (fewer at the end).
inline Samples readAll(VtWaveformLib::FileReader& reader, std::int64_t from, std::uint32_t count) {
    reader.setReadLocation(from);
    auto buffer = reader.readSamples(count);
    Samples out(buffer->numChannels());
    for (int c = 0; c < buffer->numChannels(); ++c)
        out[c].assign(buffer->channel(c), buffer->channel(c) + buffer->numSamplesPerChannel());
    return out;
}

// The peak of samples [first, last) of one channel.
inline VtWaveformLib::Peak windowPeak(std::vector<float> const& samples, std::int64_t first,
                                      std::int64_t last) {
    auto const [mn, mx] = std::minmax_element(samples.begin() + first, samples.begin() + last);
    return VtWaveformLib::Peak(*mn, *mx);
}

} // namespace VtWaveformTest
