// The state of the inside of an "AMFile" element. The clip is created and on its track before this
// state exists; its children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class AMFile;
class Project;

class AMFileState : public ParserState {
public:
    AMFileState(std::shared_ptr<Project> project, std::shared_ptr<AMFile> clip, Parser* parser);

    static char const* stateName() { return "AMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src channelNumber";
    }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<AMFile> m_clip;
};

} // namespace VtMediaLib
