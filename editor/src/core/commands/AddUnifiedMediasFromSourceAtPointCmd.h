// Adds a source's clips as AddUnifiedMediasFromSourceCmd does, for a source dropped on the canvas,
// then moves each visual clip so that the drop point is added to the translation the fitting gave
// it. Executed through the project's zuExecute; held by shared pointer; main thread, inside the
// project's command execution.
#pragma once

#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/Point.h"

#include <memory>

namespace ZuMediaLib {
class ActionBin;
}

namespace VtEditor {

class AddUnifiedMediasFromSourceAtPointCmd : public EditorZuMultiCommand {
public:
    AddUnifiedMediasFromSourceAtPointCmd(std::shared_ptr<VtMediaLib::Source const> source, long long time,
                                         std::shared_ptr<VtMediaLib::Mixer const> mixer, int startTrackIndex,
                                         long long stillLength, Size canvasSize, VtMediaLib::Point point,
                                         std::shared_ptr<ZuMediaLib::ActionBin const> actionBin);

    // The clips added, lowest track first.
    AddUnifiedMediasFromSourceCmd::MediaList::const_iterator mediaBegin() const;
    AddUnifiedMediasFromSourceCmd::MediaList::const_iterator mediaEnd() const;

    virtual AddUnifiedMediasFromSourceAtPointCmd* clone() const;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<AddUnifiedMediasFromSourceCmd> m_add;
    long long m_time;
    VtMediaLib::Point m_point;
    std::shared_ptr<ZuMediaLib::ActionBin const> m_actionBin;
};

} // namespace VtEditor
