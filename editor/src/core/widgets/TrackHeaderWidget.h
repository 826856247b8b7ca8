// The header of one track in the side bar: shows the track's name, is drawn selected while the
// selection holds the track, and passes its mouse events (and those of its name label) to its
// handler, the mixer controller. Made through the widget factory and owned by its track widget
// group; it observes the selection. Main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Observer.h"

#include <cstddef>
#include <memory>

namespace VtMediaLib {
class Track;
}

namespace VtEditor {

class MediaControllerInterface;
class TrackLabelWidget;
class TrackWidget;
class ZuSelectedObjects;

class TrackHeaderWidget : public VtMediaLib::Observer,
                          public MouseHandler<TrackLabelWidget>,
                          public virtual Widget {
public:
    TrackHeaderWidget(MediaControllerInterface* mediaController, TrackWidget* trackWidget,
                      std::shared_ptr<ZuSelectedObjects> selection);
    ~TrackHeaderWidget() override;

    // The most of a track's name a header is given, in bytes: more than the widest header shows
    // (16 bytes a pixel), so that a name of megabytes is not copied whole into the side bar.
    static constexpr std::size_t kMostNameBytes = 64 * 1024;

    // The selection changed: repaint, so that the selected look follows it.
    void observerUpdate() override;
    // The name label's events. A press is taken even without a handler.
    bool mousePressEvent(TrackLabelWidget* label, MouseEvent* event) override;
    void mouseDragEvent(TrackLabelWidget* label, MouseEvent* event) override;
    void mouseReleaseEvent(TrackLabelWidget* label, MouseEvent* event) override;
    bool mouseDown(MouseEvent* event) override;

    // Not owned.
    void setMouseHandler(MouseHandler<TrackHeaderWidget>* handler) { m_handler = handler; }
    bool isSelected() const;
    std::shared_ptr<VtMediaLib::Track const> track() const;
    TrackWidget* trackWidget() const { return m_trackWidget; }
    MediaControllerInterface* mediaController() const { return m_mediaController; }
    void setIsTentative(bool tentative) {}

private:
    MediaControllerInterface* m_mediaController;
    TrackWidget* m_trackWidget;
    MouseHandler<TrackHeaderWidget>* m_handler = nullptr;
    std::shared_ptr<ZuSelectedObjects> m_selection;
};

} // namespace VtEditor
