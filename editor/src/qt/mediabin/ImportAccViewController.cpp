/*
 * Creates the accessory widget on first request; the controller keeps ownership of what it
 * returns.
 */
#include "editor/qt/mediabin/ImportAccViewController.h"

namespace VtEditor {

QWidget* ImportAccViewController::view() {
    if (!m_view) {
        m_view = std::make_unique<QWidget>();
        m_view->setObjectName("ImportMediaAcc");
    }
    return m_view.get();
}

} // namespace VtEditor
