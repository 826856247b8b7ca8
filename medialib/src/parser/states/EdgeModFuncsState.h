// The state of an "EdgeMod" element: each function element inside names how the "EdgeMod"'s
// parameter is animated over its edge, and becomes one edge modification of the group, added
// through one command when the function element starts. Whatever a function element holds is
// skipped. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModifiable;
class Project;
template <class T> class Parameter;

class EdgeModFuncsState : public ParserState {
public:
    enum Side { Left = 0, Right = 1 };

    EdgeModFuncsState(std::shared_ptr<Project> project, std::shared_ptr<EdgeModifiable const> target,
                      std::string group, std::shared_ptr<Parameter<double> const> parameter, Parser* parser,
                      Side side);

    static char const* stateName() { return "edge mod funcs"; }

    // "FadeInFunc", "FadeOutFunc", "MixerXSlideIn", "MixerXSlideOut", "MixerYSlideIn",
    // "MixerYSlideOut", "Rotate", "FadeFromValueFunc" and "FadeToValueFunc".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<EdgeModifiable const> m_target;
    std::shared_ptr<Parameter<double> const> m_parameter;
    std::string m_group;
    Side m_side;
};

} // namespace VtMediaLib
