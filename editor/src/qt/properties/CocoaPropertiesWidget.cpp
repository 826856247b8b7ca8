/*
 * Builds the inspector's panel container and the properties controller behind it, joins the two,
 * and on destruction takes the panels away before the controller. The factory decides the
 * controller's kind, but this class works only with a PropertiesController_CocoaImp, found by a
 * cast; nativeController() and inspector() give null for anything else.
 */
#include "editor/qt/properties/CocoaPropertiesWidget.h"

#include "editor/qt/properties/PanelController.h"
#include "editor/qt/properties/PropertiesController_CocoaImp.h"
#include "editor/qt/properties/PropertiesFactory_CocoaImp.h"
#include "editor/qt/properties/PropertiesViewController.h"
#include "editor/qt/widgets/CocoaControlView.h"

#include <stdexcept>

namespace VtEditor {

namespace {

AbstractPropertiesFactory* propertiesFactory() {
    // The factory made before main; a test factory may stand in while it lives.
    if (auto* factory = AbstractPropertiesFactory::factory())
        return factory;
    return PropertiesFactory_CocoaImp::s_cocoaPropertiesFactoryP;
}

} // namespace

CocoaPropertiesWidget::CocoaPropertiesWidget(Rect const& geometry, Widget* parent, QWidget* nativeWindow,
                                             std::shared_ptr<ZuMediaLib::ZuProject> project,
                                             std::shared_ptr<ZuSelectedObjects> selection,
                                             std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                             std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                                             PlaybackStopper* playbackStopper,
                                             std::shared_ptr<SharedValue<bool>> changeAllKeyframes)
    : CocoaWidget(geometry, parent,
                  [](QRect const& frame) { return new CocoaControlView(frame, new PanelController()); }),
      PropertiesWidget(project, selection, playhead) {
    m_panelController = CocoaControlView::controlOf<PanelController>(view());
    m_propertiesController = propertiesFactory()->createPropertiesController(
        project, selection, playhead, std::move(playState), playbackStopper, std::move(changeAllKeyframes));
    // The factory returns an abstract controller. The rest of the setup needs the native one, so
    // construction stops here instead of going on with null.
    auto* native = nativeController();
    if (!native)
        throw std::logic_error("Invalid parameter not satisfying: Nil!=pc");
    // The window is set before configureForPropertiesPanel hands the controller to the panels.
    native->setParentWindow(nativeWindow);
    m_panelController->configureForPropertiesPanel(this->project(), selectedObjects(), playheadData(),
                                                   nullptr, m_propertiesController);
}

// m_panelController is a QPointer, so it reads null if the panel controller was deleted earlier,
// and nothing is deleted twice. Resetting the shared pointer drops only this widget's share; the
// controller lives on while a caller of propertiesController() still holds it.
CocoaPropertiesWidget::~CocoaPropertiesWidget() {
    // The panels leave the controller while it still exists.
    if (m_panelController)
        delete m_panelController.data();
    m_propertiesController.reset();
}

PropertiesController_CocoaImp* CocoaPropertiesWidget::nativeController() const {
    return dynamic_cast<PropertiesController_CocoaImp*>(m_propertiesController.get());
}

PropertiesViewController* CocoaPropertiesWidget::inspector() const {
    auto* native = nativeController();
    return native ? native->viewController() : nullptr;
}

} // namespace VtEditor
