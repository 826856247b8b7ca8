/*
 * Stacks panel widgets in one opaque column and keeps the column's size in step with them.
 * Installing and clearing panels both go through adjustFrame, which sums the heights of the live
 * panels and gives them the enclosing view's width. The list holds guarded pointers, so a panel
 * deleted elsewhere reads as null and is passed over. Resizes of the parent given at construction
 * arrive through the event filter and lead to the same adjustment.
 */
#include "editor/qt/panels/PanelCanvasView.h"

#include "editor/qt/properties/PropertyPanelController.h"

#include <QEvent>
#include <QPainter>
#include <stdexcept>

namespace VtEditor {

PanelCanvasView::PanelCanvasView(QWidget* parent) : QWidget(parent), m_color(31, 31, 31) {
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent)
        parent->installEventFilter(this);
}

void PanelCanvasView::addPanel(QWidget* panel) {
    if (!panel)
        throw std::invalid_argument("Invalid parameter not satisfying: subViewController");
    // Measured before the panel joins the list: with panels of 100 and 60 present, the new one
    // starts at 160.
    int const top = static_cast<int>(heightOfAllSubviews());
    int const height = panel->height();
    panel->setParent(this);
    panel->setGeometry(panel->x(), top, width(), height);
    panel->show();
    m_subViews.emplace_back(panel);
    adjustFrame();
    // Activation comes last, when the panel already has its parent, place and width.
    if (auto* controller = dynamic_cast<PropertyPanelController*>(panel))
        controller->activatePanel();
}

void PanelCanvasView::removeAllPanels() {
    for (auto const& panel : m_subViews) {
        if (!panel)
            continue;
        panel->hide();
        // Without a parent the panel is no longer owned by the canvas; it is detached here, not
        // deleted.
        panel->setParent(nullptr);
        if (auto* controller = dynamic_cast<PropertyPanelController*>(panel.data()))
            controller->deactivatePanel();
    }
    m_subViews.clear();
    adjustFrame();
}

std::vector<QWidget*> PanelCanvasView::installedPanels() const {
    std::vector<QWidget*> panels;
    for (auto const& panel : m_subViews) {
        if (panel)
            panels.push_back(panel.data());
    }
    return panels;
}

double PanelCanvasView::heightOfAllSubviews() const {
    double total = 0;
    for (auto const& panel : m_subViews) {
        if (panel)
            total += panel->height();
    }
    return total;
}

void PanelCanvasView::adjustFrame() {
    int const total = static_cast<int>(heightOfAllSubviews());
    int const enclosing = parentWidget() ? parentWidget()->width() : width();
    resize(enclosing, total);
    for (auto const& panel : m_subViews) {
        if (panel)
            panel->resize(enclosing, panel->height());
    }
}

bool PanelCanvasView::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; the parent still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        adjustFrame();
    return QWidget::eventFilter(watched, event);
}

void PanelCanvasView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

} // namespace VtEditor
