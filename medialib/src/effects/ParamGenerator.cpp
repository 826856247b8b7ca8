/*
 * Chooses a parameter class and a starting value for each definition by its type name, and stores
 * the results in the caller's map. One function matches the names and pairs each with a function
 * that yields the starting value; a shared template then builds the parameter and sets its first
 * keyframe. The double, point and matrix types interpolate and are tied to the scalable, while
 * image, color, int and string step and get none.
 */
#include "medialib/effects/ParamGenerator.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"

#include <any>

namespace VtMediaLib {

namespace {

// The parameter class of each type name: smooth kinds interpolate, the rest step.
template <class T, template <class> class P>
std::shared_ptr<Parameter<T>> makeParameter(std::weak_ptr<const ThreadSafe> const& lockHolder,
                                            EffectDef::ParamDef const& def, Scalable const* scalable) {
    return std::make_shared<P<T>>(lockHolder, def.name(), scalable);
}

// The default is read after the parameter exists, so a default of the wrong
// kind releases the half-made parameter on the way out.
template <class T, template <class> class P>
std::shared_ptr<Parameter<T>> genParamTemplate(std::weak_ptr<const ThreadSafe> const& lockHolder,
                                               EffectDef::ParamDef const& def, Scalable const* scalable,
                                               T (*startingValue)(EffectDef::ParamDef const&)) {
    std::shared_ptr<Parameter<T>> parameter = makeParameter<T, P>(lockHolder, def, scalable);
    const T value = startingValue(def);
    parameter->addKeyFrame(RationalTime(0), value, RationalTime(0));
    return parameter;
}

template <class T> T defaultOf(EffectDef::ParamDef const& def) {
    // The cast needs the exact stored type: an int default under a "double" definition throws and
    // is not converted.
    return std::any_cast<T>(def.defaultValue());
}

// The definition's own default is not read for colors, so a wrong or absent one cannot throw here;
// the same holds for matrices and images.
Color white(EffectDef::ParamDef const&) {
    return Color::white();
}

TransformMatrix identity(EffectDef::ParamDef const&) {
    return TransformMatrix();
}

// The first keyframe of an image parameter holds a null file, which readers of its value must
// expect.
std::shared_ptr<IMFile> noImage(EffectDef::ParamDef const&) {
    return {};
}

std::shared_ptr<ParameterInterface> genParam(std::weak_ptr<const ThreadSafe> const& lockHolder,
                                             EffectDef::ParamDef const& def, Scalable const* scalable) {
    // Names are compared exactly, so "Double" matches nothing and falls through to the empty
    // pointer at the end.
    std::string const& type = def.type();
    if (type == "double")
        return genParamTemplate<double, InterpolatingParam>(lockHolder, def, scalable, &defaultOf<double>);
    if (type == "image")
        return genParamTemplate<std::shared_ptr<IMFile>, LeftParameter>(lockHolder, def, nullptr, &noImage);
    if (type == "point")
        return genParamTemplate<Point, InterpolatingParam>(lockHolder, def, scalable, &defaultOf<Point>);
    if (type == "color")
        return genParamTemplate<Color, LeftParameter>(lockHolder, def, nullptr, &white);
    if (type == "matrix")
        return genParamTemplate<TransformMatrix, InterpolatingParam>(lockHolder, def, scalable, &identity);
    if (type == "int")
        return genParamTemplate<int, LeftParameter>(lockHolder, def, nullptr, &defaultOf<int>);
    if (type == "string")
        return genParamTemplate<std::string, LeftParameter>(lockHolder, def, nullptr,
                                                            &defaultOf<std::string>);
    return {};
}

} // namespace

void ParamGenerator::genParameters(EffectDef const& def, std::weak_ptr<const ThreadSafe> lockHolder,
                                   ParameterMap* parameters, Scalable* scalable) {
    if (lockHolder.expired())
        throw VtMediaLibException("cannot make effect parameters without a project");
    // The right side of the assignment is evaluated first, so a default that throws adds no entry
    // under its name. When two definitions share a name, the later one's parameter stays.
    for (EffectDef::ParamDef const& paramDef : def)
        (*parameters)[paramDef.name()] = genParam(lockHolder, paramDef, scalable);
}

} // namespace VtMediaLib
