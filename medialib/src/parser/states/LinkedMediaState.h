// The state of a clip's "LinkedMedia" list: each "MediaLink" is checked and its id looked up, but no
// link is made (clips read from a document are never linked by it). Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Media;
class Project;

class LinkedMediaState : public ParserState {
public:
    // The attribute lists of a "MediaLink" element; never instantiated.
    class MediaLink {
    public:
        MediaLink() = delete;
        static char const* stateName() { return "Media Link"; }
        static char const* requiredAttributes() { return "link"; }
        static char const* optionalAttributes() { return ""; }
    };

    LinkedMediaState(std::shared_ptr<Project> project, std::shared_ptr<Media const> clip, Parser* parser);

    static char const* stateName() { return "Linked Media"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Media const> m_clip;
};

} // namespace VtMediaLib
