/*
 * Implements widgets that have no view of their own and are painted inside their parent's. Drawing
 * comes down the tree through `drawRect`, while redraw and cursor requests climb to the parent.
 * Two links lead up: `m_cocoaParent` serves the sub-widget list and redraws, the core's
 * `Widget::parent()` serves coordinate mapping, focus and global cursors, and `setParent` changes
 * both together. Geometry is held in the parent's coordinates. Animations live in one process-wide
 * map driven by a shared timer, and each tick moves its sub-widgets through `setGeometry`.
 */
#include "editor/qt/widgets/CocoaSubWidget.h"

#include "editor/qt/widgets/CocoaMenuItem.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/ContextualMenuHandler.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace VtEditor {

namespace {

// The start stays fixed while `step` counts the ticks, so each place is worked out afresh from
// both ends and rounding does not add up.
struct Animation {
    int step = 0;
    Rect start;
    Rect target;
};

// Every running animation of the process, and the one timer that drives them while there are any.
struct Animations {
    // The keys are not owned: a sub-widget's destructor takes its own entry out, so a tick does
    // not meet a deleted one.
    std::map<CocoaSubWidget*, Animation> running;
    QTimer* timer = nullptr;
};

Animations& animations() {
    static Animations all;
    return all;
}

void stopTimerWhenIdle() {
    Animations& all = animations();
    if (!all.running.empty() || !all.timer)
        return;
    all.timer->stop();
    // The timer may be the one whose tick runs now.
    all.timer->deleteLater();
    // Cleared at once, though Qt deletes the timer later, so that an animation started meanwhile
    // gets a new timer.
    all.timer = nullptr;
}

void startTimer() {
    Animations& all = animations();
    if (all.timer)
        return;
    // The timer has no Qt parent to free it; `stopTimerWhenIdle` does.
    all.timer = new QTimer();
    all.timer->setInterval(CocoaSubWidget::animationIntervalMs);
    QObject::connect(all.timer, &QTimer::timeout, [] { CocoaSubWidget::updateAnimations(); });
    all.timer->start();
}

void removeFrom(std::vector<CocoaSubWidget*>& list, CocoaSubWidget* subWidget) {
    // Takes out every occurrence and does nothing for one not listed, so leaving a parent twice
    // does no harm to the list.
    list.erase(std::remove(list.begin(), list.end(), subWidget), list.end());
}

// Both rectangles whole.
Rect unionOf(Rect const& a, Rect const& b) {
    // A 10 by 10 square at (0, 0) and another at (5, 20) give (0, 0) with width 15 and height 30.
    double const left = std::min(a.left(), b.left());
    double const top = std::min(a.top(), b.top());
    double const right = std::max(a.right(), b.right());
    double const bottom = std::max(a.bottom(), b.bottom());
    return Rect(left, top, right - left, bottom - top);
}

} // namespace

CocoaSubWidget::CocoaSubWidget(Widget* parent) {
    // Null when the parent is missing or of another kind; redraw requests then go nowhere.
    m_cocoaParent = dynamic_cast<CocoaWidgetInterface*>(parent);
    setWidgetParent(parent);
    addToParent(parent);
}

CocoaSubWidget::~CocoaSubWidget() {
    leaveParent();
    m_menuHandler.reset();
    // Without this, the next tick would call `setGeometry` on a deleted object.
    if (animations().running.erase(this) > 0)
        stopTimerWhenIdle();
    m_cursorRects.clear();
    // The children go with the core's tree; they must not reach back into this one as they go.
    for (CocoaSubWidget* child : m_subWidgets) {
        // A child that already points to another parent keeps that link.
        if (child->m_cocoaParent == this)
            child->m_cocoaParent = nullptr;
    }
    m_subWidgets.clear();
}

void CocoaSubWidget::leaveParent() {
    if (!m_cocoaParent)
        return;
    m_cocoaParent->removeSubWidget(this);
    m_cocoaParent->update();
}

// Unlike `leaveParent`, this asks for no redraw and drops the link, so later updates and the
// destructor do not reach the parent that is going.
void CocoaSubWidget::parentGoes() {
    if (m_cocoaParent)
        m_cocoaParent->removeSubWidget(this);
    m_cocoaParent = nullptr;
}

Rect CocoaSubWidget::visualGeometry() const {
    return m_geometry;
}

void CocoaSubWidget::addToParent(Widget* newParent) {
    // Any other kind of parent is only linked to; its list gains the sub-widget through a call of
    // `addSubWidget`.
    if (auto* widget = dynamic_cast<CocoaWidget*>(newParent))
        widget->addSubWidget(this);
}

void CocoaSubWidget::setParent(Widget* newParent, bool addToParentList) {
    if (m_cocoaParent)
        m_cocoaParent->removeSubWidget(this);
    // The old core parent must be told while `Widget::parent()` still returns it, so this comes
    // before the new link is set.
    if (Widget* old = Widget::parent())
        old->removeChild(this);
    m_cocoaParent = dynamic_cast<CocoaWidgetInterface*>(newParent);
    setWidgetParent(newParent);
    if (addToParentList)
        addToParent(newParent);
}

void CocoaSubWidget::setParent(Widget* newParent) {
    setParent(newParent, true);
}

void CocoaSubWidget::drawRect(QPainter& painter, Rect const& dirty) {
    // The painter is still in the parent's coordinates here. Being hidden skips this sub-widget's
    // own drawing, not its children's.
    if (!m_hidden)
        drawSubWidget(painter, dirty);
    if (m_subWidgets.empty())
        return;
    painter.save();
    // Children are placed from this one's top left corner: with this one at (10, 20), a child at
    // (5, 5) lands at (15, 25).
    painter.translate(m_geometry.x(), m_geometry.y());
    for (CocoaSubWidget* child : m_subWidgets)
        child->drawRect(painter, dirty);
    painter.restore();
}

QMenu* CocoaSubWidget::menu() const {
    return m_menuHandler ? m_menuHandler->menu() : nullptr;
}

// --- animations

void CocoaSubWidget::updateAnimations() {
    Animations& all = animations();
    // The keys are copied because a step can run code that deletes sub-widgets or starts
    // animations, and so changes the map under the loop.
    std::vector<CocoaSubWidget*> animating;
    for (auto const& [subWidget, animation] : all.running)
        animating.push_back(subWidget);
    for (CocoaSubWidget* subWidget : animating) {
        // An earlier step may have deleted this one, or restarted its animation.
        auto found = all.running.find(subWidget);
        if (found == all.running.end())
            continue;
        Animation& animation = found->second;
        int const step = ++animation.step;
        double const fraction = step * (1.0 / animationSteps);
        Rect const& start = animation.start;
        Rect const& target = animation.target;
        // Only y and height move; x and width stay as they were at the start. From y 100 to y 200,
        // a quarter of the steps gives 125.
        Rect const next(start.x(), start.y() + (target.y() - start.y()) * fraction, start.width(),
                        start.height() + (target.height() - start.height()) * fraction);
        // Erased before the last move, so an animation started from within that move is kept. The
        // references into the entry end here, which is why the rectangle is computed first.
        if (step >= animationSteps)
            all.running.erase(found);
        subWidget->setGeometry(next);
    }
    stopTimerWhenIdle();
}

bool CocoaSubWidget::isAnimating(CocoaSubWidget const* subWidget) {
    // The pointer is only compared with the keys, so the cast changes nothing in the sub-widget.
    return animations().running.count(const_cast<CocoaSubWidget*>(subWidget)) > 0;
}

bool CocoaSubWidget::hasAnimationTimer() {
    return animations().timer != nullptr;
}

void CocoaSubWidget::setGeometryWithAnimation(Rect const& r, std::function<void()>) {
    m_targetGeometry = r;
    // The first tick comes from the event loop, after the entry below is in the map.
    startTimer();
    // A running animation starts again from where the sub-widget is now.
    animations().running[this] = Animation{0, m_geometry, r};
}

// --- as a parent of sub-widgets

void CocoaSubWidget::addSubWidget(CocoaSubWidget* subWidget) {
    // Children are drawn in list order, so the newest lies on top. Adding one twice would draw it
    // twice.
    m_subWidgets.push_back(subWidget);
}

void CocoaSubWidget::removeSubWidget(CocoaSubWidget* subWidget) {
    removeFrom(m_subWidgets, subWidget);
}

void CocoaSubWidget::lowerSubWidget(CocoaSubWidget*) {}

void CocoaSubWidget::raiseSubWidget(CocoaSubWidget*) {}

void CocoaSubWidget::resetCursorRects() {}

void CocoaSubWidget::update() {
    // The geometry is already in the parent's coordinates, as the parent's `update` needs it.
    if (m_cocoaParent)
        m_cocoaParent->update(m_geometry);
}

void CocoaSubWidget::update(Rect const&) {}

void CocoaSubWidget::parentResetCursorRects() {
    if (m_cocoaParent)
        m_cocoaParent->resetCursorRects();
}

// --- geometry

double CocoaSubWidget::height() const {
    return m_geometry.height();
}

double CocoaSubWidget::width() const {
    return m_geometry.width();
}

Rect CocoaSubWidget::geometry() const {
    return m_geometry;
}

Rect CocoaSubWidget::targetGeometry() const {
    return m_targetGeometry;
}

// Only the union of the old and the new place is redrawn.
void CocoaSubWidget::setGeometry(Rect const& r) {
    // An unchanged rectangle causes no resize event and no redraw.
    if (r == m_geometry) {
        parentResetCursorRects();
        return;
    }
    // Taken before the geometry changes, while the old place is still known: a move from y 10 to y
    // 30 at height 20 redraws from 10 to 50.
    Rect const dirty = unionOf(r, visualGeometry());
    Size const oldSize(m_geometry.width(), m_geometry.height());
    bool const resized = r.width() != m_geometry.width() || r.height() != m_geometry.height();
    m_geometry = r;
    m_targetGeometry = r;
    // A kind sets its cursor rectangles again when it lays itself out at a new size.
    if (resized)
        m_cursorRects.clear();
    else
        parentResetCursorRects();
    // Also called for a move alone, with an old size equal to the new one. The new geometry is
    // already in place.
    widgetResizeEvent(oldSize);
    if (m_cocoaParent)
        m_cocoaParent->update(dirty);
}

void CocoaSubWidget::setAcceptDrops(bool) {}

void CocoaSubWidget::invalidateRect(Rect const&) {
    // The whole sub-widget is redrawn, whatever part was named.
    update();
}

Point CocoaSubWidget::mapToParent(Point const& point) const {
    return Point(point.x() + m_geometry.x(), point.y() + m_geometry.y());
}

Point CocoaSubWidget::mapFromParent(Point const& point) const {
    return Point(point.x() - m_geometry.x(), point.y() - m_geometry.y());
}

Point CocoaSubWidget::mapToGlobal(Point const& point) const {
    Widget const* up = Widget::parent();
    // Each level adds its own origin and hands the point up: at (10, 20), the point (1, 2) goes on
    // as (11, 22). Without a parent the climb ends there.
    return up ? up->mapToGlobal(mapToParent(point)) : mapToParent(point);
}

Point CocoaSubWidget::mapFromGlobal(Point const& point) const {
    Widget const* up = Widget::parent();
    // The reverse order: the ancestors take their origins off first, this one last.
    return mapFromParent(up ? up->mapFromGlobal(point) : point);
}

Size CocoaSubWidget::size() const {
    return Size(m_geometry.width(), m_geometry.height());
}

Size CocoaSubWidget::frameSize() const {
    return size();
}

Size CocoaSubWidget::sizeHint() const {
    return size();
}

void CocoaSubWidget::hide() {
    if (m_hidden)
        return;
    m_hidden = true;
    parentResetCursorRects();
    if (m_cocoaParent)
        m_cocoaParent->update();
}

void CocoaSubWidget::show() {
    if (!m_hidden)
        return;
    m_hidden = false;
    if (m_cocoaParent)
        m_cocoaParent->update();
}

void CocoaSubWidget::lower() {
    // The stacking order can be changed only in a `CocoaWidget`; under another parent, or none,
    // the call does nothing.
    auto* widget = dynamic_cast<CocoaWidget*>(m_cocoaParent);
    if (!widget)
        return;
    widget->lowerSubWidget(this);
    widget->update();
}

void CocoaSubWidget::raise() {
    auto* widget = dynamic_cast<CocoaWidget*>(m_cocoaParent);
    if (!widget)
        return;
    widget->raiseSubWidget(this);
    widget->update();
}

bool CocoaSubWidget::isHidden() const {
    return m_hidden;
}

void CocoaSubWidget::resize(double w, double h) {
    // Changes the size quietly: no resize event, no redraw, and the cursor rectangles stay.
    // `setGeometry` does all that.
    m_geometry.setWidth(w);
    m_geometry.setHeight(h);
}

Rect CocoaSubWidget::rect() const {
    return Rect(0, 0, m_geometry.width(), m_geometry.height());
}

void CocoaSubWidget::setMinimumSize(Size const& s) {
    m_minimumSize = s;
}

Size CocoaSubWidget::minimumSize() const {
    return m_minimumSize;
}

void CocoaSubWidget::setMinimumWidth(double) {}
void CocoaSubWidget::setMaximumWidth(double) {}
void CocoaSubWidget::setResizable(bool, bool) {}
void CocoaSubWidget::setAnchorTop() {}
void CocoaSubWidget::setAnchorBottom() {}
void CocoaSubWidget::setUpdatesEnabled(bool) {}

void CocoaSubWidget::move(double x, double y) {
    // As quiet as `resize`; the caller sees to any redraw.
    m_geometry.moveTo(x, y);
}

bool CocoaSubWidget::contains(Point const& point) const {
    // The point is in the parent's coordinates, not those of `rect`. A hidden sub-widget still
    // contains its points.
    return visualGeometry().contains(point);
}

void CocoaSubWidget::makeFirstResponder() {
    // With no view to take the focus, the request climbs the core's tree and is dropped at a
    // missing parent.
    if (Widget* up = Widget::parent())
        up->makeFirstResponder();
}

// --- cursors

void CocoaSubWidget::clearCursorRects() {
    m_cursorRects.clear();
}

void CocoaSubWidget::setCursor(Cursor*) {}

void CocoaSubWidget::setCursorRect(Cursor* cursor, Rect const& r) {
    // Entries add up until `clearCursorRects` or a change of size through `setGeometry` empties
    // the list.
    m_cursorRects.emplace_back(r, cursor);
}

void CocoaSubWidget::updateCursors() {
    if (Widget* up = Widget::parent())
        up->updateCursors();
}

void CocoaSubWidget::popGlobalCursor() const {
    if (Widget const* up = Widget::parent())
        up->popGlobalCursor();
}

void CocoaSubWidget::pushGlobalCursor(Cursor* cursor) {
    if (Widget* up = Widget::parent())
        up->pushGlobalCursor(cursor);
}

bool CocoaSubWidget::isGlobalPointVisible(Point const&) const {
    return false;
}

// --- the context menu

MenuItem* CocoaSubWidget::addMenuItem(std::string const& title, std::function<void()> action,
                                      std::function<bool()> enabled) {
    // A sub-widget's menu has no view of its own: it opens over the parent's.
    if (!m_menuHandler)
        m_menuHandler = std::make_unique<ContextualMenuHandler>(this, nullptr);
    // The handler is made with the first item, so a sub-widget without a menu carries none.
    return m_menuHandler->addMenuAction(title, std::move(action), std::move(enabled), -1);
}

MenuItem* CocoaSubWidget::addMenuItemAfterMenuItem(MenuItem*, std::string const&, std::function<void()>,
                                                   std::function<bool()>) {
    throw std::runtime_error("CocoaSubWidget::addMenuItemAfterMenuItem not implemented");
}

MenuItem* CocoaSubWidget::menuItemAtIndex(int index) {
    return m_menuHandler ? m_menuHandler->menuItemAtIndex(index) : nullptr;
}

MenuItem* CocoaSubWidget::addMenuSeparator() {
    // Adding an item is what makes the handler, so a separator asked for earlier gives null and is
    // not remembered.
    return m_menuHandler ? m_menuHandler->addMenuSeparator() : nullptr;
}

bool CocoaSubWidget::removeMenuItem(MenuItem*) {
    return true;
}

bool CocoaSubWidget::removeMenuItem(std::string const& title) {
    // False also when there is no menu yet.
    return m_menuHandler && m_menuHandler->removeMenuAction(title);
}

void CocoaSubWidget::setMenuItemName(int, std::string const&) {}

int CocoaSubWidget::numberOfMenuItems() const {
    return m_menuHandler ? m_menuHandler->numberOfItems() : 0;
}

void CocoaSubWidget::fadeIn(double, double) {}
void CocoaSubWidget::fadeOut(double) {}
void CocoaSubWidget::setToolTip(std::string const&) {}
void CocoaSubWidget::setAutoscrollObserver(AutoscrollObserver*) {}
void CocoaSubWidget::setImpResizeEventHandler(ResizeEventHandler*) {}

} // namespace VtEditor
