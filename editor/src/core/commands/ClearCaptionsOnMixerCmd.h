// Removes every caption of every clip of a mixer ("Remove Captions"): one clearing step per clip.
// Made by create and run by the project's execute on the main thread; undo and redo replay the steps.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class Mixer;
} // namespace VtMediaLib

namespace VtEditor {

// Every caption of every clip of the mixer; caption clips leave their tracks.
class ClearCaptionsOnMixerCmd : public EditorMultiCommand {
public:
    explicit ClearCaptionsOnMixerCmd(std::shared_ptr<VtMediaLib::Mixer const> mixer);
    static std::shared_ptr<ClearCaptionsOnMixerCmd> create(std::shared_ptr<VtMediaLib::Mixer const> mixer);

    ClearCaptionsOnMixerCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
};

} // namespace VtEditor
