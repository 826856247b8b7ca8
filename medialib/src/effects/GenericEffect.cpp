/*
 * Builds an effect's parameters from a catalogue definition and keeps them in a map that lookup,
 * listing, copying and XML output all read. Both public ways of building from a definition end in
 * the parameter generator, which is given a raw pointer to this effect as the scalable; copying
 * points the new parameters at the copy, and destruction clears the link. An entry may hold an
 * empty pointer, so the loops test it before use. Edge modifications are evaluated over a span
 * worked out from the effect's range and the clip that owns it.
 */
#include "medialib/effects/GenericEffect.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/Temporal.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/edgemods/EdgeModUtil.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/ParamGenerator.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Media.h"

namespace VtMediaLib {

GenericEffect::GenericEffect(std::string const& name, std::weak_ptr<const ThreadSafe> lockHolder)
    : Effect(name, std::move(lockHolder)) {
    // This check has to come before loadEffect(), which dereferences the library's definition
    // without testing it.
    if (!EffectLibrary::instance().hasEffect(name))
        throw VtMediaLibException("unrecognized name effect");
    loadEffect();
}

GenericEffect::GenericEffect(EffectDef const& def, std::weak_ptr<const ThreadSafe> lockHolder)
    : Effect(def.name(), std::move(lockHolder)) {
    loadEffect(def);
}

GenericEffect::GenericEffect(GenericEffect const& other) : Effect(other) {
    for (auto const& [name, parameter] : other.m_parameters) {
        std::shared_ptr<ParameterInterface> copy;
        if (parameter) {
            copy = sharedClone(std::shared_ptr<const ParameterInterface>(parameter));
            // The copy must follow its own effect: the source's destructor clears the link only in
            // the parameters of its own map, so it would not reach one held by a copy.
            copy->setScalable(this);
        }
        // The source is already in key order, so the end is the right hint for each insertion.
        // Empty entries keep their key, so numParameters() agrees with the source.
        m_parameters.emplace_hint(m_parameters.end(), name, std::move(copy));
    }
}

GenericEffect::~GenericEffect() {
    // The link back is a raw pointer, and a parameter that is shared elsewhere would be left with
    // a dangling one.
    for (auto const& entry : m_parameters) {
        if (entry.second)
            entry.second->setScalable(nullptr);
    }
}

void GenericEffect::loadEffect() {
    loadEffect(*EffectLibrary::instance().effectDef(name()));
}

void GenericEffect::loadEffect(EffectDef const& def) {
    ParamGenerator::genParameters(def, projectMutex(), &m_parameters, this);
}

std::string GenericEffect::description() const {
    return std::string();
}

GenericEffect* GenericEffect::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The unique_ptr owns the copy while its edge modifications are rebuilt, so an exception there
    // frees it; release() then hands ownership to the caller.
    std::unique_ptr<GenericEffect> copy(new GenericEffect(*this));
    EdgeModCloneUtil::setupLeftMods(copy.get(), copy.get(), this);
    EdgeModCloneUtil::setupRightMods(copy.get(), copy.get(), this);
    return copy.release();
}

int GenericEffect::numParameters() const {
    return static_cast<int>(m_parameters.size());
}

std::shared_ptr<ParameterInterface> GenericEffect::parameterWithName(std::string const& name) {
    // A null result has two meanings: the name is not in the map, or it is there with an empty
    // entry.
    auto const found = m_parameters.find(name);
    return found == m_parameters.end() ? nullptr : found->second;
}

std::shared_ptr<const ParameterInterface> GenericEffect::parameterWithName(std::string const& name) const {
    auto const found = m_parameters.find(name);
    return found == m_parameters.end() ? nullptr : found->second;
}

GenericEffect::ParameterMap::iterator GenericEffect::parameterBegin() {
    return m_parameters.begin();
}

GenericEffect::ParameterMap::iterator GenericEffect::parameterEnd() {
    return m_parameters.end();
}

GenericEffect::const_iterator GenericEffect::parameterBegin() const {
    return const_iterator(m_parameters.cbegin(), projectMutex());
}

GenericEffect::const_iterator GenericEffect::parameterEnd() const {
    return const_iterator(m_parameters.cend(), projectMutex());
}

std::list<ParameterInterface const*> GenericEffect::parameters() const {
    std::list<ParameterInterface const*> list;
    // Empty entries are left out, so the list can be shorter than numParameters().
    for (auto const& entry : m_parameters) {
        if (entry.second)
            list.push_back(entry.second.get());
    }
    return list;
}

std::unique_ptr<Parametric::ParameterList> GenericEffect::parameterVector() const {
    auto list = std::make_unique<ParameterList>(projectMutex());
    for (auto const& entry : m_parameters) {
        if (entry.second)
            list->push_back(entry.second);
    }
    return list;
}

SafeRational GenericEffect::rationalScalar() const {
    // An owner that is gone locks to null, and the cast of null is null again, so that case also
    // ends in the neutral scalar 1.
    if (auto scalable = std::dynamic_pointer_cast<const Scalable>(parentEffectable().lock()))
        return scalable->rationalScalar();
    return SafeRational(1);
}

// The result is a start and a duration, not a start and an end. Both are zero when no clip owns
// the effect, because only a clip can convert parameter time into its own.
Range<long long> GenericEffect::calculateRangeForEdgeMods(ParameterPtr p) const {
    Range<long long> span(0, 0);
    Range<RationalTime> const range = parameterRange();
    auto const clip = std::dynamic_pointer_cast<const Media>(parentEffectable().lock());
    if (!clip)
        return span;

    long long left = 0;
    // A range that begins at the default start covers the clip from tick 0, so no conversion is
    // made.
    if (range.start() != s_defaultEffectRange.start())
        left = RationalUtil::toVtTime(clip->fromParameterTime(p, range.start()));

    // A negative duration marks an open end and not a length, so it is handled before range.end()
    // is used. With left at 100 and a clip 400 ticks long, the span is (100, 300).
    if (range.duration() < RationalTime(0)) {
        // Open-ended: the span runs to the clip's end on its track.
        auto const temporal = std::dynamic_pointer_cast<const Temporal>(clip);
        long long const clipDuration = temporal ? temporal->duration() : 0;
        return Range<long long>(left, clipDuration - left);
    }

    // The end is converted by itself and left is then subtracted: ends that convert to 100 and 250
    // give (100, 150).
    long long const right = RationalUtil::toVtTime(clip->fromParameterTime(p, range.end()));
    return Range<long long>(left, right - left);
}

double GenericEffect::doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const {
    // The span is worked out anew on each call, so it follows later changes to the range or the
    // owner.
    return EdgeModUtil::doubleParametricTransform(this, calculateRangeForEdgeMods(p), p, value, t);
}

void GenericEffect::xmlName(XMLOptions& options) const {
    options.outStream() << "GenericEffect";
}

void GenericEffect::xmlAttributes(XMLOptions& options) const {
    Effect::xmlAttributes(options);
    options.outStream() << "name = \"" << xmlEscape(name()) << '"';
}

void GenericEffect::xmlBody(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    out << XMLable::genIndent(indent) << "<Parameters>\n";
    for (auto const& [key, parameter] : m_parameters) {
        if (parameter)
            parameter->toXML(options, indent, " name=\"" + xmlEscape(parameter->ident()) + "\"");
    }
    out << XMLable::genIndent(indent) << "</Parameters>\n";
    // Edge modifications and metadata are written after the closing tag, beside the parameters and
    // not inside them.
    EdgeModUtil::printEdgeModsXML(this, options, indent);
    metaDataXML(options, indent);
}

} // namespace VtMediaLib
