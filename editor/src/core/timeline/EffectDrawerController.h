// The controller of one clip's effect drawer: a strip of bars on the clip's widget, one row per
// effect name and one for the clip speed when the clip has one. It keeps the bars in step with the
// clip's effects, lays them out in rows (row 0 the lowest), animates the drawer as it opens, closes,
// gains or loses a row, lifts the clip widget out of its track while open so the drawer stands above
// the track, and turns a press on a bar into a trim or move gesture. Owned by the clip's
// MediaUEController; the bars belong to the widget tree. Main thread only.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "editor/core/selection/SelectionTester.h"
#include "editor/core/widgets/EffectWidget.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "editor/core/widgets/WidgetObserver.h"
#include "medialib/datatypes/Observer.h"
#include "rendering/core/SubObserver.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace VtMediaLib {
class Effect;
class Effectable;
class Media;
class Observable;
template <class T> class Attribute;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AbstractWidgetFactory;
class ActionHighlightDispatcher;
class ClipSpeedEffect;
class ExecutionGuard;
class MediaControllerInterface;
class MediaWidget;
class MixerController;
class SnapControllerInterface;
class Timer;
class TrimEffectState;
class UniversalEffectCounter;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class EffectDrawerController : public VtMediaLib::Observer,
                               public ResizeEventHandler,
                               public WidgetObserver,
                               public MouseHandler<EffectWidget<VtMediaLib::Effect>>,
                               public MouseHandler<EffectWidget<ClipSpeedEffect>>,
                               public SelectionTester<std::shared_ptr<ClipSpeedEffect const>> {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;
    using ClipSpeedPtr = std::shared_ptr<ClipSpeedEffect const>;
    using EffectBar = EffectWidget<VtMediaLib::Effect>;
    using ClipSpeedBar = EffectWidget<ClipSpeedEffect>;

    // The owner of a row: an effect, or the clip speed. All clip-speed holders are equivalent.
    struct EffectHolder {
        EffectPtr effect;
        ClipSpeedPtr clipSpeed;

        explicit operator bool() const { return effect || clipSpeed; }
        std::string name() const;
        bool operator<(EffectHolder const& other) const;
    };

    struct EffectRowInfo {
        std::map<EffectHolder, int> rowOfEffect;
        // The rows that came and went since the last finished animation.
        std::set<EffectHolder> addedRows;
        std::set<EffectHolder> removedRows;
    };

    // The counter is accepted and not kept. With a dispatcher, selection changes come through it, and
    // only when they concern the clip's effects; without one the drawer observes the selection.
    EffectDrawerController(MediaPtr media, std::shared_ptr<ZuMediaLib::ZuProject> project,
                           MediaControllerInterface* mediaController, SnapControllerInterface* snapController,
                           std::shared_ptr<ZuSelectedObjects> selection, UniversalEffectCounter* counter,
                           std::shared_ptr<SharedValue<bool>> propertiesVisible,
                           std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead, bool open,
                           ActionHighlightDispatcher* dispatcher = nullptr);
    ~EffectDrawerController() override;
    EffectDrawerController(EffectDrawerController const&) = delete;
    EffectDrawerController& operator=(EffectDrawerController const&) = delete;

    // When false, a change of the clip does not resize an open drawer.
    static void setResizeEffectDrawerAutomatically(bool resize) {
        s_resizeEffectDrawerAutomatically = resize;
    }

    // --- queries -----------------------------------------------------------------------------------------
    // 16 per effect name, 17 for a clip speed, 4 of margin below the lowest row; 0 without rows.
    static int fullDrawerHeightForMedia(MediaPtr const& media);
    static int rowForEffectOnMedia(EffectPtr const& effect, MediaPtr const& media);
    int heightOfEffectDrawer() const;
    int numEffectRows() const;
    int numActionRowsNeeded() const;
    bool isEffectDrawerOpen() const { return m_isOpen; }
    // A drawer still animating shut is neither open nor closed.
    bool isEffectDrawerClosed() const { return !m_isOpen && !m_isToggling; }
    bool shouldShowEffectDrawer() const;
    // What shouldShowEffectDrawer answers for a drawer of the clip: whether it has an effect or a
    // clip speed.
    static bool hasRowsToShow(MediaPtr const& media);
    // The height the running animation starts from.
    int previousHeight() const;

    // --- commands ----------------------------------------------------------------------------------------
    // Bars for new effects (new rows get `newRowHeight`), none for gone ones.
    void updateWidgets(int newRowHeight);
    // Opens or closes with animation; the mixer controller pads the timeline's top when the drawer
    // would reach above the topmost track.
    void toggleEffectDrawer(MixerController* mixerController);
    void setVisibilityOfEffects(bool visible);
    void deleteSelectedEffects() {}
    void attachToWidget();
    void resetAnimationState();
    void resetAnimationStateIfNecessary();
    void selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection);
    // Gives back the mixer padding this drawer added, if any: the clip left while its drawer was open.
    void releasePadding(MixerController* mixerController);
    int appliedPadding() const { return m_appliedPadding; }

    // --- the bars and the clip speed's selection ---------------------------------------------------------
    bool isSelected(ClipSpeedPtr clipSpeed) const override;
    void select(ClipSpeedPtr clipSpeed) override;
    void deselectAll() override;
    void deselectAllObjectsOfDifferentType(ClipSpeedPtr clipSpeed) override;

    bool mousePressEvent(EffectBar* bar, MouseEvent* event) override;
    void mouseDragEvent(EffectBar* bar, MouseEvent* event) override;
    void mouseReleaseEvent(EffectBar* bar, MouseEvent* event) override;
    bool mousePressEvent(ClipSpeedBar* bar, MouseEvent* event) override;
    void mouseDragEvent(ClipSpeedBar* bar, MouseEvent* event) override;
    void mouseReleaseEvent(ClipSpeedBar* bar, MouseEvent* event) override;

    void observerUpdate() override;
    void resizeEvent(Widget* widget, Size const& oldSize) override;
    void widgetDeleted(Widget* widget) override;

    // For the tests and the drawer's owners.
    std::map<EffectPtr, EffectBar*> const& effectWidgets() const { return m_effectWidgets; }
    ClipSpeedBar* clipSpeedWidget() const { return m_clipSpeedWidget; }
    Widget* drawerWidget() const { return m_drawerWidget; }
    TrimEffectState* currentState() const { return m_currentState.get(); }
    EffectRowInfo const& rowInfo() const { return m_rowInfo; }

private:
    MediaWidget* clipWidget() const;
    // The process's widget factory, which makes the bars.
    static AbstractWidgetFactory* widgetFactory();
    bool selectAndCreateStateForMousePressEvent(Widget* bar, SelectedObject const& object, int handleWidth,
                                                MouseEvent* event);
    void padMixer(MixerController* mixerController);
    void moveMediaWidgetBackToTrackWidget(MixerController* mixerController);
    void trackResizeEvent(Widget* trackWidget, Size const& oldSize);
    void effectDrawerResizeEvent(Widget* drawer, Size const& oldSize);
    // Every effect of the clip (and the clip speed, when it has one) its row in info.
    void updateEffectIndices(EffectRowInfo& info) const;
    void moveToEffectStart(EffectPtr const& effect);
    double clipLength() const;
    void finishResetTimer();

    MediaPtr m_media;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    MediaControllerInterface* m_mediaController;
    SnapControllerInterface* m_snapController;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<SharedValue<bool>> m_propertiesVisible;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playhead;
    std::map<EffectPtr, EffectBar*> m_effectWidgets;
    EffectRowInfo m_rowInfo;
    ClipSpeedBar* m_clipSpeedWidget = nullptr;
    Widget* m_drawerWidget = nullptr;
    std::unique_ptr<TrimEffectState> m_currentState;
    std::unique_ptr<VtRenderLib::SubObserver<EffectDrawerController, ZuSelectedObjects>> m_selectionObserver;
    ActionHighlightDispatcher* m_dispatcher;
    std::map<EffectPtr, bool> m_selectedEffects;
    bool m_isOpen = false;
    bool m_isToggling = false;
    int m_topPadding = 0;
    // What padMixer added and has not been taken back yet.
    int m_appliedPadding = 0;
    WeakWidgetPtr<Widget> m_trackWidget;
    std::shared_ptr<VtMediaLib::Attribute<bool> const> m_clipSpeedAttribute;
    // The clip's observable face and its effect list, which its kind fixes for its whole life.
    VtMediaLib::Observable const* m_observable = nullptr;
    VtMediaLib::Effectable const* m_effectable = nullptr;
    // Cleared when the controller goes: completions and posted calls of a gone drawer do nothing.
    std::shared_ptr<ExecutionGuard> m_guard;
    // The zero-interval timer that sets the clip widget's geometry once more after a closing, with
    // the widget it retained.
    std::unique_ptr<Timer> m_resetTimer;
    Widget* m_resetWidget = nullptr;

    static bool s_resizeEffectDrawerAutomatically;
};

} // namespace VtEditor
