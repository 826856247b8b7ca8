// What a drag-droppable collection view asks of the controller behind it: every decision about
// selection, dragging out, dropping in, deleting and keys is the delegate's. The required operations
// are pure; the optional ones count only when the delegate lists them in `answers`, as a view asks
// whether its delegate handles a message before sending it. The view holds its delegate without
// owning it. Main thread only.
#pragma once

#include <QSize>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

class QDropEvent;
class QKeyEvent;
class QMimeData;
class QWidget;

namespace VtEditor {

class AssetProtocol;
class DragDroppableCollectionView;
class DragDroppableCollectionViewItem;
class DragDroppableItemView;

// The class of a view's item views: the exact type the view looks for under the pointer and how to
// make one.
struct ItemViewClass {
    std::type_index type;
    std::function<DragDroppableItemView*()> make;

    template <typename View> static ItemViewClass of() {
        return {std::type_index(typeid(View)), [] { return new View(); }};
    }
};

class DragDroppableCollectionViewDelegate {
public:
    using Asset = std::shared_ptr<AssetProtocol>;

    // The optional operations a delegate may answer.
    enum class Optional {
        DraggedTypesToRegister,
        RemoveItem,
        RemoveItems,
        ShouldSelectItem,
        ItemClicked,
        ItemDoubleClicked,
        KeyDown,
        DragThreshold,
    };

    virtual ~DragDroppableCollectionViewDelegate() = default;

    // --- required ----------------------------------------------------------------------------------
    virtual ItemViewClass itemViewClass() const = 0;
    // Runs the whole drag of the item: the pasteboard is the drag's, to be handed to the drag.
    virtual void preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                   DragDroppableCollectionViewItem* item,
                                   DragDroppableCollectionView* view) = 0;
    // The operation for something dragged over the view; Qt::IgnoreAction refuses it.
    virtual Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const& pasteboard) = 0;
    // True when the drop was taken.
    virtual bool performDropOperation(QDropEvent& dropInfo) = 0;

    // --- optional ----------------------------------------------------------------------------------
    virtual bool answers(Optional operation) const {
        (void)operation;
        return false;
    }
    // The MIME types the view accepts drops of.
    virtual QStringList draggedTypesToRegister() const { return {}; }
    virtual void removeItem(Asset const& object) { (void)object; }
    virtual void removeItems(std::vector<Asset> const& objects) { (void)objects; }
    // False refuses the selection of the object.
    virtual bool shouldSelectItem(Asset const& object) {
        (void)object;
        return true;
    }
    // Every click of the view: the clicked object, or none.
    virtual void itemClicked(Asset const& object) { (void)object; }
    virtual void itemDoubleClicked(Asset const& object) { (void)object; }
    virtual void keyDown(QKeyEvent* event, DragDroppableCollectionView* view) {
        (void)event;
        (void)view;
    }
    // Points the pointer must travel before a press becomes a drag.
    virtual int dragThreshold() const { return 5; }
};

} // namespace VtEditor
