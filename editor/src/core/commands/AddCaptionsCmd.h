// Fills the empty caption parameter of a captionable clip with blank captions four seconds apart,
// over the whole source the clip was cut from (also the part before the clip's start). A
// MultiCommand of keyframe steps; made by create and run by the project's execute, main thread.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <memory>

namespace VtMediaLib {
class CaptionableMedia;
}

namespace VtEditor {

class AddCaptionsCmd : public EditorMultiCommand {
public:
    explicit AddCaptionsCmd(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip);
    static std::shared_ptr<AddCaptionsCmd> create(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip);

    AddCaptionsCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_clip;
};

} // namespace VtEditor
