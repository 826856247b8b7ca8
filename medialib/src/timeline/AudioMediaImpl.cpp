/*
 * Holds the sound settings of an audio clip as shared attributes and parameters, and writes them
 * to the document. Volume exists from construction, while captions are made by a replaceable
 * generator when first asked for, under a mutex of their own. Both parameters point back to the
 * clip without owning it, so copying must redirect that pointer and destruction must clear it.
 */
#include "medialib/timeline/AudioMediaImpl.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/EmptyCaptionsParameterGenerator.h"

namespace VtMediaLib {

// --- construction ---

AudioMediaImpl::AudioMediaImpl(Range<long long> const& mediaRange, unsigned int sampleRate,
                               unsigned int bitDepth, double minMediaStart, double maxMediaEnd,
                               std::weak_ptr<ThreadSafe const> const& lock)
    : MediaForwarder(mediaRange, minMediaStart, maxMediaEnd, lock),
      m_sampleRate(std::make_shared<Attribute<unsigned int>>(sampleRate, lock)),
      m_bitDepth(std::make_shared<Attribute<unsigned int>>(bitDepth, lock)),
      m_volume(std::make_shared<InterpolatingParam<double>>(lock, "volume", this)),
      m_gain(std::make_shared<Attribute<double>>(1.0, lock)),
      m_captionsGenerator(std::make_shared<EmptyCaptionsParameterGenerator>()), m_generatorLock(lock) {
    // Gives the volume a value of 1.0 from the start, so it has a key frame before any edit.
    m_volume->addInitialKeyFrame(RationalTime(0), 1.0);
}

AudioMediaImpl::AudioMediaImpl(AudioMediaImpl const& other)
    : Media(other), MediaForwarder(other), m_sampleRate(other.m_sampleRate->clone()),
      m_bitDepth(other.m_bitDepth->clone()), m_volume(other.m_volume->clone()), m_gain(other.m_gain->clone()),
      m_captionsGenerator(other.m_captionsGenerator->clone()), m_generatorLock(other.m_generatorLock) {
    // The cloned volume has to be tied to this clip, or it would go on referring to the one it was
    // copied from.
    m_volume->setScalable(this);
    // Another thread may be making the other clip's captions right now, so its mutex is held while
    // they are cloned. If it has none, this copy makes its own later through the cloned generator.
    std::lock_guard<std::mutex> guard(other.m_captionsMutex);
    if (other.m_captions) {
        m_captions.reset(other.m_captions->clone());
        m_captions->setScalable(this);
    }
}

AudioMediaImpl::~AudioMediaImpl() {
    // Parameters may outlive the clip (held by commands or panels): they must not refer to it.
    m_volume->setScalable(nullptr);
    // Captions that were never asked for are still null here.
    if (m_captions)
        m_captions->setScalable(nullptr);
}

std::string AudioMediaImpl::description() const {
    return "AudioMediaImpl\n";
}

// --- own ---

std::shared_ptr<Attribute<unsigned int> const> AudioMediaImpl::attributeSampleRate() const {
    // The lock covers only the copying of the pointer; the caller goes on using the attribute
    // after it is released.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_sampleRate;
}

std::shared_ptr<Attribute<unsigned int> const> AudioMediaImpl::attributeBitDepth() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_bitDepth;
}

// No lock is needed to hand out the pointer, as it is set at construction and never replaced; the
// same holds for gain.
std::shared_ptr<InterpolatingParam<double>> AudioMediaImpl::volume() {
    return m_volume;
}
std::shared_ptr<InterpolatingParam<double> const> AudioMediaImpl::volume() const {
    return m_volume;
}
std::shared_ptr<Attribute<double>> AudioMediaImpl::gain() {
    return m_gain;
}
std::shared_ptr<Attribute<double> const> AudioMediaImpl::gain() const {
    return m_gain;
}

void AudioMediaImpl::setCaptionsParameterGenerator(
    std::shared_ptr<CaptionsParameterGenerator> generator) const {
    // A new generator matters only until the captions are made. It must not be null, because
    // captions() and the copy constructor call through it unchecked.
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    m_captionsGenerator = std::move(generator);
}

std::shared_ptr<LeftParameter<CaptionData>> AudioMediaImpl::captions() {
    // The mutex stays held while the generator runs, so two simultaneous callers get the same
    // parameter. It is not recursive: a generator must not call captions() or hasCaptions() on
    // this clip.
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    if (!m_captions)
        m_captions = m_captionsGenerator->generate(this, m_generatorLock);
    return m_captions;
}

std::shared_ptr<LeftParameter<CaptionData> const> AudioMediaImpl::captions() const {
    // The project's read lock is taken first and the captions mutex second, inside the other
    // overload, which may create the parameter even for a const clip.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return const_cast<AudioMediaImpl*>(this)->captions();
}

bool AudioMediaImpl::hasCaptions() const {
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    return m_captions != nullptr;
}

// --- what the kind gives the concrete implementation ---

int AudioMediaImpl::kindAttributeCount() const {
    return 3;
}

std::unique_ptr<Parametric::ParameterList> AudioMediaImpl::kindParameterVector() const {
    return std::make_unique<ParameterList>(projectMutex());
}

// --- XML ---

void AudioMediaImpl::xmlOfParameters(XMLOptions& options, int indent) const {
    volume()->toXML(options, indent, "name=\"volume\"");
    // A table of contents with 0 key frames leaves no element, while one key frame is enough to
    // write it.
    if (toc()->numKeyFrames() > 0)
        toc()->toXML(options, indent, "name=\"toc\"");
    // Asks first because captions() would create the parameter, and saving would then add captions
    // nobody had used. Once made they are not dropped, so the answer still holds at the next call.
    if (hasCaptions())
        captions()->toXML(options, indent, "name=\"captions\"");
}

void AudioMediaImpl::xmlOfAttributes(XMLOptions& options, int indent) const {
    MediaForwarder::identAttribute()->toXML(options, indent, "name=\"ident\"");
    m_sampleRate->toXML(options, indent, "name=\"sampleRate\"");
    m_bitDepth->toXML(options, indent, "name=\"bitDepth\"");
    m_gain->toXML(options, indent, "name=\"gain\"");
}

} // namespace VtMediaLib
