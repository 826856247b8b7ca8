// The base of the item views of a drag-droppable collection view: one per shown asset, made by the
// view from its delegate's item-view class and owned by the view. It knows the item that shows it
// (not owned) and is told when that item's asset, selection or text colour changes. Presses, drags
// and context menus over it reach the collection view behind it. Main thread only.
#pragma once

#include <QWidget>

namespace VtEditor {

class DragDroppableCollectionViewItem;

class DragDroppableItemView : public QWidget {
public:
    explicit DragDroppableItemView(QWidget* parent = nullptr);

    DragDroppableCollectionViewItem* item() const { return m_item; }
    void setItem(DragDroppableCollectionViewItem* item);

    // The item's asset, selection or text colour changed: by default the view redraws.
    virtual void itemChanged();

private:
    DragDroppableCollectionViewItem* m_item = nullptr;
};

} // namespace VtEditor
