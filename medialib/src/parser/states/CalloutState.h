// The state of the inside of a "Callout" element: the visual clip links of every clip, with the
// callout's own "Parameters", "Attributes" (its name and its drawing) and "ExtraData" asked first.
// The callout is registered but not yet on its track while its children are read.
#pragma once

#include "medialib/parser/states/VisualMediaState.h"

#include <memory>

namespace VtMediaLib {

class Callout;
class Project;

class CalloutState : public VisualMediaState {
public:
    CalloutState(std::shared_ptr<Project> project, std::shared_ptr<Callout> clip, Parser* parser);

    static char const* stateName() { return "Callout"; }
    static char const* requiredAttributes() { return "id start duration scalar mediaStart mediaDuration"; }
    static char const* optionalAttributes() { return ""; }

    char const* visualMediaStateName() const override { return stateName(); }
};

} // namespace VtMediaLib
