// The inspector's three plain panels: nothing selected, a time region selected, several unrelated
// things selected. Each shows one line of text and keeps the properties controller; none has a status.
#pragma once

#include <QFrame>
#include <memory>

namespace VtEditor {

class AbstractPropertiesController;

class PlainPanel : public QFrame {
public:
    PlainPanel(std::shared_ptr<AbstractPropertiesController> controller, QString const& nibName,
               QString const& text);

private:
    std::shared_ptr<AbstractPropertiesController> m_propertiesModelController;
};

class EmptySelectionPanel : public PlainPanel {
public:
    explicit EmptySelectionPanel(std::shared_ptr<AbstractPropertiesController> controller);
};

class RegionSelectionPanel : public PlainPanel {
public:
    explicit RegionSelectionPanel(std::shared_ptr<AbstractPropertiesController> controller);
};

class MultipleSelectionPanel : public PlainPanel {
public:
    explicit MultipleSelectionPanel(std::shared_ptr<AbstractPropertiesController> controller);
};

} // namespace VtEditor
