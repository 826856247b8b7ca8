// The state of the inside of a "VMFile" element, a copy of a source's video clip. The clip's own
// children ("Parameters", "Attributes", "ScreenMetaData", "ExtraData") are asked before those of every
// visual clip. The clip is registered but not yet on its track while they are read. Belongs to the
// parser's stack.
#pragma once

#include "medialib/parser/states/VisualMediaState.h"

#include <memory>

namespace VtMediaLib {

class VMFile;
class Project;

class VMFileState : public VisualMediaState {
public:
    VMFileState(std::shared_ptr<Project> project, std::shared_ptr<VMFile> clip, Parser* parser);

    static char const* stateName() { return "VMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src";
    }
    static char const* optionalAttributes() { return ""; }

    char const* visualMediaStateName() const override { return stateName(); }

    // The state of a video clip's "ScreenMetaData" child, after its "id" was checked and converted.
    static std::unique_ptr<ParserState> startScreenMetaData(std::shared_ptr<Project> const& project,
                                                            std::shared_ptr<VMFile const> const& clip,
                                                            Parser* parser, char const** attributes);
};

} // namespace VtMediaLib
