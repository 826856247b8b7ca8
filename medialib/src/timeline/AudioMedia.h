// A clip that plays sound: sample rate, bit depth, channels, an animated volume and a constant
// gain, and captions. Owned like every clip by its track; see AudioMediaImpl for locking.
#pragma once

#include "medialib/timeline/CaptionableMedia.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class CaptionsParameterGenerator;
template <class T> class Attribute;
template <class T> class InterpolatingParam;

class AudioMedia : public virtual Media, public CaptionableMedia {
public:
    ~AudioMedia() override = default;

    virtual std::shared_ptr<Attribute<unsigned int> const> attributeSampleRate() const = 0;
    virtual std::shared_ptr<Attribute<unsigned int> const> attributeBitDepth() const = 0;
    virtual int numChannels() const = 0;
    // One audio clip per channel.
    virtual std::vector<std::shared_ptr<AudioMedia>> splitChannels() const = 0;
    virtual std::shared_ptr<InterpolatingParam<double>> volume() = 0;
    virtual std::shared_ptr<InterpolatingParam<double> const> volume() const = 0;
    virtual std::shared_ptr<Attribute<double>> gain() = 0;
    virtual std::shared_ptr<Attribute<double> const> gain() const = 0;
    // The clip always holds a generator: pass one. A captions parameter already made stays.
    virtual void
    setCaptionsParameterGenerator(std::shared_ptr<CaptionsParameterGenerator> generator) const = 0;
};

} // namespace VtMediaLib
