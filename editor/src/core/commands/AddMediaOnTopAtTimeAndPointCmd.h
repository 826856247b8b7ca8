// Puts a clip dragged onto the canvas on top of a mixer at a tick, as AddMediaOnTopAtTimeCmd does,
// then moves it on the canvas so that its translation at that tick is the point where it was dropped.
// The clip must be visual (its creator checks). Executed through the project's zuExecute; held by
// shared pointer; main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/Point.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Mixer;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ActionBin;
}

namespace VtEditor {

class AddMediaOnTopAtTimeCmd;

class AddMediaOnTopAtTimeAndPointCmd : public EditorZuMultiCommand {
public:
    AddMediaOnTopAtTimeAndPointCmd(std::shared_ptr<VtMediaLib::Media const> media,
                                   std::shared_ptr<VtMediaLib::Mixer const> mixer, long long time,
                                   VtMediaLib::Point point,
                                   std::shared_ptr<ZuMediaLib::ActionBin const> actionBin);
    static std::shared_ptr<AddMediaOnTopAtTimeAndPointCmd>
    create(std::shared_ptr<VtMediaLib::Media const> media, std::shared_ptr<VtMediaLib::Mixer const> mixer,
           long long time, VtMediaLib::Point point, std::shared_ptr<ZuMediaLib::ActionBin const> actionBin);

    virtual AddMediaOnTopAtTimeAndPointCmd* clone() const;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    long long m_time;
    VtMediaLib::Point m_point;
    std::shared_ptr<ZuMediaLib::ActionBin const> m_actionBin;
    std::shared_ptr<AddMediaOnTopAtTimeCmd> m_placement;
};

} // namespace VtEditor
