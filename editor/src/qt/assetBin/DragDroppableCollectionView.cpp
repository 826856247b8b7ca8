/*
 * Shows the content controller's arranged assets as a grid of item views and passes what the user
 * does to the drag delegate. The selection lives in the controller: clicks change it there, and
 * the observers bring it back through showSelection, or through rebuildItems when the arrangement
 * changes. Items exist only while both a controller and a delegate are set. A press arms a drag, a
 * move past the threshold starts it, and m_dragInProgress keeps a second one from starting
 * meanwhile. Optional delegate operations are called only after answers has confirmed them.
 */
#include "editor/qt/assetBin/DragDroppableCollectionView.h"

#include "editor/qt/assetBin/AssetArrayController.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"
#include "editor/qt/assetBin/DragDroppableItemView.h"
#include "vtlog/Log.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace VtEditor {

namespace {

// Autoscroll runs ten times a second while a drag out is under way.
constexpr int collectionAutoscrollIntervalMs = 100;

} // namespace

DragDroppableCollectionView::DragDroppableCollectionView(QWidget* parent) : QWidget(parent) {
    // Keys reach the grid once it is clicked; it never takes the window's keyboard by itself.
    setFocusPolicy(Qt::ClickFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets the surrounding layout ask heightForWidth, as a narrower grid needs more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

DragDroppableCollectionView::~DragDroppableCollectionView() {
    stopAutoscroll();
    // The observers hold this grid's address, so the controller must drop them before the grid is
    // gone.
    if (m_content)
        m_content->removeObserver(m_contentObserver);
    // Only the items go here; their views are children of the grid and are deleted by QWidget's
    // destructor.
    m_items.clear();
}

// A null delegate throws before anything is changed.
void DragDroppableCollectionView::setDragDelegate(DragDroppableCollectionViewDelegate* delegate) {
    if (!delegate)
        throw std::logic_error("Invalid parameter not satisfying: _dragDelegate");
    m_dragDelegate = delegate;
    using Optional = DragDroppableCollectionViewDelegate::Optional;
    m_draggedTypes = delegate->answers(Optional::DraggedTypesToRegister) ? delegate->draggedTypesToRegister()
                                                                         : QStringList();
    // Without registered types Qt offers the grid no drags at all.
    setAcceptDrops(!m_draggedTypes.isEmpty());
    m_dragInProgress = false;
    // Another delegate may make another kind of item view.
    dropAllItems();
    rebuildItems();
}

void DragDroppableCollectionView::setContentController(AssetArrayController* controller) {
    // The number belongs to the controller that gave it, so it is returned there before the
    // pointer changes. A null controller leaves the grid empty.
    if (m_content)
        m_content->removeObserver(m_contentObserver);
    m_content = controller;
    m_contentObserver = 0;
    if (m_content)
        m_contentObserver = m_content->addObserver([this] { rebuildItems(); }, [this] { showSelection(); });
    rebuildItems();
}

void DragDroppableCollectionView::setItemSize(QSize const& size) {
    // At least one pixel each way, since columns divides by the width: a size of 0 by 30 becomes 1
    // by 30.
    m_itemSize = size.expandedTo(QSize(1, 1));
    layoutItems();
}

void DragDroppableCollectionView::setBackgroundColor(QColor const& colour) {
    m_background = colour;
    update();
}

// --- what it shows

std::vector<DragDroppableCollectionView::Asset> DragDroppableCollectionView::selectedObjects() const {
    return m_content ? m_content->selectedObjects() : std::vector<Asset>{};
}

std::vector<DragDroppableCollectionViewItem*> DragDroppableCollectionView::items() const {
    std::vector<DragDroppableCollectionViewItem*> all;
    all.reserve(m_items.size());
    for (auto const& item : m_items)
        all.push_back(item.get());
    return all;
}

DragDroppableCollectionViewItem* DragDroppableCollectionView::itemAtIndex(std::size_t index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

DragDroppableItemView* DragDroppableCollectionView::firstSelectedView() const {
    // In arranged order: kept views are not in that order among the children.
    for (auto const& item : m_items)
        if (item->isSelected() && item->view())
            return item->view();
    return nullptr;
}

// Climbs from the innermost child at the point towards the grid, so a press on a widget inside a
// tile still finds the tile. The class must match exactly; a view derived from the delegate's
// class is passed over. Null in the gaps and without a delegate.
DragDroppableItemView* DragDroppableCollectionView::targetForLocation(QPoint const& point) const {
    if (!m_dragDelegate)
        return nullptr;
    std::type_index const wanted = m_dragDelegate->itemViewClass().type;
    for (QWidget* hit = childAt(point); hit && hit != this; hit = hit->parentWidget())
        if (std::type_index(typeid(*hit)) == wanted)
            return dynamic_cast<DragDroppableItemView*>(hit);
    return nullptr;
}

// --- operations

void DragDroppableCollectionView::removeObject(Asset const& object) {
    if (m_dragDelegate && m_dragDelegate->answers(DragDroppableCollectionViewDelegate::Optional::RemoveItem))
        m_dragDelegate->removeItem(object);
}

// Selects the asset at the point and reports it to the delegate. A point beside the tiles, an
// asset no longer arranged and one the delegate refuses end alike: the selection is cleared, even
// with Shift held, and itemClicked hears null.
void DragDroppableCollectionView::simulateSingleClick(QPoint const& point, Qt::KeyboardModifiers modifiers) {
    using Optional = DragDroppableCollectionViewDelegate::Optional;
    DragDroppableItemView* const target = targetForLocation(point);
    if (target && target->item() && m_content) {
        // Kept in a local of its own, because changing the selection runs observers that may
        // rebuild the grid before itemClicked is called.
        Asset const object = target->item()->representedObject();
        long const index = m_content->indexOfArrangedObject(object);
        // The delegate is asked before the selection changes, and one without this operation
        // refuses nothing. It needs no null check, as a target is found only with a delegate.
        bool const refused = index >= 0 && m_dragDelegate->answers(Optional::ShouldSelectItem) &&
                             !m_dragDelegate->shouldSelectItem(object);
        if (index >= 0 && !refused) {
            // Shift adds to the selection and never takes an item out of it.
            if (modifiers & Qt::ShiftModifier)
                m_content->addSelectionIndexes({static_cast<std::size_t>(index)});
            else
                m_content->setSelectionIndexes({static_cast<std::size_t>(index)});
            if (m_dragDelegate->answers(Optional::ItemClicked))
                m_dragDelegate->itemClicked(object);
            return;
        }
    }
    if (m_content)
        m_content->setSelectionIndexes({});
    if (m_dragDelegate && m_dragDelegate->answers(Optional::ItemClicked))
        m_dragDelegate->itemClicked(nullptr);
}

// Unlike a single click, a double click beside the tiles reports nothing.
void DragDroppableCollectionView::simulateDoubleClick(QPoint const& point) {
    DragDroppableItemView* const target = targetForLocation(point);
    if (target && target->item() &&
        m_dragDelegate->answers(DragDroppableCollectionViewDelegate::Optional::ItemDoubleClicked))
        m_dragDelegate->itemDoubleClicked(target->item()->representedObject());
}

int DragDroppableCollectionView::dragThreshold() const {
    if (m_dragDelegate &&
        m_dragDelegate->answers(DragDroppableCollectionViewDelegate::Optional::DragThreshold))
        return m_dragDelegate->dragThreshold();
    return 5;
}

// Scrolls just far enough to show the pointer's position, on each tick of the drag's timer. Only
// the horizontal position is checked first, since a pointer above or below the visible part is
// what calls for scrolling: with 0 to 599 visible and the pointer at y 620, the area moves down by
// 20, if it has that much left.
void DragDroppableCollectionView::customAutoscroll() {
    QPoint const pointer = mapFromGlobal(QCursor::pos());
    if (pointer.x() <= 0 || pointer.x() >= width())
        return;
    // The scroll area holds the view in its viewport.
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (area && area->widget() == this)
        area->ensureVisible(pointer.x(), pointer.y(), 0, 0);
}

void DragDroppableCollectionView::deleteSelection() {
    if (m_dragDelegate && m_dragDelegate->answers(DragDroppableCollectionViewDelegate::Optional::RemoveItems))
        m_dragDelegate->removeItems(selectedObjects());
}

// Only "delete:" depends on the grid's state; other actions are always allowed.
bool DragDroppableCollectionView::validateMenuItem(QString const& action) const {
    if (action != QLatin1String("delete:"))
        return true;
    return m_dragDelegate &&
           m_dragDelegate->answers(DragDroppableCollectionViewDelegate::Optional::RemoveItems) &&
           !selectedObjects().empty();
}

void DragDroppableCollectionView::draggedImageEnded() {
    m_dragInProgress = false;
    update();
}

// --- presses and drags out

void DragDroppableCollectionView::mousePressEvent(QMouseEvent* event) {
    // Other buttons bring the context menu; the grid's own press handling is this.
    if (event->button() != Qt::LeftButton)
        return;
    // Kept in window coordinates, as mouseMoveEvent measures the distance in them and maps the
    // point back into the grid to find the pressed tile.
    m_mouseDown = event->scenePosition();
    simulateSingleClick(event->position().toPoint(), event->modifiers());
    m_dragInProgress = false;
    // Arms the drag only after the click has been handled, so the selection is settled when a move
    // starts it.
    m_mouseDownForDrag = true;
    stopAutoscroll();
    update();
}

// Qt sends the second press of a double click here and not to mousePressEvent, so it arms no drag.
void DragDroppableCollectionView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        simulateDoubleClick(event->position().toPoint());
}

void DragDroppableCollectionView::mouseReleaseEvent(QMouseEvent* event) {
    // Disarms the drag: moves that follow a release start nothing.
    m_mouseDownForDrag = false;
    QWidget::mouseReleaseEvent(event);
}

void DragDroppableCollectionView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragDelegate) {
        VtLog::error("no _delegate was assigned to the collectionview!");
        return;
    }
    // Looks under the place of the press, not under the pointer, which may have reached a
    // neighbouring tile before the threshold was passed.
    DragDroppableItemView* const target = targetForLocation(mapFrom(window(), m_mouseDown.toPoint()));
    if (!target || !target->item() || !m_mouseDownForDrag || m_dragInProgress)
        return;
    QPointF const now = event->scenePosition();
    int const threshold = dragThreshold();
    // One axis is enough, and fractions are cut off: with a threshold of 5, a move of 5.9 counts
    // as 5 and does nothing, while 6 starts the drag. A diagonal move of 5 and 5 does not.
    bool const far = std::trunc(std::abs(now.x() - m_mouseDown.x())) > threshold ||
                     std::trunc(std::abs(now.y() - m_mouseDown.y())) > threshold;
    if (!far)
        return;
    // Both flags change before the delegate is called, so that moves arriving during the drag
    // cannot start another.
    m_dragInProgress = true;
    m_mouseDownForDrag = false;
    auto pasteboard = std::make_unique<QMimeData>();
    m_scrollTimer = std::make_unique<QTimer>();
    m_scrollTimer->setInterval(collectionAutoscrollIntervalMs);
    QObject::connect(m_scrollTimer.get(), &QTimer::timeout, this, [this] { customAutoscroll(); });
    // Started beforehand, because the call below returns only once the drag is over.
    m_scrollTimer->start();
    // The delegate runs the drag to its end; the view may have been rebuilt meanwhile, so the item is
    // taken now.
    QPointer<DragDroppableCollectionView> alive(this);
    m_dragDelegate->preparePasteboard(std::move(pasteboard), target->item(), this);
    // The grid itself may have been deleted during the drag; its members must not be touched then.
    if (!alive)
        return;
    stopAutoscroll();
    draggedImageEnded();
}

// Does nothing without a timer, so a press, the end of a drag and the destructor can each call it
// unconditionally.
void DragDroppableCollectionView::stopAutoscroll() {
    if (m_scrollTimer) {
        m_scrollTimer->stop();
        m_scrollTimer.reset();
    }
}

void DragDroppableCollectionView::keyPressEvent(QKeyEvent* event) {
    if (m_dragDelegate && m_dragDelegate->answers(DragDroppableCollectionViewDelegate::Optional::KeyDown))
        m_dragDelegate->keyDown(event, this);
    else
        event->ignore();
}

void DragDroppableCollectionView::contextMenuEvent(QContextMenuEvent* event) {
    // Selects first, so the menu applies to the tile under the pointer. Without Shift this reduces
    // a selection of several tiles to that one.
    simulateSingleClick(event->pos(), event->modifiers());
    if (m_menu)
        m_menu->popup(event->globalPos());
}

// --- drops in

bool DragDroppableCollectionView::hasRegisteredType(QMimeData const& data) const {
    return std::any_of(m_draggedTypes.begin(), m_draggedTypes.end(),
                       [&data](QString const& type) { return data.hasFormat(type); });
}

// Data in none of the registered formats is turned away without asking the delegate.
Qt::DropAction DragDroppableCollectionView::askDelegateAboutDrag(QMimeData const& data) {
    if (!hasRegisteredType(data) || !m_dragDelegate)
        return Qt::IgnoreAction;
    return m_dragDelegate->dragOperationForDraggingPasteboard(data);
}

void DragDroppableCollectionView::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(*event, false);
}

void DragDroppableCollectionView::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(*event, true);
}

// Shared by entering and moving. Only a move marks a drag as in progress, which also stops
// mouseMoveEvent from starting a drag out; leaving or dropping clears the mark.
void DragDroppableCollectionView::answerDrag(QDragMoveEvent& event, bool moving) {
    Qt::DropAction const operation =
        event.mimeData() ? askDelegateAboutDrag(*event.mimeData()) : Qt::IgnoreAction;
    if (operation == Qt::IgnoreAction) {
        event.ignore();
        return;
    }
    if (moving)
        m_dragInProgress = true;
    update();
    // The delegate's action replaces the proposed one, and a plain accept keeps it.
    event.setDropAction(operation);
    event.accept();
}

void DragDroppableCollectionView::dragLeaveEvent(QDragLeaveEvent* event) {
    m_dragInProgress = false;
    update();
    event->accept();
}

void DragDroppableCollectionView::dropEvent(QDropEvent* event) {
    bool const dropped = m_dragDelegate && m_dragDelegate->performDropOperation(*event);
    if (dropped)
        event->acceptProposedAction();
    else
        event->ignore();
    // The drag is over either way.
    m_dragInProgress = false;
    update();
}

// --- items and layout

void DragDroppableCollectionView::dropItem(std::unique_ptr<DragDroppableCollectionViewItem> item) {
    // Fetched first, because the item can no longer be asked once it is destroyed; the view
    // outlives it.
    DragDroppableItemView* const view = item->view();
    item.reset();
    if (view) {
        // The view may be the one under an event being handled now.
        view->hide();
        view->setParent(nullptr);
        // Deletion waits for the event loop, so a handler of the view that is still running can
        // finish.
        view->deleteLater();
    }
}

void DragDroppableCollectionView::dropAllItems() {
    for (auto& item : m_items)
        dropItem(std::move(item));
    m_items.clear();
}

// Brings the items in line with the arranged assets. Going from A, B, C to C, A, D moves the items
// of C and A to their new places, makes one for D and drops that of B.
void DragDroppableCollectionView::rebuildItems() {
    if (!m_content || !m_dragDelegate) {
        dropAllItems();
        updateGeometry();
        return;
    }
    // An asset still arranged keeps its item and view (tile pictures cost the most to make); only
    // assets new to the grid get items, and the items of assets that left it go.
    std::unordered_multimap<AssetProtocol const*, std::unique_ptr<DragDroppableCollectionViewItem>> kept;
    kept.reserve(m_items.size());
    for (auto& item : m_items) {
        // Read before the item is moved into the map, while it can still be asked.
        AssetProtocol const* const asset = item->representedObject().get();
        kept.emplace(asset, std::move(item));
    }
    m_items.clear();
    ItemViewClass const viewClass = m_dragDelegate->itemViewClass();
    std::vector<DragDroppableItemView*> made;
    for (Asset const& asset : m_content->arrangedObjects()) {
        if (auto const found = kept.find(asset.get()); found != kept.end()) {
            m_items.push_back(std::move(found->second));
            kept.erase(found);
            continue;
        }
        DragDroppableItemView* const view = viewClass.make();
        view->setParent(this);
        auto item = std::make_unique<DragDroppableCollectionViewItem>(this, view);
        item->setRepresentedObject(asset);
        m_items.push_back(std::move(item));
        made.push_back(view);
    }
    // What is left in the map found no place in the new arrangement.
    for (auto& [asset, item] : kept)
        dropItem(std::move(item));
    showSelection();
    layoutItems();
    // New children of a visible grid stay hidden until shown; doing it after the layout makes them
    // appear in their final places.
    for (DragDroppableItemView* view : made)
        view->show();
}

void DragDroppableCollectionView::showSelection() {
    std::vector<bool> selected(m_items.size(), false);
    if (m_content)
        for (std::size_t index : m_content->selectionIndexes())
            if (index < selected.size())
                selected[index] = true;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(selected[i]);
    update();
}

// Whole tiles that fit side by side: 250 pixels hold 3 tiles of 80. A grid narrower than one tile
// still has a column, which keeps the divisions by this number valid.
int DragDroppableCollectionView::columns(int width) const {
    return std::max(1, width / m_itemSize.width());
}

void DragDroppableCollectionView::layoutItems() {
    int const perRow = columns(width());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Fills row by row: with 3 columns, index 5 lands in row 1, column 2, both counted from 0.
        int const row = static_cast<int>(i) / perRow;
        int const column = static_cast<int>(i) % perRow;
        m_items[i]->view()->setGeometry(
            QRect(QPoint(column * m_itemSize.width(), row * m_itemSize.height()), m_itemSize));
    }
    // Reports that the wanted height may have changed, so the surrounding layout asks again.
    updateGeometry();
}

int DragDroppableCollectionView::heightForWidth(int width) const {
    int const count = static_cast<int>(m_items.size());
    int const perRow = columns(width);
    // Rounds up to full rows: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give a
    // height of 0.
    return (count + perRow - 1) / perRow * m_itemSize.height();
}

QSize DragDroppableCollectionView::sizeHint() const {
    // Three columns serve as the width until the grid has been given one.
    int const w = width() > 0 ? width() : m_itemSize.width() * 3;
    return {w, heightForWidth(w)};
}

void DragDroppableCollectionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The number of columns follows the width, so tiles may change rows on a resize.
    layoutItems();
}

void DragDroppableCollectionView::paintEvent(QPaintEvent*) {
    // An invalid colour stands for no background, and what lies behind the grid shows through.
    if (!m_background.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

} // namespace VtEditor
