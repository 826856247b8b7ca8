/*
 * Restyles a callout in three steps whose order matters: measure the text, swap the drawing,
 * resize the new drawing to the measured size. The callout and the drawing must not be null; the
 * bin is just handed on to the resize.
 */
#include "editor/core/commands/ChangeCalloutStyleCmd.h"

#include "actionlib/ActionBin.h"
#include "editor/core/commands/ChangeShapeStyleCmd.h"
#include "editor/core/commands/ResizeCalloutToFitTextRectCmd.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

namespace VtEditor {

using namespace VtMediaLib;

ChangeCalloutStyleCmd::ChangeCalloutStyleCmd(std::shared_ptr<Callout const> callout,
                                             refcount_ptr<VectorNode const> drawing,
                                             std::shared_ptr<ZuMediaLib::ActionBin const> bin)
    : EditorZuMultiCommand("ChangeCalloutStyleCmd"), m_callout(std::move(callout)),
      m_drawing(std::move(drawing)), m_bin(std::move(bin)) {}

std::shared_ptr<ChangeCalloutStyleCmd>
ChangeCalloutStyleCmd::create(std::shared_ptr<Callout const> callout, refcount_ptr<VectorNode const> drawing,
                              std::shared_ptr<ZuMediaLib::ActionBin const> bin) {
    return std::make_shared<ChangeCalloutStyleCmd>(std::move(callout), std::move(drawing), std::move(bin));
}

ChangeCalloutStyleCmd* ChangeCalloutStyleCmd::clone() const {
    return new ChangeCalloutStyleCmd(*this);
}

void ChangeCalloutStyleCmd::executeCommands(CommandHandler const*) {
    // The text size of the old drawing, which the new one is brought back to.
    MediaTextSizeDispatcher measure(SafeRational(0), nullptr);
    // Has to run before the swap, since afterwards the callout would report the size of the new
    // drawing.
    m_callout->receiveDispatcher(&measure);
    // The tail names extend the list of parameters whose keyframes are copied from the old
    // drawing, which holds the tail point in place.
    zuExecute(ChangeShapeStyleCmd::create(m_callout, m_drawing, {"tail.point-x", "tail.point-y"}));
    zuExecute(ResizeCalloutToFitTextRectCmd::create(m_callout, measure.size(), SafeRational(0), m_bin));
}

} // namespace VtEditor
