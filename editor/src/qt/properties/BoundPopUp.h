// A pop-up menu bound to a property's value: its items stand for the numbers 0, 1, 2, ... of the
// transformer's display side (a word property shows through a word transformer, a number property
// directly). Over differing values no item is chosen; without a selection it is disabled. Choosing
// an item writes it back through the property, one undo step. Named after its key; main thread.
#pragma once

#include "editor/qt/properties/PropertyBindings.h"

#include <QComboBox>
#include <QStringList>

namespace VtEditor {

class BoundPopUp : public QComboBox {
public:
    BoundPopUp(QString const& key, QStringList const& items, CocoaProperty* property,
               ValueTransformer const* transformer = nullptr, QWidget* parent = nullptr);
    void refresh();

private:
    PropertyBinding m_binding;
    bool m_updating = false;
};

} // namespace VtEditor
