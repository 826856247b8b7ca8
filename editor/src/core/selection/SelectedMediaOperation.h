// An edit offered each selected clip in turn (ZuSelectedObjects::applyOperationToSelectedMedia): it
// says whether it can act on the clip and, if so, acts; after the last clip it finalizes. The first
// command executed through it opens the operation's one undo step and every later one joins it. A
// stack object of its caller, used once on the main thread.
#pragma once

#include <memory>

namespace VtMediaLib {
class Command;
class Media;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuCommand;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class SelectedMediaOperation {
public:
    explicit SelectedMediaOperation(std::shared_ptr<ZuMediaLib::ZuProject> project)
        : m_project(std::move(project)) {}
    virtual ~SelectedMediaOperation() = default;

    virtual void apply(std::shared_ptr<VtMediaLib::Media const> clip) = 0;
    virtual bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const = 0;
    virtual void finalize() {}

    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }

protected:
    // Through the project's execute or zuExecute; every command after the first is combined with
    // the one before it.
    void execute(std::shared_ptr<VtMediaLib::Command> command);
    void zuExecute(std::shared_ptr<ZuMediaLib::ZuCommand> command);

private:
    void joinStep();

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    bool m_firstCommand = true;
};

} // namespace VtEditor
