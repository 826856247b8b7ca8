// The container the properties widget places into the editor window: a stack of tab pages, one per
// content controller, with an optional row of tab buttons. For the inspector it has no tab buttons and
// holds the one inspector of the window, which it makes and hands to the properties controller.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class QStackedWidget;

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AbstractPropertiesController;
class DragController;
class PropertiesViewController;
class ZuSelectedObjects;

class PanelController : public QWidget {
public:
    // Without tab buttons ("PanelWithoutTabs").
    PanelController();

    void configureForPropertiesPanel(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                     std::shared_ptr<ZuSelectedObjects> selection,
                                     std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                     DragController* dragController,
                                     std::shared_ptr<AbstractPropertiesController> controller);
    void installPropertiesTab();
    void addTabViewFromController(QWidget* controller);
    void selectTab(int index);
    int selectedTab() const;
    int numberOfTabs() const;
    QWidget* tabView(int index) const;

    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_projectP; }
    std::shared_ptr<ZuSelectedObjects> selectedObjects() const { return m_selectedObjectsP; }
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const { return m_playheadDataP; }
    std::shared_ptr<AbstractPropertiesController> propertiesModelController() const {
        return m_propertiesModelController;
    }
    DragController* dragController() const { return m_dragControllerP; }

private:
    QStackedWidget* m_tabView;
    std::shared_ptr<ZuMediaLib::ZuProject> m_projectP;
    std::shared_ptr<ZuSelectedObjects> m_selectedObjectsP;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadDataP;
    DragController* m_dragControllerP = nullptr;
    std::shared_ptr<AbstractPropertiesController> m_propertiesModelController;
    bool m_mediaLibraryFlag = false;
    int m_currentTab = 0;
    std::vector<QWidget*> m_tabControllers;
};

} // namespace VtEditor
