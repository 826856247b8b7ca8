// The shaded band behind a group of a panel's rows: a pair of separator lines above the group, a
// darker fill across it and a pair below. The two locations are distances in points down from the
// view's top edge; both must lie inside the view, or nothing is drawn. The view is a backdrop: it
// lies under the panel's controls and lets every click through to them. Main thread.
#pragma once

#include <QColor>
#include <QWidget>

namespace VtEditor {

class BandedPropertyView : public QWidget {
public:
    explicit BandedPropertyView(QWidget* parent = nullptr);

    // Setting a location does not redraw by itself.
    int topLocation() const { return m_topLocation; }
    void setTopLocation(int location) { m_topLocation = location; }
    int bottomLocation() const { return m_bottomLocation; }
    void setBottomLocation(int location) { m_bottomLocation = location; }

    // The locations measured up from the view's bottom edge, where the lines are drawn.
    double topValue() const { return height() - m_topLocation; }
    double bottomValue() const { return height() - m_bottomLocation; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_topLocation = 10;
    int m_bottomLocation = 50;
    QColor m_firstColor;
    QColor m_secondColor;
    QColor m_centerColor;
    QColor m_thirdColor;
    QColor m_fourthColor;
};

} // namespace VtEditor
