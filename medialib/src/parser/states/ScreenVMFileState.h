// The state of the inside of a "ScreenVMFile" element, a copy of a screen recording's video clip. Its
// own children ("Parameters", "Attributes", "ScreenMetaData", "ExtraData") are asked before those of
// every visual clip. Besides the parameters of every visual clip, its "Parameters" read the clip's
// cursor scale and opacity and the user's edits of seven recorded streams, which land on the clip's
// edit layers over the recording: opening "Parameters" therefore needs the recording. Belongs to the
// parser's stack.
#pragma once

#include "medialib/parser/states/VisualMediaState.h"

#include <memory>

namespace VtMediaLib {

class ScreenVMFile;
class Project;

class ScreenVMFileState : public VisualMediaState {
public:
    ScreenVMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenVMFile> clip, Parser* parser);

    static char const* stateName() { return "ScreenVMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src";
    }
    static char const* optionalAttributes() { return ""; }

    char const* visualMediaStateName() const override { return stateName(); }
};

} // namespace VtMediaLib
