// Cuts a caption into two halves. Made by create and run by the project's execute on the main thread;
// undo and redo replay its keyframe step.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/commands/MergeCaptionCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Range.h"

#include <memory>

namespace VtMediaLib {
class CaptionableMedia;
template <class T> class KeyFrame;
} // namespace VtMediaLib

namespace VtEditor {

// Cuts the caption at its middle: a new caption with the same text and position starts there.
class SplitCaptionCmd : public EditorMultiCommand {
public:
    SplitCaptionCmd(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip, CaptionKeyFrame keyFrame);
    static std::shared_ptr<SplitCaptionCmd> create(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                                   CaptionKeyFrame keyFrame);

    // Whether the first half would last at least half a second of the project's edit rate (15
    // ticks at 30 ticks a second).
    static bool canSplit(std::shared_ptr<VtMediaLib::CaptionableMedia const> const& clip,
                         CaptionKeyFrame const& keyFrame);
    // The first half: start and duration in ticks from the clip's start (a caption that starts
    // before the clip is taken from 0).
    static VtMediaLib::Range<long long> splitCaptionRange(VtMediaLib::CaptionableMedia const& clip,
                                                          CaptionKeyFrame const& keyFrame);

    SplitCaptionCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_clip;
    CaptionKeyFrame m_keyFrame;
};

} // namespace VtEditor
