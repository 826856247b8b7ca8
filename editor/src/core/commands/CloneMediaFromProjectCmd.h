// Copies a clip of one open project into another for the scripting interface: the clip's file is
// found among the target project's sources (or loaded into them as a step), a fresh clip is made from
// that source and trimmed to the same part of the file and the same length. The new clip lies on no
// track (its trims are made directly, not as steps); its creator adds it with a placing command.
// Held by shared pointer; main thread, inside the target project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CloneMediaFromProjectCmd : public EditorMultiCommand {
public:
    // The projects are held weakly; the target project must still exist when the command runs.
    CloneMediaFromProjectCmd(std::shared_ptr<ZuMediaLib::ZuProject const> const& fromProject,
                             std::shared_ptr<VtMediaLib::Media const> media,
                             std::shared_ptr<ZuMediaLib::ZuProject const> const& toProject);
    static std::shared_ptr<CloneMediaFromProjectCmd>
    create(std::shared_ptr<ZuMediaLib::ZuProject const> const& fromProject,
           std::shared_ptr<VtMediaLib::Media const> media,
           std::shared_ptr<ZuMediaLib::ZuProject const> const& toProject);

    // The new clip after execution; empty for a clip without a source (a callout, a text box, ...).
    std::shared_ptr<VtMediaLib::Media> clonedMedia() const { return m_clonedMedia; }

    // A new command from the same inputs: no steps and no cloned clip.
    CloneMediaFromProjectCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::weak_ptr<ZuMediaLib::ZuProject const> m_fromProject;
    std::shared_ptr<VtMediaLib::Media const> m_media;
    std::weak_ptr<ZuMediaLib::ZuProject const> m_toProject;
    std::shared_ptr<VtMediaLib::Media> m_clonedMedia;
};

} // namespace VtEditor
