/*
 * Repairs clicks and clipping and reduces steady noise, working in place on the output buffers
 * after the input is copied there. Noise reduction first needs a profile: one training pass
 * measures block energies to find the quietest stretch, another sums spectra, and switching
 * Training off turns the sums into the profile. Each channel keeps its own history and delay
 * buffers, while the spectrum buffer and the profile are shared by the channels. The class info
 * property saves and restores the parameters together with the profile.
 */
#include "engine/audio/units/RestorationUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace VtRenderLib {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The training interval is the quietest second, looked for in tenths of a second.
constexpr std::uint32_t kSearchBlockFrames = 4410;
// Ten blocks of 4410 frames make 44100 frames, one second at 44.1 kHz; at other rates the window
// lasts longer or shorter.
constexpr std::size_t kSearchWindowBlocks = 10;
// Clicks: how long the short-term course is averaged, and the longest run repaired as one click.
constexpr double kResidualSeconds = 0.01;
constexpr int kLongestClick = 32;
constexpr std::uint32_t kDeclickWarmUp = 441;
// Noise reduction: how far above the learnt noise a bin must rise to keep its level.
constexpr double kOverSubtraction = 2.0;
constexpr AudioUnitParameterID kLastParameter = 11;

} // namespace

struct RestorationUnit::Channel {
    // declicker
    float previous1 = 0.0f;
    // The sample before previous1. Both hold samples as handed on, repaired ones included, so the
    // next prediction follows the repaired course and not the click.
    float previous2 = 0.0f;
    double residualPower = 0.0;
    int clickRun = 0;
    // Samples heard since the reset: the course is learnt before anything is repaired.
    std::uint32_t heard = 0;
    // declipper: the samples not yet handed out, the lookahead in front of them
    std::vector<float> pending;
    // Index into pending where the next search goes on; it is moved back whenever samples leave
    // the front.
    std::size_t scanned = 0;
    double peak = 0.0;
    // spectral frames: the last kFftSize input samples, the overlap-add sum and the delayed output
    std::vector<float> frameIn;
    // Write position in frameIn. A frame is analysed when this reaches kFftSize, then it falls
    // back by kHop.
    std::uint32_t frameFill = 0;
    std::vector<float> overlap;
    std::vector<float> delayed;

    void reset() {
        previous1 = previous2 = 0.0f;
        residualPower = 0.0;
        clickRun = 0;
        heard = 0;
        // These zeros are the declipper's delay: each call adds as many samples as it hands out,
        // so this many stay behind.
        pending.assign(kDeclipLookahead, 0.0f);
        scanned = 0;
        peak = 0.0;
        frameIn.assign(kFftSize, 0.0f);
        // The frame starts as if filled with silence up to its last hop, so the first analysis
        // comes after kHop samples.
        frameFill = kFftSize - kHop;
        overlap.assign(kFftSize, 0.0f);
        // One hop of silence in stock lets reduceNoise() hand out a full slice before the first
        // frame is complete. With the frame's own overlap it brings the delay to kFftSize samples.
        delayed.assign(kHop, 0.0f);
    }
};

// The spectrum of a real signal mirrors itself above the middle, so the power arrays need only
// kFftSize / 2 + 1 bins.
RestorationUnit::RestorationUnit()
    : AudioUnitInstance(1, 1), m_fft(std::make_unique<Fft>(kFftSize)), m_window(kFftSize),
      m_spectrum(kFftSize), m_noisePower(kFftSize / 2 + 1, 0.0), m_learnPower(kFftSize / 2 + 1, 0.0) {
    declareParameter(kAudioUnitScope_Global, DenoiseThreshold, 0.0f);
    declareParameter(kAudioUnitScope_Global, DenoiseAmount, 12.0f);
    declareParameter(kAudioUnitScope_Global, DeclipSensitivity, -1.0f);
    declareParameter(kAudioUnitScope_Global, DeclickSensitivity, 3.0f);
    declareParameter(kAudioUnitScope_Global, Denoise, 0.0f);
    declareParameter(kAudioUnitScope_Global, FindTrainingInterval, 0.0f);
    declareParameter(kAudioUnitScope_Global, LearnTrainingInterval, 0.0f);
    declareParameter(kAudioUnitScope_Global, Declip, 0.0f);
    declareParameter(kAudioUnitScope_Global, Declick, 0.0f);
    // Training starts switched on, so turning on Denoise alone learns and leaves the sound as it
    // is until Training is set to 0.
    declareParameter(kAudioUnitScope_Global, Training, 1.0f);
    // Square roots of a periodic Hann window: analysis and synthesis together overlap-add to one.
    for (std::uint32_t i = 0; i < kFftSize; ++i)
        m_window[i] = float(std::sqrt(0.5 * (1.0 - std::cos(2.0 * kPi * i / kFftSize))));
}

RestorationUnit::~RestorationUnit() = default;

OSStatus RestorationUnit::didInitialize() {
    // The channel states follow the output format; process() gives no repair or noise reduction to
    // a buffer that has no state here.
    m_channels.assign(outputFormat(0).mChannelsPerFrame, Channel{});
    didReset();
    return noErr;
}

void RestorationUnit::didReset() {
    for (auto& c : m_channels)
        c.reset();
}

// Counts only the stages that delay the sound: the declipper's lookahead and one spectral frame.
// The declicker looks backwards only and adds nothing.
double RestorationUnit::latencySeconds() const {
    double frames = 0.0;
    if (on(Declip))
        frames += kDeclipLookahead;
    if (reducingNoise())
        frames += kFftSize;
    return frames / outputFormat(0).mSampleRate;
}

void RestorationUnit::parameterChanged(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement,
                                       AudioUnitParameterValue value) {
    // Switching the search on starts it afresh. Switching it off keeps the results, so the
    // interval can still be read afterwards.
    if (id == FindTrainingInterval && value >= 0.5f) {
        m_blockEnergy.clear();
        m_blockSum = 0.0;
        m_blockFill = 0;
        m_searchedFrames = 0;
    } else if (id == Training) {
        if (value >= 0.5f) {
            std::fill(m_learnPower.begin(), m_learnPower.end(), 0.0);
            m_learnFrames = 0;
        } else if (m_learnFrames > 0) {
            // The profile is the mean power per bin over the learnt frames. With no frame learnt
            // the branch is skipped, which avoids a division by zero and keeps the earlier
            // profile.
            for (std::size_t k = 0; k < m_noisePower.size(); ++k)
                m_noisePower[k] = m_learnPower[k] / double(m_learnFrames);
            m_hasProfile = true;
            m_learnFrames = 0;
        }
    }
}

// --- properties ------------------------------------------------------------------------------------------

OSStatus RestorationUnit::getPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope,
                                          AudioUnitElement element, std::uint32_t* size, bool* writable) {
    if (id == kAudioUnitProperty_ClassInfo || id == kRestorationProperty_TrainingInterval) {
        if (size)
            *size = id == kAudioUnitProperty_ClassInfo ? sizeof(AudioUnitClassInfo) : 16u;
        if (writable)
            *writable = id == kAudioUnitProperty_ClassInfo;
        return scope == kAudioUnitScope_Global ? noErr : kAudioUnitErr_InvalidScope;
    }
    return AudioUnitInstance::getPropertyInfo(id, scope, element, size, writable);
}

OSStatus RestorationUnit::getProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                      void* data, std::uint32_t* size) {
    if (id == kAudioUnitProperty_ClassInfo) {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (!data || !size || *size < sizeof(AudioUnitClassInfo))
            return kAudioUnitErr_InvalidPropertyValue;
        // The state is a fresh map with its own copies, so later changes to the unit do not reach
        // it. It is assigned to the caller's data, which must already hold a constructed
        // AudioUnitClassInfo.
        auto state = std::make_shared<std::map<std::string, std::vector<double>>>();
        std::vector<double>& parameters = (*state)["parameters"];
        // The place in the list is the parameter id, which setProperty() relies on. An id that
        // getParameter() leaves unfilled is stored as 0.
        for (AudioUnitParameterID p = 0; p <= kLastParameter; ++p) {
            AudioUnitParameterValue v = 0.0f;
            getParameter(p, kAudioUnitScope_Global, 0, &v);
            parameters.push_back(v);
        }
        if (m_hasProfile)
            (*state)["noiseProfile"] = m_noisePower;
        *static_cast<AudioUnitClassInfo*>(data) = std::move(state);
        *size = sizeof(AudioUnitClassInfo);
        return noErr;
    }
    if (id == kRestorationProperty_TrainingInterval) {
        if (scope != kAudioUnitScope_Global)
            return kAudioUnitErr_InvalidScope;
        if (!data || !size || *size < 16)
            return kAudioUnitErr_InvalidPropertyValue;
        // Two 64-bit frame positions, start then end, make up the 16 bytes. They are copied
        // bytewise, so the caller's memory needs no special alignment.
        std::int64_t interval[2] = {0, 0};
        findTrainingInterval(interval[0], interval[1]);
        std::memcpy(data, interval, 16);
        *size = 16;
        return noErr;
    }
    return AudioUnitInstance::getProperty(id, scope, element, data, size);
}

OSStatus RestorationUnit::setProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                      void const* data, std::uint32_t size) {
    if (id == kRestorationProperty_TrainingInterval)
        return kAudioUnitErr_PropertyNotWritable;
    if (id != kAudioUnitProperty_ClassInfo)
        return AudioUnitInstance::setProperty(id, scope, element, data, size);
    if (scope != kAudioUnitScope_Global)
        return kAudioUnitErr_InvalidScope;
    if (!data || size < sizeof(AudioUnitClassInfo))
        return kAudioUnitErr_InvalidPropertyValue;
    AudioUnitClassInfo const& state = *static_cast<AudioUnitClassInfo const*>(data);
    if (!state)
        return kAudioUnitErr_InvalidPropertyValue;
    auto const parameters = state->find("parameters");
    auto const profile = state->find("noiseProfile");
    // The profile's size is checked before anything is set, so a state refused here leaves the
    // unit unchanged. A wrong size would otherwise break the loops over the bins.
    if (profile != state->end() && profile->second.size() != m_noisePower.size())
        return kAudioUnitErr_InvalidPropertyValue;
    if (parameters != state->end()) {
        // A shorter list leaves the remaining parameters alone, and entries past kLastParameter
        // are ignored.
        for (AudioUnitParameterID p = 0; p < parameters->second.size() && p <= kLastParameter; ++p)
            setParameter(p, kAudioUnitScope_Global, 0, static_cast<float>(parameters->second[p]));
    }
    // The profile is restored after the parameters because a change of Training can write
    // m_noisePower itself. A state without a profile switches noise reduction off until one is
    // learnt.
    m_hasProfile = profile != state->end();
    if (m_hasProfile)
        m_noisePower = profile->second;
    return noErr;
}

// --- processing ------------------------------------------------------------------------------------------

OSStatus RestorationUnit::process(AudioUnitRenderActionFlags*, AudioTimeStamp const& timeStamp,
                                  std::uint32_t frames, AudioBufferList* output) {
    OSStatus status = noErr;
    AudioBufferList* in = pullInput(0, timeStamp, frames, &status);
    if (!in) {
        zeroOutput(output, frames);
        return status;
    }
    std::uint32_t const channels = output->mNumberBuffers;
    // The input may be the output's own memory (training renders in place): copy it first.
    std::vector<float*> samples(channels);
    for (std::uint32_t c = 0; c < channels; ++c) {
        float const* source = channelData(in, std::min(c, in->mNumberBuffers - 1));
        samples[c] = channelData(output, c);
        if (source != samples[c])
            std::memmove(samples[c], source, frames * sizeof(float));
    }
    // Clicks go first, then clipped runs, and the noise stage comes last, so a profile is learnt
    // from sound that the active repairs have already treated.
    for (std::uint32_t c = 0; c < channels && c < m_channels.size(); ++c) {
        if (on(Declick))
            declick(m_channels[c], samples[c], frames);
        if (on(Declip))
            declip(m_channels[c], samples[c], frames);
    }
    if (on(Denoise)) {
        // Training only reads the samples. While it is on, or while there is no profile, the noise
        // stage passes the sound through unchanged.
        if (on(Training)) {
            train(samples, frames);
        } else if (m_hasProfile) {
            for (std::uint32_t c = 0; c < channels && c < m_channels.size(); ++c)
                reduceNoise(m_channels[c], samples[c], frames);
        }
    }
    return noErr;
}

// Predicts each sample on a straight line through the last two and replaces it when it strays too
// far: after 0.2 and 0.3 the prediction is 0.4. The allowed distance is a multiple of the usual
// error, 10 times at sensitivity 3 and 3 times at 10.
void RestorationUnit::declick(Channel& ch, float* x, std::uint32_t frames) {
    double const sensitivity = std::clamp<double>(parameter(DeclickSensitivity), 1.0, 10.0);
    // How many times the usual deviation from the course a click stands out.
    double const factor = 30.0 / sensitivity;
    double const averaging = 1.0 / (kResidualSeconds * outputFormat(0).mSampleRate);
    for (std::uint32_t i = 0; i < frames; ++i) {
        float const predicted = 2.0f * ch.previous1 - ch.previous2;
        double const residual = double(x[i]) - predicted;
        // The floor of 1e-3 keeps tiny deviations after near silence from counting as clicks.
        double const limit = std::max(factor * std::sqrt(ch.residualPower), 1e-3);
        // The count stops at kDeclickWarmUp, because the first test then holds and the increment
        // is skipped; it cannot overflow.
        bool const learnt = ch.heard >= kDeclickWarmUp || ++ch.heard >= kDeclickWarmUp;
        if (learnt && std::fabs(residual) > limit && ch.clickRun < kLongestClick) {
            x[i] = std::clamp(predicted, -1.0f, 1.0f);
            ++ch.clickRun;
        } else {
            // Reached by normal samples and also after 32 repairs in a row. A lasting jump in the
            // signal is then accepted, and its error raises the limit. Repaired samples stay out
            // of the average, so a click does not hide the next one.
            ch.clickRun = 0;
            ch.residualPower += averaging * (residual * residual - ch.residualPower);
        }
        ch.previous2 = ch.previous1;
        ch.previous1 = x[i];
    }
}

// Needs two samples on each side, so first is at least 2 and last + 2 lies inside s. With 0.5 and
// 0.7 rising to three samples of 0.8, then 0.7 and 0.5, the middle one becomes 1.8 * 0.7 - 0.8 *
// 0.5 = 0.86.
void RestorationUnit::repairClippedRun(std::vector<float>& s, std::size_t first, std::size_t last) {
    // A cubic through the two samples on each side of the run, drawn over it where it rises beyond it.
    double const xs[4] = {double(first) - 2, double(first) - 1, double(last) + 1, double(last) + 2};
    double const ys[4] = {s[first - 2], s[first - 1], s[last + 1], s[last + 2]};
    for (std::size_t n = first; n <= last; ++n) {
        double value = 0.0;
        for (int a = 0; a < 4; ++a) {
            double term = ys[a];
            for (int b = 0; b < 4; ++b) {
                if (b != a)
                    term *= (double(n) - xs[b]) / (xs[a] - xs[b]);
            }
            value += term;
        }
        // A sample is only ever pushed further from zero on its own side; where the curve runs
        // lower or changes sign, the sample stays.
        if (std::fabs(value) > std::fabs(s[n]) && (value > 0) == (s[n] > 0))
            s[n] = float(std::clamp(value, -1.0, 1.0));
    }
}

// Looks for flat runs close to the recent peak and has them redrawn. New samples join the end of
// pending and the oldest leave from its front, so a run can be seen whole before it is handed out.
void RestorationUnit::declip(Channel& ch, float* x, std::uint32_t frames) {
    // The remembered peak falls by a factor of e in one second, so the clipping level follows a
    // change in loudness.
    double const release = std::exp(-1.0 / outputFormat(0).mSampleRate);
    double const below = std::pow(10.0, std::clamp<double>(parameter(DeclipSensitivity), -9.0, 0.0) / 20.0);
    std::vector<float>& s = ch.pending;
    s.insert(s.end(), x, x + frames);
    // Starting at 2 or later gives repairClippedRun() its two samples before the run.
    std::size_t i = std::max<std::size_t>(ch.scanned, 2);
    while (i + 3 < s.size()) {
        ch.peak = std::max(double(std::fabs(s[i])), ch.peak * release);
        double const level = ch.peak * below;
        double const flat = 1e-4 * std::max(ch.peak, 1e-3);
        // Samples below the level cannot start a run, and with a level under 1e-3 the signal is
        // too quiet to be searched.
        if (std::fabs(s[i]) < level || level < 1e-3) {
            ++i;
            continue;
        }
        std::size_t last = i;
        // Neighbours may differ by a ten-thousandth of the peak, or by 1e-7 when the peak is very
        // low. A sensitivity of -1 dB sets the level at about 0.89 of the peak.
        while (last + 1 < s.size() && std::fabs(s[last + 1] - s[last]) <= flat &&
               std::fabs(s[last + 1]) >= level)
            ++last;
        if (last + 3 > s.size())
            break; // the run may go on: wait for more samples
        // Fewer than three equal samples can be a natural crest, and a run close to the lookahead
        // in length is left as it is.
        if (last - i + 1 >= 3 && last - i < kDeclipLookahead - 4)
            repairClippedRun(s, i, last);
        i = last + 1;
    }
    std::copy_n(s.begin(), frames, x);
    s.erase(s.begin(), s.begin() + frames);
    // The index moves along with the erased samples, so a run left waiting is taken up again at
    // its start.
    ch.scanned = i >= frames ? i - frames : 0;
}

// Writes the windowed frame's spectrum to m_spectrum, which is shared: a caller must finish with
// it before the next channel is analysed.
void RestorationUnit::analyse(Channel& ch) {
    for (std::uint32_t n = 0; n < kFftSize; ++n)
        m_spectrum[n] = {ch.frameIn[n] * m_window[n], 0.0f};
    m_fft->forward(m_spectrum);
}

void RestorationUnit::train(std::vector<float*> const& samples, std::uint32_t frames) {
    std::size_t const channels = std::min(samples.size(), m_channels.size());
    if (channels == 0)
        return;
    // The search and the learning are separate passes; while the search is on, no spectra are
    // summed.
    if (on(FindTrainingInterval)) {
        for (std::uint32_t i = 0; i < frames; ++i) {
            double square = 0.0;
            for (std::size_t c = 0; c < channels; ++c)
                square += double(samples[c][i]) * samples[c][i];
            m_blockSum += square / double(channels);
            // Sum and fill carry over between slices, so blocks do not depend on the slice size. A
            // last block that never fills is not stored.
            if (++m_blockFill == kSearchBlockFrames) {
                m_blockEnergy.push_back(m_blockSum / kSearchBlockFrames);
                m_blockSum = 0.0;
                m_blockFill = 0;
            }
        }
        m_searchedFrames += frames;
        return;
    }
    for (std::size_t c = 0; c < channels; ++c) {
        Channel& ch = m_channels[c];
        for (std::uint32_t i = 0; i < frames; ++i) {
            ch.frameIn[ch.frameFill++] = samples[c][i];
            if (ch.frameFill < kFftSize)
                continue;
            analyse(ch);
            // All channels add to one sum, and each channel's frame counts once, so the profile is
            // the mean over time and channels.
            for (std::size_t k = 0; k <= kFftSize / 2; ++k)
                m_learnPower[k] += std::norm(m_spectrum[k]);
            ++m_learnFrames;
            // Keeps the newest kFftSize - kHop samples as the start of the next frame. The copy
            // runs forwards to a lower place, so the overlap of the two ranges does no harm.
            std::copy(ch.frameIn.begin() + kHop, ch.frameIn.end(), ch.frameIn.begin());
            ch.frameFill = kFftSize - kHop;
        }
    }
}

void RestorationUnit::findTrainingInterval(std::int64_t& start, std::int64_t& end) const {
    start = 0;
    end = m_searchedFrames;
    // With ten blocks or fewer there is nothing to choose from, and the whole searched length is
    // returned.
    if (m_blockEnergy.size() <= kSearchWindowBlocks)
        return;
    double best = 0.0;
    std::size_t bestStart = 0;
    for (std::size_t b = 0; b + kSearchWindowBlocks <= m_blockEnergy.size(); ++b) {
        double sum = 0.0;
        for (std::size_t k = 0; k < kSearchWindowBlocks; ++k)
            sum += m_blockEnergy[b + k];
        // The first window sets the mark, and equal sums keep the earlier one. If the best window
        // starts at block 7, the interval is 30870 to 74970.
        if (b == 0 || sum < best) {
            best = sum;
            bestStart = b;
        }
    }
    start = std::int64_t(bestStart) * kSearchBlockFrames;
    end = start + std::int64_t(kSearchWindowBlocks) * kSearchBlockFrames;
}

// Lowers each bin by its share of noise, then rebuilds the sound by overlap-add. The threshold
// scales power, hence dB / 10, while the floor is an amplitude gain, hence dB / 20: an amount of
// 12 dB gives about 0.25.
void RestorationUnit::reduceNoise(Channel& ch, float* x, std::uint32_t frames) {
    double const threshold =
        std::pow(10.0, std::clamp<double>(parameter(DenoiseThreshold), -6.0, 6.0) / 10.0);
    double const floorGain = std::pow(10.0, -std::clamp<double>(parameter(DenoiseAmount), 2.0, 40.0) / 20.0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        ch.frameIn[ch.frameFill++] = x[i];
        if (ch.frameFill == kFftSize) {
            analyse(ch);
            for (std::size_t k = 0; k <= kFftSize / 2; ++k) {
                double const power = std::norm(m_spectrum[k]);
                double const noise = m_noisePower[k] * threshold * kOverSubtraction;
                // At threshold 0 dB, a bin with 8 times the noise power gets 1 - 2 / 8 = 0.75, and
                // one at twice the noise or less gets the floor. An empty bin skips the division.
                double const gain = power > 0.0 ? std::max(floorGain, 1.0 - noise / power) : floorGain;
                m_spectrum[k] *= float(gain);
                // The mirrored bin takes the same gain, which keeps the result of the inverse
                // real. The first and the middle bin have no partner and would otherwise be scaled
                // twice.
                if (k != 0 && k != kFftSize / 2)
                    m_spectrum[kFftSize - k] *= float(gain);
            }
            m_fft->inverse(m_spectrum);
            for (std::uint32_t n = 0; n < kFftSize; ++n)
                ch.overlap[n] += m_spectrum[n].real() * m_window[n];
            // No later frame reaches the first hop of the sum, so it is finished and can go out.
            // The rest moves forward, with zeros behind it for the next frame.
            ch.delayed.insert(ch.delayed.end(), ch.overlap.begin(), ch.overlap.begin() + kHop);
            std::copy(ch.overlap.begin() + kHop, ch.overlap.end(), ch.overlap.begin());
            std::fill(ch.overlap.end() - kHop, ch.overlap.end(), 0.0f);
            std::copy(ch.frameIn.begin() + kHop, ch.frameIn.end(), ch.frameIn.begin());
            ch.frameFill = kFftSize - kHop;
        }
    }
    // The initial hop of silence plus one hop per finished frame covers at least the samples taken
    // in, so delayed holds enough for any slice length.
    std::copy_n(ch.delayed.begin(), frames, x);
    ch.delayed.erase(ch.delayed.begin(), ch.delayed.begin() + frames);
}

} // namespace VtRenderLib
