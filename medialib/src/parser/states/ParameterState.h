// The state of the element of a parameter that does not interpolate (a plain, step or interpolator
// parameter class P): its one kind of child is "Keyframes". It reads no attributes; whoever made it
// has already found the parameter and checked the element. Belongs to the parser's stack.
#pragma once

#include "medialib/parameters/Parametric.h"
#include "medialib/parser/ParserState.h"
#include "medialib/parser/states/KeyframesState.h"

#include <cstring>
#include <memory>
#include <utility>

namespace VtMediaLib {

class Project;

template <class P> class ParameterState : public ParserState {
public:
    ParameterState(std::shared_ptr<Project> project, std::shared_ptr<P const> parameter,
                   std::shared_ptr<Parametric const> parametric, Parser* parser)
        : ParserState(parser), m_project(std::move(project)), m_parameter(std::move(parameter)),
          m_parametric(std::move(parametric)) {}

    static char const* stateName() { return "ParameterState"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        if (std::strcmp(name, "Keyframes") == 0)
            return startKeyframes(name, attributes);
        throwUnexpectedName(name, stateName());
    }
    void endElement(char const* /*name*/) override {}

    std::unique_ptr<ParserState> startKeyframes(char const* /*name*/, char const** /*attributes*/) {
        return std::make_unique<KeyframesState<P>>(m_project, m_parameter, m_parametric, parser());
    }

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<P const> m_parameter;
    std::shared_ptr<Parametric const> m_parametric;
};

} // namespace VtMediaLib
