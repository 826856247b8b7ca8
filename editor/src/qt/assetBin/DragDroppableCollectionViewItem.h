// One shown asset of a drag-droppable collection view: the asset it represents, whether it is
// selected, and the colour its view writes the asset's name in (dark grey on the selected tile,
// white otherwise). The collection view makes one per arranged asset and owns it with its view.
// Main thread only.
#pragma once

#include <QColor>
#include <memory>

namespace VtEditor {

class AssetProtocol;
class DragDroppableCollectionView;
class DragDroppableItemView;

class DragDroppableCollectionViewItem {
public:
    using Asset = std::shared_ptr<AssetProtocol>;

    DragDroppableCollectionViewItem(DragDroppableCollectionView* collectionView, DragDroppableItemView* view);
    // Clears the represented asset; the view no longer names this item.
    ~DragDroppableCollectionViewItem();
    DragDroppableCollectionViewItem(DragDroppableCollectionViewItem const&) = delete;
    DragDroppableCollectionViewItem& operator=(DragDroppableCollectionViewItem const&) = delete;

    DragDroppableCollectionView* collectionView() const { return m_collectionView; }
    DragDroppableItemView* view() const { return m_view; }

    Asset const& representedObject() const { return m_representedObject; }
    // Then the item becomes its view's item.
    void setRepresentedObject(Asset object);

    bool isSelected() const { return m_selected; }
    // The text colour follows, then the view is told.
    void setSelected(bool selected);

    QColor textColor() const { return m_textColor; }
    void setTextColor(QColor const& colour);
    static QColor selectedTextColor();
    static QColor defaultTextColor();

private:
    DragDroppableCollectionView* m_collectionView;
    DragDroppableItemView* m_view;
    Asset m_representedObject;
    bool m_selected = false;
    QColor m_textColor = defaultTextColor();
};

} // namespace VtEditor
