// The properties controller of one editor window: the core controller driven by a 0.33-second tick
// (a QTimer on the main thread, which also fires in menu and drag loops), and the panel requests of
// the selection processor passed on to the window's inspector. Held by shared pointer; main thread,
// except playheadChanged, which only posts to the main thread.
#pragma once

#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/properties/PropertyPanelType.h"
#include "editor/qt/properties/PropertiesViewController.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QWidget;

namespace VtMediaLib {
class Effect;
class Media;
} // namespace VtMediaLib

namespace VtEditor {

class Executor;
class PropertiesViewController;

class PropertiesController_CocoaImp : public AbstractPropertiesController {
public:
    static constexpr int maintenanceIntervalMs = 330;

    PropertiesController_CocoaImp(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                  std::shared_ptr<ZuSelectedObjects> selection,
                                  std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                  std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                                  PlaybackStopper* playbackStopper,
                                  std::shared_ptr<SharedValue<bool>> changeAllKeyframes);
    ~PropertiesController_CocoaImp() override;

    // Posts the request for maintenance through the controller's executor, guarded: a post that
    // arrives after the controller is gone is dropped.
    void playheadChanged(std::shared_ptr<VtRenderLib::SharedPlayheadData> const& playhead) override;

    void setViewController(PropertiesViewController* viewController) { m_viewController = viewController; }
    PropertiesViewController* viewController() const { return m_viewController; }
    void setParentWindow(QWidget* window) { m_parentWindow = window; }
    QWidget* parentWindow() const;
    QTimer const& maintenanceTimer() const { return *m_maintenanceTimer; }

    // --- panel requests of the selection processor; ignored while no inspector is set ---
    void removeAllPanels();
    void addEmptySelectionPanel();
    void addMultipleSelectionPanel();
    void addRegionSelectionPanel();
    void addGeneralPanel();
    void addAudioPanel();
    void addTextPanel();
    void addCaptionPanel();
    void addCalloutPanel();
    void addArrowPanel();
    void addShapePanel();
    void addHighlightPanel();
    void addBlurPanel();
    void addCursorPanel();
    void addEffectPanel(std::shared_ptr<VtMediaLib::Media const> const& clip,
                        std::shared_ptr<VtMediaLib::Effect const> const& effect);
    void addClipSpeedPanel(std::shared_ptr<VtMediaLib::Media const> const& clip);
    void displayPanels();
    int desiredPropertyType() const;
    void setDesiredPropertyType(int type);
    void setEffectSelected(bool selected);

    void maintenanceTick();

private:
    std::unique_ptr<Executor> m_executor;
    QPointer<PropertiesViewController> m_viewController;
    QPointer<QWidget> m_parentWindow;
    std::unique_ptr<QTimer> m_maintenanceTimer;
    std::shared_ptr<ExecutionGuard> m_guard;
};

} // namespace VtEditor
