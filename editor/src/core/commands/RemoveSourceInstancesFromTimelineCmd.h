// Takes every clip made from a source off the timeline, as one compound command: the clip bin runs
// it before it unloads the source. Clips of other sources stay: a link between one of the source's
// clips and a clip of another source is taken apart first, then each group of the source's linked
// clips leaves together. Undo puts the clips back on their tracks at their starts, with their links.
// Held by shared pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class Source;
class Timeline;
} // namespace VtMediaLib

class RemoveSourceInstancesFromTimelineCmd : public VtEditor::EditorMultiCommand {
public:
    RemoveSourceInstancesFromTimelineCmd(std::shared_ptr<VtMediaLib::Source const> source,
                                         std::shared_ptr<VtMediaLib::Timeline const> timeline);

    static std::shared_ptr<RemoveSourceInstancesFromTimelineCmd>
    create(std::shared_ptr<VtMediaLib::Source const> source,
           std::shared_ptr<VtMediaLib::Timeline const> timeline);

    RemoveSourceInstancesFromTimelineCmd* clone() const override;

protected:
    // A dead link of one of the clips fails with the model's DanglingWeakPtrException.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Source const> m_source;
    std::shared_ptr<VtMediaLib::Timeline const> m_timeline;
};
