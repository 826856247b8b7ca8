#include "editor/qt/assetBin/DragDroppableItemView.h"

namespace VtEditor {

DragDroppableItemView::DragDroppableItemView(QWidget* parent) : QWidget(parent) {
    // The open hand over the whole item says it can be dragged.
    setCursor(Qt::OpenHandCursor);
}

void DragDroppableItemView::setItem(DragDroppableCollectionViewItem* item) {
    m_item = item;
    itemChanged();
}

void DragDroppableItemView::itemChanged() {
    if (m_itemChanged)
        m_itemChanged(*this);
    update();
}

} // namespace VtEditor
