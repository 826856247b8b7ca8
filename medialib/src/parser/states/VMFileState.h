// The state of the inside of a "VMFile" element, a copy of a source's video clip.
// The clip's children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class VMFile;
class Project;

class VMFileState : public ParserState {
public:
    VMFileState(std::shared_ptr<Project> project, std::shared_ptr<VMFile> clip, Parser* parser);

    static char const* stateName() { return "VMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src";
    }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<VMFile> m_clip;
};

} // namespace VtMediaLib
