// The base of the item views of a drag-droppable collection view: one per shown asset, made by the
// view from its delegate's item-view class and owned by the view. It knows the item that shows it
// (not owned) and is told when that item's asset, selection or text colour changes. Presses, drags
// and context menus over it reach the collection view behind it. Main thread only.
#pragma once

#include <QWidget>
#include <functional>

namespace VtEditor {

class DragDroppableCollectionViewItem;

class DragDroppableItemView : public QWidget {
public:
    explicit DragDroppableItemView(QWidget* parent = nullptr);

    DragDroppableCollectionViewItem* item() const { return m_item; }
    void setItem(DragDroppableCollectionViewItem* item);

    // The item's asset, selection or text colour changed: the handler brings the view's parts up to
    // date (its icon, its name), then the view redraws.
    virtual void itemChanged();
    void setItemChangedHandler(std::function<void(DragDroppableItemView&)> handler) {
        m_itemChanged = std::move(handler);
        itemChanged();
    }

private:
    DragDroppableCollectionViewItem* m_item = nullptr;
    std::function<void(DragDroppableItemView&)> m_itemChanged;
};

} // namespace VtEditor
