/*
 * Places the controller's panel inside the widget's view and keeps it at the view's size through
 * an event filter. The constructor also registers a monitor for left presses under the
 * controller's address, and the destructor takes it back by the same address. The asset-bin
 * operations go straight to the controller.
 */
#include "editor/qt/assetBin/CocoaAssetBinWidget.h"

#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/documents/VeltranoProject.h"

#include <QEvent>
#include <QResizeEvent>

namespace VtEditor {

namespace {

// Keeps the panel filling the widget's view.
class AssetBinFill : public QObject {
public:
    explicit AssetBinFill(QWidget* panel) : m_panel(panel) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && m_panel)
            m_panel->setGeometry(QRect(QPoint(0, 0), static_cast<QResizeEvent*>(event)->size()));
        // The event is passed on, so the view still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    // Becomes null when the panel is deleted first, after which the filter leaves resizes alone.
    QPointer<QWidget> m_panel;
};

} // namespace

CocoaAssetBinWidget::CocoaAssetBinWidget(Rect const& geometry, Widget* parent,
                                         std::shared_ptr<ZuMediaLib::ZuProject> const& project)
    : CocoaWidget(geometry, parent),
      m_controller(std::make_unique<AssetBinController>(
          AssetBinController::defaultAssetProvider(), VeltranoProject::veltranoProjectForProject(project))) {
    QWidget* const panel = m_controller->view();
    panel->setParent(view());
    // Set once by hand, because the filter hears only later resizes.
    panel->setGeometry(QRect(QPoint(0, 0), view()->size()));
    panel->show();
    auto* fill = new AssetBinFill(panel);
    // As a child of the view, the filter lives exactly as long as the view it watches needs it.
    fill->setParent(view());
    view()->installEventFilter(fill);
    if (VeltranoZuApp* app = VeltranoZuApp::mainApp()) {
        AssetBinController* const controller = m_controller.get();
        app->addMonitor(
            controller, [controller](QEvent* event) { controller->assetBinMonitorEvent(event); },
            1L << VeltranoZuApp::LeftMouseDown);
    }
}

CocoaAssetBinWidget::~CocoaAssetBinWidget() {
    // The monitor holds a bare pointer to the controller, so it has to go before the controller
    // does; otherwise a later press would call into a deleted object.
    if (VeltranoZuApp* app = VeltranoZuApp::mainApp())
        app->removeMonitor(m_controller.get());
    m_controller.reset();
}

void CocoaAssetBinWidget::showMedia() {
    m_controller->showMedia();
}

void CocoaAssetBinWidget::showCategory(std::string const& categoryName) {
    m_controller->showCategoryWithName(QString::fromStdString(categoryName));
}

int CocoaAssetBinWidget::annotationItemCount() {
    return m_controller->annotationItemCount();
}

Point CocoaAssetBinWidget::upperLeftCorner() const {
    // The y axis runs upward from the lower edge, so a widget 300 high answers (0, 300).
    return Point(0, height());
}

} // namespace VtEditor
