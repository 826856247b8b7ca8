// The timeline side of edge transitions (the edge modifications of the picture's group that animate
// a clip at its start or its end): one transition widget per edge that has one, inside the clip widget
// and as wide as the transition lasts. It selects transitions on a press, trims every selected
// transition by the same amount when the inner edge of one is dragged (with snapping, one undo step
// per gesture), deletes one from its menu, removes all transitions of the selected clips, and moves
// the playhead to a transition's inner edge on a double click. The clip controller makes and owns it;
// the widgets belong to the widget tree. Main thread only.
//
// TransitionQueryVisitor tells whether a transition clip (a clip that stands for a transition between
// two clips) touches any clip of a list.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/widgets/TransitionControllerInterface.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "medialib/timeline/ConstMediaDispatcher.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {
class EdgeTransitionBin;
}

namespace VtEditor {

class EdgeTransitionWidget;
class HighlightablePointWidget;
class MediaControllerInterface;
class SharedProjectViewState;
class TimelineControllerInterface;
class UndoStepRollback;
class Widget;

class TransitionController : public TransitionControllerInterface {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    // Where the playhead goes on a double click: the transition's inner edge, in ticks.
    using PlayheadPosition =
        std::function<long long(EdgeTransitionPtr const&, ZuMediaLib::EdgeTransitionBin const&)>;

    // The widgets of one edge; this controller never makes point widgets.
    struct EdgeTransitionWidgetSet {
        EdgeTransitionWidgetSet() = default;
        EdgeTransitionWidgetSet(EdgeTransitionWidget* transition, HighlightablePointWidget* point);
        // Gives both widgets up, each once.
        void deleteWidgets();

        EdgeTransitionWidget* transitionWidget = nullptr;
        HighlightablePointWidget* pointWidget = nullptr;
    };
    using WidgetSets = std::pair<EdgeTransitionWidgetSet, EdgeTransitionWidgetSet>;

    TransitionController(MediaControllerInterface* mediaController,
                         TimelineControllerInterface* timelineController,
                         std::shared_ptr<ZuMediaLib::EdgeTransitionBin> bin,
                         std::shared_ptr<SharedProjectViewState> viewState);
    ~TransitionController() override;
    TransitionController(TransitionController const&) = delete;
    TransitionController& operator=(TransitionController const&) = delete;

    TimelineControllerInterface* timelineController() const { return m_timelineController; }

    // --- the widgets -------------------------------------------------------------------------------------
    void updateTransitionWidgets(MediaWidget* clipWidget) override;
    // Without refreshing the bin's entry of the clip, which follows the clip by itself: a zoom resizes
    // every clip widget near the view, and most clips have no transition.
    void clipWidgetResized(MediaWidget* clipWidget) override;
    // Of every clip that has transition widgets.
    void updateTransitionWidgets();
    void addNewTransitionWidgets(MediaWidget* clipWidget);
    void removeOldTransitionWidgets(MediaWidget* clipWidget);
    void resizeTransitionWidgets(MediaWidget* clipWidget);
    // The clip widget is going: its clip's entry is forgotten (the widgets go with it).
    void updateWidgetMapsAfterDeletion(MediaWidget* clipWidget);
    EdgeTransitionWidget* leftEdgeTransitionWidgetForMedia(MediaPtr const& media) const;
    EdgeTransitionWidget* rightEdgeTransitionWidgetForMedia(MediaPtr const& media) const;

    // --- the mouse
    // -------------------------------------------------------------------------------------------
    bool mousePressEvent(LeftEdgeTransitionWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(LeftEdgeTransitionWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(LeftEdgeTransitionWidget* widget, MouseEvent* event) override;
    bool mousePressEvent(RightEdgeTransitionWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(RightEdgeTransitionWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(RightEdgeTransitionWidget* widget, MouseEvent* event) override;
    // Every selected transition changes by the delta from its length at the press, between 1 tick and
    // its clip's length; the gesture's first trim opens its undo step.
    void trimSelectedTransitions(long long delta);
    void executeNullCommandIfNotMoving();

    // --- selection and menus
    // --------------------------------------------------------------------------------
    bool isEdgeTransitionSelected(EdgeTransitionPtr transition) const override;
    Cursor* cursorWithName(std::string const& name) override;
    void selectTransitionOnRightClick(EdgeTransitionPtr transition) override;
    // One undo step; undo and redo give back the selection of before and after.
    void deleteEdgeTransition(EdgeTransitionPtr const& transition);
    // Of the selected clips, in one undo step; the widget is not used.
    void removeAllTransitions(MediaWidget* clipWidget);
    bool mediaHasTransitions(MediaPtr const& media) const;
    bool menuEnabled() const { return true; }

private:
    bool handleEdgeTransitionMousePressEvent(EdgeTransitionWidget* widget, MouseEvent* event, bool trimming,
                                             PlayheadPosition const& playheadPosition);
    void forwardDrag(EdgeTransitionWidget* widget, MouseEvent* event);
    void release(EdgeTransitionWidget* widget, MouseEvent* event, bool trimming, bool atPressPoint);
    void trim(EdgeTransitionWidget* widget, MouseEvent* event, bool left);
    void makeWidget(MediaWidget* clipWidget, bool left);

    std::map<MediaPtr, WidgetSets> m_transitionWidgets;
    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> m_edgeTransitionBin;
    MediaControllerInterface* m_mediaController;
    TimelineControllerInterface* m_timelineController;
    bool m_trimmingLeft = false;
    bool m_trimmingRight = false;
    bool m_gestureStarted = false;
    double m_pressOffset = 0.0;
    Point m_pressPoint;
    std::map<EdgeTransitionPtr, long long> m_pressDurations;
    std::map<Widget*, WeakWidgetPtr<Widget>> m_pressTargets;
    std::shared_ptr<SharedProjectViewState> m_viewState;
    // Takes back a trim whose command failed; the rest of that gesture does nothing.
    std::unique_ptr<UndoStepRollback> m_rollback;
    bool m_gestureFailed = false;
};

class TransitionQueryVisitor : public VtMediaLib::ConstMediaDispatcher {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const>) override {}

    // After a dispatch: the dispatched clip is a transition clip that no clip of the list touches on
    // its track.
    bool isIsolatedTransition(std::list<MediaPtr> const& clips) const;

private:
    MediaPtr m_transition;
};

} // namespace VtEditor
