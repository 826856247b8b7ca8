#include "timeline/AudioMediaImpl.h"

#include "attributes/Attribute.h"
#include "attributes/SharedClone.h"
#include "datatypes/ReadWriteMutex.h"
#include "datatypes/Subject.h"
#include "datatypes/XMLOptions.h"
#include "effects/Effect.h"
#include "parameters/InterpolatingParam.h"
#include "parameters/LeftParameter.h"
#include "timeline/EmptyCaptionsParameterGenerator.h"
#include "timeline/LinkCollection.h"
#include "timeline/MediaState.h"
#include "timeline/MediaUtil.h"

namespace VtMediaLib {

// --- the concrete implementation ---

AudioMediaImpl::ConcreteMediaImpl::ConcreteMediaImpl(Range<long long> const& mediaRange, double minMediaStart,
                                                     double maxMediaEnd, std::weak_ptr<ThreadSafe const> const& lock)
    : MediaImpl(mediaRange, minMediaStart, maxMediaEnd, lock)
{
}

AudioMediaImpl::ConcreteMediaImpl::ConcreteMediaImpl(ConcreteMediaImpl const& other) : MediaImpl(other) {}

MediaEditor* AudioMediaImpl::ConcreteMediaImpl::mediaEditor() { return m_owner->mediaEditor(); }
MediaEditor const* AudioMediaImpl::ConcreteMediaImpl::mediaEditor() const { return m_owner->mediaEditor(); }
RationalMediaEditor* AudioMediaImpl::ConcreteMediaImpl::rationalMediaEditor() { return m_owner->rationalMediaEditor(); }
RationalMediaEditor const* AudioMediaImpl::ConcreteMediaImpl::rationalMediaEditor() const
{
    return m_owner->rationalMediaEditor();
}

void AudioMediaImpl::ConcreteMediaImpl::xmlOfParameters(XMLOptions& options, int indent) const
{
    m_owner->xmlOfParameters(options, indent);
}

void AudioMediaImpl::ConcreteMediaImpl::xmlOfAttributes(XMLOptions& options, int indent) const
{
    m_owner->xmlOfAttributes(options, indent);
}

// The volume parameter; the ident plus sample rate, bit depth and gain.
int AudioMediaImpl::ConcreteMediaImpl::numParameters() const { return 0 + 1; }
int AudioMediaImpl::ConcreteMediaImpl::numAttributes() const { return MediaImpl::numAttributes() + 3; }

std::shared_ptr<Attribute<std::string>> AudioMediaImpl::ConcreteMediaImpl::identAttribute()
{
    return m_owner->identAttribute();
}

std::shared_ptr<Attribute<std::string> const> AudioMediaImpl::ConcreteMediaImpl::identAttribute() const
{
    return m_owner->identAttribute();
}

std::shared_ptr<Parameter<std::string>> AudioMediaImpl::ConcreteMediaImpl::toc() { return m_owner->toc(); }
std::shared_ptr<Parameter<std::string> const> AudioMediaImpl::ConcreteMediaImpl::toc() const
{
    return m_owner->toc();
}

std::weak_ptr<ThreadSafe const> AudioMediaImpl::ConcreteMediaImpl::projectMutex() const
{
    return m_owner->projectMutex();
}

unsigned AudioMediaImpl::ConcreteMediaImpl::xmlIdent(XMLOptions& options) const { return m_owner->xmlIdent(options); }

void AudioMediaImpl::ConcreteMediaImpl::notify() const { m_owner->notify(); }

RationalTime AudioMediaImpl::ConcreteMediaImpl::toParameterTime(ParameterPtr p, SafeRational t) const
{
    return m_owner->toParameterTime(p, t);
}

SafeRational AudioMediaImpl::ConcreteMediaImpl::fromParameterTime(ParameterPtr p, RationalTime t) const
{
    return m_owner->fromParameterTime(p, t);
}

std::unique_ptr<Parametric::ParameterList> AudioMediaImpl::ConcreteMediaImpl::parameterVector() const
{
    return std::make_unique<ParameterList>(projectMutex());
}

AudioMediaImpl::ConcreteMediaImpl* AudioMediaImpl::ConcreteMediaImpl::clone() const
{
    auto* copy = new ConcreteMediaImpl(*this);
    copy->m_owner = nullptr;
    return copy;
}

// --- construction ---

AudioMediaImpl::AudioMediaImpl(Range<long long> const& mediaRange, unsigned int sampleRate, unsigned int bitDepth,
                               double minMediaStart, double maxMediaEnd, std::weak_ptr<ThreadSafe const> const& lock)
    : m_sampleRate(std::make_shared<Attribute<unsigned int>>(sampleRate, lock)),
      m_bitDepth(std::make_shared<Attribute<unsigned int>>(bitDepth, lock)),
      m_volume(std::make_shared<InterpolatingParam<double>>(lock, "volume", this)),
      m_gain(std::make_shared<Attribute<double>>(1.0, lock)),
      m_impl(std::make_shared<ConcreteMediaImpl>(mediaRange, minMediaStart, maxMediaEnd, lock)),
      m_links(std::make_unique<LinkCollection>()), m_subject(std::make_unique<Subject>()),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), lock)), m_lock(lock),
      m_toc(std::make_shared<LeftParameter<std::string>>(lock, "toc", nullptr)),
      m_captionsGenerator(std::make_shared<EmptyCaptionsParameterGenerator>()), m_generatorLock(lock)
{
    m_volume->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    m_impl->setParent(this);
    m_impl->setEffectTimeConverter(this);
}

AudioMediaImpl::AudioMediaImpl(AudioMediaImpl const& other)
    : Media(other), AudioMedia(other), MediaFaces(other),
      m_sampleRate(other.m_sampleRate->clone()), m_bitDepth(other.m_bitDepth->clone()),
      m_volume(other.m_volume->clone()), m_gain(other.m_gain->clone()), m_impl(other.m_impl->clone()),
      m_links(std::make_unique<LinkCollection>()), m_subject(std::make_unique<Subject>()),
      m_ident(other.m_ident->clone()), m_lock(other.m_lock), m_toc(sharedClone(other.m_toc)),
      m_captionsGenerator(other.m_captionsGenerator->clone()), m_generatorLock(other.m_generatorLock)
{
    m_impl->setParent(this);
    m_impl->setEffectTimeConverter(this);
    m_volume->setScalable(this);
    std::lock_guard<std::mutex> guard(other.m_captionsMutex);
    if (other.m_captions) {
        m_captions.reset(other.m_captions->clone());
        m_captions->setScalable(this);
    }
}

AudioMediaImpl::~AudioMediaImpl()
{
    // Parameters may outlive the clip (held by commands or panels): they must not refer to it.
    m_volume->setScalable(nullptr);
    if (m_captions)
        m_captions->setScalable(nullptr);
}

std::string AudioMediaImpl::description() const { return "AudioMediaImpl\n"; }

// --- own ---

std::shared_ptr<Attribute<unsigned int> const> AudioMediaImpl::attributeSampleRate() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_sampleRate;
}

std::shared_ptr<Attribute<unsigned int> const> AudioMediaImpl::attributeBitDepth() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_bitDepth;
}

std::shared_ptr<InterpolatingParam<double>> AudioMediaImpl::volume() { return m_volume; }
std::shared_ptr<InterpolatingParam<double> const> AudioMediaImpl::volume() const { return m_volume; }
std::shared_ptr<Attribute<double>> AudioMediaImpl::gain() { return m_gain; }
std::shared_ptr<Attribute<double> const> AudioMediaImpl::gain() const { return m_gain; }

void AudioMediaImpl::setCaptionsParameterGenerator(std::shared_ptr<CaptionsParameterGenerator> generator) const
{
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    m_captionsGenerator = std::move(generator);
}

std::shared_ptr<LeftParameter<CaptionData>> AudioMediaImpl::captions()
{
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    if (!m_captions)
        m_captions = m_captionsGenerator->generate(this, m_generatorLock);
    return m_captions;
}

std::shared_ptr<LeftParameter<CaptionData> const> AudioMediaImpl::captions() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return const_cast<AudioMediaImpl*>(this)->captions();
}

bool AudioMediaImpl::hasCaptions() const
{
    std::lock_guard<std::mutex> guard(m_captionsMutex);
    return m_captions != nullptr;
}

std::shared_ptr<Attribute<std::string>> AudioMediaImpl::identAttribute() { return m_ident; }
std::shared_ptr<Attribute<std::string> const> AudioMediaImpl::identAttribute() const { return m_ident; }
std::weak_ptr<ThreadSafe const> AudioMediaImpl::projectMutex() const { return m_lock; }
std::shared_ptr<Parameter<std::string>> AudioMediaImpl::toc() { return m_toc; }
std::shared_ptr<Parameter<std::string> const> AudioMediaImpl::toc() const { return m_toc; }

void AudioMediaImpl::attach(Observer* observer) const { m_subject->attach(observer); }
void AudioMediaImpl::attachWithoutNotifyDelay(Observer* observer) const { m_subject->attachWithoutNotifyDelay(observer); }
void AudioMediaImpl::detach(Observer* observer) const { m_subject->detach(observer); }
void AudioMediaImpl::notify() const { m_subject->restrictedNotify(this); }

// --- links ---

void AudioMediaImpl::link(std::shared_ptr<Media> const& other)
{
    m_links->link(shared_from_this(), other);
    notify();
}

void AudioMediaImpl::addLink(std::shared_ptr<Media> const& other)
{
    m_links->addLink(this, other);
    notify();
}

void AudioMediaImpl::removeLink(std::shared_ptr<Media> const& other)
{
    m_links->removeLink(this, other);
    notify();
}

bool AudioMediaImpl::isLinkedWith(std::shared_ptr<Media const> const& other) const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->isLinkedWith(other);
}

Media::LinkIterator AudioMediaImpl::linkBegin() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkBegin(projectMutex());
}

Media::LinkIterator AudioMediaImpl::linkEnd() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkEnd(projectMutex());
}

bool AudioMediaImpl::isLinkableWith(std::shared_ptr<Media const> const& other) const
{
    return MediaUtil::areLinkable(this, other);
}

// --- forwarded ---

Range<long long> AudioMediaImpl::trackRange() const { return m_impl->trackRange(); }
Range<double> AudioMediaImpl::mediaRange() const { return m_impl->mediaRange(); }
Range<SafeRational> AudioMediaImpl::rationalMediaRange() const { return m_impl->rationalMediaRange(); }
double AudioMediaImpl::minMediaStart() const { return m_impl->minMediaStart(); }
double AudioMediaImpl::maxMediaEnd() const { return m_impl->maxMediaEnd(); }
SafeRational AudioMediaImpl::minRationalMediaStart() const { return m_impl->minRationalMediaStart(); }
SafeRational AudioMediaImpl::maxRationalMediaEnd() const { return m_impl->maxRationalMediaEnd(); }
double AudioMediaImpl::scalar() const { return m_impl->scalar(); }
SafeRational AudioMediaImpl::rationalScalar() const { return m_impl->rationalScalar(); }
double AudioMediaImpl::findScalar(double factor) const { return m_impl->findScalar(factor); }
SafeRational AudioMediaImpl::findRationalScalar(SafeRational factor) const
{
    return m_impl->findRationalScalar(factor);
}
long long AudioMediaImpl::trimStartLimit() const { return m_impl->trimStartLimit(); }
long long AudioMediaImpl::trimEndLimit() const { return m_impl->trimEndLimit(); }
bool AudioMediaImpl::validTrimStart(long long offset) const { return m_impl->validTrimStart(offset); }
bool AudioMediaImpl::validTrimEnd(long long offset) const { return m_impl->validTrimEnd(offset); }
Range<long long> AudioMediaImpl::trackRangeWithMove(long long offset) const
{
    return m_impl->trackRangeWithMove(offset);
}
Range<long long> AudioMediaImpl::trackRangeWithTrimStart(long long offset) const
{
    return m_impl->trackRangeWithTrimStart(offset);
}
Range<long long> AudioMediaImpl::trackRangeWithTrimEnd(long long offset) const
{
    return m_impl->trackRangeWithTrimEnd(offset);
}
Range<long long> AudioMediaImpl::trackRangeWithStretch(double factor) const
{
    return m_impl->trackRangeWithStretch(factor);
}
Range<long long> AudioMediaImpl::trackRangeWithRationalStretch(SafeRational factor) const
{
    return m_impl->trackRangeWithRationalStretch(factor);
}
long long AudioMediaImpl::startTime() const { return m_impl->startTime(); }
long long AudioMediaImpl::endTime() const { return m_impl->endTime(); }
long long AudioMediaImpl::duration() const { return m_impl->duration(); }
void AudioMediaImpl::move(long long offset) { m_impl->move(offset); }
void AudioMediaImpl::trimStart(long long offset) { m_impl->trimStart(offset); }
void AudioMediaImpl::trimEnd(long long offset) { m_impl->trimEnd(offset); }
void AudioMediaImpl::setTrackStart(long long start) { m_impl->setTrackStart(start); }
double AudioMediaImpl::stretch(double factor) { return m_impl->stretch(factor); }
SafeRational AudioMediaImpl::rationalStretch(SafeRational factor) { return m_impl->rationalStretch(factor); }
std::shared_ptr<MediaState> AudioMediaImpl::state() const { return m_impl->state(); }
std::shared_ptr<MediaState> AudioMediaImpl::defaultState() const { return m_impl->defaultState(); }
void AudioMediaImpl::restoreState(std::shared_ptr<MediaState const> const& saved) { m_impl->restoreState(saved); }
void AudioMediaImpl::setParentTrack(std::weak_ptr<Track> track) { m_impl->setParentTrack(std::move(track)); }
std::weak_ptr<Track> AudioMediaImpl::parentTrack() { return m_impl->parentTrack(); }
std::weak_ptr<Track const> AudioMediaImpl::parentTrack() const
{
    return static_cast<Media&>(*m_impl).parentTrack();
}

// --- effects ---

int AudioMediaImpl::addEffect(std::shared_ptr<Effect> effect)
{
    if (effect)
        effect->setParentEffectable(std::weak_ptr<Effectable>(std::dynamic_pointer_cast<Effectable>(shared_from_this())));
    return m_impl->addEffect(effect);
}

void AudioMediaImpl::insertEffect(std::shared_ptr<Effect> effect, int index)
{
    if (effect)
        effect->setParentEffectable(std::weak_ptr<Effectable>(std::dynamic_pointer_cast<Effectable>(shared_from_this())));
    m_impl->insertEffect(effect, index);
}

void AudioMediaImpl::swapEffectOrder(int first, int second) { m_impl->swapEffectOrder(first, second); }

std::pair<std::shared_ptr<Effect>, int> AudioMediaImpl::removeEffect(std::shared_ptr<const Effect> effect)
{
    auto removed = m_impl->removeEffect(std::move(effect));
    if (removed.first)
        removed.first->setParentEffectable(std::weak_ptr<Effectable>());
    return removed;
}

std::pair<std::shared_ptr<Effect>, int> AudioMediaImpl::removeEffect(int index)
{
    auto removed = m_impl->removeEffect(index);
    if (removed.first)
        removed.first->setParentEffectable(std::weak_ptr<Effectable>());
    return removed;
}

std::shared_ptr<Effect> AudioMediaImpl::effectAtIndex(int index) { return m_impl->effectAtIndex(index); }
std::shared_ptr<const Effect> AudioMediaImpl::effectAtIndex(int index) const
{
    return static_cast<Effectable&>(*m_impl).effectAtIndex(index);
}
int AudioMediaImpl::numEffects() const { return m_impl->numEffects(); }
std::vector<std::shared_ptr<const Effect>> AudioMediaImpl::allEffects() const { return m_impl->allEffects(); }
MediaFaces::EffectIterator AudioMediaImpl::effectBegin() { return m_impl->effectBegin(); }
MediaFaces::EffectIterator AudioMediaImpl::effectEnd() { return m_impl->effectEnd(); }

// Both ends iterate over the concrete implementation's list, so that they compare by position.
MediaFaces::ConstEffectIterator AudioMediaImpl::effectBegin() const
{
    return static_cast<MediaImpl const&>(*m_impl).effectBegin();
}

MediaFaces::ConstEffectIterator AudioMediaImpl::effectEnd() const
{
    return static_cast<MediaImpl const&>(*m_impl).effectEnd();
}

// --- edge modifications ---

void AudioMediaImpl::setLeftEdgeModificationLength(std::string const& group, SafeRational length)
{
    m_impl->setLeftEdgeModificationLength(group, length);
}
void AudioMediaImpl::setRightEdgeModificationLength(std::string const& group, SafeRational length)
{
    m_impl->setRightEdgeModificationLength(group, length);
}
SafeRational AudioMediaImpl::leftEdgeModificationLength(std::string const& group) const
{
    return m_impl->leftEdgeModificationLength(group);
}
SafeRational AudioMediaImpl::rightEdgeModificationLength(std::string const& group) const
{
    return m_impl->rightEdgeModificationLength(group);
}
std::list<EdgeModification> AudioMediaImpl::leftEdgeModifications(std::string const& group) const
{
    return m_impl->leftEdgeModifications(group);
}
std::list<EdgeModification> AudioMediaImpl::rightEdgeModifications(std::string const& group) const
{
    return m_impl->rightEdgeModifications(group);
}
void AudioMediaImpl::addLeftEdgeModification(std::string const& group, EdgeModification const& modification)
{
    m_impl->addLeftEdgeModification(group, modification);
}
void AudioMediaImpl::addRightEdgeModification(std::string const& group, EdgeModification const& modification)
{
    m_impl->addRightEdgeModification(group, modification);
}
EdgeModification AudioMediaImpl::removeLeftEdgeModification(std::string const& group,
                                                            std::shared_ptr<Parameter<double> const> parameter)
{
    return m_impl->removeLeftEdgeModification(group, std::move(parameter));
}
EdgeModification AudioMediaImpl::removeRightEdgeModification(std::string const& group,
                                                             std::shared_ptr<Parameter<double> const> parameter)
{
    return m_impl->removeRightEdgeModification(group, std::move(parameter));
}
std::shared_ptr<std::list<std::string>> AudioMediaImpl::edgeModGroupNames() const
{
    return m_impl->edgeModGroupNames();
}

// --- time chain ---

SafeRational AudioMediaImpl::parentTimeToEffectTime(SafeRational t) const { return m_impl->parentTimeToEffectTime(t); }
SafeRational AudioMediaImpl::parentTimeToThisTime(SafeRational t) const { return m_impl->parentTimeToThisTime(t); }
SafeRational AudioMediaImpl::clippingParentTimeToThisTime(SafeRational t) const
{
    return m_impl->clippingParentTimeToThisTime(t);
}
EffectTimeConverter* AudioMediaImpl::timeConverterParent() const { return m_impl->timeConverterParent(); }
void AudioMediaImpl::setTimeConverterParent(EffectTimeConverter* parent) { m_impl->setTimeConverterParent(parent); }
SafeRational AudioMediaImpl::fromGlobalToParametricTime(SafeRational t) const
{
    return m_impl->fromGlobalToParametricTime(t);
}
SafeRational AudioMediaImpl::clippingFromGlobalToParametricTime(SafeRational t) const
{
    return m_impl->clippingFromGlobalToParametricTime(t);
}
double AudioMediaImpl::doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const
{
    return m_impl->doubleParametricTransform(p, value, t);
}

// --- counts, metadata, clones, XML ---

int AudioMediaImpl::numParameters() const { return m_impl->numParameters(); }
int AudioMediaImpl::numAttributes() const { return m_impl->numAttributes(); }
void AudioMediaImpl::generateMetaDataMap() const { m_impl->generateMetaDataMap(); }
SubProject::MetaDataMap* AudioMediaImpl::metaDataPtr() const { return m_impl->metaDataPtr(); }
void AudioMediaImpl::generateExtraDataProvidersList() { m_impl->generateExtraDataProvidersList(); }
SubProject::ExtraDataProviderList* AudioMediaImpl::extraDataPtr() const { return m_impl->extraDataPtr(); }

void AudioMediaImpl::setupSharedClone(std::shared_ptr<Media> const& clone) const
{
    m_impl->setupSharedClone(clone);
    DecoratedCloneable<Media>::setupSharedClone(clone);
}

void AudioMediaImpl::xmlAttributes(XMLOptions& options) const { m_impl->xmlAttributes(options); }

void AudioMediaImpl::xmlBody(XMLOptions& options, int indent) const
{
    m_impl->xmlOfParametersEffectsAttributes(options, indent);
    if (m_links->numLinks() > 0)
        m_links->toXML(options, indent);
    m_impl->printEdgeModsXML(options, indent);
    m_impl->printExtraDataXML(options, indent);
}

void AudioMediaImpl::xmlOfParameters(XMLOptions& options, int indent) const
{
    volume()->toXML(options, indent, "name=\"volume\"");
    if (toc()->numKeyFrames() > 0)
        toc()->toXML(options, indent, "name=\"toc\"");
    if (hasCaptions())
        captions()->toXML(options, indent, "name=\"captions\"");
}

void AudioMediaImpl::xmlOfAttributes(XMLOptions& options, int indent) const
{
    m_ident->toXML(options, indent, "name=\"ident\"");
    m_sampleRate->toXML(options, indent, "name=\"sampleRate\"");
    m_bitDepth->toXML(options, indent, "name=\"bitDepth\"");
    m_gain->toXML(options, indent, "name=\"gain\"");
}

} // namespace VtMediaLib
