/*
 * Links the properties logic to the Qt inspector. Requests to add, remove or show panels are
 * passed to the view controller and do nothing while there is none. Property upkeep runs from a
 * repeating timer, and playhead changes ask for more of it through the main-thread executor. The
 * guard and a weak reference keep queued work tied to this object's lifetime.
 */
#include "editor/qt/properties/PropertiesController_CocoaImp.h"

#include "editor/core/application/ExecutionGuard.h"
#include "editor/core/application/Executor.h"
#include "editor/core/properties/AbstractPropertiesFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/properties/PropertiesViewController.h"

#include <QWidget>
#include <stdexcept>

namespace VtEditor {

PropertiesController_CocoaImp::PropertiesController_CocoaImp(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState, PlaybackStopper* playbackStopper,
    std::shared_ptr<SharedValue<bool>> changeAllKeyframes)
    : AbstractPropertiesController(std::move(project), std::move(selection), std::move(playhead),
                                   std::move(playState), playbackStopper, std::move(changeAllKeyframes)),
      m_guard(std::make_shared<ExecutionGuard>()) {
    // Without a factory the executor stays empty, and playheadChanged then takes its direct path.
    if (auto* factory = AbstractPropertiesFactory::factory())
        m_executor.reset(factory->executor());
    m_maintenanceTimer = std::make_unique<QTimer>();
    m_maintenanceTimer->setInterval(maintenanceIntervalMs);
    // The callback holds a bare pointer to this object, which is sound because the timer is owned
    // here and destroyed in the destructor. The timer fires only while its thread runs a Qt event
    // loop.
    QObject::connect(m_maintenanceTimer.get(), &QTimer::timeout, [this] { maintenanceTick(); });
    m_maintenanceTimer->start();
}

PropertiesController_CocoaImp::~PropertiesController_CocoaImp() {
    // The guard is cleared first, since queued tasks carry it, before the view, timer and executor
    // they might need go away.
    m_guard->setIsSafe(false);
    m_viewController = nullptr;
    m_parentWindow = nullptr;
    m_maintenanceTimer->stop();
    m_maintenanceTimer.reset();
    m_executor.reset();
}

void PropertiesController_CocoaImp::maintenanceTick() {
    periodicPropertyMaintenance();
}

// With an executor, the call only queues a request for maintenance and returns, so it need not
// come from the main thread; the playhead argument is then not used. Without one, the base class
// handles the change at once on the calling thread.
void PropertiesController_CocoaImp::playheadChanged(
    std::shared_ptr<VtRenderLib::SharedPlayheadData> const& playhead) {
    if (!m_executor) {
        AbstractPropertiesController::playheadChanged(playhead);
        return;
    }
    // A weak reference does not prolong the controller's life while the task waits. If the
    // controller is gone by then, lock gives null and the task does nothing. It also needs the
    // controller to be owned by a shared_ptr, otherwise the reference is empty from the start.
    std::weak_ptr<AbstractPropertiesController> const weak = weak_from_this();
    m_executor->executeOnMainThread(
        [weak] {
            if (auto const controller = weak.lock())
                controller->requiresMaintenance();
        },
        m_guard, false);
}

// Throws rather than return null, so callers need no null check but must not ask before a window
// is set.
QWidget* PropertiesController_CocoaImp::parentWindow() const {
    if (!m_parentWindow)
        throw std::logic_error("Invalid parameter not satisfying: Nil!=resultWindow");
    return m_parentWindow;
}

// Defines a member function that calls the named method on the view controller, or does nothing
// without one. The two names are separate because they may differ: addGeneralPanel calls
// addGeneralPropertiesPanel. It suits only calls without arguments or results, so the others are
// written out below.
#define VT_FORWARD(operation, message)                                                                       \
    void PropertiesController_CocoaImp::operation() {                                                        \
        if (m_viewController)                                                                                \
            m_viewController->message();                                                                     \
    }

VT_FORWARD(removeAllPanels, removeAllPanels)
VT_FORWARD(addEmptySelectionPanel, addEmptySelectionPanel)
VT_FORWARD(addMultipleSelectionPanel, addMultipleSelectionPanel)
VT_FORWARD(addRegionSelectionPanel, addRegionSelectionPanel)
VT_FORWARD(addGeneralPanel, addGeneralPropertiesPanel)
VT_FORWARD(addAudioPanel, addAudioPanel)
VT_FORWARD(addTextPanel, addTextPanel)
VT_FORWARD(addCaptionPanel, addCaptionPanel)
VT_FORWARD(addCalloutPanel, addCalloutPanel)
VT_FORWARD(addArrowPanel, addArrowPanel)
VT_FORWARD(addShapePanel, addShapePanel)
VT_FORWARD(addHighlightPanel, addHighlightPanel)
VT_FORWARD(addBlurPanel, addBlurPanel)
VT_FORWARD(addCursorPanel, addCursorPanel)
VT_FORWARD(displayPanels, displayPanels)

#undef VT_FORWARD

void PropertiesController_CocoaImp::addEffectPanel(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                   std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    if (m_viewController)
        m_viewController->addPanelForMedia(clip, effect);
}

void PropertiesController_CocoaImp::addClipSpeedPanel(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (m_viewController)
        m_viewController->addClipSpeedPanelWithMedia(clip);
}

// Without a view controller the answer is e_PanelTypeNone, the same as having no preference.
int PropertiesController_CocoaImp::desiredPropertyType() const {
    return m_viewController ? m_viewController->desiredPropertyType() : e_PanelTypeNone;
}

// The type is kept by the view controller, not here, so a value set before there is one is dropped
// and not applied later.
void PropertiesController_CocoaImp::setDesiredPropertyType(int type) {
    if (m_viewController)
        m_viewController->setDesiredPropertyType(type);
}

void PropertiesController_CocoaImp::setEffectSelected(bool selected) {
    if (m_viewController)
        m_viewController->setEffectSelected(selected);
}

} // namespace VtEditor
