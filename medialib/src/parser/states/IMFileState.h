// The state of the inside of an "IMFile" element, and the making of its still image clip from the
// element's attributes. The clip's children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class IMFile;
class Project;
class ThreadSafe;

class IMFileState : public ParserState {
public:
    IMFileState(std::shared_ptr<Project> project, std::shared_ptr<IMFile> clip, Parser* parser);

    static char const* stateName() { return "IMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src trimStartSum";
    }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // A clip of one tick on no track, from the source under "src", its track "trackNumber" and the
    // "mediaStart"; the source lookup and the model refuse what does not fit.
    static std::shared_ptr<IMFile> createIMFile(std::weak_ptr<ThreadSafe const> lock, Parser* parser,
                                                AttributeMap& attributes);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<IMFile> m_clip;
};

} // namespace VtMediaLib
