/*
 * Reads and writes one animatable parameter of a clip, a callout's drawing or an effect. A creator
 * finds the parameter by name and wraps it with its owner, or answers an empty pointer when
 * nothing of the right type is found. Reads take parametric time and convert it to the parameter's
 * own time; writes start from global time and return a command for the caller instead of changing
 * the model. The template bodies live here, so the instantiations at the end decide which value
 * types exist.
 */
#include "editor/core/properties/PropertyParameter.h"

#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "actionlib/commands/ZuChangeParameterCmd.h"
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/properties/ColorPropertyParameter.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"

namespace VtEditor {

namespace {

// The clip holding the drawing a node belongs to; empty for any other owner.
std::shared_ptr<VtMediaLib::Media const> clipOfDrawingNode(VtMediaLib::VectorNode const* node) {
    // Climbs to the root, because that is the node asked for its clip. The node must not be null;
    // the result is empty when the root has no living clip.
    while (node->parent())
        node = node->parent();
    return node->parentMedia().lock();
}

template <typename T>
std::shared_ptr<VtMediaLib::Parameter<T> const> typed(VtMediaLib::Parametric::ParameterPtr p) {
    // A parameter of another value type becomes an empty pointer, so callers treat a wrong type
    // just like a name that was not found. Null passes through as null.
    return std::dynamic_pointer_cast<VtMediaLib::Parameter<T> const>(std::move(p));
}

} // namespace

template <typename T>
PropertyParameter<T>::PropertyParameter(VtMediaLib::ParametricHolder owner, PropertyParameterOwner kind)
    : m_owner(std::move(owner)) {
    // Callers that know the owner is a clip or an effect pass this kind and spare the dynamic
    // cast.
    if (kind == PropertyParameterOwner::NotADrawingNode)
        return;
    if (auto const* node = dynamic_cast<VtMediaLib::VectorNode const*>(m_owner.get())) {
        m_ownerIsDrawingNode = true;
        // The clip is looked up once, here, and held without keeping it alive; drawingClip has to
        // lock it on each use.
        m_drawingClip = clipOfDrawingNode(node);
    }
}

template <typename T> std::shared_ptr<VtMediaLib::Media const> PropertyParameter<T>::drawingClip() const {
    // Null has two meanings: the owner is no drawing node, or its clip is gone. In both cases the
    // conversions below fall back to the owner.
    return m_ownerIsDrawingNode ? m_drawingClip.lock() : nullptr;
}

template <typename T> long long PropertyParameter<T>::fromGlobalToParametricTime(long long time) const {
    auto const* owner = m_owner.get();
    // Parameters built on an empty holder, such as AggregatePropertyParameter, get the time back
    // unchanged.
    if (!owner)
        return time;
    VtMediaLib::SafeRational const global(time);
    VtMediaLib::SafeRational converted;
    // For a parameter inside a drawing the clip converts the time, not the node that owns the
    // parameter.
    if (auto const clip = drawingClip())
        converted = clip->fromGlobalToParametricTime(global);
    else
        converted = owner->fromGlobalToParametricTime(global);
    // The integer division drops any fraction of a time unit: 7/2 becomes 3.
    return converted.numerator() / converted.denominator();
}

template <typename T>
VtMediaLib::RationalTime
PropertyParameter<T>::toParameterTime(std::shared_ptr<VtMediaLib::Parameter<T> const> const& parameter,
                                      long long time) const {
    // Same choice of converter as in fromGlobalToParametricTime, but the input must already be
    // parametric. Without a drawing clip the owner is dereferenced, so the holder must not be
    // empty.
    if (auto const clip = drawingClip())
        return clip->toParameterTime(parameter, VtMediaLib::SafeRational(time));
    return m_owner.get()->toParameterTime(parameter, VtMediaLib::SafeRational(time));
}

template <typename T> T BasicPropertyParameter<T>::valueAtParametricTime(long long time) const {
    // The parameter must not be null; the creators return an empty pointer before they would wrap
    // a null one.
    return m_parameter->valueAtTime(this->toParameterTime(m_parameter, time));
}

template <typename T>
ZuCommandPtr BasicPropertyParameter<T>::commandToSetValueAtGlobalTime(T const& value, long long time,
                                                                      bool) const {
    // Text and integers change the keyframe in force at the time, or the first one after it.
    long long const parametric = this->fromGlobalToParametricTime(time);
    // Two conversions in a row: global to parametric time, then parametric to the parameter's own
    // time, in which its keyframes are placed.
    VtMediaLib::RationalTime at = this->toParameterTime(m_parameter, parametric);
    if (!m_parameter->hasKeyFrameAtTime(at)) {
        // The previous time is itself tested, since before the first keyframe there is none to go
        // back to. With keyframes at 10 and 20, a time of 15 changes the one at 10, and a time of
        // 5 changes the one at 10 as well.
        VtMediaLib::RationalTime const previous = m_parameter->previousKeyFrameTime(at);
        at = m_parameter->hasKeyFrameAtTime(previous) ? previous : m_parameter->nextKeyFrameTime(at);
    }
    return ZuMediaLib::VtMediaLibZuCmd::create(
        VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::Parameter<T>>::create(m_parameter, at, value));
}

// Numbers do not use the keyframe search above; ZuChangeParameterCmd does the work. This
// specialisation must stay ahead of the explicit instantiation for double at the end of the file.
template <>
ZuCommandPtr BasicPropertyParameter<double>::commandToSetValueAtGlobalTime(double const& value,
                                                                           long long time,
                                                                           bool changeAll) const {
    // Either flag is enough: the one stored when the parameter was made or the one passed with
    // this call. This command receives the global time as it is, whereas the one below needs it
    // converted to parametric time.
    if (m_changeAll || changeAll)
        return ZuMediaLib::ZuChangeParameterCmd::createGlobalWithAbsolute(m_owner, m_parameter, m_bin, time,
                                                                          value);
    return ZuMediaLib::ZuChangeParameterCmd::createWithAbsolute(
        m_owner, m_parameter, m_bin, VtMediaLib::SafeRational(fromGlobalToParametricTime(time)), value);
}

std::shared_ptr<VtMediaLib::Parameter<double> const>
findDoubleParameterWithNameOnEffect(std::string const& name,
                                    std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                    AbstractCachedProjectState* lookups) {
    if (!effect)
        return {};
    // The cached project state, when given, is asked in place of the effect; either way the answer
    // must hold a double or the result is empty.
    return typed<double>(lookups ? lookups->parameterWithName(effect, name) : effect->paramWithName(name));
}

// --- factories -----------------------------------------------------------------------------------------

namespace {

template <typename T>
std::shared_ptr<PropertyParameter<T>>
basicOver(VtMediaLib::ParametricHolder owner, std::shared_ptr<VtMediaLib::Parameter<T> const> parameter,
          ActionBinPtr const& bin, bool changeAll,
          PropertyParameterOwner kind = PropertyParameterOwner::AnyOwner) {
    // Turns a failed lookup into an empty result, so that a BasicPropertyParameter made here has a
    // parameter to work on.
    if (!parameter)
        return {};
    return std::make_shared<BasicPropertyParameter<T>>(std::move(owner), std::move(parameter), bin, changeAll,
                                                       kind);
}

template <typename T>
std::shared_ptr<PropertyParameter<T>> mediaParameter(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                     std::string const& name, ActionBinPtr const& bin,
                                                     bool changeAll, AbstractCachedProjectState* lookups) {
    if (!clip)
        return {};
    return basicOver<T>(
        VtMediaLib::ParametricHolder(clip),
        typed<T>(lookups ? lookups->parameterWithName(clip, name) : clip->paramWithName(name)), bin,
        changeAll, PropertyParameterOwner::NotADrawingNode);
}

template <typename T>
std::shared_ptr<PropertyParameter<T>>
calloutParameter(std::shared_ptr<VtMediaLib::Callout const> const& callout, std::string const& name,
                 ActionBinPtr const& bin, bool changeAll) {
    // The callout, its drawing parameter and the drawing held by it may each be absent, and each
    // is tested before the next is reached.
    if (!callout || !callout->vectorNode())
        return {};
    auto const root = callout->vectorNode()->value();
    if (!root)
        return {};
    auto found = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterPair<T>(root, name);
    if (!found.second)
        return {};
    // The owner is the node that carries the parameter, not the callout. The kind is left at
    // AnyOwner so that the constructor recognises the node and finds the clip that converts its
    // times.
    return basicOver<T>(VtMediaLib::ParametricHolder(found.first), found.second, bin, changeAll);
}

template <typename T>
std::shared_ptr<PropertyParameter<T>> effectParameter(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                                      std::string const& name, ActionBinPtr const& bin,
                                                      bool changeAll, AbstractCachedProjectState* lookups) {
    if (!effect)
        return {};
    return basicOver<T>(
        VtMediaLib::ParametricHolder(effect),
        typed<T>(lookups ? lookups->parameterWithName(effect, name) : effect->paramWithName(name)), bin,
        changeAll, PropertyParameterOwner::NotADrawingNode);
}

} // namespace

// The public creators only forward to the helpers above. That keeps the general case in one place
// and lets single members be specialised below for integers and colours.
template <typename T>
typename PropertyParameterCreator<T>::Pointer PropertyParameterCreator<T>::createMediaPropertyParameter(
    std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name, ActionBinPtr const& bin,
    bool changeAll, AbstractCachedProjectState* lookups) {
    return mediaParameter<T>(clip, name, bin, changeAll, lookups);
}

template <typename T>
typename PropertyParameterCreator<T>::Pointer PropertyParameterCreator<T>::createCalloutPropertyParameter(
    std::shared_ptr<VtMediaLib::Callout const> const& callout, std::string const& name,
    ActionBinPtr const& bin, bool changeAll) {
    return calloutParameter<T>(callout, name, bin, changeAll);
}

template <typename T>
typename PropertyParameterCreator<T>::Pointer PropertyParameterCreator<T>::createEffectPropertyParameter(
    std::shared_ptr<VtMediaLib::Media const> const&, std::shared_ptr<VtMediaLib::Effect const> const& effect,
    std::string const& name, ActionBinPtr const& bin, bool changeAll, AbstractCachedProjectState* lookups) {
    // The clip argument is not used; the effect alone is searched and becomes the owner.
    return effectParameter<T>(effect, name, bin, changeAll, lookups);
}

// Drawings keep no integer parameters.
template <>
PropertyParameterCreator<int>::Pointer PropertyParameterCreator<int>::createCalloutPropertyParameter(
    std::shared_ptr<VtMediaLib::Callout const> const&, std::string const&, ActionBinPtr const&, bool) {
    return {};
}

// A colour is three number parameters; the clip itself has none.
template <>
PropertyParameterCreator<VtMediaLib::Color>::Pointer
PropertyParameterCreator<VtMediaLib::Color>::createMediaPropertyParameter(
    std::shared_ptr<VtMediaLib::Media const> const&, std::string const&, ActionBinPtr const&, bool,
    AbstractCachedProjectState*) {
    return {};
}

template <>
PropertyParameterCreator<VtMediaLib::Color>::Pointer
PropertyParameterCreator<VtMediaLib::Color>::createCalloutPropertyParameter(
    std::shared_ptr<VtMediaLib::Callout const> const& callout, std::string const& name,
    ActionBinPtr const& bin, bool changeAll) {
    // The drawing must be tested here, as it is handed to ColorPropertyParameter::create as the
    // root to search.
    if (!callout || !callout->vectorNode() || !callout->vectorNode()->value())
        return {};
    return ColorPropertyParameter::create(name, callout->vectorNode()->value(), bin, changeAll);
}

template <>
PropertyParameterCreator<VtMediaLib::Color>::Pointer
PropertyParameterCreator<VtMediaLib::Color>::createEffectPropertyParameter(
    std::shared_ptr<VtMediaLib::Media const> const&, std::shared_ptr<VtMediaLib::Effect const> const& effect,
    std::string const& name, ActionBinPtr const& bin, bool changeAll, AbstractCachedProjectState* lookups) {
    if (!effect)
        return {};
    // The finder is used while the parameter is made, within the lookups' pass.
    return ColorPropertyParameter::create(
        name,
        [effect, lookups](std::string const& component) {
            // Called with the full component name, for example the colour's name followed by
            // "-red", up to three times. The effect is captured as a shared pointer, the lookups
            // as a plain one, so the finder must not be kept beyond this call.
            return findDoubleParameterWithNameOnEffect(component, effect, lookups);
        },
        VtMediaLib::ParametricHolder(effect), bin, changeAll);
}

// Other source files can link only against the value types listed here; a new type needs its own
// lines, placed after any specialisation for it.
template class PropertyParameter<double>;
template class PropertyParameter<int>;
template class PropertyParameter<std::string>;
template class PropertyParameter<VtMediaLib::Color>;
// Colour is absent from this group because ColorPropertyParameter takes the place of the basic
// kind for it.
template class BasicPropertyParameter<double>;
template class BasicPropertyParameter<int>;
template class BasicPropertyParameter<std::string>;
template class PropertyParameterCreator<double>;
template class PropertyParameterCreator<int>;
template class PropertyParameterCreator<std::string>;
template class PropertyParameterCreator<VtMediaLib::Color>;

} // namespace VtEditor
