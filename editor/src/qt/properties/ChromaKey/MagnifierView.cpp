/*
 * Freezes a picture of all screens, shows it in a window covering them and lets the user pick one
 * pixel's colour from it. The factory builds picture, window and view in that order, then a timer
 * keeps cutting a small square around the mouse out of the picture. Painting and picking both use
 * that last square, so the colour reported is the one the loupe shows. Each way of ending a pick
 * runs through finish, which undoes the cursor override and reports to the delegate at most once.
 */
#include "editor/qt/properties/ChromaKey/MagnifierView.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/widgets/BorderlessWindow.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace VtEditor {

namespace {

// Side of both the capture and the loupe. It must divide by 8 for the middle quarter in paintEvent
// to start and end on whole pixels.
int const loupeSide = 24;
int const pollIntervalMs = 50;

} // namespace

QRect MagnifierView::screensUnion() {
    std::vector<QRect> frames;
    for (QScreen* screen : QGuiApplication::screens())
        frames.push_back(screen->geometry());
    return screensUnion(frames);
}

// All four edges start at 0, so the origin is inside even when no screen touches it, and an empty
// list gives an empty rectangle. Screens of 1920x1080 at (-1920, 0) and 2560x1440 at (0, 0) give
// left -1920, right 2560 and so a size of 4480x1440.
QRect MagnifierView::screensUnion(std::vector<QRect> const& screenFrames) {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    for (QRect const& g : screenFrames) {
        left = std::min(left, g.left());
        top = std::min(top, g.top());
        // QRect::right() is one less than left plus width, so the exclusive edge is added up by
        // hand.
        right = std::max(right, g.left() + g.width());
        bottom = std::max(bottom, g.top() + g.height());
    }
    return QRect(left, top, right - left, bottom - top);
}

BorderlessWindow* MagnifierView::createMagnifierWithDelegate(MagnifierViewDelegate* delegate) {
    QRect const frame = screensUnion();
    QImage screens(frame.size(), QImage::Format_RGB32);
    // Screens of unequal size leave gaps in the union that no grab paints; they stay black.
    screens.fill(Qt::black);
    {
        // The block ends the painter before the image is moved into the view. Subtracting the
        // frame's corner turns desktop positions into picture positions: a screen at x -1920 lands
        // at 0.
        QPainter painter(&screens);
        for (QScreen* screen : QGuiApplication::screens())
            painter.drawPixmap(screen->geometry().topLeft() - frame.topLeft(), screen->grabWindow(0));
    }
    auto* window = new BorderlessWindow(frame);
    window->setObjectName("magnifierWindow");
    window->setWindowTitle(QString::fromStdString(Localizer::localizeString("Pick a Color", "Properties")));
    // Above every other window, the override-redirect ones (menus, other programs' shields) included:
    // the window manager does not stack it.
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setWindowFlag(Qt::BypassWindowManagerHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->makeTransparent(true);
    auto* view = new MagnifierView(QRect(QPoint(0, 0), frame.size()), std::move(screens), window);
    view->setDelegate(delegate);
    window->show();
    window->raise();
    window->activateWindow();
    view->setFocus();
    // Without a window manager to give it the focus, the picker takes the keyboard itself so that
    // Escape reaches it; the grab ends with the window.
    view->grabKeyboard();
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    // Set only once the override cursor is pushed. Overrides form a stack, so this flag makes each
    // push match a single restore, in finish or in the destructor.
    view->m_cursorHidden = true;
    return window;
}

MagnifierView::MagnifierView(QRect const& frame, QImage screens, QWidget* parent)
    : QWidget(parent), m_screens(std::move(screens)),
      m_origin(parent ? parent->geometry().topLeft() : QPoint()), m_frameImage(namedImage("magnifier")) {
    setObjectName("magnifierView");
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { pollMouse(); });
    m_pollTimer.start(pollIntervalMs);
    // The first capture comes as soon as the event loop runs instead of one timer interval later.
    QTimer::singleShot(0, this, [this] { pollMouse(); });
}

// Covers a window closed without a pick: the cursor comes back, but the delegate hears nothing.
MagnifierView::~MagnifierView() {
    m_pollTimer.stop();
    if (m_cursorHidden)
        QGuiApplication::restoreOverrideCursor();
}

void MagnifierView::pollMouse() {
    // The picture and the view both start at the top-left of all screens.
    QPoint const mouse = QCursor::pos() - m_origin;
    // The mouse pixel lands at (12, 12) of the capture. Near an edge the square reaches past the
    // picture, and QImage::copy fills that part instead of shrinking the result, so the index
    // stays right.
    m_capture =
        m_screens.copy(QRect(mouse - QPoint(loupeSide / 2, loupeSide / 2), QSize(loupeSide, loupeSide)));
    m_loupeCentre = mouse;
    update();
}

QColor MagnifierView::getPixelAtPoint(QPoint point, QImage const& image) {
    if (!image.rect().contains(point))
        return {};
    return image.pixelColor(point).toRgb();
}

void MagnifierView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_screens);
    if (m_capture.isNull())
        return;
    // The middle quarter of the capture, six pixels a side, fills the loupe: four times enlarged,
    // without smoothing, so each pixel reads as a square.
    QRect const loupe(m_loupeCentre - QPoint(loupeSide / 2, loupeSide / 2), QSize(loupeSide, loupeSide));
    // The round clip must be gone before the frame image is drawn, or it would be cut to the
    // loupe's circle.
    painter.save();
    QPainterPath round;
    round.addEllipse(QRectF(loupe));
    painter.setClipPath(round);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    int const quarter = loupeSide / 4;
    // The source is the square from 9 to 15, so capture pixel 12 covers loupe pixels 12 to 15,
    // just right of and below the mouse position.
    painter.drawImage(QRectF(loupe), m_capture,
                      QRectF(loupeSide * 0.375, loupeSide * 0.375, quarter, quarter));
    painter.restore();
    if (!m_frameImage.isNull())
        painter.drawImage(m_loupeCentre + QPoint(6, 6) -
                              QPoint(m_frameImage.width() / 2, m_frameImage.height() / 2),
                          m_frameImage);
}

void MagnifierView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        cancelSelection();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Reads the last capture, not the event's position. Before the first poll the capture is null,
    // the colour is invalid and finish reports no colour.
    finish(getPixelAtPoint(QPoint(loupeSide / 2, loupeSide / 2), m_capture));
}

void MagnifierView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancelSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MagnifierView::cancelSelection() {
    finish(std::nullopt);
}

void MagnifierView::finish(std::optional<QColor> const& color) {
    m_pollTimer.stop();
    if (m_cursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorHidden = false;
    }
    // The pointer is cleared before the call so that a second click or a cancel from within the
    // callback reports nothing more. No member is used after the call.
    if (MagnifierViewDelegate* delegate = m_delegate) {
        m_delegate = nullptr;
        delegate->colorSelected(color && color->isValid() ? color : std::nullopt);
    }
}

} // namespace VtEditor
