// The implementation shared by every audio clip (the audio file clip, the audio transition). It
// owns what makes it an audio clip (volume, gain, sample rate, bit depth, captions); identity,
// links, observers and the behaviour every clip shares come from MediaForwarder, so that
// observers, effects and documents only ever see the audio clip. Held by shared pointer (its
// notifications need it); changes on the editing thread inside commands, readers under the
// project's read lock as each accessor says.
#pragma once

#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/MediaForwarder.h"

#include <memory>
#include <mutex>
#include <string>

namespace VtMediaLib {

extern template class MediaForwarder<AudioMedia>;

class AudioMediaImpl : public MediaForwarder<AudioMedia> {
public:
    ~AudioMediaImpl() override;

    AudioMediaImpl* clone() const override = 0;

    // --- the audio clip's own ---
    std::shared_ptr<Attribute<unsigned int> const> attributeSampleRate() const override;
    std::shared_ptr<Attribute<unsigned int> const> attributeBitDepth() const override;
    std::shared_ptr<InterpolatingParam<double>> volume() override;
    std::shared_ptr<InterpolatingParam<double> const> volume() const override;
    std::shared_ptr<Attribute<double>> gain() override;
    std::shared_ptr<Attribute<double> const> gain() const override;
    void setCaptionsParameterGenerator(std::shared_ptr<CaptionsParameterGenerator> generator) const override;
    // Made by the generator on first use.
    std::shared_ptr<LeftParameter<CaptionData>> captions() override;
    std::shared_ptr<LeftParameter<CaptionData> const> captions() const override;
    bool hasCaptions() const override;
    std::string description() const override;

    // --- XML ---
    // "volume", then "toc" when it has keyframes, then "captions" when made.
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    // "ident", "sampleRate", "bitDepth", "gain", always.
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

protected:
    AudioMediaImpl(Range<long long> const& mediaRange, unsigned int sampleRate, unsigned int bitDepth,
                   double minMediaStart, double maxMediaEnd, std::weak_ptr<ThreadSafe const> const& lock);
    // A copy has no links, no observers and no captions unless the source had some (then a clone).
    AudioMediaImpl(AudioMediaImpl const& other);
    AudioMediaImpl& operator=(AudioMediaImpl const&) = delete;

    // Sample rate, bit depth and gain; an empty parameter list.
    int kindAttributeCount() const override;
    std::unique_ptr<Parametric::ParameterList> kindParameterVector() const override;

private:
    std::shared_ptr<Attribute<unsigned int>> m_sampleRate;
    std::shared_ptr<Attribute<unsigned int>> m_bitDepth;
    std::shared_ptr<InterpolatingParam<double>> m_volume;
    std::shared_ptr<Attribute<double>> m_gain;
    mutable std::shared_ptr<LeftParameter<CaptionData>> m_captions;
    mutable std::shared_ptr<CaptionsParameterGenerator> m_captionsGenerator;
    std::weak_ptr<ThreadSafe const> m_generatorLock;
    // Readers may ask for the captions at once; the first one makes them.
    mutable std::mutex m_captionsMutex;
};

} // namespace VtMediaLib
