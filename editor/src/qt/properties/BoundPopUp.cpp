/*
 * Keeps a combo box and a property in step both ways: a user's choice writes the item's index
 * through the binding, and a value change refreshes the shown item.
 */
#include "editor/qt/properties/BoundPopUp.h"

#include "editor/qt/properties/CocoaProperty.h"
#include "editor/qt/properties/PropertiesTheme.h"

namespace VtEditor {

BoundPopUp::BoundPopUp(QString const& key, QStringList const& items, CocoaProperty* property,
                       ValueTransformer const* transformer, QWidget* parent)
    : QComboBox(parent), m_binding(property, transformer) {
    setObjectName(key);
    setAccessibleName(key);
    setFocusPolicy(Qt::StrongFocus);
    PropertiesTheme::useThemeKey(this, PropertiesTheme::valueKey);
    addItems(items);
    property->onValueChanged(this, [this] { refresh(); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_updating && index >= 0)
            m_binding.write(index);
    });
    // The handler above reacts to later changes, so the first value is shown by hand.
    refresh();
}

void BoundPopUp::refresh() {
    QVariant const shown = m_binding.shownValue();
    m_updating = true;
    setEnabled(!CocoaProperty::isNoSelection(shown));
    bool number = false;
    // Markers, non-numbers and numbers past the last item choose nothing: with five items, 4 picks
    // the last and 5 gives -1.
    int const index = CocoaProperty::isMarker(shown) ? -1 : shown.toInt(&number);
    setCurrentIndex(number && index < count() ? index : -1);
    m_updating = false;
}

} // namespace VtEditor
