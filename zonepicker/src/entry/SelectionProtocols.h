// The interfaces between a region selection and its host.
//  - SelectionStatusListenerProtocol: the host's callbacks. A selection ends with exactly one of them.
//    selectionFinished (a rectangle) and selectionCancelled are required; the others are optional:
//    a listener that takes one returns true, and the default (false) makes the controller fall back
//    (a window or screen becomes selectionFinished with its frame; the rest is dropped).
//    Rectangles are in the selection's screen coordinates: origin at the lower left of the primary
//    screen, y upward, one point per pixel (Zonecommon::ScreenList turns them into root pixels).
//  - PostSelectionController: the host's panel shown beside a selection that waits for confirmation,
//    and PostSelectionDelegate, what that panel may ask of the selection.
//  - SelectorProtocol and SelectionProtocol: between the controller and its selector modes.
//  - ScrollButtonHandlerProtocol: the overlay's scroll buttons and their handler.
// Main thread only.
#pragma once

#include "zonecommon/accessibility/AXElement.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace Zonepicker {

class SelectionStatusListenerProtocol {
public:
    virtual ~SelectionStatusListenerProtocol() = default;
    virtual void selectionFinished(QRectF rect) = 0;
    virtual void selectionCancelled() = 0;
    // The client window's id (its _NET_CLIENT_LIST id).
    virtual bool selectWindowId(int32_t windowId) { return false; }
    // The index in the screen list (primary first).
    virtual bool selectScreen(uint32_t screenIndex) { return false; }
    virtual bool showAccessibilityPrompt() { return false; }
    // Direction 1 vertical, 2 horizontal, 3 both.
    virtual bool selectScrollingWindowId(int32_t windowId, Zonecommon::AXElement const& scrollArea,
                                         int32_t direction) {
        return false;
    }
};

class PostSelectionDelegate {
public:
    virtual ~PostSelectionDelegate() = default;
    virtual QRectF currentSelectionRect() const = 0;
    virtual void setRectCurrentSelection(QRectF rect) = 0;
    virtual void select() = 0;
    virtual void redoSelection() = 0;
    virtual void cancelSelection() = 0;
    virtual QStringList presetSizes() const = 0;
    virtual void selectPresetSize(QString const& label) = 0;
};

class PostSelectionController {
public:
    virtual ~PostSelectionController() = default;
    // The panel's top-level window; the selection raises it above its own windows and moves it.
    virtual QWidget* window() = 0;
    // Optional: a controller that takes the delegate returns true.
    virtual bool setDelegate(PostSelectionDelegate* delegate) { return false; }
    virtual bool willShowWindow() { return false; }
    virtual bool willHideWindow() { return false; }
};

class SelectionProtocol {
public:
    virtual ~SelectionProtocol() = default;
    virtual void selectionCancelled() = 0;
    virtual void selectWindowId(int32_t windowId) = 0;
    virtual void selectScreen(uint32_t screenIndex) = 0;
    virtual void selectRect(QRectF rect) = 0;
    virtual void showAccessibilityPrompt() = 0;
    virtual void selectScrollingWindowId(int32_t windowId, Zonecommon::AXElement const& scrollArea,
                                         int32_t direction) = 0;
};

class SelectorProtocol {
public:
    virtual ~SelectorProtocol() = default;
    virtual void startSelecting() = 0;
    virtual void startModifyingRect(QRectF rect) = 0;
    virtual void animationComplete() = 0;
    virtual void setCursorImage(QImage image) = 0;
    virtual void setCursorPosition(QPointF position) = 0;
    virtual bool shouldConstrainToSingleScreen() const = 0;
    virtual void setShouldConstrainToSingleScreen(bool constrain) = 0;
};

class ScrollButtonHandlerProtocol {
public:
    virtual ~ScrollButtonHandlerProtocol() = default;
    virtual void scrollVertical() = 0;
    virtual void scrollHorizontal() = 0;
    virtual void scrollBoth() = 0;
};

} // namespace Zonepicker
