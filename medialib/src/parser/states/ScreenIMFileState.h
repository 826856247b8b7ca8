// The state of the inside of a "ScreenIMFile" element, and the making of its still clip of a screen
// recording from the element's attributes (checked against the lists of IMFileState). The clip's
// children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;
class ScreenIMFile;
class ThreadSafe;

class ScreenIMFileState : public ParserState {
public:
    ScreenIMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenIMFile> clip, Parser* parser);

    static char const* stateName() { return "ScreenIMFile State"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // A clip of one tick on no track, from the source under "src", its track "trackNumber" and the
    // "mediaStart"; the source lookup and the model refuse what does not fit.
    static std::shared_ptr<ScreenIMFile> createScreenIMFile(std::weak_ptr<ThreadSafe const> lock,
                                                            Parser* parser, AttributeMap& attributes);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<ScreenIMFile> m_clip;
};

} // namespace VtMediaLib
