// Questions about other programs' user-interface elements over the accessibility bus (AT-SPI), for
// finding the scrolling area under the mouse and the directions it scrolls in: parents and children,
// roles, titles, rectangles, scroll bars, trimming bars, headers and rulers off a rectangle, and a few
// programs whose scrolling areas need their own rules. Roles are named as the selection knows them
// ("AXScrollArea", "AXScrollBar", "AXWindow", ...). Stateless; any thread (the bus is used by one
// thread at a time). An element that does not answer (its program busy or gone) gives none, zero or
// false, never an error; without an accessibility bus every answer is none.
#pragma once

#include "zonecommon/accessibility/AXElement.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>

namespace Zonecommon {

class AXUIHelper {
public:
    static inline QString const scrollAreaRole = QStringLiteral("AXScrollArea");
    static inline QString const scrollBarRole = QStringLiteral("AXScrollBar");
    static inline QString const windowRole = QStringLiteral("AXWindow");
    static inline QString const applicationRole = QStringLiteral("AXApplication");
    static inline QString const buttonRole = QStringLiteral("AXButton");
    static inline QString const rulerRole = QStringLiteral("AXRuler");
    static inline QString const valueIndicatorRole = QStringLiteral("AXValueIndicator");

    // Special programs (specialCaseForElement).
    enum SpecialCase { noSpecialCase = 0, excel = 1, word = 2, mail = 3, safari = 4, chrome = 5 };

    static bool available();
    // The deepest element at a point in window-server coordinates; with a process id, only that
    // program's windows are asked (the window under the mouse tells which).
    static AXElement elementAtPosition(QPointF windowServerPoint, int32_t pid = 0);

    // Element queries.
    static QString roleForElement(AXElement const& element);
    static QString titleForElement(AXElement const& element);
    static QSizeF sizeOfElement(AXElement const& element);
    // Window-server coordinates, or Cocoa-style ones (flipped about the primary screen).
    static QRectF getRectOfAXUIElement(AXElement const& element, bool inNSCoordinates);
    static bool isElementEnabled(AXElement const& element);
    static bool childrenAvailableForElement(AXElement const& element);
    static double positionOfScrollbar(AXElement const& element);
    static int32_t processIdOfElement(AXElement const& element);
    static AXElement parentOfElement(AXElement const& element);
    // The name of the program that shows the element; empty when it cannot be found.
    static QString applicationNameForElement(AXElement const& element);
    static bool isElementThisApplicationName(AXElement const& element, QString const& name);
    static SpecialCase specialCaseForElement(AXElement const& element);
    // The Safari rule: the area's horizontal bar (else its vertical one) has no children.
    static bool isSpecialCaseApp(QString const& applicationName, AXElement const& area);

    // Windows and programs.
    static bool elementHasParentWindow(AXElement const& element);
    static AXElement parentWindowForElement(AXElement const& element);
    static bool raiseWindowForElement(AXElement const& element);
    static bool foregroundProcessForElement(AXElement const& element);
    // 0 on success, -1 when the program has no window to bring forward.
    static int activateApplicationForElement(AXElement const& element);

    // Scroll areas, bars and buttons.
    static bool isElementScrollArea(AXElement const& element);
    static AXElement copyAXScrollAreaParentInAXWindow(AXElement const& element);
    static bool inFrameForScrollArea(AXElement const& element);
    static AXElement copyHighestScrollAreaForScrollArea(AXElement const& element);
    static AXElement contentsInScrollArea(AXElement const& area);
    static AXElement directionScrollbarOfArea(AXElement const& area, bool wantsVertical);
    static AXElement directionScrollbarOfWordArea(AXElement const& element, bool wantsVertical);
    // The bar is shown and its range is not empty.
    static bool canScrollForScrollBarElement(AXElement const& bar);
    static AXElement getChildNamed(QString const& role, AXElement const& parent);
    static AXElement scrollButtonNamed(QString const& subrole, AXElement const& bar);
    static AXElement incrementPageButtonForScrollbar(AXElement const& bar);
    static AXElement scrollDecrementButtonForScrollbar(AXElement const& bar);
    static AXElement childForElement(AXElement const& element, QString const& role,
                                     QString const& titleContaining);
    static bool areScrollbarsInViewPortRect(QRectF rect, AXElement const& area, bool horizontal);
    static bool isHorizontalScrollBarInViewPortRect(QRectF rect, AXElement const& area);
    static bool isVerticalScrollBarInViewPortRect(QRectF rect, AXElement const& area);
    static QRectF cropScrollbarsFromRect(QRectF rect, AXElement const& area);
    static QRectF cropHeadersAndFootersFromRect(QRectF rect, AXElement const& area);

    // Scroll areas of special programs.
    static AXElement scrollAreaForExcelWithElement(AXElement const& element);
    static AXElement scrollAreaForWordWithElement(AXElement const& element);
    static AXElement scrollAreaForMailWithElement(AXElement const& element);
};

} // namespace Zonecommon
