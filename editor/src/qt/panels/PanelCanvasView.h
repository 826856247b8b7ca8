// The inspector's column: the installed panels stacked top-down in installation order, as wide as the
// enclosing view and exactly as tall as its panels. Installing a panel activates it, clearing the
// canvas deactivates every panel. Main thread.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace VtEditor {

class PanelCanvasView : public QWidget {
public:
    explicit PanelCanvasView(QWidget* parent = nullptr);

    // The panel (never null) goes below the panels already there.
    void addPanel(QWidget* panel);
    void removeAllPanels();
    std::vector<QWidget*> installedPanels() const;
    double heightOfAllSubviews() const;
    // The enclosing view's width, the panels' height.
    void adjustFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor m_color;
    std::vector<QPointer<QWidget>> m_subViews;
};

} // namespace VtEditor
