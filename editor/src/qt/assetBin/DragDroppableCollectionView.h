// The asset bin's grid: the arranged assets of an asset array controller as item views in rows of
// the item size, whose clicks, drags out, drops in, deletes and keys are its delegate's to decide.
// It handles presses itself: a press selects (Shift adds), a double press only reports the double
// click, and a press on an item becomes a drag once the pointer moves more than the drag threshold.
// It stands in a scroll area, which it scrolls while a drag out runs. The delegate and the array
// controller are not owned; items and their views are. Main thread only.
#pragma once

#include "editor/qt/assetBin/DragDroppableCollectionViewDelegate.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QMenu;

namespace VtEditor {

class AssetArrayController;
class DragDroppableCollectionViewItem;
class DragDroppableItemView;

class DragDroppableCollectionView : public QWidget {
public:
    using Asset = std::shared_ptr<AssetProtocol>;

    explicit DragDroppableCollectionView(QWidget* parent = nullptr);
    ~DragDroppableCollectionView() override;

    // --- set-up ------------------------------------------------------------------------------------
    // Connects the delegate and registers for its drop types; a missing delegate is a programming
    // error (std::logic_error).
    void setDragDelegate(DragDroppableCollectionViewDelegate* delegate);
    DragDroppableCollectionViewDelegate* dragDelegate() const { return m_dragDelegate; }
    // The assets shown and their selection; the view follows the controller's changes.
    void setContentController(AssetArrayController* controller);
    AssetArrayController* contentController() const { return m_content; }
    void setItemSize(QSize const& size);
    QSize itemSize() const { return m_itemSize; }
    void setBackgroundColor(QColor const& colour);
    // The view's context menu (not owned).
    void setMenu(QMenu* menu) { m_menu = menu; }
    QMenu* menu() const { return m_menu; }
    QStringList registeredDraggedTypes() const { return m_draggedTypes; }

    // --- what it shows -----------------------------------------------------------------------------
    std::vector<Asset> selectedObjects() const;
    std::vector<DragDroppableCollectionViewItem*> items() const;
    // The item of the arranged asset at the index; null beyond them.
    DragDroppableCollectionViewItem* itemAtIndex(std::size_t index) const;
    // The first item view whose item is selected; null when none is.
    DragDroppableItemView* firstSelectedView() const;
    // The item view under the point (view coordinates): the view hit there or its nearest
    // ancestor of exactly the delegate's item-view class; null when there is none.
    DragDroppableItemView* targetForLocation(QPoint const& point) const;
    bool isDragInProgress() const { return m_dragInProgress; }

    // --- operations --------------------------------------------------------------------------------
    // The delegate removes the asset, when it removes single assets.
    void removeObject(Asset const& object);
    // A press at the point (view coordinates) with the modifiers, and a double press.
    void simulateSingleClick(QPoint const& point, Qt::KeyboardModifiers modifiers);
    void simulateDoubleClick(QPoint const& point);
    // The delegate's threshold, else 5 points.
    int dragThreshold() const;
    // Scrolls the enclosing scroll area towards the pointer while it stands within the view's width.
    void customAutoscroll();
    // The "delete:" action: the selected assets go to the delegate's removeItems.
    void deleteSelection();
    // Whether the menu action of that name is enabled: "delete:" only with a delegate that removes
    // items and a selection; every other action is.
    bool validateMenuItem(QString const& action) const;
    // The drag this view started has ended.
    void draggedImageEnded();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Items for the arranged assets, in their order: kept for assets that were there, made for new ones.
    void rebuildItems();
    void dropItem(std::unique_ptr<DragDroppableCollectionViewItem> item);
    void dropAllItems();
    void showSelection();
    void layoutItems();
    int columns(int width) const;
    bool hasRegisteredType(QMimeData const& data) const;
    Qt::DropAction askDelegateAboutDrag(QMimeData const& data);
    // Entering (or moving over) the view with something dragged: the delegate's answer.
    void answerDrag(QDragMoveEvent& event, bool moving);
    void stopAutoscroll();

    QPointer<QMenu> m_menu;
    DragDroppableCollectionViewDelegate* m_dragDelegate = nullptr;
    AssetArrayController* m_content = nullptr;
    int m_contentObserver = 0;
    std::vector<std::unique_ptr<DragDroppableCollectionViewItem>> m_items;
    QSize m_itemSize{96, 96};
    QColor m_background;
    QStringList m_draggedTypes;
    bool m_dragInProgress = false;
    bool m_mouseDownForDrag = false;
    // Where the button went down, in window coordinates.
    QPointF m_mouseDown;
    std::unique_ptr<QTimer> m_scrollTimer;
};

} // namespace VtEditor
