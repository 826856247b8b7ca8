/*
 * Hosts content widgets as pages of a stacked widget and builds the inspector as one of them.
 * Configuring stores the shared document objects, then makes the inspector around the properties
 * controller and adds it as a page. The page calls then work by index on that stack.
 */
#include "editor/qt/properties/PanelController.h"

#include "editor/qt/properties/PropertiesController_CocoaImp.h"
#include "editor/qt/properties/PropertiesViewController.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace VtEditor {

PanelController::PanelController() : m_tabView(new QStackedWidget(this)) {
    setObjectName("PanelWithoutTabs");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabView);
}

void PanelController::configureForPropertiesPanel(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                  std::shared_ptr<ZuSelectedObjects> selection,
                                                  std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                                  DragController* dragController,
                                                  std::shared_ptr<AbstractPropertiesController> controller) {
    // All members are stored before installPropertiesTab runs, because it reads the properties
    // controller from its member.
    m_projectP = std::move(project);
    m_selectedObjectsP = std::move(selection);
    m_playheadDataP = std::move(playhead);
    m_dragControllerP = dragController;
    m_propertiesModelController = std::move(controller);
    m_mediaLibraryFlag = false;
    installPropertiesTab();
}

void PanelController::installPropertiesTab() {
    auto* inspector = new PropertiesViewController(m_propertiesModelController);
    // Only this kind of controller takes the inspector as its view; with any other, the inspector
    // is still shown but not handed over.
    if (auto* native = dynamic_cast<PropertiesController_CocoaImp*>(m_propertiesModelController.get()))
        native->setViewController(inspector);
    addTabViewFromController(inspector);
}

void PanelController::addTabViewFromController(QWidget* controller) {
    if (!controller)
        throw std::logic_error("PanelController - addTabView: inView is nil.");
    m_tabControllers.push_back(controller);
    // The stack becomes the widget's parent and so its owner. The first page added to an empty
    // stack becomes the current one without a call to selectTab.
    m_tabView->addWidget(controller);
}

void PanelController::selectTab(int index) {
    m_currentTab = index;
    m_tabView->setCurrentIndex(index);
}

// Asks the stack itself, which gives -1 while it has no pages.
int PanelController::selectedTab() const {
    return m_tabView->currentIndex();
}

int PanelController::numberOfTabs() const {
    return m_tabView->count();
}

// Gives null for an index without a page.
QWidget* PanelController::tabView(int index) const {
    return m_tabView->widget(index);
}

} // namespace VtEditor
