// Gives a callout's text rectangle a size at a time: an arrow callout is scaled by its drawing's
// "scale-x" and "scale-y", any other callout has the bottom-left corner of its text area moved as a
// drag of that handle on the canvas would, keeping the area's centre. Sizes are text sizes as the
// text-size dispatcher measures them (the rectangle less 5 each way). Every change is a keyframe-adding
// parameter change with the given action bin. Made after a callout's style changed and by the
// inspector's font size; held by shared pointer in a history, runs on the main thread inside the
// project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/datatypes/Size.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {
class Callout;
}
namespace ZuMediaLib {
class ActionBin;
}

namespace VtEditor {

class ResizeCalloutToFitTextRectCmd : public EditorZuMultiCommand {
public:
    // The time is the callout's own.
    ResizeCalloutToFitTextRectCmd(std::shared_ptr<VtMediaLib::Callout const> callout, Size const& size,
                                  VtMediaLib::SafeRational time,
                                  std::shared_ptr<ZuMediaLib::ActionBin const> bin);

    static std::shared_ptr<ResizeCalloutToFitTextRectCmd>
    create(std::shared_ptr<VtMediaLib::Callout const> callout, Size const& size,
           VtMediaLib::SafeRational time, std::shared_ptr<ZuMediaLib::ActionBin const> bin);

protected:
    // A callout it cannot resize is left as it is: one without text handles, an arrow whose drawing
    // has no "scale-x" or "scale-y", or whose text rectangle has no width or height to scale from.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    void scaleArrow();
    void moveTextHandle();

    std::shared_ptr<VtMediaLib::Callout const> m_callout;
    Size m_size;
    VtMediaLib::SafeRational m_time;
    std::shared_ptr<ZuMediaLib::ActionBin const> m_bin;
};

} // namespace VtEditor
