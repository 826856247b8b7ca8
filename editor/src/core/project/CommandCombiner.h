// Turns everything one user gesture executes into one undo step: while it lives, every command the
// project executes after the first is merged into the entry before it. Made on the editing thread
// before the gesture's first command and destroyed after its last; the merged step stays.
#pragma once

#include "medialib/commands/CommandObserver.h"

#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CommandCombiner : public VtMediaLib::CommandObserver {
public:
    explicit CommandCombiner(std::shared_ptr<ZuMediaLib::ZuProject> project);
    ~CommandCombiner() override;
    CommandCombiner(CommandCombiner const&) = delete;
    CommandCombiner& operator=(CommandCombiner const&) = delete;

    void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override;
    void postCommandNotify() override;

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    bool m_seenCommand = false;
};

} // namespace VtEditor
