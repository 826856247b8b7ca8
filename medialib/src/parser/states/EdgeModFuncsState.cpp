#include "medialib/parser/states/EdgeModFuncsState.h"

#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeFromValueFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/edgemods/MixerXSlideInFunc.h"
#include "medialib/edgemods/MixerXSlideOutFunc.h"
#include "medialib/edgemods/MixerYSlideInFunc.h"
#include "medialib/edgemods/MixerYSlideOutFunc.h"
#include "medialib/edgemods/RotateFunc.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/project/Project.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace VtMediaLib {

namespace {

// The attribute lists of the function elements that take an argument; the "id" each must carry is
// not used.
class SlideYInFuncState {
public:
    SlideYInFuncState() = delete;
    static char const* stateName() { return "slide y in func state"; }
    static char const* requiredAttributes() { return "id angle"; }
    static char const* optionalAttributes() { return ""; }
};

class RotateFuncState {
public:
    RotateFuncState() = delete;
    static char const* stateName() { return "rotate func state"; }
    static char const* requiredAttributes() { return "id numRotations"; }
    static char const* optionalAttributes() { return ""; }
};

class FadeFromValueFuncState {
public:
    FadeFromValueFuncState() = delete;
    static char const* stateName() { return "fadeFromValue func state"; }
    static char const* requiredAttributes() { return "id value"; }
    static char const* optionalAttributes() { return ""; }
};

// The function's argument: the element's attributes checked against L's lists, then the named one
// converted to T.
template <class L, class T> T argument(char const** attributes, char const* name) {
    ParserState::AttributeMap map = ParserState::genMap<L>(attributes);
    return readValue<T>(map[name]);
}

// A fade value is written as a whole number; one with a fraction part is refused.
double fadeValue(char const** attributes) {
    return static_cast<double>(argument<FadeFromValueFuncState, std::int32_t>(attributes, "value"));
}

} // namespace

EdgeModFuncsState::EdgeModFuncsState(std::shared_ptr<Project> project,
                                     std::shared_ptr<EdgeModifiable const> target, std::string group,
                                     std::shared_ptr<Parameter<double> const> parameter, Parser* parser,
                                     Side side)
    : ParserState(parser), m_project(std::move(project)), m_target(std::move(target)),
      m_parameter(std::move(parameter)), m_group(std::move(group)), m_side(side) {}

std::unique_ptr<ParserState> EdgeModFuncsState::startElement(char const* name, char const** attributes) {
    std::unique_ptr<EdgeModFunc> func;
    if (std::strcmp(name, "FadeInFunc") == 0)
        func = std::make_unique<FadeInFunc>();
    else if (std::strcmp(name, "FadeOutFunc") == 0)
        func = std::make_unique<FadeOutFunc>();
    else if (std::strcmp(name, "MixerXSlideIn") == 0)
        func = std::make_unique<MixerXSlideInFunc>();
    else if (std::strcmp(name, "MixerXSlideOut") == 0)
        func = std::make_unique<MixerXSlideOutFunc>();
    else if (std::strcmp(name, "MixerYSlideIn") == 0)
        func = std::make_unique<MixerYSlideInFunc>(argument<SlideYInFuncState, double>(attributes, "angle"));
    else if (std::strcmp(name, "MixerYSlideOut") == 0)
        func = std::make_unique<MixerYSlideOutFunc>(argument<SlideYInFuncState, double>(attributes, "angle"));
    else if (std::strcmp(name, "Rotate") == 0)
        func =
            std::make_unique<RotateFunc>(argument<RotateFuncState, std::int32_t>(attributes, "numRotations"));
    else if (std::strcmp(name, "FadeFromValueFunc") == 0)
        func = std::make_unique<FadeFromValueFunc>(fadeValue(attributes));
    else if (std::strcmp(name, "FadeToValueFunc") == 0)
        func = std::make_unique<FadeToValueFunc>(fadeValue(attributes));
    else
        throwUnexpectedName(name, stateName());

    EdgeModification const modification(m_parameter, *func);
    if (m_side == Left)
        m_project->execute(AddLeftEdgeModCmd::create(m_target, m_group, modification));
    else
        m_project->execute(AddRightEdgeModCmd::create(m_target, m_group, modification));
    return std::make_unique<NullState>(parser());
}

void EdgeModFuncsState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
