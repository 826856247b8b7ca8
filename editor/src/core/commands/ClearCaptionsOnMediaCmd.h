// Removes the captions of one clip. Made by create and run by the project's execute on the main
// thread; undo and redo replay its keyframe (or clip removal) steps.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class Media;
} // namespace VtMediaLib

namespace VtEditor {

// A caption clip leaves its track; another captionable clip loses every caption keyframe; any other
// clip is left alone.
class ClearCaptionsOnMediaCmd : public EditorMultiCommand {
public:
    explicit ClearCaptionsOnMediaCmd(std::shared_ptr<VtMediaLib::Media const> clip);
    static std::shared_ptr<ClearCaptionsOnMediaCmd> create(std::shared_ptr<VtMediaLib::Media const> clip);

    ClearCaptionsOnMediaCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_clip;
};

} // namespace VtEditor
