#include "timeline/VisualMediaImpl.h"

#include "parameters/VectorParam.h"

#include "attributes/Attribute.h"
#include "attributes/SharedClone.h"
#include "datatypes/ReadWriteMutex.h"
#include "datatypes/Subject.h"
#include "datatypes/XMLOptions.h"
#include "effects/Effect.h"
#include "parameters/InterpolatingParam.h"
#include "parameters/LeftParameter.h"
#include "timeline/LinkCollection.h"
#include "timeline/MediaState.h"
#include "timeline/MediaUtil.h"

namespace VtMediaLib {

// --- the concrete implementation ---

VisualMediaImpl::ConcreteMediaImpl::ConcreteMediaImpl(Range<long long> const& mediaRange, double minMediaStart,
                                                     double maxMediaEnd, std::weak_ptr<ThreadSafe const> const& lock)
    : MediaImpl(mediaRange, minMediaStart, maxMediaEnd, lock)
{
}

VisualMediaImpl::ConcreteMediaImpl::ConcreteMediaImpl(ConcreteMediaImpl const& other) : MediaImpl(other) {}

MediaEditor* VisualMediaImpl::ConcreteMediaImpl::mediaEditor() { return m_owner->mediaEditor(); }
MediaEditor const* VisualMediaImpl::ConcreteMediaImpl::mediaEditor() const { return m_owner->mediaEditor(); }
RationalMediaEditor* VisualMediaImpl::ConcreteMediaImpl::rationalMediaEditor() { return m_owner->rationalMediaEditor(); }
RationalMediaEditor const* VisualMediaImpl::ConcreteMediaImpl::rationalMediaEditor() const
{
    return m_owner->rationalMediaEditor();
}

void VisualMediaImpl::ConcreteMediaImpl::xmlOfParameters(XMLOptions& options, int indent) const
{
    m_owner->xmlOfParameters(options, indent);
}

void VisualMediaImpl::ConcreteMediaImpl::xmlOfAttributes(XMLOptions& options, int indent) const
{
    m_owner->xmlOfAttributes(options, indent);
}

// One each, so that the clip's element always has a parameter and an attribute block.
int VisualMediaImpl::ConcreteMediaImpl::numParameters() const { return 0 + 1; }
int VisualMediaImpl::ConcreteMediaImpl::numAttributes() const { return MediaImpl::numAttributes(); }

std::shared_ptr<Attribute<std::string>> VisualMediaImpl::ConcreteMediaImpl::identAttribute()
{
    return m_owner->identAttribute();
}

std::shared_ptr<Attribute<std::string> const> VisualMediaImpl::ConcreteMediaImpl::identAttribute() const
{
    return m_owner->identAttribute();
}

std::shared_ptr<Parameter<std::string>> VisualMediaImpl::ConcreteMediaImpl::toc() { return m_owner->toc(); }
std::shared_ptr<Parameter<std::string> const> VisualMediaImpl::ConcreteMediaImpl::toc() const
{
    return m_owner->toc();
}

std::weak_ptr<ThreadSafe const> VisualMediaImpl::ConcreteMediaImpl::projectMutex() const
{
    return m_owner->projectMutex();
}

unsigned VisualMediaImpl::ConcreteMediaImpl::xmlIdent(XMLOptions& options) const { return m_owner->xmlIdent(options); }

void VisualMediaImpl::ConcreteMediaImpl::notify() const { m_owner->notify(); }

RationalTime VisualMediaImpl::ConcreteMediaImpl::toParameterTime(ParameterPtr p, SafeRational t) const
{
    return m_owner->toParameterTime(p, t);
}

SafeRational VisualMediaImpl::ConcreteMediaImpl::fromParameterTime(ParameterPtr p, RationalTime t) const
{
    return m_owner->fromParameterTime(p, t);
}

std::unique_ptr<Parametric::ParameterList> VisualMediaImpl::ConcreteMediaImpl::parameterVector() const
{
    return nullptr;
}

VisualMediaImpl::ConcreteMediaImpl* VisualMediaImpl::ConcreteMediaImpl::clone() const
{
    auto* copy = new ConcreteMediaImpl(*this);
    copy->m_owner = nullptr;
    return copy;
}

// --- construction ---

namespace {

void keyEveryComponent(VectorParam& vector, double value)
{
    for (int k = 0; k < vector.numDimensions(); ++k)
        vector.at(k)->addKeyFrame(RationalTime(0), value, RationalTime(0));
}

} // namespace

VisualMediaImpl::VisualMediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                                 std::weak_ptr<ThreadSafe const> const& lock)
    : m_sourceCrop(std::make_shared<VectorParam>(lock, 4, "sourceCrop", this)),
      m_geometryCrop(std::make_shared<VectorParam>(lock, 4, "geometryCrop", this)),
      m_opacity(std::make_shared<InterpolatingParam<double>>(lock, "opacity", this)),
      m_transformer(std::make_unique<TransformerImpl>(lock, this)),
      m_impl(std::make_shared<ConcreteMediaImpl>(mediaRange, minMediaStart, maxMediaEnd, lock)),
      m_links(std::make_unique<LinkCollection>()), m_subject(std::make_unique<Subject>()),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), lock)), m_lock(lock),
      m_toc(std::make_shared<LeftParameter<std::string>>(lock, "toc", nullptr))
{
    keyEveryComponent(*m_sourceCrop, 0.0);
    keyEveryComponent(*m_geometryCrop, 0.0);
    m_opacity->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
    m_impl->setParent(this);
    m_impl->setEffectTimeConverter(this);
}

VisualMediaImpl::VisualMediaImpl(VisualMediaImpl const& other)
    : Media(other), VisualMedia(other), Transformer(other), MediaFaces(other),
      m_sourceCrop(other.m_sourceCrop->clone()), m_geometryCrop(other.m_geometryCrop->clone()),
      m_opacity(other.m_opacity->clone()), m_transformer(std::make_unique<TransformerImpl>(*other.m_transformer)),
      m_impl(other.m_impl->clone()), m_links(std::make_unique<LinkCollection>()),
      m_subject(std::make_unique<Subject>()), m_ident(other.m_ident->clone()), m_lock(other.m_lock),
      m_toc(sharedClone(other.m_toc))
{
    m_impl->setParent(this);
    m_impl->setEffectTimeConverter(this);
    m_transformer->setScalable(this);
    m_opacity->setScalable(this);
    m_sourceCrop->setScalable(this);
    m_geometryCrop->setScalable(this);
}

VisualMediaImpl::~VisualMediaImpl()
{
    // Parameters may outlive the clip (held by commands or panels): they must not refer to it.
    m_transformer->setScalable(nullptr);
    m_opacity->setScalable(nullptr);
    m_sourceCrop->setScalable(nullptr);
    m_geometryCrop->setScalable(nullptr);
}

// --- transform and crops ---

std::shared_ptr<VectorParam const> VisualMediaImpl::translation() const { return m_transformer->translation(); }
std::shared_ptr<VectorParam const> VisualMediaImpl::rotation() const { return m_transformer->rotation(); }
std::shared_ptr<VectorParam const> VisualMediaImpl::shear() const { return m_transformer->shear(); }
std::shared_ptr<VectorParam const> VisualMediaImpl::scale() const { return m_transformer->scale(); }
std::shared_ptr<VectorParam const> VisualMediaImpl::anchor() const { return m_transformer->anchor(); }

TransformMatrix VisualMediaImpl::calcTransformAtTime(Parametric const* parametric, SafeRational time) const
{
    return m_transformer->calcTransformAtTime(parametric, time);
}

TransformMatrix VisualMediaImpl::calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                              double const* scale) const
{
    return m_transformer->calcTransformAtTimeWithScale(parametric, timeTicks, scale);
}

TransformMatrix VisualMediaImpl::calcTransformAtTimeWithTranslation(Parametric const* parametric,
                                                                    long long timeTicks,
                                                                    double const* translation) const
{
    return m_transformer->calcTransformAtTimeWithTranslation(parametric, timeTicks, translation);
}

void VisualMediaImpl::genXMLForTransformer(XMLOptions& options, int indent) const
{
    m_transformer->genXMLForTransformer(options, indent);
}

TransformMatrix VisualMediaImpl::transformAtTime(SafeRational time) const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_transformer->calcTransformAtTime(this, time);
}

namespace {

double componentAt(Parametric const& clip, std::shared_ptr<VectorParam const> const& vector, int k, SafeRational t)
{
    std::shared_ptr<InterpolatingParam<double> const> const component = vector->at(k);
    return clip.parameterValueAtTime(component, t);
}

} // namespace

Rect<double> VisualMediaImpl::sourceCropRectAtTime(long long time, TransformMatrix const&) const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    SafeRational const t(time);
    double c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = componentAt(*this, sourceCropParam(), k, t);
    double const h = height(t);
    double const w = width(t);
    return Rect<double>(c[0], c[3], w - c[0] - c[2], h - c[1] - c[3]);
}

Rect<double> VisualMediaImpl::sourceCropRectAtTime(long long time) const
{
    return sourceCropRectAtTime(time, TransformMatrix());
}

Rect<double> VisualMediaImpl::geometryCropRectAtTime(SafeRational time, TransformMatrix const&) const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    double const w = width(time);
    double const h = height(time);
    double c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = componentAt(*this, geometryCropParam(), k, time);
    return Rect<double>(w / -2 + c[0], h / -2 + c[3], w - c[0] - c[2], h - c[1] - c[3]);
}

Rect<double> VisualMediaImpl::geometryCropRectAtTime(SafeRational time) const
{
    return geometryCropRectAtTime(time, TransformMatrix());
}

std::shared_ptr<VectorParam> VisualMediaImpl::sourceCropParam() { return m_sourceCrop; }

std::shared_ptr<VectorParam const> VisualMediaImpl::sourceCropParam() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_sourceCrop;
}

std::shared_ptr<VectorParam> VisualMediaImpl::geometryCropParam() { return m_geometryCrop; }

std::shared_ptr<VectorParam const> VisualMediaImpl::geometryCropParam() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_geometryCrop;
}

std::shared_ptr<InterpolatingParam<double>> VisualMediaImpl::opacity() { return m_opacity; }
std::shared_ptr<InterpolatingParam<double> const> VisualMediaImpl::opacity() const { return m_opacity; }

std::shared_ptr<Attribute<std::string>> VisualMediaImpl::identAttribute() { return m_ident; }
std::shared_ptr<Attribute<std::string> const> VisualMediaImpl::identAttribute() const { return m_ident; }
std::weak_ptr<ThreadSafe const> VisualMediaImpl::projectMutex() const { return m_lock; }
std::shared_ptr<Parameter<std::string>> VisualMediaImpl::toc() { return m_toc; }
std::shared_ptr<Parameter<std::string> const> VisualMediaImpl::toc() const { return m_toc; }

void VisualMediaImpl::attach(Observer* observer) const { m_subject->attach(observer); }
void VisualMediaImpl::attachWithoutNotifyDelay(Observer* observer) const { m_subject->attachWithoutNotifyDelay(observer); }
void VisualMediaImpl::detach(Observer* observer) const { m_subject->detach(observer); }
void VisualMediaImpl::notify() const { m_subject->restrictedNotify(this); }

// --- links ---

void VisualMediaImpl::link(std::shared_ptr<Media> const& other)
{
    m_links->link(shared_from_this(), other);
    notify();
}

void VisualMediaImpl::addLink(std::shared_ptr<Media> const& other)
{
    m_links->addLink(this, other);
    notify();
}

void VisualMediaImpl::removeLink(std::shared_ptr<Media> const& other)
{
    m_links->removeLink(this, other);
    notify();
}

bool VisualMediaImpl::isLinkedWith(std::shared_ptr<Media const> const& other) const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->isLinkedWith(other);
}

Media::LinkIterator VisualMediaImpl::linkBegin() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkBegin(projectMutex());
}

Media::LinkIterator VisualMediaImpl::linkEnd() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_links->linkEnd(projectMutex());
}

bool VisualMediaImpl::isLinkableWith(std::shared_ptr<Media const> const& other) const
{
    return MediaUtil::areLinkable(this, other);
}

// --- forwarded ---

Range<long long> VisualMediaImpl::trackRange() const { return m_impl->trackRange(); }
Range<double> VisualMediaImpl::mediaRange() const { return m_impl->mediaRange(); }
Range<SafeRational> VisualMediaImpl::rationalMediaRange() const { return m_impl->rationalMediaRange(); }
double VisualMediaImpl::minMediaStart() const { return m_impl->minMediaStart(); }
double VisualMediaImpl::maxMediaEnd() const { return m_impl->maxMediaEnd(); }
SafeRational VisualMediaImpl::minRationalMediaStart() const { return m_impl->minRationalMediaStart(); }
SafeRational VisualMediaImpl::maxRationalMediaEnd() const { return m_impl->maxRationalMediaEnd(); }
double VisualMediaImpl::scalar() const { return m_impl->scalar(); }
SafeRational VisualMediaImpl::rationalScalar() const { return m_impl->rationalScalar(); }
double VisualMediaImpl::findScalar(double factor) const { return m_impl->findScalar(factor); }
SafeRational VisualMediaImpl::findRationalScalar(SafeRational factor) const
{
    return m_impl->findRationalScalar(factor);
}
long long VisualMediaImpl::trimStartLimit() const { return m_impl->trimStartLimit(); }
long long VisualMediaImpl::trimEndLimit() const { return m_impl->trimEndLimit(); }
bool VisualMediaImpl::validTrimStart(long long offset) const { return m_impl->validTrimStart(offset); }
bool VisualMediaImpl::validTrimEnd(long long offset) const { return m_impl->validTrimEnd(offset); }
Range<long long> VisualMediaImpl::trackRangeWithMove(long long offset) const
{
    return m_impl->trackRangeWithMove(offset);
}
Range<long long> VisualMediaImpl::trackRangeWithTrimStart(long long offset) const
{
    return m_impl->trackRangeWithTrimStart(offset);
}
Range<long long> VisualMediaImpl::trackRangeWithTrimEnd(long long offset) const
{
    return m_impl->trackRangeWithTrimEnd(offset);
}
Range<long long> VisualMediaImpl::trackRangeWithStretch(double factor) const
{
    return m_impl->trackRangeWithStretch(factor);
}
Range<long long> VisualMediaImpl::trackRangeWithRationalStretch(SafeRational factor) const
{
    return m_impl->trackRangeWithRationalStretch(factor);
}
long long VisualMediaImpl::startTime() const { return m_impl->startTime(); }
long long VisualMediaImpl::endTime() const { return m_impl->endTime(); }
long long VisualMediaImpl::duration() const { return m_impl->duration(); }
void VisualMediaImpl::move(long long offset) { m_impl->move(offset); }
void VisualMediaImpl::trimStart(long long offset) { m_impl->trimStart(offset); }
void VisualMediaImpl::trimEnd(long long offset) { m_impl->trimEnd(offset); }
void VisualMediaImpl::setTrackStart(long long start) { m_impl->setTrackStart(start); }
double VisualMediaImpl::stretch(double factor) { return m_impl->stretch(factor); }
SafeRational VisualMediaImpl::rationalStretch(SafeRational factor) { return m_impl->rationalStretch(factor); }
std::shared_ptr<MediaState> VisualMediaImpl::state() const { return m_impl->state(); }
std::shared_ptr<MediaState> VisualMediaImpl::defaultState() const { return m_impl->defaultState(); }
void VisualMediaImpl::restoreState(std::shared_ptr<MediaState const> const& saved) { m_impl->restoreState(saved); }
void VisualMediaImpl::setParentTrack(std::weak_ptr<Track> track) { m_impl->setParentTrack(std::move(track)); }
std::weak_ptr<Track> VisualMediaImpl::parentTrack() { return m_impl->parentTrack(); }
std::weak_ptr<Track const> VisualMediaImpl::parentTrack() const
{
    return static_cast<Media&>(*m_impl).parentTrack();
}

// --- effects ---

int VisualMediaImpl::addEffect(std::shared_ptr<Effect> effect)
{
    if (effect)
        effect->setParentEffectable(std::weak_ptr<Effectable>(std::dynamic_pointer_cast<Effectable>(shared_from_this())));
    return m_impl->addEffect(effect);
}

void VisualMediaImpl::insertEffect(std::shared_ptr<Effect> effect, int index)
{
    if (effect)
        effect->setParentEffectable(std::weak_ptr<Effectable>(std::dynamic_pointer_cast<Effectable>(shared_from_this())));
    m_impl->insertEffect(effect, index);
}

void VisualMediaImpl::swapEffectOrder(int first, int second) { m_impl->swapEffectOrder(first, second); }

std::pair<std::shared_ptr<Effect>, int> VisualMediaImpl::removeEffect(std::shared_ptr<const Effect> effect)
{
    auto removed = m_impl->removeEffect(std::move(effect));
    if (removed.first)
        removed.first->setParentEffectable(std::weak_ptr<Effectable>());
    return removed;
}

std::pair<std::shared_ptr<Effect>, int> VisualMediaImpl::removeEffect(int index)
{
    auto removed = m_impl->removeEffect(index);
    if (removed.first)
        removed.first->setParentEffectable(std::weak_ptr<Effectable>());
    return removed;
}

std::shared_ptr<Effect> VisualMediaImpl::effectAtIndex(int index) { return m_impl->effectAtIndex(index); }
std::shared_ptr<const Effect> VisualMediaImpl::effectAtIndex(int index) const
{
    return static_cast<Effectable&>(*m_impl).effectAtIndex(index);
}
int VisualMediaImpl::numEffects() const { return m_impl->numEffects(); }
std::vector<std::shared_ptr<const Effect>> VisualMediaImpl::allEffects() const { return m_impl->allEffects(); }
MediaFaces::EffectIterator VisualMediaImpl::effectBegin() { return m_impl->effectBegin(); }
MediaFaces::EffectIterator VisualMediaImpl::effectEnd() { return m_impl->effectEnd(); }

// Both ends iterate over the concrete implementation's list, so that they compare by position.
MediaFaces::ConstEffectIterator VisualMediaImpl::effectBegin() const
{
    return static_cast<MediaImpl const&>(*m_impl).effectBegin();
}

MediaFaces::ConstEffectIterator VisualMediaImpl::effectEnd() const
{
    return static_cast<MediaImpl const&>(*m_impl).effectEnd();
}

// --- edge modifications ---

void VisualMediaImpl::setLeftEdgeModificationLength(std::string const& group, SafeRational length)
{
    m_impl->setLeftEdgeModificationLength(group, length);
}
void VisualMediaImpl::setRightEdgeModificationLength(std::string const& group, SafeRational length)
{
    m_impl->setRightEdgeModificationLength(group, length);
}
SafeRational VisualMediaImpl::leftEdgeModificationLength(std::string const& group) const
{
    return m_impl->leftEdgeModificationLength(group);
}
SafeRational VisualMediaImpl::rightEdgeModificationLength(std::string const& group) const
{
    return m_impl->rightEdgeModificationLength(group);
}
std::list<EdgeModification> VisualMediaImpl::leftEdgeModifications(std::string const& group) const
{
    return m_impl->leftEdgeModifications(group);
}
std::list<EdgeModification> VisualMediaImpl::rightEdgeModifications(std::string const& group) const
{
    return m_impl->rightEdgeModifications(group);
}
void VisualMediaImpl::addLeftEdgeModification(std::string const& group, EdgeModification const& modification)
{
    m_impl->addLeftEdgeModification(group, modification);
}
void VisualMediaImpl::addRightEdgeModification(std::string const& group, EdgeModification const& modification)
{
    m_impl->addRightEdgeModification(group, modification);
}
EdgeModification VisualMediaImpl::removeLeftEdgeModification(std::string const& group,
                                                            std::shared_ptr<Parameter<double> const> parameter)
{
    return m_impl->removeLeftEdgeModification(group, std::move(parameter));
}
EdgeModification VisualMediaImpl::removeRightEdgeModification(std::string const& group,
                                                             std::shared_ptr<Parameter<double> const> parameter)
{
    return m_impl->removeRightEdgeModification(group, std::move(parameter));
}
std::shared_ptr<std::list<std::string>> VisualMediaImpl::edgeModGroupNames() const
{
    return m_impl->edgeModGroupNames();
}

// --- time chain ---

SafeRational VisualMediaImpl::parentTimeToEffectTime(SafeRational t) const { return m_impl->parentTimeToEffectTime(t); }
SafeRational VisualMediaImpl::parentTimeToThisTime(SafeRational t) const { return m_impl->parentTimeToThisTime(t); }
SafeRational VisualMediaImpl::clippingParentTimeToThisTime(SafeRational t) const
{
    return m_impl->clippingParentTimeToThisTime(t);
}
EffectTimeConverter* VisualMediaImpl::timeConverterParent() const { return m_impl->timeConverterParent(); }
void VisualMediaImpl::setTimeConverterParent(EffectTimeConverter* parent) { m_impl->setTimeConverterParent(parent); }
SafeRational VisualMediaImpl::fromGlobalToParametricTime(SafeRational t) const
{
    return m_impl->fromGlobalToParametricTime(t);
}
SafeRational VisualMediaImpl::clippingFromGlobalToParametricTime(SafeRational t) const
{
    return m_impl->clippingFromGlobalToParametricTime(t);
}
double VisualMediaImpl::doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const
{
    return m_impl->doubleParametricTransform(p, value, t);
}

// --- counts, metadata, clones, XML ---

int VisualMediaImpl::numParameters() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_impl->numParameters();
}

int VisualMediaImpl::numAttributes() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_impl->numAttributes();
}
void VisualMediaImpl::generateMetaDataMap() const { m_impl->generateMetaDataMap(); }
SubProject::MetaDataMap* VisualMediaImpl::metaDataPtr() const { return m_impl->metaDataPtr(); }
void VisualMediaImpl::generateExtraDataProvidersList() { m_impl->generateExtraDataProvidersList(); }
SubProject::ExtraDataProviderList* VisualMediaImpl::extraDataPtr() const { return m_impl->extraDataPtr(); }

void VisualMediaImpl::setupSharedClone(std::shared_ptr<Media> const& clone) const
{
    m_impl->setupSharedClone(clone);
    DecoratedCloneable<Media>::setupSharedClone(clone);
}

void VisualMediaImpl::xmlAttributes(XMLOptions& options) const { m_impl->xmlAttributes(options); }

void VisualMediaImpl::xmlName(XMLOptions& options) const { options.outStream() << "VisualMedia"; }

void VisualMediaImpl::xmlBody(XMLOptions& options, int indent) const
{
    genXMLForTransformer(options, indent);
    m_impl->xmlOfParametersEffectsAttributes(options, indent);
    if (m_links->numLinks() > 0)
        m_links->toXML(options, indent);
    m_impl->printEdgeModsXML(options, indent);
    m_impl->printExtraDataXML(options, indent);
}

void VisualMediaImpl::xmlOfParameters(XMLOptions& options, int indent) const
{
    sourceCropParam()->toXML(options, indent, "name=\"sourceCrop\"");
    geometryCropParam()->toXML(options, indent, "name=\"geometryCrop\"");
    opacity()->toXML(options, indent, "name=\"opacity\"");
}

} // namespace VtMediaLib
