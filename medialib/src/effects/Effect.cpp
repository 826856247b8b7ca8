/*
 * Implements the state and behaviour that effects share. Time conversions go to the owner while it
 * is alive and Parametric, and otherwise hand the time back. Edge modifications live in a separate
 * store created for this effect; each change goes to the store first and then notifies observers.
 * The parameter range drives the tick values, the range test and the XML attribute, and a length
 * that is not positive counts as endless for the ticks.
 */
#include "medialib/effects/Effect.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/DefaultEdgeModifiable.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/ParameterInterface.h"

#include <cstdint>
#include <limits>

namespace VtMediaLib {

Range<RationalTime> const s_defaultEffectRange(RationalTime(-134217728), RationalTime(-1));

namespace {

constexpr long long kEndOfTime = std::numeric_limits<long long>::max();

} // namespace

Effect::Effect(std::weak_ptr<const ThreadSafe> lockHolder) : Effect(std::string(), std::move(lockHolder)) {}

Effect::Effect(std::string const& name, std::weak_ptr<const ThreadSafe> lockHolder)
    : m_name(name), m_projectLock(std::move(lockHolder)), m_parameterRange(s_defaultEffectRange),
      // Lengths of edge modifications go through this effect's own (that is,
      // its owner's) time conversions.
      m_edgeModifier(DefaultEdgeModifiable::create(this, this, nullptr)) {}

// The edge store is created anew because it is tied to the effect it was made for; taking over the
// other's would leave it pointing at the wrong object. The owner is not in the list, so the copy
// converts times unchanged until setParentEffectable is called.
Effect::Effect(Effect const& other)
    : SubProject(other), Cloneable(other), Parametric(other), EdgeModifiable(other), Subject(other),
      Temporal(other), m_name(other.m_name), m_projectLock(other.m_projectLock),
      m_parameterRange(other.m_parameterRange),
      m_edgeModifier(DefaultEdgeModifiable::create(this, this, nullptr)) {
    // A source without metadata leaves the copy's map null.
    if (MetaDataMap* source = other.metaDataPtr())
        m_metaData = cloneMetaData(*source);
}

Effect::~Effect() = default;

std::string Effect::description() const {
    return std::string();
}

std::weak_ptr<ThreadSafe const> Effect::projectMutex() const {
    return m_projectLock;
}

// Replaces any map already there, so pointers obtained earlier from metaDataPtr become invalid.
void Effect::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}

SubProject::MetaDataMap* Effect::metaDataPtr() const {
    return m_metaData.get();
}

// Null has two causes: the weak pointer is unset or expired, or the owner is not Parametric. The
// shared pointer returned keeps the owner alive while a caller converts through it.
std::shared_ptr<const Parametric> Effect::parametricOwner() const {
    return std::dynamic_pointer_cast<const Parametric>(m_parentEffectable.lock());
}

RationalTime Effect::toParameterTime(ParameterPtr p, SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    if (auto owner = parametricOwner())
        return owner->toParameterTime(p, t);
    return RationalTime(t);
}

SafeRational Effect::fromParameterTime(ParameterPtr p, RationalTime t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    if (auto owner = parametricOwner())
        return owner->fromParameterTime(p, t);
    return t.asRational();
}

SafeRational Effect::fromGlobalToParametricTime(SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    if (auto owner = parametricOwner())
        return owner->fromGlobalToParametricTime(t);
    return t;
}

SafeRational Effect::clippingFromGlobalToParametricTime(SafeRational t) const {
    return fromGlobalToParametricTime(t);
}

int Effect::numParameters() const {
    return 0;
}

// The cast drops the fraction towards zero, so 2.75 gives 2 and -2.75 gives -2.
long long Effect::toTicks(SafeRational const& t) {
    return static_cast<long long>(t.asDouble());
}

long long Effect::startTime() const {
    return toTicks(m_parameterRange.start().asRational());
}

// The default range has length -1, so it ends up at the end of time, as a length of 0 does.
long long Effect::duration() const {
    SafeRational const length = m_parameterRange.duration().asRational();
    if (length > SafeRational(0))
        return toTicks(length);
    return kEndOfTime;
}

long long Effect::endTime() const {
    SafeRational const length = m_parameterRange.duration().asRational();
    // The sum is formed before the conversion, so a fraction is dropped only once: 1.5 + 1.5 gives
    // 3, where adding converted values would give 2.
    if (length > SafeRational(0))
        return toTicks(m_parameterRange.start().asRational() + length);
    return kEndOfTime;
}

void Effect::setLeftEdgeModificationLength(std::string const& group, SafeRational length) {
    m_edgeModifier->setLeftEdgeModificationLength(group, length);
    // Notifying after the store has changed lets observers read the new length; if the store
    // throws, no notification goes out.
    notify();
}

void Effect::setRightEdgeModificationLength(std::string const& group, SafeRational length) {
    m_edgeModifier->setRightEdgeModificationLength(group, length);
    notify();
}

SafeRational Effect::leftEdgeModificationLength(std::string const& group) const {
    return m_edgeModifier->leftEdgeModificationLength(group);
}

SafeRational Effect::rightEdgeModificationLength(std::string const& group) const {
    return m_edgeModifier->rightEdgeModificationLength(group);
}

std::list<EdgeModification> Effect::leftEdgeModifications(std::string const& group) const {
    return m_edgeModifier->leftEdgeModifications(group);
}

std::list<EdgeModification> Effect::rightEdgeModifications(std::string const& group) const {
    return m_edgeModifier->rightEdgeModifications(group);
}

void Effect::addLeftEdgeModification(std::string const& group, EdgeModification const& modification) {
    m_edgeModifier->addLeftEdgeModification(group, modification);
    notify();
}

void Effect::addRightEdgeModification(std::string const& group, EdgeModification const& modification) {
    m_edgeModifier->addRightEdgeModification(group, modification);
    notify();
}

EdgeModification Effect::removeLeftEdgeModification(std::string const& group,
                                                    std::shared_ptr<Parameter<double> const> parameter) {
    // The result is held in a local so that observers are told after the removal but before the
    // caller receives it.
    EdgeModification removed = m_edgeModifier->removeLeftEdgeModification(group, std::move(parameter));
    notify();
    return removed;
}

EdgeModification Effect::removeRightEdgeModification(std::string const& group,
                                                     std::shared_ptr<Parameter<double> const> parameter) {
    EdgeModification removed = m_edgeModifier->removeRightEdgeModification(group, std::move(parameter));
    notify();
    return removed;
}

std::shared_ptr<std::list<std::string>> Effect::edgeModGroupNames() const {
    return m_edgeModifier->edgeModGroupNames();
}

void Effect::xmlName(XMLOptions& options) const {
    options.outStream() << "Effect";
}

void Effect::xmlAttributes(XMLOptions& options) const {
    // An element without a range therefore stands for the default one, so changing that default
    // would change what such elements mean.
    if (m_parameterRange == s_defaultEffectRange)
        return;
    options.outStream() << "range=\"" << m_parameterRange << "\" ";
}

void Effect::xmlBody(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    // The Parameters element is written even when the list is empty.
    out << XMLable::genIndent(indent) << "<Parameters>\n";
    for (ParameterInterface const* parameter : parameters())
        parameter->toXML(options, indent + 1, std::string());
    out << XMLable::genIndent(indent) << "</Parameters>\n";
    metaDataXML(options, indent);
}

// The reference outlives the lock, which works because the name is set only during construction.
// The range can change later and is therefore returned by value.
std::string const& Effect::name() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_name;
}

Range<RationalTime> Effect::parameterRange() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_parameterRange;
}

void Effect::setParameterRange(Range<RationalTime> const& range) {
    m_parameterRange = range;
    notify();
}

bool Effect::containsParameterTime(RationalTime t) const {
    if (parameterRange().contains(t))
        return true;
    // Only a length of exactly -1 is open here, while the tick methods treat every non-positive
    // length as endless. With the default range, time 0 passes because it is not before
    // -134217728.
    return t >= parameterRange().start() && parameterRange().duration() == RationalTime(-1);
}

std::weak_ptr<Effectable> Effect::parentEffectable() const {
    return m_parentEffectable;
}

// Held weakly, so an owner and its effect do not keep each other alive.
void Effect::setParentEffectable(std::weak_ptr<Effectable> parent) {
    m_parentEffectable = std::move(parent);
}

void Effect::setEffectTimeConverter(EffectTimeConverter* converter) {
    m_effectTimeConverter = converter;
}

} // namespace VtMediaLib
