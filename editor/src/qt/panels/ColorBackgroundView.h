// Plain backdrops of the panel layouts: a view filled whole with one colour, dark grey unless its
// owner gives it another, and its black variant. They take no input of their own. Main thread.
#pragma once

#include <QColor>
#include <QWidget>

namespace VtEditor {

class ColorBackgroundView : public QWidget {
public:
    // The grey every colour backdrop starts with.
    static QColor defaultColor() { return QColor::fromRgbF(0.2431F, 0.2431F, 0.2431F); }

    explicit ColorBackgroundView(QWidget* parent = nullptr, QColor const& color = defaultColor());

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(QColor const& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
};

class BlackBackgroundView : public ColorBackgroundView {
public:
    explicit BlackBackgroundView(QWidget* parent = nullptr) : ColorBackgroundView(parent, Qt::black) {}
};

} // namespace VtEditor
