// Fills the empty caption parameter of a captionable clip with blank captions four seconds apart,
// over the whole source the clip was cut from (also the part before the clip's start). A
// MultiCommand of keyframe steps; made by create and run by the project's execute, main thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>

namespace VtMediaLib {
class CaptionableMedia;
}

namespace VtEditor {

class AddCaptionsCmd : public VtMediaLib::MultiCommand {
public:
    explicit AddCaptionsCmd(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip);
    static std::shared_ptr<AddCaptionsCmd> create(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip);

    std::string description() const override;
    AddCaptionsCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_clip;
};

} // namespace VtEditor
