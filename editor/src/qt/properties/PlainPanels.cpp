/*
 * Builds the panels that show a centred, localized message in place of editable properties. The
 * base class does all the work, and each subclass supplies only an object name and a message.
 */
#include "editor/qt/properties/PlainPanels.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/properties/PropertiesTheme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace VtEditor {

// The text is the English message and also the key looked up in "Properties", so changing its
// wording in a subclass also changes the key.
PlainPanel::PlainPanel(std::shared_ptr<AbstractPropertiesController> controller, QString const& nibName,
                       QString const& text)
    : m_propertiesModelController(std::move(controller)) {
    setObjectName(nibName);
    setAutoFillBackground(true);
    PropertiesTheme::useThemeKey(this, PropertiesTheme::labelKey);
    auto* layout = new QVBoxLayout(this);
    auto* label =
        new QLabel(QString::fromStdString(Localizer::localizeString(text.toStdString(), "Properties")));
    label->setAlignment(Qt::AlignCenter);
    // Lets a longer translation break over several lines instead of widening the panel.
    label->setWordWrap(true);
    layout->addWidget(label);
    resize(307, 80);
}

// The name passed here becomes the Qt object name, so code that finds the panel by name depends on
// it.
EmptySelectionPanel::EmptySelectionPanel(std::shared_ptr<AbstractPropertiesController> controller)
    : PlainPanel(std::move(controller), "EmptySelectionPanel",
                 "Select media on the timeline to see its properties") {}

RegionSelectionPanel::RegionSelectionPanel(std::shared_ptr<AbstractPropertiesController> controller)
    : PlainPanel(std::move(controller), "RegionSelectionPanel", "A time range is selected") {}

MultipleSelectionPanel::MultipleSelectionPanel(std::shared_ptr<AbstractPropertiesController> controller)
    : PlainPanel(std::move(controller), "MultipleSelectionPanel", "Multiple items are selected") {}

} // namespace VtEditor
