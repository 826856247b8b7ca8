/*
 * Picks which child views stay shown by comparing their frames with a stretch of columns around
 * what is visible. Move and resize events of the view and its ancestors arrive at eventFilter,
 * which calls update; that measures the visible columns and, once they near the edge of the kept
 * stretch, moves the stretch and calls updateParking on children. A full walk also records the
 * parkable children sorted by left edge, so that later scrolls ask only those near the old or new
 * stretch. That record holds until a child moves, comes or goes, which childMoved notes for the
 * next update.
 */
#include "editor/qt/widgets/NearViewChildren.h"

#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace VtEditor {

NearViewChildren::NearViewChildren(CocoaWidgetView& view) : m_view(view), m_parkedViews(new QWidget(&view)) {
    m_parkedViews->setGeometry(0, 0, 0, 0);
    m_parkedViews->hide();
    m_parkedViews->installEventFilter(this);
    watchAncestors();
    update(true);
}

NearViewChildren::~NearViewChildren() {
    // The entries are QPointers, so an ancestor destroyed earlier reads as null and is skipped.
    for (auto const& watched : m_watched)
        if (watched)
            watched->removeEventFilter(this);
    if (m_parkedViews)
        m_parkedViews->removeEventFilter(this);
}

CocoaWidgetView* NearViewChildren::laneOf(QWidget* parent) {
    if (auto* view = dynamic_cast<CocoaWidgetView*>(parent))
        return view;
    // A holder is a plain child widget, so it is recognised by being the very one its parent view
    // keeps; any other child of a view gives null.
    auto* up = parent ? dynamic_cast<CocoaWidgetView*>(parent->parentWidget()) : nullptr;
    return up && up->nearChildren() && up->nearChildren()->parkedViews() == parent ? up : nullptr;
}

QObjectList NearViewChildren::childrenOf(CocoaWidgetView const& view) {
    QObjectList children = view.children();
    if (NearViewChildren const* near = view.nearChildren(); near && near->parkedViews()) {
        children.removeOne(near->parkedViews());
        children.append(near->parkedViews()->children());
    }
    return children;
}

bool NearViewChildren::isFar(QRect const& frame) const {
    // Both tests are strict, so a frame that just touches an edge of the stretch still counts as
    // near.
    return frame.x() + frame.width() < m_keptLeft || frame.x() > m_keptRight;
}

std::pair<int, int> NearViewChildren::shownColumns() const {
    int left = 0;
    int right = m_view.width();
    int offset = 0;
    // offset is the view's x within the ancestor reached so far. A view 5000 wide at x -1200 in a
    // parent 800 wide gives left 1200 and right 2000.
    for (QWidget const* view = &m_view; view->parentWidget() && !view->isWindow();
         view = view->parentWidget()) {
        offset += view->x();
        left = std::max(left, -offset);
        right = std::min(right, view->parentWidget()->width() - offset);
    }
    // A view wholly out of sight gets an empty stretch at left, never a negative width.
    return {left, std::max(left, right)};
}

void NearViewChildren::update(bool force) {
    auto const [left, right] = shownColumns();
    // With columns 0 to 1000 shown, the margin is 2000 and the kept stretch is -2000 to 3000. A
    // scroll to 1000 to 2000 still returns early; one pixel further moves the stretch.
    int const margin = std::max(right - left, leastMargin);
    // Half a margin of slack on each side: a scroll walks the children only every so often.
    if (!force && left >= m_keptLeft + margin / 2 && right <= m_keptRight - margin / 2)
        return;
    int const keptLeft = m_keptLeft;
    int const keptRight = m_keptRight;
    m_keptLeft = left - margin;
    m_keptRight = right + margin;
    // Parking reparents children, which sends child events back to eventFilter; without this flag
    // each walk would mark its own record as outdated.
    m_walking = true;
    if (force || m_childrenChanged) {
        walkAll();
    } else {
        // Every child is parked or shown for the stretch kept before: only those near it or near
        // the new one can change.
        askMeeting(keptLeft, keptRight);
        askMeeting(m_keptLeft, m_keptRight);
    }
    m_walking = false;
}

void NearViewChildren::childMoved() {
    if (!m_walking)
        m_childrenChanged = true;
}

void NearViewChildren::walkAll() {
    m_byLeft.clear();
    m_widest = 0;
    // childrenOf returns a list of its own, so updateParking can move children to or from the
    // holder while the loop runs.
    for (QObject* child : childrenOf(m_view)) {
        if (!child->isWidgetType())
            continue;
        auto* view = dynamic_cast<CocoaWidgetView*>(child);
        if (!view)
            continue;
        view->updateParking();
        if (!view->isParkable())
            continue;
        QRect const frame = view->geometry();
        m_byLeft.push_back({frame.x(), frame.x() + frame.width(), view});
        m_widest = std::max(m_widest, frame.width());
    }
    std::sort(m_byLeft.begin(), m_byLeft.end(),
              [](Placed const& a, Placed const& b) { return a.left < b.left; });
    m_childrenChanged = false;
}

void NearViewChildren::askMeeting(int left, int right) {
    // No recorded frame is wider than m_widest, so one starting before left - m_widest ends before
    // left. With 300 as the widest and left 1000, the search can begin at 700.
    auto const first = std::lower_bound(m_byLeft.begin(), m_byLeft.end(), left - m_widest,
                                        [](Placed const& placed, int x) { return placed.left < x; });
    for (auto placed = first; placed != m_byLeft.end() && placed->left <= right; ++placed)
        if (placed->right >= left)
            placed->view->updateParking();
}

// What the view shows changes when it or any view it stands in moves or changes size, or when one
// of them goes into another parent; a child that comes or goes makes the next update walk them all.
bool NearViewChildren::eventFilter(QObject* watched, QEvent* event) {
    bool const inView = watched == &m_view || watched == m_parkedViews;
    if (watched == m_parkedViews && event->type() != QEvent::ChildAdded &&
        event->type() != QEvent::ChildRemoved)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (inView)
            childMoved();
        break;
    case QEvent::ParentChange:
        // The chain above the view is different now, so the filters move to the new ancestors
        // before the columns are measured again.
        watchAncestors();
        update(true);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        update();
        break;
    default:
        break;
    }
    return false;
}

void NearViewChildren::watchAncestors() {
    for (auto const& watched : m_watched)
        if (watched)
            watched->removeEventFilter(this);
    m_watched.clear();
    // The walk ends with the window itself, the last widget whose size can limit the view.
    for (QWidget* view = &m_view; view; view = view->isWindow() ? nullptr : view->parentWidget()) {
        view->installEventFilter(this);
        m_watched.emplace_back(view);
    }
}

} // namespace VtEditor
