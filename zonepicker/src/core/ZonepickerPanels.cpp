// The two panels beside a region selection: the host's post-selection panel, placed next to the
// selection without covering it (below, right, left, above, else inside its lower right corner), and
// the help panel, which sits 10 points from a corner of the primary screen and jumps to the opposite
// corner when the mouse comes onto it. A Wayland client places none of its own windows, so there both
// panels go inside the selection window of the screen they stand on, as its children at the same place.
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/platform/X11Connection.h"
#include "zonepicker/core/HelpFace.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"

#include <QPropertyAnimation>
#include <QWidget>

namespace Zonepicker {

// Selection rectangles have y growing upward from the primary screen, while widget geometry has it
// growing downward, so each rectangle is flipped before it is converted to root coordinates and
// rounded to whole numbers. screenRectFromRootRect takes the same steps backwards.
QRect Zonepicker::rootRectFromScreenRect(QRectF rect) const {
    return screens()
        .rootFromWindowServer(Zonecommon::RectHelpers::flippedRect(rect, screens().primaryHeight()))
        .toRect();
}

QRectF Zonepicker::screenRectFromRootRect(QRect rect) const {
    return Zonecommon::RectHelpers::flippedRect(screens().windowServerFromRoot(QRectF(rect)),
                                                screens().primaryHeight());
}

// A null result means that the panel stays a window of its own. Otherwise the centre of the frame
// picks the host, and a centre outside every window frame falls back to the first window.
QWidget* Zonepicker::panelHost(QRectF frame) const {
    if (!Zonecommon::X11Connection::waylandClient() || windows().empty())
        return nullptr;
    QPointF const centre = frame.center();
    for (size_t index = 0; index < windowFrames().size(); ++index)
        if (windowFrames()[index].contains(centre))
            return windows()[index];
    return windows().front();
}

// Gives the host's corner in root coordinates, or (0, 0) for a widget that is not one of the
// selection windows.
QPoint Zonepicker::panelHostOrigin(QWidget const* host) const {
    for (size_t index = 0; index < windows().size(); ++index)
        if (windows()[index] == host)
            return rootRectFromScreenRect(windowFrames()[index]).topLeft();
    return {};
}

// Returns the geometry to set on the panel and may give it a new parent on the way, so callers
// must use the result with the parent it has afterwards. With the host at (1920, 0), a panel at
// (2000, 100) gets (80, 100).
QRect Zonepicker::hostPanel(QWidget* panel, QRectF frame) {
    QRect const root = rootRectFromScreenRect(frame);
    QWidget* host = panelHost(frame);
    if (host == nullptr)
        return root;
    if (panel->parentWidget() != host) {
        // Qt hides a widget when its parent changes, so a visible panel has to be shown again.
        bool const shown = panel->isVisible();
        panel->setParent(host);
        if (shown)
            panel->show();
    }
    return root.translated(-panelHostOrigin(host));
}

void Zonepicker::releasePostWindow() {
    auto post = m_captureOptions->postController();
    QWidget* window = post ? post->window() : nullptr;
    // The host owns its panel's window: a selection window deleted with it in it would delete it too.
    if (window == nullptr || window->isWindow())
        return;
    // Becoming a child took away the panel's window type, so its flags are handed back along with
    // the null parent.
    window->hide();
    window->setParent(nullptr, m_postWindowFlags);
}

// Tries below, right, left and above in turn and takes the first with room for the panel plus the
// host's size offset. The offset only counts in the test; the panel itself touches the selection.
QRectF Zonepicker::generateHUDRectAroundCaptureRect(QRectF c, QSizeF s) const {
    QSizeF const o = m_captureOptions->postControllerSizeOffset();
    QPointF origin;
    bool placed = false;
    if (Zonecommon::ScreenInfo const* holder = screens().screenContainingRect(c)) {
        QRectF const screen = holder->frame;
        if (c.y() - screen.y() >= o.height() + s.height()) {
            // Lines up the right edges, but never past the screen's left edge: a 300-wide panel
            // under a selection at x 50 and 100 wide would start at -150 and is put at the
            // screen's x if that is 0.
            origin = QPointF(std::max(screen.x(), c.x() + c.width() - s.width()), c.y() - s.height());
            placed = true;
        } else if (screen.x() + screen.width() - (c.x() + c.width()) >= o.width() + s.width()) {
            origin = QPointF(c.x() + c.width(), c.y());
            placed = true;
        } else if (c.x() - screen.x() >= o.width() + s.width()) {
            origin = QPointF(c.x() - s.width(), c.y());
            placed = true;
        } else if (screen.y() + screen.height() - (c.y() + c.height()) >= o.height() + s.height()) {
            origin = QPointF(c.x() + c.width() - s.width(), c.y() + c.height());
            placed = true;
        }
    }
    // Reached when no single screen contains the selection or no side has room. An origin of
    // exactly (0, 0) is handled the same way.
    if (!placed || origin == QPointF(0, 0))
        origin = QPointF(c.x() + c.width() - s.width(), c.y());
    return {origin, s};
}

// Slides a visible panel to its new place and sets a hidden one there directly. A panel without a
// size goes to the primary screen's corner instead.
void Zonepicker::positionHUDWithCaptureRect(QRectF capture, bool, QRectF frame) {
    auto post = m_captureOptions->postController();
    QWidget* window = post ? post->window() : nullptr;
    if (window == nullptr)
        return;
    QRectF const placed = generateHUDRectAroundCaptureRect(capture, frame.size());
    if (placed.isNull()) {
        positionHUDOnMainScreenAtOrigin();
        return;
    }
    // Remembered before hostPanel can change it. Geometry is relative to the parent, so after a
    // change of host the old and new values cannot be animated between.
    QWidget const* host = window->parentWidget();
    QRect const target = hostPanel(window, placed);
    if (window->isVisible() && window->parentWidget() == host && window->geometry() != target) {
        // No start value is set, so the slide begins at the panel's current geometry. The
        // animation deletes itself at the end, or goes with the window that owns it.
        auto* animation = new QPropertyAnimation(window, "geometry", window);
        animation->setDuration(250);
        animation->setEndValue(target);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        window->setGeometry(target);
    }
}

void Zonepicker::positionHUDOnMainScreenAtOrigin() {
    auto post = m_captureOptions->postController();
    QWidget* window = post ? post->window() : nullptr;
    Zonecommon::ScreenInfo const* primary = screens().primary();
    if (window == nullptr || primary == nullptr)
        return;
    // With y growing upward, topLeft() is the lower left corner of the visible area.
    window->setGeometry(hostPanel(window, QRectF(primary->visibleFrame.topLeft(), QSizeF(window->size()))));
}

// A hosted panel reports its place relative to the selection window, so the host's origin is added
// before converting. Without a window the frame is empty.
QRectF Zonepicker::postControllerFrame() const {
    auto post = m_captureOptions->postController();
    QWidget* window = post ? post->window() : nullptr;
    if (window == nullptr)
        return {};
    QRect const root = window->isWindow()
                           ? window->geometry()
                           : window->geometry().translated(panelHostOrigin(window->parentWidget()));
    return screenRectFromRootRect(root);
}

// The host is told before its window is fetched and shown, and a panel without a window still gets
// the call.
void Zonepicker::showPostController() {
    auto post = m_captureOptions->postController();
    if (!post)
        return;
    post->willShowWindow();
    if (QWidget* window = post->window()) {
        // The selection keeps the keyboard: Escape still cancels while the panel shows.
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
        window->raise();
    }
}

// The window is hidden first and then taken out of the selection window, so the host gets it back
// as a separate window.
void Zonepicker::hidePostController() {
    auto post = m_captureOptions->postController();
    if (!post)
        return;
    post->willHideWindow();
    if (QWidget* window = post->window())
        window->hide();
    releasePostWindow();
}

bool Zonepicker::showHelpPreference() const {
    return SelectionDefaults::boolForKey(m_captureOptions->videoMode() ? SelectionDefaults::showVideoHelp
                                                                       : SelectionDefaults::showHelp);
}

// Switches between the open and the closed face and stores the choice, separately for video and
// stills. Without both faces nothing happens, and the choice is not stored either.
void Zonepicker::expandHelp(bool expand) {
    if (m_expandedHelpView == nullptr || m_closedHelpView == nullptr)
        return;
    SelectionDefaults::setBoolForKey(m_captureOptions->videoMode() ? SelectionDefaults::showVideoHelp
                                                                   : SelectionDefaults::showHelp,
                                     expand);
    HelpFace* face = expand ? m_expandedHelpView : m_closedHelpView;
    HelpFace* other = expand ? m_closedHelpView : m_expandedHelpView;
    double scale = 1.0;
    if (expand) {
        Zonecommon::ScreenInfo const* primary = screens().primary();
        double const width = primary != nullptr ? primary->frame.width() : 0;
        // Measured on the face's own size, so a face expanded again is not shrunk again.
        if (width > 0 && face->naturalSize().width() / width > 0.31)
            scale = 0.69;
    }
    face->setScale(scale);
    if (m_helpPanel == nullptr) {
        // The panel is made on first use and kept for both faces. Bypassing the window manager
        // keeps X11 from decorating or moving it.
        m_helpPanel = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                               Qt::X11BypassWindowManagerHint);
        m_helpPanel->setAttribute(Qt::WA_TranslucentBackground);
        m_helpPanel->setAttribute(Qt::WA_ShowWithoutActivating);
        m_helpFrame = QRectF(10, 10, face->width(), face->height());
        m_helpPanel->setGeometry(hostPanel(m_helpPanel, m_helpFrame));
    }
    other->hide();
    resetHelpWindowWithSize(QSizeF(face->size()), true);
    // The new parent leaves the face hidden, so show() is needed even if it was visible before.
    face->setParent(m_helpPanel);
    face->move(0, 0);
    face->show();
    m_helpPanel->show();
    m_helpPanel->raise();
}

QRectF Zonepicker::helpPanelFrame() const {
    return m_helpFrame;
}

// Keeps the panel in its present corner when the size changes. On a 1440 by 900 screen a 300 by
// 200 panel goes to (10, 10) or, in the upper right, to (1130, 690).
void Zonepicker::resetHelpWindowWithSize(QSizeF size, bool animate) {
    if (m_helpPanel == nullptr)
        return;
    Zonecommon::ScreenInfo const* primary = screens().primary();
    QSizeF const screen = primary != nullptr ? primary->frame.size() : QSizeF();
    QPointF const origin = m_helpIsBottomLeft ? QPointF(10, 10)
                                              : QPointF(screen.width() - size.width() - 10,
                                                        screen.height() - size.height() - 10);
    moveHelpPanel(QRectF(origin, size), animate);
}

void Zonepicker::moveHelpPanel(QRectF frame, bool animate) {
    // Stores the final place at once, so validateHelpPosition tests where the panel will be and
    // not where the slide has got to. The callers check that m_helpPanel exists.
    m_helpFrame = frame;
    QWidget const* host = m_helpPanel->parentWidget();
    QRect const target = hostPanel(m_helpPanel, frame);
    if (animate && m_helpPanel->isVisible() && m_helpPanel->parentWidget() == host) {
        auto* animation = new QPropertyAnimation(m_helpPanel, "geometry", m_helpPanel);
        animation->setDuration(250);
        animation->setEndValue(target);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        m_helpPanel->setGeometry(target);
    }
}

void Zonepicker::validateHelpPosition(QPointF point) {
    if (m_helpPanel == nullptr)
        return;
    // The mouse must be more than just at the border: 5 points on each side do not count.
    QRectF const sensitive = m_helpFrame.adjusted(5, 5, -5, -5);
    if (!Zonecommon::RectHelpers::containsPoint(sensitive, point))
        return;
    m_helpIsBottomLeft = !m_helpIsBottomLeft;
    // The jump is not animated, so the panel is out of the mouse's way at once.
    resetHelpWindowWithSize(m_helpFrame.size(), false);
}

} // namespace Zonepicker
