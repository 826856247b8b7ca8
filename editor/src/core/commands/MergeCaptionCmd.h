// Joins a caption with the next caption of its clip. Made by create and run by the project's execute
// on the main thread; undo and redo replay its keyframe steps.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/CaptionData.h"

#include <memory>

namespace VtMediaLib {
class ActiveMediaCaptionRangeFinder;
class CaptionableMedia;
template <class T> class KeyFrame;
} // namespace VtMediaLib

namespace VtEditor {

using CaptionKeyFrame = std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const>;

// Joins the caption with the next caption of its clip: one caption with both texts that lasts until
// the end of the second. Nothing happens without clip, keyframe or next caption.
class MergeCaptionCmd : public EditorMultiCommand {
public:
    MergeCaptionCmd(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip, CaptionKeyFrame keyFrame);
    static std::shared_ptr<MergeCaptionCmd> create(std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                                   CaptionKeyFrame keyFrame);

    // Whether the next caption starts inside this clip where the clip's captions are the ones shown.
    static bool canMergeCaptions(std::shared_ptr<VtMediaLib::CaptionableMedia const> const& clip,
                                 CaptionKeyFrame const& keyFrame,
                                 std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> const& finder);
    // Where the caption ends, in ticks from the clip's start: the next keyframe, or the end of the
    // clip for the last caption.
    static long long captionEnd(VtMediaLib::CaptionableMedia const& clip, CaptionKeyFrame const& keyFrame);

    MergeCaptionCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_clip;
    CaptionKeyFrame m_keyFrame;
};

} // namespace VtEditor
