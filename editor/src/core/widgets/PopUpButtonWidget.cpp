/*
 * Has the platform create each item and keeps a shared reference, so an item survives a caller
 * that drops the returned pointer.
 */
#include "editor/core/widgets/PopUpButtonWidget.h"

namespace VtEditor {

PopUpButtonWidget::~PopUpButtonWidget() = default;

std::shared_ptr<MenuItem> PopUpButtonWidget::addItem(std::string const& title, ItemAction action,
                                                     EnabledTest enabled) {
    auto item = createItem(title, std::move(action), std::move(enabled));
    m_items.push_back(item);
    return item;
}

} // namespace VtEditor
