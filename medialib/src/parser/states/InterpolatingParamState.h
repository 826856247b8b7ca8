// The state of an interpolating parameter's element. The compressed form (attributes "interp" and
// "value": the interpolator and value at time 0) is applied when the state is made; its children are
// "Parameters", which holds the parameter's own interpolator parameter "interpolater", and
// "Keyframes", the value keyframes. Belongs to the parser's stack.
#pragma once

#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/parser/ParserState.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/chains/ParameterErrorHandler.h"
#include "medialib/parser/chains/ParameterHandler.h"
#include "medialib/parser/states/KeyframesState.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace VtMediaLib {

template <class T> class InterpolatingParamState : public ParserState {
public:
    using InterpolaterPtr = std::shared_ptr<Interpolater<T>>;
    using InterpolaterParameter = Parameter<InterpolaterPtr>;

    // The "Parameters" child: a chain of the "interpolater" link and the error link.
    class Parameters : public ParametersState {
    public:
        explicit Parameters(InterpolatingParamState* outerState)
            : ParametersState(outerState->parser()), m_outerState(outerState) {
            std::shared_ptr<InterpolaterParameter const> const interpolaters =
                outerState->m_parameter->paramInterpolater();
            auto link = std::make_unique<parser::ParameterHandler<InterpolaterParameter>>(
                "interpolater", interpolaters, outerState->m_parametric, outerState->m_project, parser());
            link->setChild(new parser::ParameterErrorHandler(ParametersState::stateName()));
            m_head = std::move(link);
        }
        ~Parameters() override { m_head.reset(); }

        void endElement(char const* /*name*/) override {}
        parser::ParseParameterHandler* parameterHandler() override { return m_head.get(); }
        InterpolatingParamState* outerState() const { return m_outerState; }

    private:
        InterpolatingParamState* m_outerState;
        std::unique_ptr<parser::ParseParameterHandler> m_head;
    };

    // Applies the compressed form when the map holds "interp"; its failures leave no state.
    InterpolatingParamState(std::shared_ptr<Project> project,
                            std::shared_ptr<InterpolatingParam<T> const> parameter,
                            std::shared_ptr<Parametric const> parametric, Parser* parser,
                            AttributeMap const& attributes)
        : ParserState(parser), m_project(std::move(project)), m_parameter(std::move(parameter)),
          m_parametric(std::move(parametric)) {
        applyCompressedForm(attributes);
    }

    static char const* stateName() { return "InterpolatingParamState"; }
    static char const* requiredAttributes() { return "id"; }
    static char const* optionalAttributes() { return "name value interp"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        if (std::strcmp(name, "Parameters") == 0)
            return startParameters(name, attributes);
        if (std::strcmp(name, "Keyframes") == 0)
            return startKeyframes(name, attributes);
        throwUnexpectedName(name, stateName());
    }
    void endElement(char const* /*name*/) override {}

    std::unique_ptr<ParserState> startParameters(char const* /*name*/, char const** /*attributes*/) {
        return std::make_unique<Parameters>(this);
    }
    std::unique_ptr<ParserState> startKeyframes(char const* /*name*/, char const** /*attributes*/) {
        return std::make_unique<KeyframesState<InterpolatingParam<T>>>(m_project, m_parameter, m_parametric,
                                                                       parser());
    }

private:
    void applyCompressedForm(AttributeMap const& attributes) {
        auto const interp = attributes.find("interp");
        if (interp == attributes.end())
            return;
        auto interpolater = readValue<InterpolaterPtr>(interp->second);
        // A read that keeps no steps does not set again what the parameter holds already: most
        // parameters of a document keep the values every new clip starts with, and a change step for
        // each would cost more than reading it. A read that keeps its steps keeps every one.
        bool const setsAll = parser()->keepsCommands();
        if (setsAll || !m_parameter->startsWithInterpolater(interpolater)) {
            using InterpolaterSteps = typename InterpolatingParam<T>::InterpolaterParameter;
            std::shared_ptr<InterpolaterSteps const> const interpolaters = m_parameter->paramInterpolater();
            m_project->execute(ChangeParameterKeyFrameCmd<InterpolaterSteps>::create(
                interpolaters, RationalTime(0), std::move(interpolater)));
        }
        auto const valueText = attributes.find("value");
        if (valueText == attributes.end())
            throw ParserException("compressed interpolatingparm xml without value attribute", 0, 0);
        auto value = readValue<T>(valueText->second);
        if (m_parameter->hasKeyFrameAtTime(RationalTime(0))) {
            if (setsAll || !holdsExactly(*m_parameter->keyframeAtTime(RationalTime(0)), value))
                m_project->execute(ChangeParameterKeyFrameCmd<InterpolatingParam<T>>::create(
                    m_parameter, RationalTime(0), std::move(value)));
        } else {
            m_project->execute(std::make_shared<AddParameterKeyFrameCmd<InterpolatingParam<T>>>(
                m_parameter, RationalTime(0), std::move(value), RationalTime(0)));
        }
    }

    // Whether the keyframe holds the very value read: for a number, the same bits (a negative zero
    // is written differently from a zero); other kinds of value are always set.
    static bool holdsExactly(KeyFrame<T> const& keyframe, T const& value) {
        if constexpr (std::is_floating_point_v<T>) {
            T const held = keyframe.value();
            return std::memcmp(&held, &value, sizeof(T)) == 0;
        } else {
            return false;
        }
    }

    std::shared_ptr<Project> m_project;
    std::shared_ptr<InterpolatingParam<T> const> m_parameter;
    std::shared_ptr<Parametric const> m_parametric;
};

namespace parser {

// An interpolating parameter (P is InterpolatingParam<T>, possibly const); its element is read by
// InterpolatingParamState<T>, which also gets the attribute map for the compressed form.
template <class P> class InterpolatingParamHandler : public NamedParameterHandler<std::remove_const_t<P>> {
public:
    using Param = std::remove_const_t<P>;
    using Value = typename Param::type;

    InterpolatingParamHandler(std::string const& name, std::shared_ptr<P const> parameter,
                              std::shared_ptr<Parametric const> parametric, std::shared_ptr<Project> project,
                              Parser* parser)
        : NamedParameterHandler<Param>(name, std::move(parameter), std::move(parametric), std::move(project),
                                       parser) {}

protected:
    std::unique_ptr<ParserState> claim(ParserState::AttributeMap& attributes) override {
        addInterpolatingParamSymbolTableEntry<Param>(attributes, this->m_parameter, this->m_parser);
        return std::make_unique<InterpolatingParamState<Value>>(
            this->m_project, this->m_parameter, this->m_parametric, this->m_parser, attributes);
    }
};

} // namespace parser
} // namespace VtMediaLib
