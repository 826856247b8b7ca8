// The per-clip holder of a clip's effect drawer and of the controller of its animation arrows: the
// effects controller of all clips makes one for every clip of the timeline and reaches the drawer
// through it. Its static operations are what the drawer and the arrows share: the gesture a press on
// a bar starts (trim its left end, trim its right end or move it), feeding drags to that gesture, the
// selection change of a click, and a bar's context menu with the actions behind it. Main thread
// only.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "editor/core/timeline/ActionController.h"
#include "editor/core/timeline/EffectDrawerController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class ActionController;
class ActionHighlightDispatcher;
class EffectDrawerController;
class EffectWidgetInterface;
class MediaControllerInterface;
class MixerController;
class MouseEvent;
class SnapControllerInterface;
class TrimEffectState;
class UETrackResizer;
class UniversalEffectCounter;
class Widget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class MediaUEController {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using Flag = std::shared_ptr<SharedValue<bool>>;

    // The first flag is the properties panel's, the second the edit-mode flag of the arrows. The
    // dispatcher (may be null) brings selection and playhead changes to the arrows only when they
    // concern the clip.
    MediaUEController(MediaPtr media, std::shared_ptr<ZuMediaLib::ZuProject> project,
                      MediaControllerInterface* mediaController, SnapControllerInterface* snapController,
                      std::shared_ptr<ZuSelectedObjects> selection, UETrackResizer* trackResizer,
                      UniversalEffectCounter* counter, Flag propertiesVisible, Flag globalEditMode,
                      std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead, bool open,
                      ActionHighlightDispatcher* dispatcher = nullptr);
    ~MediaUEController();
    MediaUEController(MediaUEController const&) = delete;
    MediaUEController& operator=(MediaUEController const&) = delete;

    // 0 while the effects are hidden.
    int heightOfEffectDrawer() const;
    // The drawer's own height, hidden or not.
    int effectDrawerHeight() const;
    int numActionRowsNeeded() const { return 0; }
    void updateWidgets();
    void toggleEffectDrawer(MixerController* mixerController);
    bool isEffectDrawerOpen() const;
    bool isEffectDrawerClosed() const;
    bool shouldShowEffectDrawer() const;
    void setIsEffectDrawerOpen(bool open);
    void setAreEffectsHidden(bool hidden) { m_effectsHidden = hidden; }
    bool areEffectsHidden() const { return m_effectsHidden; }

    EffectDrawerController& effectDrawerController() const { return *m_drawer; }
    ActionController& actionController() const { return *m_actions; }

    // --- shared by the drawer and the arrows -----------------------------------------------------------
    // A right-end trim within handle width + 1 of the bar's right end, a left-end trim within it of
    // its left end, else a move (which gets `trimsOverhang`). The caller owns the state.
    static TrimEffectState* createStateForMousePressEvent(
        Widget* bar, int handleWidth, MouseEvent* event, MediaPtr const& media,
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        SnapControllerInterface* snapController, MediaControllerInterface* mediaController,
        std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead, bool trimsOverhang);
    static TrimEffectState* createStateForMousePressEvent(Widget* bar, int handleWidth, MouseEvent* event,
                                                          MediaPtr const& media,
                                                          std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                          std::shared_ptr<ZuSelectedObjects> selection,
                                                          SnapControllerInterface* snapController,
                                                          MediaControllerInterface* mediaController,
                                                          bool trimsOverhang);
    // False without a state.
    static bool handleMouseDragEvent(TrimEffectState* state, Widget* bar, MouseEvent* event);
    // Plain click: the object alone unless it is selected already; Shift adds; Command toggles.
    static void updateSelection(SelectedObject const& object, long modifiers, ZuSelectedObjects& selection);
    static void deleteSelectedObjects(std::shared_ptr<ZuSelectedObjects> const& selection,
                                      std::shared_ptr<ZuMediaLib::ZuProject> const& project);
    static void toggleProperties(Flag const& propertiesVisible);
    static std::string propertiesMenuName(Flag const& propertiesVisible);
    static void addContextualMenus(EffectWidgetInterface* bar, std::string const& deleteTitle,
                                   std::function<void()> deleteAction, std::function<void()> toggleAction,
                                   std::function<std::string()> propertiesTitle);

private:
    // Held in place, made drawer first and taken down in the same order: a timeline makes 10,000 of
    // them as a project opens. Handed out for changes from a const holder too, as a pointer would be.
    mutable std::optional<EffectDrawerController> m_drawer;
    mutable std::optional<ActionController> m_actions;
    bool m_effectsHidden = false;
};

} // namespace VtEditor
