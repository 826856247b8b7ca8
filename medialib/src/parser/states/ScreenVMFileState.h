// The state of the inside of a "ScreenVMFile" element, a copy of a screen recording's video clip.
// The clip's children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class ScreenVMFile;
class Project;

class ScreenVMFileState : public ParserState {
public:
    ScreenVMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenVMFile> clip, Parser* parser);

    static char const* stateName() { return "ScreenVMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src";
    }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<ScreenVMFile> m_clip;
};

} // namespace VtMediaLib
