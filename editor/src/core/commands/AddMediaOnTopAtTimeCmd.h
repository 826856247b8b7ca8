// Puts a clip that lies on no track onto a mixer at a tick, above everything that overlaps it: on
// the lowest track from which every track up to the top is free over the clip's length, or on a new
// track on top. Adding at the playhead, importing files and dropping a clip on the timeline use it.
// Held by shared pointer; main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Mixer;
} // namespace VtMediaLib

namespace VtEditor {

class AddMediaOnTopAtTimeCmd : public EditorMultiCommand {
public:
    AddMediaOnTopAtTimeCmd(std::shared_ptr<VtMediaLib::Media const> media,
                           std::shared_ptr<VtMediaLib::Mixer const> mixer, long long time);
    static std::shared_ptr<AddMediaOnTopAtTimeCmd> create(std::shared_ptr<VtMediaLib::Media const> media,
                                                          std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                          long long time);

    AddMediaOnTopAtTimeCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    long long m_time;
};

} // namespace VtEditor
