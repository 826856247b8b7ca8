// The inspector's own drawing: its dark background (`PropertiesView`) and the strip above the panels
// that carries the panel title (`PropertyPanelHeader`).
#pragma once

#include <QColor>
#include <QWidget>

namespace VtEditor {

class PropertiesView : public QWidget {
public:
    explicit PropertiesView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    QColor m_fillColor;
};

class PropertyPanelHeader : public QWidget {
public:
    explicit PropertyPanelHeader(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VtEditor
