// What the editor core asks of a project window's timeline controller: zooming, the playhead, the
// splits and region selections made at the playhead, the neighbour queries of the edit menu, the
// obscuring widgets of the playhead bar and the track heights kept in a document's view data. The
// timeline controller implements it; the edit and view delegates, the view data and the widgets hold
// it without owning it, and it outlives them. Main thread only.
#pragma once

#include "medialib/datatypes/Range.h"

#include <memory>

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class EditorViewData;
class Widget;

class TimelineController {
public:
    virtual ~TimelineController() = default;

    // --- zoom ------------------------------------------------------------------------------------------
    // One step in or out; zoomToFit makes the whole project fit the visible width.
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void zoomToFit() = 0;

    // --- the playhead bar ------------------------------------------------------------------------------
    // Passed on through the playhead controller to the playhead bar.
    virtual void addObscuringWidget(Widget* widget) = 0;
    virtual void removeObscuringWidget(Widget* widget) = 0;

    // --- track heights of a document's view data ---------------------------------------------------------
    // Height i of the record goes to track i of the mixer.
    virtual void setTrackHeightsFromViewData(EditorViewData const& viewData) = 0;
    // Clears the record's heights, then appends the height of every track in index order.
    virtual void setViewDataTrackHeights(EditorViewData& viewData) const = 0;

    // --- the edit menu ---------------------------------------------------------------------------------
    // Whether some selected clip has, on its own track, an unselected clip starting before (after) the
    // selected clip's start.
    virtual bool selectablePrecedingMedia() const = 0;
    virtual bool selectableSucceedingMedia() const = 0;
    // Split every clip (every selected clip) under the playhead; a failure is a std::exception.
    virtual void splitAllMediaAtPlayhead() = 0;
    virtual void splitSelectedMediaAtPlayhead() = 0;
    virtual int numSplittableMediaAtPlayhead() const = 0;
    virtual int numSplittableSelectedMediaAtPlayhead() const = 0;
    // Replaces the selection by the time region [start, end) over the tracks of the mixer of joined
    // clips from tracks.start() to tracks.start() + tracks.duration(), both included.
    virtual void selectRegionOnTrackRange(long long start, long long end,
                                          VtMediaLib::Range<int> const& tracks) = 0;

    // --- what the controller shows -------------------------------------------------------------------------
    // In ticks.
    virtual long long playheadTime() const = 0;
    virtual std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const = 0;
    virtual std::shared_ptr<ZuMediaLib::ZuProject> project() const = 0;
};

} // namespace VtEditor
