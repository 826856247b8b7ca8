// The state of the inside of a "ScreenIMFile" element, and the making of its still clip of a screen
// recording from the element's attributes (checked against the lists of IMFileState). The clip holds
// the recorded streams as parameters of its own, so its "Parameters" need no recording. Its own
// children ("Parameters", "Attributes", "ExtraData") are asked before those of every visual clip.
// Belongs to the parser's stack.
#pragma once

#include "medialib/parser/states/VisualMediaState.h"

#include <memory>

namespace VtMediaLib {

class Project;
class ScreenIMFile;
class ThreadSafe;

class ScreenIMFileState : public VisualMediaState {
public:
    ScreenIMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenIMFile> clip, Parser* parser);

    static char const* stateName() { return "ScreenIMFile State"; }

    char const* visualMediaStateName() const override { return stateName(); }

    // A clip of one tick on no track, from the source under "src", its track "trackNumber" and the
    // "mediaStart"; the source lookup and the model refuse what does not fit.
    static std::shared_ptr<ScreenIMFile> createScreenIMFile(std::weak_ptr<ThreadSafe const> lock,
                                                            Parser* parser, AttributeMap& attributes);
};

} // namespace VtMediaLib
