/*
 * Walks the accessibility tree of other programs and turns what it finds into AXElement
 * references, Qt values and yes-or-no answers. The helpers in the unnamed namespace call the bus
 * without locking; the public methods test the element and the bus, hold AccessibilityBus::lock()
 * and then call them, or delegate to a method that does. That mutex has to be recursive, because
 * public methods call one another while holding it and AXElement's destructor takes it again.
 * Rectangles are read in root pixels and converted to window-server coordinates before
 * ScrollAreaGeometry compares or crops them.
 */
#include "zonecommon/accessibility/AXUIHelper.h"

#include "zonecommon/accessibility/ScrollAreaGeometry.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/platform/AccessibilityBus.h"
#include "zonecommon/platform/WorkspaceAdditions.h"
#include "zonecommon/platform/X11WindowList.h"

#include <atspi/atspi.h>
#include <optional>
#include <vector>

namespace Zonecommon {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Every call of the library gets an error place; a failed call counts as "missing".
struct Error {
    // Must start null: GLib expects the place for an error to be empty before a call, so each call
    // here gets a fresh Error instead of reusing one.
    GError* error = nullptr;
    ~Error() {
        if (error != nullptr)
            g_error_free(error);
    }
    // Lets `&error` be passed straight to the library as the GError** it wants. The address of the
    // Error object itself can therefore not be taken with a plain &.
    GError** operator&() { return &error; }
    bool failed() const { return error != nullptr; }
};

// A failed call becomes ATSPI_ROLE_INVALID, which roleOf turns into an empty string. The element
// is not tested here, so callers must pass one that is not empty.
AtspiRole rawRole(AXElement const& element) {
    Error error;
    AtspiRole const role = atspi_accessible_get_role(element.get(), &error);
    return error.failed() ? ATSPI_ROLE_INVALID : role;
}

// The library hands over a reference with the parent, so it is adopted and not counted again. An
// empty element gives an empty parent, and that ends the loops below that climb with `current =
// parentOf(current)`.
AXElement parentOf(AXElement const& element) {
    if (!element)
        return {};
    Error error;
    AtspiAccessible* parent = atspi_accessible_get_parent(element.get(), &error);
    return AXElement::adopt(error.failed() ? nullptr : parent);
}

// Asks the bus for the count and then once per child, so the cost grows with the number of
// children. A child that fails is left out and the rest are kept: with three children of which the
// second fails, the result holds two, and its index 1 is the bus's child 2.
std::vector<AXElement> childrenOf(AXElement const& element) {
    std::vector<AXElement> children;
    if (!element)
        return children;
    Error error;
    int const count = atspi_accessible_get_child_count(element.get(), &error);
    // The error of the count is tested in the loop condition, so after a failed count no child is
    // asked for.
    for (int i = 0; !error.failed() && i < count; ++i) {
        Error childError;
        AtspiAccessible* child = atspi_accessible_get_child_at_index(element.get(), i, &childError);
        if (!childError.failed() && child != nullptr)
            children.push_back(AXElement::adopt(child));
    }
    return children;
}

// The state set comes as a reference of its own and is released here. An element that gives no set
// counts as not having the state.
bool hasState(AXElement const& element, AtspiStateType state) {
    AtspiStateSet* states = atspi_accessible_get_state_set(element.get());
    if (states == nullptr)
        return false;
    bool const found = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return found;
}

// Root pixels as the program reports them.
std::optional<QRect> rootExtents(AXElement const& element) {
    // The interface is a counted reference too, released right after the one call that needs it,
    // before any return. Elements without it have no place on the screen and give nullopt.
    AtspiComponent* component = atspi_accessible_get_component_iface(element.get());
    if (component == nullptr)
        return std::nullopt;
    Error error;
    AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    // A failed call may still hand back a rectangle, so the error is tested as well as the
    // pointer, and the rectangle is freed on this path too.
    if (error.failed() || rect == nullptr) {
        if (rect != nullptr)
            g_free(rect);
        return std::nullopt;
    }
    QRect const result(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return result;
}

// Without extents the result is an empty rectangle, not an error, so callers that must know
// whether the element answered use rootExtents instead.
QRectF windowServerRect(AXElement const& element) {
    auto const root = rootExtents(element);
    if (!root)
        return {};
    return ScreenList::lastCurrent().windowServerFromRoot(QRectF(*root));
}

// A bar inside a container of its own (as toolkits wrap their scroll bars) counts as the area's child.
AXElement barInside(AXElement const& child) {
    // Returns the bar itself, never its container, so that state, value and extents are later
    // asked of the real bar.
    AtspiRole const role = rawRole(child);
    if (role == ATSPI_ROLE_SCROLL_BAR)
        return child;
    if (role != ATSPI_ROLE_FILLER && role != ATSPI_ROLE_PANEL)
        return {};
    auto const inner = childrenOf(child);
    // The container must hold the bar and nothing else. A panel with a bar and a button is not a
    // wrapper, and contentsInScrollArea may then take it for contents.
    if (inner.size() == 1 && rawRole(inner.front()) == ATSPI_ROLE_SCROLL_BAR)
        return inner.front();
    return {};
}

// Keeps the order of the children, which decides in barOf when two bars have the same direction.
std::vector<AXElement> scrollBarsOf(AXElement const& area) {
    std::vector<AXElement> bars;
    for (auto const& child : childrenOf(area))
        if (AXElement bar = barInside(child))
            bars.push_back(std::move(bar));
    return bars;
}

// The bar's orientation from its state, else from its shape.
std::optional<bool> isVertical(AXElement const& bar) {
    if (hasState(bar, ATSPI_STATE_VERTICAL))
        return true;
    if (hasState(bar, ATSPI_STATE_HORIZONTAL))
        return false;
    // The shape is only asked for when neither state is set. A bar 12 wide and 300 high is
    // vertical; a square one, or one without extents, stays undecided.
    auto const extents = rootExtents(bar);
    if (!extents || extents->width() == extents->height())
        return std::nullopt;
    return extents->height() > extents->width();
}

// Maps the bus's roles to the AX names the callers compare with. A role without such a name comes
// back as the bus's own role name, so the result can be text that is none of the constants in
// AXUIHelper.
QString roleOf(AXElement const& element) {
    switch (rawRole(element)) {
    case ATSPI_ROLE_INVALID:
        return {};
    // A scroll pane is a scroll area even when it holds no bars at present; the containers further
    // down need at least one.
    case ATSPI_ROLE_SCROLL_PANE:
        return AXUIHelper::scrollAreaRole;
    case ATSPI_ROLE_SCROLL_BAR:
        return AXUIHelper::scrollBarRole;
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_WINDOW:
    case ATSPI_ROLE_DIALOG:
        return AXUIHelper::windowRole;
    case ATSPI_ROLE_APPLICATION:
        return AXUIHelper::applicationRole;
    case ATSPI_ROLE_PUSH_BUTTON:
        return AXUIHelper::buttonRole;
    case ATSPI_ROLE_RULER:
        return AXUIHelper::rulerRole;
    case ATSPI_ROLE_FILLER:
    case ATSPI_ROLE_PANEL:
    case ATSPI_ROLE_VIEWPORT:
        // Toolkits that have no scroll-pane role show their scrolling areas as plain containers
        // holding the scroll bars.
        if (!scrollBarsOf(element).empty())
            return AXUIHelper::scrollAreaRole;
        break;
    default:
        break;
    }
    Error error;
    gchar* name = atspi_accessible_get_role_name(element.get(), &error);
    QString const text = QString::fromUtf8(name != nullptr ? name : "");
    // g_free accepts null, so no test is needed when the call gave no name.
    g_free(name);
    return text;
}

QString nameOf(AXElement const& element) {
    Error error;
    gchar* name = atspi_accessible_get_name(element.get(), &error);
    QString const text = error.failed() || name == nullptr ? QString() : QString::fromUtf8(name);
    g_free(name);
    return text;
}

// Starts at the parent, so a window is not its own window. The nearest ancestor with the window
// role wins, and a chain that ends without one gives an empty element.
AXElement windowOf(AXElement const& element) {
    for (AXElement current = parentOf(element); current; current = parentOf(current))
        if (roleOf(current) == AXUIHelper::windowRole)
            return current;
    return {};
}

// The tests run from cheap to dear: windowOf may climb to the top of the tree, so it is asked
// last. An empty element gives false, which lets callers pass a parent untested.
bool isScrollAreaInWindow(AXElement const& element) {
    return element && roleOf(element) == AXUIHelper::scrollAreaRole && windowOf(element);
}

// The comparison is between optionals, so a bar of undecided direction matches neither true nor
// false and is skipped.
AXElement barOf(AXElement const& area, bool wantsVertical) {
    for (auto const& bar : scrollBarsOf(area))
        if (isVertical(bar) == std::optional<bool>(wantsVertical))
            return bar;
    return {};
}

// nullopt means that the area has no bar of this direction, which ScrollAreaGeometry is told apart
// from a bar with a rectangle.
std::optional<QRectF> rectOfBar(AXElement const& area, bool vertical) {
    AXElement const bar = barOf(area, vertical);
    if (!bar)
        return std::nullopt;
    return windowServerRect(bar);
}

} // namespace

bool AXUIHelper::available() {
    return AccessibilityBus::available();
}

AXElement AXUIHelper::elementAtPosition(QPointF windowServerPoint, int32_t pid) {
    if (!available())
        return {};
    Guard guard(AccessibilityBus::lock());
    // The bus is asked in root pixels, so the primary screen's origin in the root window is added.
    // With an origin of (1920, 0) the point (100.5, 50) becomes (2020.5, 50), and the casts below
    // cut it to (2020, 50).
    QPointF const root = windowServerPoint + QPointF(ScreenList::lastCurrent().primaryRootOrigin());
    int const x = static_cast<int>(root.x());
    int const y = static_cast<int>(root.y());
    AXElement const desktop = AXElement::adopt(atspi_get_desktop(0));
    for (auto const& application : childrenOf(desktop)) {
        // A pid of 0 or less asks all programs. A program whose process id cannot be read reports
        // 0 and is thus skipped when a pid was given. The call takes the lock again, which the
        // recursive mutex allows.
        if (pid > 0 && processIdOfElement(application) != pid)
            continue;
        for (auto const& window : childrenOf(application)) {
            auto const extents = rootExtents(window);
            // The window must contain the point and be showing, since hidden windows can still
            // report extents. The first that passes, in tree order, ends the search.
            if (!extents || !extents->contains(x, y) || !hasState(window, ATSPI_STATE_SHOWING))
                continue;
            AXElement current = window;
            // Each round asks the current element for the one at the point and steps into it,
            // until there is no answer or the element names itself. The limit of 64 steps keeps a
            // tree that refers back to itself from holding the lock for ever.
            for (int depth = 0; depth < 64; ++depth) {
                AtspiComponent* component = atspi_accessible_get_component_iface(current.get());
                if (component == nullptr)
                    break;
                Error error;
                AXElement child = AXElement::adopt(atspi_component_get_accessible_at_point(
                    component, x, y, ATSPI_COORD_TYPE_SCREEN, &error));
                g_object_unref(component);
                // On a break `current` still holds the last element that answered, so a failure
                // deep in the tree gives its container, not nothing.
                if (error.failed() || !child || child == current)
                    break;
                current = std::move(child);
            }
            return current;
        }
    }
    return {};
}

QString AXUIHelper::roleForElement(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    return roleOf(element);
}

QString AXUIHelper::titleForElement(AXElement const& element) {
    if (!element || !available())
        return QString("");
    Guard guard(AccessibilityBus::lock());
    return nameOf(element);
}

// Taken directly from the root extents, without the conversion that getRectOfAXUIElement makes.
QSizeF AXUIHelper::sizeOfElement(AXElement const& element) {
    if (!element || !available())
        return {0, 0};
    Guard guard(AccessibilityBus::lock());
    auto const extents = rootExtents(element);
    return extents ? QSizeF(extents->size()) : QSizeF(0, 0);
}

QRectF AXUIHelper::getRectOfAXUIElement(AXElement const& element, bool inNSCoordinates) {
    if (!element || !available())
        return {};
    // Only reading the rectangle needs the bus, so the lock is dropped before the flip.
    QRectF rect;
    {
        Guard guard(AccessibilityBus::lock());
        rect = windowServerRect(element);
    }
    if (!inNSCoordinates)
        return rect;
    return RectHelpers::flippedRect(rect, ScreenList::lastCurrent().primaryHeight());
}

bool AXUIHelper::isElementEnabled(AXElement const& element) {
    if (!element || !available())
        return false;
    Guard guard(AccessibilityBus::lock());
    return hasState(element, ATSPI_STATE_ENABLED);
}

// Asks for the count only, which spares fetching each child as childrenOf would.
bool AXUIHelper::childrenAvailableForElement(AXElement const& element) {
    if (!element || !available())
        return false;
    Guard guard(AccessibilityBus::lock());
    Error error;
    int const count = atspi_accessible_get_child_count(element.get(), &error);
    return !error.failed() && count > 0;
}

// The value is in the bar's own units, between its minimum and maximum, and is not scaled to 0..1.
// A result of 0 can also mean that the bar gave no value.
double AXUIHelper::positionOfScrollbar(AXElement const& element) {
    if (!element || !available())
        return 0;
    Guard guard(AccessibilityBus::lock());
    AtspiValue* value = atspi_accessible_get_value_iface(element.get());
    if (value == nullptr)
        return 0;
    Error error;
    double const current = atspi_value_get_current_value(value, &error);
    g_object_unref(value);
    return error.failed() ? 0 : current;
}

// 0 stands for "unknown"; foregroundProcessForElement and elementAtPosition rely on real ids being
// above it.
int32_t AXUIHelper::processIdOfElement(AXElement const& element) {
    if (!element || !available())
        return 0;
    Guard guard(AccessibilityBus::lock());
    Error error;
    guint const pid = atspi_accessible_get_process_id(element.get(), &error);
    return error.failed() ? 0 : static_cast<int32_t>(pid);
}

AXElement AXUIHelper::parentOfElement(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    return parentOf(element);
}

// Finds the window, then takes the name of its parent, which must have the application role. For a
// button in a window the path is button, window, application.
QString AXUIHelper::applicationNameForElement(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    // The element is tested first because windowOf looks only above it and would miss a window
    // passed in directly.
    AXElement top = roleOf(element) == windowRole ? element : windowOf(element);
    if (!top)
        top = element;
    AXElement subject = parentOf(top);
    if (!subject)
        subject = top;
    // Without this test the name of some other container could pass for the name of a program.
    if (roleOf(subject) != applicationRole)
        return {};
    return nameOf(subject);
}

bool AXUIHelper::isElementThisApplicationName(AXElement const& element, QString const& name) {
    return element && applicationNameForElement(element).compare(name, Qt::CaseInsensitive) == 0;
}

// Names must match whole, apart from case: "excel" counts, "Excel 2" does not. Safari also has to
// pass the bar rule, so a Safari area whose bar has children ends as noSpecialCase.
AXUIHelper::SpecialCase AXUIHelper::specialCaseForElement(AXElement const& element) {
    QString const application = applicationNameForElement(element);
    auto is = [&](char const* name) {
        return application.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("Excel"))
        return excel;
    if (is("Word"))
        return word;
    if (is("Mail"))
        return mail;
    if (isSpecialCaseApp(application, element))
        return safari;
    if (is("Chrome"))
        return chrome;
    return noSpecialCase;
}

// The name is compared before anything is asked of the bus, so other programs cost no calls.
// `area` must be the scroll area itself, because barOf looks no deeper than its children and their
// wrappers.
bool AXUIHelper::isSpecialCaseApp(QString const& applicationName, AXElement const& area) {
    if (applicationName.compare(QStringLiteral("Safari"), Qt::CaseInsensitive) != 0 || !area || !available())
        return false;
    Guard guard(AccessibilityBus::lock());
    // A horizontal bar decides alone, whatever the vertical one holds. With neither bar the answer
    // is false.
    if (AXElement const horizontal = barOf(area, false))
        return childrenOf(horizontal).empty();
    if (AXElement const vertical = barOf(area, true))
        return childrenOf(vertical).empty();
    return false;
}

bool AXUIHelper::elementHasParentWindow(AXElement const& element) {
    return static_cast<bool>(parentWindowForElement(element));
}

AXElement AXUIHelper::parentWindowForElement(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    return windowOf(element);
}

// The window is handed to X11WindowList by process id and title. An element with no window above
// it, such as a top-level window itself, gives false.
bool AXUIHelper::raiseWindowForElement(AXElement const& element) {
    AXElement const window = parentWindowForElement(element);
    if (!window)
        return false;
    return X11WindowList::activateClientOf(processIdOfElement(window), titleForElement(window));
}

bool AXUIHelper::foregroundProcessForElement(AXElement const& element) {
    int32_t const pid = processIdOfElement(element);
    return pid > 0 && X11WindowList::activateClientOf(pid);
}

int AXUIHelper::activateApplicationForElement(AXElement const& element) {
    return foregroundProcessForElement(element) ? 0 : -1;
}

bool AXUIHelper::isElementScrollArea(AXElement const& element) {
    if (!element || !available())
        return false;
    Guard guard(AccessibilityBus::lock());
    return isScrollAreaInWindow(element);
}

// The search begins with the element itself and stops at the nearest scroll area, so a scroll area
// inside a window returns itself.
AXElement AXUIHelper::copyAXScrollAreaParentInAXWindow(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    for (AXElement current = element; current; current = parentOf(current))
        if (isScrollAreaInWindow(current))
            return current;
    return {};
}

// Begins at the parent, unlike copyAXScrollAreaParentInAXWindow, so it tells whether the element
// lies inside another scroll area.
bool AXUIHelper::inFrameForScrollArea(AXElement const& element) {
    if (!element || !available())
        return false;
    Guard guard(AccessibilityBus::lock());
    for (AXElement current = parentOf(element); current; current = parentOf(current))
        if (isScrollAreaInWindow(current))
            return true;
    return false;
}

// Climbs to the top without stopping, so the last match, the outermost area, remains: for area A
// inside area B inside a window, A gives B. With no match the element itself comes back, not an
// empty one.
AXElement AXUIHelper::copyHighestScrollAreaForScrollArea(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    AXElement highest;
    for (AXElement current = element; current; current = parentOf(current))
        if (isScrollAreaInWindow(current))
            highest = current;
    return highest ? highest : element;
}

AXElement AXUIHelper::contentsInScrollArea(AXElement const& area) {
    if (!area || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    // barInside also recognises wrapped bars, so a panel holding just a bar is not returned as
    // contents.
    for (auto const& child : childrenOf(area))
        if (!barInside(child))
            return child;
    return {};
}

AXElement AXUIHelper::directionScrollbarOfArea(AXElement const& area, bool wantsVertical) {
    if (!area || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    return barOf(area, wantsVertical);
}

// Looks for the bar among the children of the element's parent, that is, beside the element and
// not in it.
AXElement AXUIHelper::directionScrollbarOfWordArea(AXElement const& element, bool wantsVertical) {
    AXElement const parent = parentOfElement(element);
    return parent ? directionScrollbarOfArea(parent, wantsVertical) : AXElement();
}

bool AXUIHelper::canScrollForScrollBarElement(AXElement const& bar) {
    if (!bar || !available())
        return false;
    Guard guard(AccessibilityBus::lock());
    if (!hasState(bar, ATSPI_STATE_SHOWING))
        return false;
    AtspiValue* value = atspi_accessible_get_value_iface(bar.get());
    if (value == nullptr)
        return false;
    // Both limits must be read without failure and differ: 0 to 100 can scroll, 0 to 0 cannot.
    // Each call has its own Error, so that a failure of the first does not leave a set error for
    // the second.
    Error minimumError;
    Error maximumError;
    double const minimum = atspi_value_get_minimum_value(value, &minimumError);
    double const maximum = atspi_value_get_maximum_value(value, &maximumError);
    g_object_unref(value);
    return !minimumError.failed() && !maximumError.failed() && maximum > minimum;
}

// Looks at direct children only and compares the role exactly, whereas childForElement ignores
// case.
AXElement AXUIHelper::getChildNamed(QString const& role, AXElement const& parent) {
    if (!parent || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    for (auto const& child : childrenOf(parent))
        if (roleOf(child) == role)
            return child;
    return {};
}

AXElement AXUIHelper::scrollButtonNamed(QString const& subrole, AXElement const& bar) {
    // The buttons of a bar are told apart by their names here; the bus has no subroles.
    return childForElement(bar, buttonRole, subrole);
}

AXElement AXUIHelper::incrementPageButtonForScrollbar(AXElement const& bar) {
    return scrollButtonNamed(QStringLiteral("AXIncrementPage"), bar);
}

AXElement AXUIHelper::scrollDecrementButtonForScrollbar(AXElement const& bar) {
    return scrollButtonNamed(QStringLiteral("AXDecrementArrow"), bar);
}

// Role and name must both match, and the first such direct child wins. An empty `titleContaining`
// is contained in every name, so the role alone then decides.
AXElement AXUIHelper::childForElement(AXElement const& element, QString const& role,
                                      QString const& titleContaining) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    for (auto const& child : childrenOf(element))
        if (roleOf(child).compare(role, Qt::CaseInsensitive) == 0 &&
            nameOf(child).contains(titleContaining, Qt::CaseInsensitive))
            return child;
    return {};
}

// Measured against the rectangle of the window around the area, not the area's own. That rectangle
// is in window-server coordinates, so `rect` must be too.
bool AXUIHelper::areScrollbarsInViewPortRect(QRectF rect, AXElement const& area, bool horizontal) {
    AXElement const window = parentWindowForElement(area);
    if (!window)
        return false;
    return ScrollAreaGeometry::scrollBarAtViewPortEdge(getRectOfAXUIElement(window, false), rect, horizontal);
}

bool AXUIHelper::isHorizontalScrollBarInViewPortRect(QRectF rect, AXElement const& area) {
    return areScrollbarsInViewPortRect(rect, area, true);
}

bool AXUIHelper::isVerticalScrollBarInViewPortRect(QRectF rect, AXElement const& area) {
    return areScrollbarsInViewPortRect(rect, area, false);
}

QRectF AXUIHelper::cropScrollbarsFromRect(QRectF rect, AXElement const& area) {
    if (!area || !available())
        return rect;
    Guard guard(AccessibilityBus::lock());
    // The vertical bar goes first, then the horizontal one; both have the same type, so swapping
    // them would compile.
    return ScrollAreaGeometry::cropScrollbars(rect, rectOfBar(area, true), rectOfBar(area, false));
}

QRectF AXUIHelper::cropHeadersAndFootersFromRect(QRectF rect, AXElement const& area) {
    if (!area || !available())
        return rect;
    Guard guard(AccessibilityBus::lock());
    std::optional<QRectF> header;
    // An area without contents gives an empty element, for which childrenOf returns no children,
    // so the header simply stays unset.
    AXElement const contents = contentsInScrollArea(area);
    for (auto const& child : childrenOf(contents)) {
        AtspiRole const role = rawRole(child);
        // Either header role will do, and only the first header found is used.
        if (role == ATSPI_ROLE_TABLE_COLUMN_HEADER || role == ATSPI_ROLE_COLUMN_HEADER) {
            header = windowServerRect(child);
            break;
        }
    }
    std::optional<QRectF> ruler;
    std::optional<bool> rulerVertical;
    // The ruler is looked for in the area itself, the header in its contents. A ruler with neither
    // orientation state nor a telling shape leaves rulerVertical unset even though `ruler` has a
    // value.
    if (AXElement const found = getChildNamed(rulerRole, area)) {
        ruler = windowServerRect(found);
        rulerVertical = isVertical(found);
    }
    return ScrollAreaGeometry::cropHeaderAndRuler(rect, header, ruler, rulerVertical);
}

AXElement AXUIHelper::scrollAreaForExcelWithElement(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    // The element itself is tested first, then its ancestors, and the name must match exactly,
    // including case.
    for (AXElement current = element; current; current = parentOf(current))
        if (nameOf(current) == QStringLiteral("Content Area"))
            return current;
    return {};
}

// Climbs until a parent has a vertical bar and lets that level decide. The result is the element
// given or nothing, never one of the ancestors passed on the way.
AXElement AXUIHelper::scrollAreaForWordWithElement(AXElement const& element) {
    if (!element || !available())
        return {};
    Guard guard(AccessibilityBus::lock());
    for (AXElement current = element; current;) {
        AXElement const parent = parentOf(current);
        if (!parent)
            return {};
        if (AXElement const bar = barOf(parent, true)) {
            // The element given is judged against the first level that has a vertical bar.
            return ScrollAreaGeometry::standsBesideVerticalBar(windowServerRect(bar),
                                                               windowServerRect(element))
                       ? element
                       : AXElement();
        }
        current = parent;
    }
    return {};
}

// Depending on runningOnLion, takes the outermost scroll area around the element, or looks no
// further than its direct parent. Both ways fall back to the element itself, so a non-empty
// element gives a non-empty result while the bus is available.
AXElement AXUIHelper::scrollAreaForMailWithElement(AXElement const& element) {
    if (!element || !available())
        return {};
    if (OSHelpers::runningOnLion())
        return copyHighestScrollAreaForScrollArea(element);
    Guard guard(AccessibilityBus::lock());
    AXElement const parent = parentOf(element);
    return isScrollAreaInWindow(parent) ? parent : element;
}

} // namespace Zonecommon
