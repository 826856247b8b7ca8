// The region selection core: the selector a ZonepickerController makes for a region selection. It
// covers every screen with an overlay (CGZonepickerView) through its window manager base, turns the
// mouse polls, presses, drags and keys into the selection, pushes it into the views and ends with one
// outcome to the controller.
//  - Window mode: while the mouse only moves, the selection is the window under the mouse cut to its
//    screen (or, with scrolling areas offered, the scrolling area under it); a click chooses it.
//  - Region mode: a drag of 3 points or more draws a rectangle from the press point; pressing inside
//    a rectangle moves it, on one of its eight handles resizes it; in video mode size guides snap it.
// With the post-selection step the selection waits after the release with the host's panel beside it.
// Coordinates are the selection's screen coordinates (origin at the primary's lower left, y upward);
// region rectangles hold one point more than their corners' distance until they are reported.
// Made and owned by the controller; main thread only (the scrolling-area probe runs on a worker the
// core waits for).
#pragma once

#include "zonecommon/accessibility/AXElement.h"
#include "zonecommon/windows/WindowInfo.h"
#include "zonepicker/core/ScrollAreaProbe.h"
#include "zonepicker/entry/SelectionProtocols.h"
#include "zonepicker/windows/MultiScreenWindowManager.h"

#include <QImage>
#include <QSet>
#include <memory>
#include <vector>

class QTimer;

namespace Zonepicker {

class CGZonepickerView;
class HelpFace;

using WindowInfoList = std::vector<Zonecommon::WindowInfo>;

class Zonepicker : public MultiScreenWindowManager,
                   public SelectorProtocol,
                   public PostSelectionDelegate,
                   public ScrollButtonHandlerProtocol {
public:
    // None when the controller, the pictures or the window list is missing. Without options the
    // defaults serve, with no post-selection step and no help panel.
    static std::unique_ptr<Zonepicker> create(SelectionProtocol* controller,
                                              std::vector<QImage> const* pictures,
                                              std::shared_ptr<WindowInfoList> windowInfos,
                                              std::shared_ptr<CaptureOptions> options,
                                              Zonecommon::ScreenList screens);
    ~Zonepicker() override;

    // SelectorProtocol.
    void startSelecting() override;
    void startModifyingRect(QRectF rect) override;
    void animationComplete() override {}
    void setCursorImage(QImage image) override { m_cursorImage = std::move(image); }
    void setCursorPosition(QPointF position) override { m_cursorPosition = position; }
    bool shouldConstrainToSingleScreen() const override { return m_shouldConstrainToSingleScreen; }
    void setShouldConstrainToSingleScreen(bool constrain) override {
        m_shouldConstrainToSingleScreen = constrain;
    }

    // PostSelectionDelegate.
    QRectF currentSelectionRect() const override { return m_currentSelectionRect; }
    void setRectCurrentSelection(QRectF rect) override;
    void select() override;
    void redoSelection() override;
    void cancelSelection() override;
    QStringList presetSizes() const override;
    void selectPresetSize(QString const& label) override;

    // Events of the views and the window manager's poll.
    void mouseDown(QMouseEvent* event) override;
    void mouseDragged(QMouseEvent* event) override;
    void mouseUp(QMouseEvent* event) override;
    void rightMouseUp(QMouseEvent* event) override;
    void keyDown(QKeyEvent* event) override;
    void polledMouseLocationChangedWithPoint(QPointF point) override;
    void polledLocationUnchanged() override;
    void pointerFound() override;
    void showWindowsFront();

    // Outcomes.
    void endSelecting();
    void hideSelectionWindows();
    void windowSelected(int32_t windowId);
    void screenSelected(uint32_t screenIndex);
    void regionSelectedWithRect(QRectF rect);
    void scrollingAreaSelected(int32_t windowId, int32_t direction);

    // Views.
    void giveScreenImagesToViews();
    void giveViewsClickSelectors();
    void invalidateCursorRectsForAllViews();
    void setViewCursorLocations();
    void setMagnifierShow(bool show);
    void toggleMagnifier();
    void fadeMagnifierCheck();
    void fadeTimerFire();
    CGZonepickerView* view(size_t index) const;
    size_t viewCount() const { return views().size(); }

    // Rectangle geometry.
    void updateSelectionRect();
    void findMouseDownCursorRectTargetWithPt(QPointF point);
    QRectF createRectWithAnchorPt(QPointF anchor, QPointF point) const;
    QRectF createOffsetRectWithAnchorPt(QPointF anchor, QPointF point) const;
    // The ratio comes from the modifiers held: Control 4:3, else Alt 16:9, else none.
    QRectF createRectWithAnchorPt(QPointF anchor, QPointF mouse, bool maintainHeight, bool maintainWidth,
                                  Qt::KeyboardModifiers modifiers) const;
    static int32_t aspectQuadrantForAnchorPt(QPointF anchor, QPointF mouse);
    QRectF rectPinnedToInitialScreen(QRectF rect, QPointF anchor) const;
    QRectF rectPinnedToInitialScreenKeepsBounds(QRectF rect) const;
    bool selectionSpansDisplays(QRectF rect) const;
    QRectF offsetRectStayInView(QRectF rect, double dx, double dy) const;
    QRectF getScreenRectForPoint(QPointF point) const;
    uint32_t getScreenIDForPt(QPointF point) const;
    void updateSelectionRectWithNewSize(QSizeF size);
    // The screen's device pixels per point; 1 without a screen.
    static double pixelRatioOf(Zonecommon::ScreenInfo const* screen);

    // Display pass and size guides.
    void setViewSelectionRects();
    QSizeF generateAspectModeGridForView(CGZonepickerView* view, QPointF anchor, QPointF mouse);
    QRectF calculateAspectGridForDimension(QSizeF size, int32_t quadrant) const;
    static QPointF snapPointForAnchorPt(QPointF anchor, QPointF mouse, QSizeF size);
    QRectF snapSelectionRectangleAtAnchorPt(QPointF anchor, QPointF snap, QSizeF size);
    static bool shouldUnsnapAtAnchorPt(QPointF anchor, QPointF mouse, QRectF grid);
    void clearViewsSnapGrids();
    void setAspectGridsShow(bool show);
    void toggleAspectGrids();
    void setupToggleGuideLabel(bool on);
    std::optional<std::vector<QRectF>> rectsCorrectedForView(std::vector<QRectF> const& rects,
                                                             size_t view) const;

    // Windows and scrolling areas under the mouse.
    Zonecommon::WindowInfo* getWindowInfoForPoint(QPointF point) const;
    static bool isIgnoredWindow(Zonecommon::WindowInfo const& window);
    static bool hitTestWindowInfo(Zonecommon::WindowInfo const& window, QPointF point);
    // Components 0..1 of the picture's pixel (origin at the picture's lower left); clear for none.
    static QColor getPixelAtPoint(QPointF point, QImage const& picture);
    QRectF getWindowRectForPoint(QPointF point) const;
    int32_t getPIDForPoint(QPointF point) const;
    int32_t getWindowIdForPoint(QPointF point) const;
    static QSet<QString> nonWindowCaptureApps();
    void trimRectToCurrentWindow();
    void checkForSpecialCaseSelection();
    static bool accessibilityEnabled();
    void updateRectsAndScrollingForPoint(QPointF point);
    bool checkForNextAvailableElement(QPointF point);
    void updateWithScrollingElement(Zonecommon::AXElement const& element);
    // Lets go of the scrolling area without waiting for a stuck look-up.
    void dropCurrentUIElement();
    static int32_t possibleScrollDirectionOfScrollArea(Zonecommon::AXElement const& area);
    std::vector<QRectF> listOfRectsInFrontOfWindow(int32_t windowId) const;
    void scrollVertical() override;
    void scrollHorizontal() override;
    void scrollBoth() override;

    // Panels.
    QRectF generateHUDRectAroundCaptureRect(QRectF capture, QSizeF size) const;
    void positionHUDWithCaptureRect(QRectF capture, bool display, QRectF frame);
    void positionHUDOnMainScreenAtOrigin();
    void showPostController();
    void hidePostController();
    bool showHelpPreference() const;
    void expandHelp(bool expand);
    void validateHelpPosition(QPointF point);
    void resetHelpWindowWithSize(QSizeF size, bool animate);
    // The post-selection panel's window frame in screen coordinates.
    QRectF postControllerFrame() const;
    QWidget* helpPanel() const { return m_helpPanel; }
    QRectF helpPanelFrame() const;
    HelpFace* expandedHelpView() const { return m_expandedHelpView; }
    HelpFace* closedHelpView() const { return m_closedHelpView; }

    // State, for the core's own checks.
    bool windowSelectionMode() const { return m_windowSelectionMode; }
    bool didModifyRect() const { return m_didModifyRect; }
    void setDidModifyRect(bool modified) { m_didModifyRect = modified; }
    bool mouseIsDown() const { return m_mouseDown; }
    int32_t mouseDownCursorRectIndex() const { return m_mouseDownCursorRectIndex; }
    QPointF anchorResize() const { return m_anchorResize; }
    QPointF mouseDownLocation() const { return m_mouseDownLocation; }
    QPointF currentScreenLocation() const { return m_currentScreenLocation; }
    int32_t possibleScrollDirection() const { return m_possibleScrollDirection; }
    Zonecommon::AXElement currentUIElement() const { return m_currentUIElement; }
    std::vector<QRectF> const& avoidRectsForScrolling() const { return m_avoidRectsForScrolling; }
    int32_t aspectMode() const { return m_aspectMode; }
    bool shouldSnap() const { return m_shouldSnap; }
    int32_t snapTolerance() const { return m_snapTolerance; }
    bool postStepPending() const { return m_doPostStep; }
    bool ended() const { return m_ended; }
    CaptureOptions const& captureOptions() const { return *m_captureOptions; }
    ScrollAreaProbe& probe() { return m_probe; }
    // The modifiers of the event being handled (the aspect-locked rectangle reads them).
    void setCurrentModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }

    static std::vector<QSizeF> const& snapDimensions();

private:
    Zonepicker(SelectionProtocol* controller, std::vector<QImage> pictures,
               std::shared_ptr<WindowInfoList> windowInfos, std::shared_ptr<CaptureOptions> options,
               Zonecommon::ScreenList screens, bool hasOptions);
    void assertWindowList() const;
    QPointF globalLocationOf(QMouseEvent* event) const;
    QRect rootRectFromScreenRect(QRectF rect) const;
    QRectF screenRectFromRootRect(QRect rect) const;
    void setViewsBaseCursor(Qt::CursorShape shape);
    void moveHelpPanel(QRectF frame, bool animate);
    // On Wayland the selection window a panel of that frame (screen coordinates) goes in; none on X11.
    QWidget* panelHost(QRectF frame) const;
    // The root position of a selection window's top left corner.
    QPoint panelHostOrigin(QWidget const* host) const;
    // The geometry that puts the panel at the frame: its own window's on X11; on Wayland, in the
    // selection window it is made a child of (shown again when it was).
    QRect hostPanel(QWidget* panel, QRectF frame);
    // Gives the host's panel window back to the top level, hidden, with the flags the selection gave it.
    void releasePostWindow();

    SelectionProtocol* m_parent;
    bool m_mouseDown = false;
    int32_t m_mouseDownCursorRectIndex = -1;
    QRectF m_currentSelectionRect;
    QPointF m_mouseDownLocation{0, 0};
    QPointF m_mouseUpLocation{0, 0};
    QPointF m_currentScreenLocation{0, 0};
    QPointF m_DxDy{0, 0};
    QRectF m_mouseDownRect;
    QPointF m_anchorResize;
    bool m_windowSelectionMode = true;
    std::vector<QImage> m_screenImages;
    std::shared_ptr<WindowInfoList> m_windowInfos;
    Zonecommon::AXElement m_currentUIElement;
    int32_t m_possibleScrollDirection = 0;
    std::vector<QRectF> m_avoidRectsForScrolling;
    QImage m_cursorImage;
    QPointF m_cursorPosition;
    bool m_lastHideCrosshairsState = false;
    // The selection's crosshair and magnifier wait to be shown where the pointer is found.
    bool m_crosshairsAwaitPointer = false;
    bool m_doPostStep = false;
    Qt::WindowFlags m_postWindowFlags;
    QWidget* m_helpPanel = nullptr;
    HelpFace* m_expandedHelpView = nullptr;
    HelpFace* m_closedHelpView = nullptr;
    HelpFace* m_guideToggleLabel = nullptr;
    bool m_helpIsBottomLeft = true;
    QRectF m_helpFrame;
    QTimer* m_fadeTimer = nullptr;
    std::shared_ptr<CaptureOptions> m_captureOptions;
    bool m_shouldConstrainToSingleScreen = false;
    int32_t m_aspectMode = 0;
    bool m_shouldSnap = false;
    int32_t m_snapTolerance = 3;
    bool m_didModifyRect = false;
    bool m_ended = false;
    Qt::KeyboardModifiers m_modifiers;
    ScrollAreaProbe m_probe;
};

} // namespace Zonepicker
