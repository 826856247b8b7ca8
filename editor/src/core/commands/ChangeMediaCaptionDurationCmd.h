// Changes how long a caption lasts by moving the keyframe that ends it. A new end past whole
// following captions merges them into the edited one; a later shortening brings them back. What
// was merged is remembered in a map that the caller (the caption editor) keeps between commands.
// A MultiCommand of keyframe steps; made by create and run by the project's execute, main thread.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace VtEditor {

class ChangeMediaCaptionDurationCmd : public EditorMultiCommand {
public:
    using CaptionList = std::vector<VtMediaLib::ActiveMediaCaptionRangeFinder::MediaCaptionKeyFrame>;
    // A clip's captions as they stood: each keyframe's time and value.
    using CaptionsState = std::vector<std::pair<VtMediaLib::RationalTime, VtMediaLib::CaptionData>>;

    // One caption that a lengthening merged away, filed under the clip time where it ended.
    struct MergedCaptionRecord {
        VtMediaLib::SafeRational mergedStart;  // where it began: the edited caption's end before the merge
        VtMediaLib::CaptionData captionBefore; // the edited caption as it was before the merge
        VtMediaLib::CaptionData mergedCaption; // the merged caption itself
        // The clip's captions after the command that last kept the record. Once they differ (an undo,
        // another edit), the record no longer describes the captions and is dropped.
        std::shared_ptr<CaptionsState const> recordedState;
    };
    using MergedCaptions = std::map<VtMediaLib::SafeRational, MergedCaptionRecord>;

    ChangeMediaCaptionDurationCmd(std::shared_ptr<CaptionList> captions, int index,
                                  VtMediaLib::SafeRational newDuration, MergedCaptions& merged);
    static std::shared_ptr<ChangeMediaCaptionDurationCmd> create(std::shared_ptr<CaptionList> captions,
                                                                 int index,
                                                                 VtMediaLib::SafeRational newDuration,
                                                                 MergedCaptions& merged);

    // Whether the last execution merged or restored a caption (texts changed).
    bool captionDataChanged() const { return m_captionDataChanged; }

    ChangeMediaCaptionDurationCmd* clone() const override;

    static CaptionsState stateOf(VtMediaLib::CaptionableMedia const& clip);

protected:
    // An index outside the list: std::out_of_range, nothing changed.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    using Entry = VtMediaLib::ActiveMediaCaptionRangeFinder::MediaCaptionKeyFrame;
    VtMediaLib::SafeRational mergeCaptionsIfNecessary(VtMediaLib::SafeRational end,
                                                      VtMediaLib::SafeRational newEnd, Entry const& entry);
    VtMediaLib::SafeRational unmergeCaptionsIfNecessary(VtMediaLib::SafeRational end,
                                                        VtMediaLib::SafeRational newEnd, Entry const& entry);

    std::shared_ptr<CaptionList> m_captions;
    int m_index;
    VtMediaLib::SafeRational m_newDuration;
    MergedCaptions& m_merged;
    bool m_captionDataChanged = false;
};

} // namespace VtEditor
