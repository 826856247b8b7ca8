/*
 * Stands in for a native view by keeping in members what the platform would be told, so that tests
 * can read it back. Geometry changes pass through `applyGeometry`, which drops the cursor
 * rectangles and reports the old size when the size differs; a plain move skips it. Coordinate
 * mapping climbs the parent chain one widget at a time. The menu owns its items and hands out bare
 * pointers, which hold until the item is removed or the widget goes. The global cursor stack is
 * shared by all widgets, so what one test leaves on it is seen by the next.
 */
#include "support/HeadlessWidget.h"

#include "editor/core/widgets/ResizeEventHandler.h"

#include <stdexcept>

using VtEditor::Cursor;
using VtEditor::MenuItem;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditor::Widget;

namespace VtEditorTest {

namespace {

// The platform's cursor stack is one per process.
std::vector<Cursor*>& globalCursors() {
    // Created on first use and kept until the process ends. It holds bare pointers that
    // `globalCursorNames` follows, so a cursor must outlive its stay on the stack.
    static std::vector<Cursor*> cursors;
    return cursors;
}

} // namespace

HeadlessWidget::HeadlessWidget(Rect const& geometry, Widget* parent)
    : m_geometry(geometry), m_targetGeometry(geometry) {
    // The geometry was set by the initializers and not by `setGeometry`, so construction adds
    // nothing to `geometrySets` and sends no resize event.
    if (parent)
        setWidgetParent(parent);
}

HeadlessWidget::~HeadlessWidget() = default;

HeadlessWidget* HeadlessWidget::create(Rect const& geometry, Widget* parent) {
    return new HeadlessWidget(geometry, parent);
}

double HeadlessWidget::height() const {
    return m_geometry.height();
}
double HeadlessWidget::width() const {
    return m_geometry.width();
}
Rect HeadlessWidget::geometry() const {
    return m_geometry;
}
Rect HeadlessWidget::targetGeometry() const {
    return m_targetGeometry;
}

void HeadlessWidget::applyGeometry(Rect const& rect) {
    // Taken before the assignment, because `size()` reads `m_geometry`. Going from 100 by 20 to
    // 100 by 40 reports 100 by 20; a change of place alone reports nothing and keeps the cursor
    // rectangles.
    Size const before = size();
    m_geometry = rect;
    if (before != size()) {
        // As a native view does: the widget sets its cursor rectangles again as it lays itself out.
        m_cursorRects.clear();
        // Comes after the clearing, so that cursor rectangles set again by the handler are kept.
        widgetResizeEvent(before);
    }
}

void HeadlessWidget::setGeometry(Rect const& rect) {
    ++m_geometrySets;
    // Set before the geometry is applied, so a resize handler that asks for `targetGeometry`
    // already gets the new one.
    m_targetGeometry = rect;
    applyGeometry(rect);
}

// `onDone` runs before this call returns, so the caller must have its own state in order before
// calling.
void HeadlessWidget::setGeometryWithAnimation(Rect const& rect, std::function<void()> onDone) {
    setGeometry(rect);
    if (onDone)
        onDone();
}

void HeadlessWidget::setAcceptDrops(bool accept) {
    m_acceptsDrops = accept;
}
void HeadlessWidget::update() {
    ++m_repaints;
}
void HeadlessWidget::invalidateRect(Rect const&) {
    ++m_repaints;
}
void HeadlessWidget::update(Rect const&) {
    ++m_repaints;
}

Point HeadlessWidget::mapToGlobal(Point const& point) const {
    // For a child at (10, 5) in a root at (100, 50), the point (5, 5) becomes (15, 10) in the root
    // and (115, 60) on the screen.
    Point const inParent = mapToParent(point);
    Widget const* up = parent();
    return up ? up->mapToGlobal(inParent) : inParent;
}

Point HeadlessWidget::mapToParent(Point const& point) const {
    return Point(point.x() + m_geometry.x(), point.y() + m_geometry.y());
}

Point HeadlessWidget::mapFromGlobal(Point const& point) const {
    Widget const* up = parent();
    // The way back starts at the root: (115, 60) becomes (15, 10) in the parent and then (5, 5)
    // here.
    return mapFromParent(up ? up->mapFromGlobal(point) : point);
}

Point HeadlessWidget::mapFromParent(Point const& point) const {
    return Point(point.x() - m_geometry.x(), point.y() - m_geometry.y());
}

Size HeadlessWidget::size() const {
    return Size(m_geometry.width(), m_geometry.height());
}
Size HeadlessWidget::frameSize() const {
    return size();
}
Size HeadlessWidget::sizeHint() const {
    return size();
}
void HeadlessWidget::hide() {
    m_hidden = true;
}
void HeadlessWidget::show() {
    m_hidden = false;
}
void HeadlessWidget::lower() {
    --m_stackingMoves;
}
void HeadlessWidget::raise() {
    ++m_stackingMoves;
}
bool HeadlessWidget::isHidden() const {
    return m_hidden;
}

// Like a native resize: the target geometry stays.
void HeadlessWidget::resize(double width, double height) {
    applyGeometry(Rect(m_geometry.x(), m_geometry.y(), width, height));
}

Rect HeadlessWidget::rect() const {
    return Rect(0.0, 0.0, m_geometry.width(), m_geometry.height());
}
void HeadlessWidget::setMinimumSize(Size const& size) {
    m_minimumSize = size;
}
Size HeadlessWidget::minimumSize() const {
    return m_minimumSize;
}
void HeadlessWidget::setMinimumWidth(double) {}
void HeadlessWidget::setMaximumWidth(double) {}
void HeadlessWidget::setResizable(bool, bool) {}
void HeadlessWidget::setAnchorTop() {}
void HeadlessWidget::setAnchorBottom() {}
void HeadlessWidget::setUpdatesEnabled(bool) {}

// Like a native move: the target geometry stays.
void HeadlessWidget::move(double x, double y) {
    m_geometry.moveTo(x, y);
}

void HeadlessWidget::setParent(Widget* parent) {
    // A null parent is ignored: the widget stays where it is, so this call cannot detach it.
    if (!parent)
        return;
    // Leaves the old parent's children first, so that the widget is not listed under two parents.
    if (Widget* old = this->parent())
        old->removeChild(this);
    setWidgetParent(parent);
}

void HeadlessWidget::makeFirstResponder() {
    // Stays set from then on: it tells that focus was asked for, not that no other widget has
    // taken it since.
    m_focused = true;
}
void HeadlessWidget::clearCursorRects() {
    m_cursorRects.clear();
}
void HeadlessWidget::setCursor(Cursor* cursor) {
    m_cursor = cursor;
}
void HeadlessWidget::setCursorRect(Cursor* cursor, Rect const& rect) {
    // Added at the end even when it overlaps earlier ones; `cursorNameAt` relies on this order to
    // let the latest win.
    m_cursorRects.emplace_back(cursor, rect);
}
void HeadlessWidget::updateCursors() {}

void HeadlessWidget::popGlobalCursor() const {
    if (!globalCursors().empty())
        globalCursors().pop_back();
}

void HeadlessWidget::pushGlobalCursor(Cursor* cursor) {
    if (cursor)
        globalCursors().push_back(cursor);
}

bool HeadlessWidget::isGlobalPointVisible(Point const& point) const {
    // Looks at this widget's own flag and bounds alone; a hidden parent, or one too small to show
    // the point, makes no difference.
    return !m_hidden && rect().contains(mapFromGlobal(point));
}

MenuItem* HeadlessWidget::addMenuItem(std::string const& title, std::function<void()> action,
                                      std::function<bool()> enabled) {
    m_menu.push_back(std::make_unique<HeadlessMenuItem>(title, std::move(action), std::move(enabled)));
    return m_menu.back().get();
}

MenuItem* HeadlessWidget::addMenuItemAfterMenuItem(MenuItem* item, std::string const& title,
                                                   std::function<void()> action,
                                                   std::function<bool()> enabled) {
    // An item not in this menu has index -1, so the new one goes to position 0, the front. After
    // the item at index 2 it goes to position 3.
    auto const at = m_menu.begin() + (indexOfMenuItem(item) + 1);
    return m_menu
        .insert(at, std::make_unique<HeadlessMenuItem>(title, std::move(action), std::move(enabled)))
        ->get();
}

MenuItem* HeadlessWidget::menuItemAtIndex(int index) {
    if (index < 0 || index >= numberOfMenuItems())
        return nullptr;
    return m_menu[static_cast<std::size_t>(index)].get();
}

MenuItem* HeadlessWidget::addMenuSeparator() {
    m_menu.push_back(std::make_unique<HeadlessMenuItem>());
    return m_menu.back().get();
}

bool HeadlessWidget::removeMenuItem(MenuItem* item) {
    int const index = indexOfMenuItem(item);
    if (index < 0)
        return false;
    // Destroys the item, so pointers to it handed out earlier must not be used again.
    m_menu.erase(m_menu.begin() + index);
    return true;
}

bool HeadlessWidget::removeMenuItem(std::string const& title) {
    HeadlessMenuItem* item = menuItemWithTitle(title);
    return item && removeMenuItem(item);
}

void HeadlessWidget::setMenuItemName(int index, std::string const& title) {
    if (MenuItem* item = menuItemAtIndex(index))
        item->setTitle(title);
}

int HeadlessWidget::numberOfMenuItems() const {
    return static_cast<int>(m_menu.size());
}

void HeadlessWidget::fadeIn(double, double opacity) {
    m_opacity = opacity;
}
void HeadlessWidget::fadeOut(double) {
    m_opacity = 0.0;
}
void HeadlessWidget::setToolTip(std::string const& text) {
    m_toolTip = text;
}
void HeadlessWidget::setAutoscrollObserver(VtEditor::AutoscrollObserver* observer) {
    m_autoscrollObserver = observer;
}

// Size changes reach `widgetResizeEvent` whatever was registered: nothing to wire.
void HeadlessWidget::setImpResizeEventHandler(VtEditor::ResizeEventHandler*) {}

std::vector<std::string> HeadlessWidget::menuTitles() const {
    std::vector<std::string> titles;
    for (auto const& item : m_menu)
        titles.push_back(item->isSeparator() ? "-" : item->title());
    return titles;
}

std::vector<std::string> HeadlessWidget::openMenu(VtEditor::MouseEvent* event) {
    // Runs first because it may change the menu; the titles are read from the result.
    updateMenuBeforeOpening(event);
    return menuTitles();
}

HeadlessMenuItem* HeadlessWidget::menuItemWithTitle(std::string const& title) const {
    for (auto const& item : m_menu) {
        if (!item->isSeparator() && item->title() == title)
            return item.get();
    }
    return nullptr;
}

bool HeadlessWidget::chooseMenuItem(std::string const& title) {
    HeadlessMenuItem* item = menuItemWithTitle(title);
    // A missing item throws while a disabled one returns false, so a mistyped title in a test is
    // not taken for a disabled item.
    if (!item)
        throw std::logic_error("No menu item \"" + title + "\"");
    if (!item->isEnabled())
        return false;
    item->performAction();
    return true;
}

std::vector<std::pair<std::string, Rect>> HeadlessWidget::cursorRects() const {
    std::vector<std::pair<std::string, Rect>> rects;
    for (auto const& [cursor, rect] : m_cursorRects)
        rects.emplace_back(cursorName(cursor), rect);
    return rects;
}

std::string HeadlessWidget::cursorNameAt(Point const& point) const {
    // Goes backwards, so that of two overlapping rectangles the one set last decides.
    for (auto at = m_cursorRects.rbegin(); at != m_cursorRects.rend(); ++at) {
        if (at->second.contains(point))
            return cursorName(at->first);
    }
    return cursorName(m_cursor);
}

std::string HeadlessWidget::cursorName(Cursor const* cursor) {
    // The cast gives null both for a null cursor and for one that is not a HeadlessCursor, so
    // either reads as an empty name.
    auto const* named = dynamic_cast<HeadlessCursor const*>(cursor);
    return named ? named->name() : std::string();
}

std::vector<std::string> HeadlessWidget::globalCursorNames() {
    std::vector<std::string> names;
    for (Cursor const* cursor : globalCursors())
        names.push_back(cursorName(cursor));
    return names;
}

int HeadlessWidget::indexOfMenuItem(MenuItem const* item) const {
    for (std::size_t i = 0; i < m_menu.size(); ++i) {
        if (m_menu[i].get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace VtEditorTest
