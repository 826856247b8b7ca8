// Shrinks a visual clip added from a source, keeping its aspect ratio, so that it fits inside a size
// (never enlarging it), and makes a recording's camera movie that is not the first visual clip of its
// addition a small overlay in the corner. What it decided is written on the clip as "default-scale",
// "default-translation0" and "default-translation1" (outside the undo steps: undo leaves them), and
// the clip's resulting size is kept so that the next clip of the addition can be fitted into it.
// Held by shared pointer; main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/datatypes/Size.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class ScaleMediaToFitCanvasCmd : public EditorMultiCommand {
public:
    // The scale parameters must have a keyframe at their start, as a new clip's have. A group makes
    // the media sizer raise std::runtime_error.
    ScaleMediaToFitCanvasCmd(std::shared_ptr<VtMediaLib::Media const> media, Size fitSize, bool first);
    static std::shared_ptr<ScaleMediaToFitCanvasCmd> create(std::shared_ptr<VtMediaLib::Media const> media,
                                                            Size fitSize, bool first);

    // The clip's size once scaled; (0, 0) before execution and for a clip that is not visual.
    Size scaledSize() const { return m_scaledSize; }

    ScaleMediaToFitCanvasCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    Size m_fitSize;
    Size m_scaledSize;
    bool m_first;
};

} // namespace VtEditor
