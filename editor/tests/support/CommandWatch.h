// Counts the commands a project executes while it is attached; from the `failAt`-th on (counted from
// 1; 0 never) it refuses them by throwing std::runtime_error, as a model that cannot carry out a step
// does, so that tests can show what an edit leaves when one of its commands fails. One test thread.
#pragma once

#include "actionlib/ZuProject.h"
#include "medialib/commands/CommandObserver.h"

#include <memory>
#include <stdexcept>

namespace VtEditorTest {

class CommandWatch : public VtMediaLib::CommandObserver {
public:
    explicit CommandWatch(std::shared_ptr<ZuMediaLib::ZuProject> project, int failAt = 0)
        : m_project(std::move(project)), m_failAt(failAt) {
        m_project->attachCommandObserver(this);
    }
    ~CommandWatch() override { m_project->detachCommandObserver(this); }
    CommandWatch(CommandWatch const&) = delete;
    CommandWatch& operator=(CommandWatch const&) = delete;

    // Undo and redo are told without a command and are not counted.
    void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override {
        if (!command)
            return;
        ++executed;
        if (m_failAt > 0 && executed >= m_failAt)
            throw std::runtime_error("the model refused the step");
    }
    void postCommandNotify() override {}

    int executed = 0;

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    int m_failAt;
};

} // namespace VtEditorTest
