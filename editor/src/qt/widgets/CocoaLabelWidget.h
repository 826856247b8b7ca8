// The Qt half of a one-line text label: the text in the application font at the given size in
// points (pixels here) and the given model colour, drawn from the view's top left. Made by the
// widget factory; main thread only.
#pragma once

#include "editor/core/widgets/LabelWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace VtMediaLib {
class Color;
}

namespace VtEditor {

class CocoaLabelView : public CocoaWidgetView {
public:
    explicit CocoaLabelView(QRect const& frame);

    void setText(QString const& text);
    QString const& text() const { return m_text; }
    void setPointSize(int size);
    void setTextColor(QColor const& colour);
    double textWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_colour;
};

class CocoaLabelWidget : public CocoaWidget, public LabelWidget {
public:
    CocoaLabelWidget(Rect const& geometry, Widget* parent, std::string const& text,
                     VtMediaLib::Color const& color, int size);

    CocoaLabelView* labelView() const;

    void setText(std::string const& text) override;
    double textWidth() const override;
    void hide() override;
    void show() override;
};

} // namespace VtEditor
