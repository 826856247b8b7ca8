// One step of a canvas gesture as one command: the steps a dragging state runs for one event (the
// parameter changes of every edited clip) recorded together, so that the state merges a single
// command into the gesture's undo step and a step that fails takes back the ones before it. Undo and
// redo replay the recorded steps; the function runs only once, while the state executes the command.
// Main thread.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"

#include <functional>
#include <memory>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CanvasEditCmd : public ZuMediaLib::ZuMultiCommand {
public:
    using Steps = std::function<void(ZuMediaLib::ZuMultiCommand& command)>;

    // `name` is the command's element name ("StretchCmd", "ScaleCmd", ...).
    CanvasEditCmd(std::string name, Steps steps);

    void xmlName(VtMediaLib::XMLOptions& options) const override;

    // Executes the steps as one command through the project and merges it into the command before
    // it: the gesture's step that the canvas controller opened at the press.
    static void executeMerged(std::shared_ptr<ZuMediaLib::ZuProject> const& project, std::string name,
                              Steps steps);

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::string m_name;
    Steps m_steps;
};

} // namespace VtEditor
