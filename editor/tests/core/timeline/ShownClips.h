// Clips of the clip controller's tests as a user meets them on the timeline: placed through a command
// and shown by their widgets, whose context menus open and run their items as a right click does.
// One test thread.
#pragma once

#include "core/timeline/ClipTimeline.h"
#include "support/HeadlessWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace VtEditorTest {

// A clip of the kind on unified track `track`, added through a command, with its widget.
inline std::shared_ptr<VtMediaLib::Media const> placeShown(ClipTimeline& timeline, VtTest::ClipKind kind,
                                                           int track, long long start, long long duration) {
    std::shared_ptr<VtMediaLib::Media const> const clip =
        timeline.p.placeOnUnified(kind, track, start, duration);
    timeline.clips().updateMediaWidgets();
    return clip;
}

// The titles of the clip widget's menu as it opens under a right click.
inline std::vector<std::string> openClipMenu(ClipTimeline& timeline,
                                             std::shared_ptr<VtMediaLib::Media const> const& clip) {
    VtEditor::MouseEvent click(VtEditor::Point(5, 5), 0, 0.0, 1, 2);
    return dynamic_cast<HeadlessWidget&>(*timeline.widget(clip)).openMenu(&click);
}

// Opens the clip's menu and chooses the item; whether there was one of that title.
inline bool chooseInClipMenu(ClipTimeline& timeline, std::shared_ptr<VtMediaLib::Media const> const& clip,
                             std::string const& title) {
    openClipMenu(timeline, clip);
    return dynamic_cast<HeadlessWidget&>(*timeline.widget(clip)).chooseMenuItem(title);
}

} // namespace VtEditorTest
