// The state of the inside of an "IMFile" element, and the making of its still image clip from the
// element's attributes. The clip's own children ("Parameters", "Attributes", "ExtraData") are asked
// before those of every visual clip. The clip is registered but not yet on its track while they are
// read. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/states/VisualMediaState.h"

#include <memory>

namespace VtMediaLib {

class IMFile;
class Project;
class ThreadSafe;

class IMFileState : public VisualMediaState {
public:
    IMFileState(std::shared_ptr<Project> project, std::shared_ptr<IMFile> clip, Parser* parser);

    static char const* stateName() { return "IMFile State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration trackNumber src trimStartSum";
    }
    static char const* optionalAttributes() { return ""; }

    char const* visualMediaStateName() const override { return stateName(); }

    // A clip of one tick on no track, from the source under "src", its track "trackNumber" and the
    // "mediaStart"; the source lookup and the model refuse what does not fit.
    static std::shared_ptr<IMFile> createIMFile(std::weak_ptr<ThreadSafe const> lock, Parser* parser,
                                                AttributeMap& attributes);
};

} // namespace VtMediaLib
