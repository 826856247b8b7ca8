/*
 * Maps a parameter's value type to the parser state that reads its element. The dispatcher calls
 * one receive overload, which either stores a state in m_parserState or throws; the caller then
 * takes the state with grabParserState. Colour, point, double and int parameters go through
 * genInterpolatingParamState, which also looks at the parameter's actual class. Text gets a plain
 * keyframe state and images are skipped. The overloads that throw do so before storing anything.
 */
#include "medialib/parser/states/ParamStateGenerator.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParameterStateInstances.h"

#include <utility>

namespace VtMediaLib {

namespace {

// Declared noreturn and shared by every refused type, so the message is the same for all of them
// and does not say which type was met.
[[noreturn]] void notImplementedError() {
    throw ParserException("Trying to read unimplemnted parameter data type", 0, 0);
}

// An interpolating parameter gets its own state. Effects hold their int and colour parameters in the
// step form, which has no interpolators: that form is read by its keyframes alone, and a compressed
// form, which would name an interpolator, is refused rather than applied to a parameter without one.
template <class T>
std::unique_ptr<ParserState>
genInterpolatingParamState(typename ParamStateGenerator::ParamPtr<T>::Type parameter,
                           std::shared_ptr<Project> const& project,
                           std::shared_ptr<Parametric const> const& parametric, Parser* parser,
                           ParserState::AttributeMap const& attributes) {
    // The static type is only Parameter<T>, so the cast finds out whether this object
    // interpolates. For an int parameter, a successful cast gives InterpolatingParamState<int>; a
    // failed one gives ParameterState<Parameter<int>>, or an exception if "interp" is present.
    if (auto interpolating = std::dynamic_pointer_cast<InterpolatingParam<T>>(parameter)) {
        std::shared_ptr<InterpolatingParam<T> const> const readOnly = std::move(interpolating);
        return std::make_unique<InterpolatingParamState<T>>(project, readOnly, parametric, parser,
                                                            attributes);
    }
    if (attributes.count("interp"))
        throw ParserException("compressed interpolatingparm xml for a parameter without interpolators", 0, 0);
    // Moving is fine here: the failed cast left the parameter pointer untouched. The state
    // receives a pointer to const, as in the interpolating branch.
    std::shared_ptr<Parameter<T> const> const readOnly = std::move(parameter);
    return std::make_unique<ParameterState<Parameter<T>>>(project, readOnly, parametric, parser);
}

} // namespace

// The attributes are copied into a member, so the generator does not depend on the caller's map
// after construction.
ParamStateGenerator::ParamStateGenerator(std::shared_ptr<Project> project,
                                         std::shared_ptr<Parametric const> parametric, Parser* parser,
                                         ParserState::AttributeMap const& attributes)
    : m_project(std::move(project)), m_parametric(std::move(parametric)), m_parser(parser),
      m_attributes(attributes) {}

ParamStateGenerator::~ParamStateGenerator() = default;

// This and the seven overloads after it refuse parameters whose value is itself an interpolater.
// They are separate because each value type is a distinct override.
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<AudioPosition>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<Color>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<Point>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<Rect<float>>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<double>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<float>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<int>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<Interpolater<TransformMatrix>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<AudioPosition>::Type) {
    notImplementedError();
}

// The attributes travel along because an interpolating parameter may use the compressed form,
// whose data sits in them.
void ParamStateGenerator::receive(ParamPtr<Color>::Type p) {
    m_parserState =
        genInterpolatingParamState<Color>(std::move(p), m_project, m_parametric, m_parser, m_attributes);
}

void ParamStateGenerator::receive(ParamPtr<Point>::Type p) {
    m_parserState =
        genInterpolatingParamState<Point>(std::move(p), m_project, m_parametric, m_parser, m_attributes);
}

void ParamStateGenerator::receive(ParamPtr<Rect<float>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<TransformMatrix>::Type) {
    notImplementedError();
}

// Of the two floating-point types only double is read; a float parameter is refused by the
// overload below.
void ParamStateGenerator::receive(ParamPtr<double>::Type p) {
    m_parserState =
        genInterpolatingParamState<double>(std::move(p), m_project, m_parametric, m_parser, m_attributes);
}

void ParamStateGenerator::receive(ParamPtr<float>::Type) {
    notImplementedError();
}

void ParamStateGenerator::receive(ParamPtr<int>::Type p) {
    m_parserState =
        genInterpolatingParamState<int>(std::move(p), m_project, m_parametric, m_parser, m_attributes);
}

// An image parameter keeps its value: its element is skipped whole.
void ParamStateGenerator::receive(ParamPtr<std::shared_ptr<IMFile>>::Type) {
    // A NullState rather than an exception, so the parse carries on past an image parameter.
    m_parserState = std::make_unique<NullState>(m_parser);
}

// Text is given the keyframe state directly, with no cast and no look at the attributes, so an
// "interp" attribute is not refused here as it is for the number types.
void ParamStateGenerator::receive(ParamPtr<std::string>::Type p) {
    std::shared_ptr<Parameter<std::string> const> const readOnly = std::move(p);
    m_parserState =
        std::make_unique<ParameterState<Parameter<std::string>>>(m_project, readOnly, m_parametric, m_parser);
}

void ParamStateGenerator::receive(ParamPtr<std::list<Rect<float>>>::Type) {
    notImplementedError();
}
void ParamStateGenerator::receive(ParamPtr<CaptionData>::Type) {
    notImplementedError();
}

} // namespace VtMediaLib
