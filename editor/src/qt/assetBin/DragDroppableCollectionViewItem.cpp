/*
 * Holds one shown asset's state and passes changes on to its view, if it has one, through setItem
 * or itemChanged, which run the view's handler and repaint it.
 */
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"

#include "editor/qt/assetBin/DragDroppableItemView.h"

namespace VtEditor {

DragDroppableCollectionViewItem::DragDroppableCollectionViewItem(DragDroppableCollectionView* collectionView,
                                                                 DragDroppableItemView* view)
    : m_collectionView(collectionView), m_view(view) {}

// Calls into the view, so a non-null view must still be alive here. A view already showing another
// item is left alone; otherwise its handler runs with item() null.
DragDroppableCollectionViewItem::~DragDroppableCollectionViewItem() {
    m_representedObject.reset();
    if (m_view && m_view->item() == this)
        m_view->setItem(nullptr);
}

void DragDroppableCollectionViewItem::setRepresentedObject(Asset object) {
    m_representedObject = std::move(object);
    if (m_view)
        m_view->setItem(this);
}

void DragDroppableCollectionViewItem::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    // Colour and flag are both set before itemChanged, so the handler reads a matching pair. This
    // replaces any colour given through setTextColor.
    m_textColor = selected ? selectedTextColor() : defaultTextColor();
    m_selected = selected;
    if (m_view)
        m_view->itemChanged();
}

void DragDroppableCollectionViewItem::setTextColor(QColor const& colour) {
    m_textColor = colour;
    if (m_view)
        m_view->itemChanged();
}

QColor DragDroppableCollectionViewItem::selectedTextColor() {
    return QColor(33, 33, 33);
}

QColor DragDroppableCollectionViewItem::defaultTextColor() {
    return QColor(255, 255, 255);
}

} // namespace VtEditor
