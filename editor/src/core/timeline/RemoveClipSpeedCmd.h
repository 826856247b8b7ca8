// Takes a clip's clip speed away as one undoable command: the clip's clip-speed flag becomes false
// and the clip returns to normal speed, keeping its start (on a track of its own, made at its track's
// place, when at normal speed it would run into the next clip). Both steps always run, also when the flag
// is already false or the clip already plays at normal speed; undo gives the clip back its speed,
// length and position and then sets the flag back. Runs on its own or inside a larger command; held
// by shared pointer in the project's history; main thread, inside the project's command execution.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class RemoveClipSpeedCmd : public VtMediaLib::MultiCommand {
public:
    explicit RemoveClipSpeedCmd(std::shared_ptr<VtMediaLib::Media const> media);
    static std::shared_ptr<RemoveClipSpeedCmd> create(std::shared_ptr<VtMediaLib::Media const> media);

    std::string description() const override;
    // A new command for the same clip.
    RemoveClipSpeedCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    // When the clip at normal speed would reach into the next clip on its track, the stretch is
    // refused with the track's collision error and the command changes nothing.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
};

} // namespace VtEditor
