/*
 * Keeps the five components as shared vector parameters and turns their values at one time into a
 * matrix. A calculation samples each component through the owner passed in, which converts the
 * time for each parameter, and hands the plain numbers to GraphicsUtil. The accessors return the
 * live components, so keyframe edits made through them show in the next calculation. The scalable
 * set on the components is separate from the owner passed to a calculation.
 */
#include "medialib/parameters/TransformerImpl.h"

#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parameters/VectorParam.h"

#include <array>
#include <string>
#include <utility>

namespace VtMediaLib {

namespace {

constexpr int kDimensions = 3;

// The vector appends an index to the name for its elements, so "scale" yields scale0, scale1 and
// scale2.
std::shared_ptr<VectorParam> makeComponent(std::weak_ptr<ThreadSafe const> const& lockOwner, char const* name,
                                           Scalable* scalable) {
    return std::make_shared<VectorParam>(lockOwner, kDimensions, name, scalable);
}

// Gives each of the three elements a keyframe of the same value at parameter time 0.
void addInitialKeyFrames(VectorParam& component, double value) {
    for (int i = 0; i < kDimensions; ++i)
        component.at(i)->addInitialKeyFrame(RationalTime(0), value);
}

// The component's values at the owner's time.
std::array<double, kDimensions> valuesAt(Parametric const* parametric, VectorParam const& component,
                                         SafeRational time) {
    // Zero-initialized, so an element the component lacks reads as 0.
    std::array<double, kDimensions> values{};
    // Two limits: numDimensions() keeps at() from throwing IndexException, and kDimensions keeps
    // writes inside the array. A vector of four elements would give only its first three.
    for (int i = 0; i < component.numDimensions() && i < kDimensions; ++i)
        values[i] = parametric->parameterValueAtTime(component.at(i), time);
    return values;
}

Point asPoint(std::array<double, kDimensions> const& values) {
    return Point(values[0], values[1], values[2]);
}

} // namespace

TransformerImpl::TransformerImpl(std::weak_ptr<ThreadSafe const> lockOwner, Scalable* scalable)
    : m_translation(makeComponent(lockOwner, "translation", scalable)),
      m_rotation(makeComponent(lockOwner, "rotation", scalable)),
      m_shear(makeComponent(lockOwner, "shear", scalable)),
      m_scale(makeComponent(lockOwner, "scale", scalable)),
      m_anchor(makeComponent(lockOwner, "anchor", scalable)) {
    addInitialKeyFrames(*m_translation, 0);
    addInitialKeyFrames(*m_rotation, 0);
    addInitialKeyFrames(*m_shear, 0);
    // Scale starts at 1 because it multiplies; 0 would collapse the object to nothing, while 0 is
    // the neutral value for the other four.
    addInitialKeyFrames(*m_scale, 1);
    addInitialKeyFrames(*m_anchor, 0);
}

// sharedCopy() takes the read lock separately for each component, so the five copies are not made
// under one hold; edits must be kept out meanwhile if they have to match. The copies share no
// keyframed element with the source, and setScalable() can then tie them to a new owner.
TransformerImpl::TransformerImpl(TransformerImpl const& other)
    : Transformer(other), m_translation(other.m_translation->sharedCopy()),
      m_rotation(other.m_rotation->sharedCopy()), m_shear(other.m_shear->sharedCopy()),
      m_scale(other.m_scale->sharedCopy()), m_anchor(other.m_anchor->sharedCopy()) {}

TransformerImpl::~TransformerImpl() = default;

std::shared_ptr<VectorParam const> TransformerImpl::translation() const {
    return m_translation;
}

std::shared_ptr<VectorParam const> TransformerImpl::rotation() const {
    return m_rotation;
}

std::shared_ptr<VectorParam const> TransformerImpl::shear() const {
    return m_shear;
}

std::shared_ptr<VectorParam const> TransformerImpl::scale() const {
    return m_scale;
}

std::shared_ptr<VectorParam const> TransformerImpl::anchor() const {
    return m_anchor;
}

void TransformerImpl::setScalable(Scalable* scalable) {
    // The braced list copies the shared pointers, not the components, so the call reaches the live
    // ones. Parameters keep the scalable without owning it, so it has to stay valid while they use
    // it.
    for (auto const& component : {m_translation, m_rotation, m_shear, m_scale, m_anchor})
        component->setScalable(scalable);
}

// All five components are sampled at the same owner time. The local arrays must live until the
// call returns, since scale, rotation and shear are passed as pointers into them; translation and
// anchor go in as points. No lock spans the fifteen reads here.
TransformMatrix TransformerImpl::calcTransformAtTime(Parametric const* parametric, SafeRational time) const {
    auto const scale = valuesAt(parametric, *m_scale, time);
    auto const translation = valuesAt(parametric, *m_translation, time);
    auto const rotation = valuesAt(parametric, *m_rotation, time);
    auto const shear = valuesAt(parametric, *m_shear, time);
    auto const anchor = valuesAt(parametric, *m_anchor, time);
    return GraphicsUtil::calcTransformFromComponents(scale.data(), asPoint(translation), rotation.data(),
                                                     shear.data(), asPoint(anchor));
}

// The stored scale is neither read nor changed; the caller's three doubles go straight into the
// calculation, so dragging a handle needs no keyframe.
TransformMatrix TransformerImpl::calcTransformAtTimeWithScale(Parametric const* parametric,
                                                              long long timeTicks,
                                                              double const* scale) const {
    SafeRational const time(timeTicks);
    auto const translation = valuesAt(parametric, *m_translation, time);
    auto const rotation = valuesAt(parametric, *m_rotation, time);
    auto const shear = valuesAt(parametric, *m_shear, time);
    auto const anchor = valuesAt(parametric, *m_anchor, time);
    return GraphicsUtil::calcTransformFromComponents(scale, asPoint(translation), rotation.data(),
                                                     shear.data(), asPoint(anchor));
}

TransformMatrix TransformerImpl::calcTransformAtTimeWithTranslation(Parametric const* parametric,
                                                                    long long timeTicks,
                                                                    double const* translation) const {
    // The whole tick becomes a rational so that the owner's conversion to parameter time can yield
    // fractions.
    SafeRational const time(timeTicks);
    auto const scale = valuesAt(parametric, *m_scale, time);
    auto const rotation = valuesAt(parametric, *m_rotation, time);
    auto const shear = valuesAt(parametric, *m_shear, time);
    auto const anchor = valuesAt(parametric, *m_anchor, time);
    // Only the translation is replaced; the anchor still comes from its keyframes, so the anchor
    // point ends up at the given position.
    return GraphicsUtil::calcTransformFromComponents(scale.data(), Point(translation), rotation.data(),
                                                     shear.data(), asPoint(anchor));
}

void TransformerImpl::genXMLForTransformer(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    out << XMLable::genIndent(indent) << "<Transformer>\n";
    // Fixes the order in which the components are written.
    std::pair<char const*, VectorParam const*> const components[] = {
        {"translation", m_translation.get()},
        {"rotation", m_rotation.get()},
        {"shear", m_shear.get()},
        {"scale", m_scale.get()},
        {"anchor", m_anchor.get()},
    };
    // The name is passed as an extra attribute because VectorParam writes none itself; without it
    // the five elements could be told apart only by position. With indent 2, the wrapper sits at 2
    // and the components at 3.
    for (auto const& [name, component] : components)
        component->toXML(options, indent + 1, std::string("name=\"") + name + "\"");
    out << XMLable::genIndent(indent) << "</Transformer>\n";
}

} // namespace VtMediaLib
