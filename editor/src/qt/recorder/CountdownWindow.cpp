#include "editor/qt/recorder/CountdownWindow.h"

#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderApplication.h"
#include "editor/qt/recorder/RecordingControl.h"
#include "editor/qt/recorder/ScreenRegionDescriptors.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/geometry/ScreenList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace VtEditor {

namespace {

QFont countFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}

QFont hintFont(int pixelSize = 29) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// Space kept free between the stop hint and the sides of its picture.
constexpr double kHintMargin = 12.0;

// The hint's size: 29 pixels where the line fits across the picture, less where it would run over
// its sides (the key's name here is longer than the symbols the line was set for).
QFont fittedHintFont(QString const& line, double width) {
    int size = 29;
    while (size > 8 && QFontMetricsF(hintFont(size)).horizontalAdvance(line) > width - 2.0 * kHintMargin)
        --size;
    return hintFont(size);
}

QImage drawnIcon(QColor colour, QString const& letter) {
    QImage icon(24, 24, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(countFont(14));
    painter.drawText(icon.rect(), Qt::AlignCenter, letter);
    return icon;
}

} // namespace

// ----- ButtonViewManager

void ButtonViewManager::setButtonStates(bool screen, bool microphone, bool camera, bool systemAudio) {
    m_slots = {None, None, None, None};
    std::size_t next = 0;
    for (auto [recorded, input] : {std::pair{systemAudio, SystemAudio}, std::pair{camera, Camera},
                                   std::pair{microphone, Microphone}, std::pair{screen, Screen}})
        if (recorded)
            m_slots[next++] = input;
}

QImage ButtonViewManager::iconImage(Input input) {
    switch (input) {
    case Screen:
        return drawnIcon(QColor(70, 110, 200), QStringLiteral("S"));
    case Microphone:
        return drawnIcon(QColor(200, 70, 70), QStringLiteral("M"));
    case Camera:
        return drawnIcon(QColor(60, 160, 80), QStringLiteral("C"));
    case SystemAudio:
        return drawnIcon(QColor(200, 150, 40), QStringLiteral("A"));
    case None:
        break;
    }
    return {};
}

void ButtonViewManager::draw(QPainter& painter, QRectF strip) const {
    if (m_slots[0] == None)
        return;
    QSizeF const size = iconImage(m_slots[0]).size();
    double const positions[4] = {0.75, 0.5, 0.25, 0.0};
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i] == None)
            continue;
        QPointF const at(strip.x() + positions[i] * strip.width(),
                         strip.y() + (strip.height() - size.height()) / 2.0);
        painter.drawImage(QRectF(at, size), iconImage(m_slots[i]));
    }
}

// ----- CountdownView

QFont CountdownView::textFont(int pixelSize) {
    return countFont(pixelSize);
}

QString CountdownView::stopHintLine(bool stopWindow) {
    if (VtBase::platform::waylandSession() && stopWindow)
        return recorderText("Click %1 in the %2 window to stop.", "Countdown window")
            .replace(QStringLiteral("%2"), localizedText(RecordingControl::windowTitle, ""));
    if (VtBase::platform::waylandSession())
        return recorderText("Use Veltrano's %1 action to stop.", "Countdown window");
    return recorderText("Press %1 to stop recording.", "Countdown window");
}

QString CountdownView::stopHintKey(bool stopWindow) {
    // The key as the application shell registers it; the Stop window's button and the desktop entry's
    // action as they are named.
    if (VtBase::platform::waylandSession() && stopWindow)
        return localizedText("Stop", "");
    if (VtBase::platform::waylandSession())
        return recorderText("Stop Recording", "Countdown window");
    return recorderText("Ctrl+Alt+2", "Countdown window");
}

void CountdownView::setStopWindow(bool shows) {
    m_stopWindow = shows;
    update();
}

QFont CountdownView::stopHintFont() const {
    QString line = stopHintLine(m_stopWindow);
    return fittedHintFont(line.replace(QStringLiteral("%1"), stopHintKey(m_stopWindow)),
                          m_background.width());
}

QImage const& CountdownView::countdownImage() {
    static QImage const image = [] {
        QImage picture(340, 170, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 20, 200));
        painter.drawRoundedRect(QRectF(picture.rect()), 18, 18);
        return picture;
    }();
    return image;
}

int CountdownView::numberOnlyFontSize(QString const& text, int height) {
    int size = 45;
    // A third less each time; 2 is where the step rounds to nothing, so the shrinking ends there.
    while (size > 2 && QFontMetrics(countFont(size)).boundingRect(text).height() + 4 > height)
        size -= size / 3;
    return size;
}

CountdownView::CountdownView(QSize area, QImage background, QWidget* parent)
    : QWidget(parent), m_background(std::move(background)) {
    setGeometry(QRect(QPoint(0, 0), area));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text = recorderText("Waiting...");
    if (m_background.width() >= area.width() || m_background.height() >= area.height()) {
        m_numberOnly = true;
        m_fontSize = numberOnlyFontSize(m_text, area.height());
    }
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { changeNumber(); });
}

void CountdownView::setScreenStatus(bool screen, bool audio, bool video, bool systemAudio) {
    m_buttonManager.setButtonStates(screen, audio, video, systemAudio);
    update();
}

void CountdownView::startTimer() {
    int const h = height(), w = width();
    m_fontSize = !m_numberOnly ? 90 : (h / 2 > w ? w : h / 2);
    m_numInt = 3;
    m_text = QString::number(m_numInt);
    m_timer.start();
    update();
}

void CountdownView::stopTimer() {
    m_timer.stop();
}

void CountdownView::changeNumber() {
    if (m_numInt == 1) {
        m_text = QStringLiteral(" ");
        m_timer.stop();
    } else {
        --m_numInt;
        m_text = QString::number(m_numInt);
    }
    update();
}

QRectF CountdownView::imageRect() const {
    double const W = width(), H = height(), w = m_background.width(), h = m_background.height();
    double const bottomUpY = (H - h) * 2.0 / 3.0;
    return QRectF(W / 2.0 - w / 2.0, H - bottomUpY - h, w, h);
}

QRectF CountdownView::textRect() const {
    QRectF const measured = QFontMetrics(countFont(m_fontSize)).boundingRect(m_text);
    double const W = width(), H = height();
    if (m_numberOnly)
        return QRectF((W - measured.width()) / 2.0, (H - measured.height()) / 2.0, measured.width(),
                      measured.height());
    double const w = m_background.width(), h = m_background.height();
    double const x = W / 2.0 - w / 2.0 + (w - measured.width()) / 2.0;
    double const bottomUpY = (H - h) * 2.0 / 3.0 + (h - measured.height()) / 2.0;
    return QRectF(x, H - bottomUpY - measured.height(), measured.width(), measured.height());
}

void CountdownView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!m_numberOnly) {
        QRectF const image = imageRect();
        painter.drawImage(image.topLeft(), m_background);
        // The stop hint near the picture's top, its key in red.
        QString const line = stopHintLine(m_stopWindow);
        int const keyAt = int(line.indexOf(QStringLiteral("%1")));
        QString const before = line.left(keyAt), after = line.mid(keyAt + 2), key = stopHintKey(m_stopWindow);
        QFont const font = stopHintFont();
        QFontMetricsF const metrics(font);
        double const total = metrics.horizontalAdvance(before + key + after);
        double x = image.x() + (image.width() - total) / 2.0;
        double const baseline = image.y() + 20 + metrics.ascent();
        painter.setFont(font);
        for (auto [part, colour] : {std::pair{before, QColor(Qt::white)}, std::pair{key, QColor(Qt::red)},
                                    std::pair{after, QColor(Qt::white)}}) {
            painter.setPen(colour);
            painter.drawText(QPointF(x, baseline), part);
            x += metrics.horizontalAdvance(part);
        }
        double const W = width(), H = height(), w = m_background.width(), h = m_background.height();
        double const stripBottomUp = (H - h) * 2.0 / 3.0 + 27;
        m_buttonManager.draw(painter, QRectF(W / 2.0 + w / 2.0 - 142, H - stripBottomUp - 35, 120, 35));
    }
    painter.setFont(countFont(m_fontSize));
    painter.setPen(Qt::white);
    painter.drawText(textRect(), Qt::AlignCenter, m_text);
}

// ----- CountdownWindow

CountdownWindow::CountdownWindow(RecorderApplication* parent, CountdownChoices const& choices)
    : BorderlessWindow(QRect()), m_parent(parent) {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    QRectF area = choices.area;
    if (!choices.recordScreen && screens.primary())
        area = screens.primary()->frame;
    QRectF const root =
        screens.rootFromWindowServer(Zonecommon::RectHelpers::flippedRect(area, screens.primaryHeight()));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                   Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(root.toAlignedRect());
    m_pulseHidden = !choices.recordScreen;
    m_wayland = VtBase::platform::waylandSession();
    // A Wayland client cannot place its windows: the desktop puts one as large as a region where it
    // likes, so that neither the dimming nor the pulse frame would mark the region there, only the count.
    // One window is recorded wherever it stands: no area of the screen is the recording's.
    if (m_wayland && choices.recordScreen) {
        QScreen const* screen = QGuiApplication::screenAt(root.center().toPoint());
        m_areaUnmarked = choices.oneWindow || !screen || QRectF(screen->geometry()) != root;
        m_pulseHidden = m_pulseHidden || m_areaUnmarked;
    }
    if (m_wayland)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        // No compositing: what lies under the window is painted by the window itself.
        m_underneath = ScreenRegionDescriptors::captureImageOfScreenInRect(screens, area);

    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(3.0);
    m_pulse.setDuration(3000);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this](QVariant const& value) {
        // One second up, one down, one up: 1.5 repeats of a reversing one-second animation.
        double const phase = std::fmod(value.toDouble(), 2.0);
        double const rise = phase <= 1.0 ? phase : 2.0 - phase;
        m_borderWidth = 1.0 + 9.0 * rise;
        m_borderColour = QColor(110, 171, 255, int(std::lround(255.0 * (0.5 + 0.5 * rise))));
        update();
    });
    connect(&m_pulse, &QVariantAnimation::finished, this, [this] { pulseEnded(); });
    m_fade.setDuration(250);
    // A Wayland window has no opacity of its own: the window paints with the fade's.
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](QVariant const& value) {
        if (!m_wayland) {
            setWindowOpacity(value.toDouble());
            return;
        }
        m_opacity = value.toDouble();
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_countView->graphicsEffect()))
            effect->setOpacity(m_opacity);
        update();
    });
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_fadingOut && m_fade.currentValue().toDouble() == 0.0)
            fadeOutEnded();
    });

    m_countView = new CountdownView(size(), CountdownView::countdownImage(), this);
    m_countView->setScreenStatus(choices.recordScreen, choices.microphone, choices.camera,
                                 choices.systemAudio);
    m_countView->setStopWindow(choices.stopWindow);
    if (m_wayland)
        m_countView->setGraphicsEffect(new QGraphicsOpacityEffect(m_countView));
    // Frames the compositor never draws (a window it does not show) do not hold the recording back.
    m_clearDeadline.setSingleShot(true);
    m_clearDeadline.setInterval(500);
    connect(&m_clearDeadline, &QTimer::timeout, this, [this] { cleared(); });
}

CountdownWindow::~CountdownWindow() {
    m_pulse.disconnect();
    m_fade.disconnect();
}

void CountdownWindow::showWindow() {
    if (!isVisible()) {
        m_fadingOut = false;
        m_fade.stop();
        m_fade.setStartValue(0.0);
        m_fade.setEndValue(1.0);
        m_fade.start();
    }
    show();
    raise();
}

void CountdownWindow::startCountdown() {
    m_pulse.start();
    m_countView->startTimer();
    m_countdownEnded = false;
}

void CountdownWindow::abortCountdown() {
    if (m_countdownEnded)
        return;
    clear();
    m_countView->stopTimer();
    m_success = false;
    // Stopping the pulse ends it: the fade-out and the parent's countdownEnded follow.
    m_pulse.stop();
    pulseEnded();
}

void CountdownWindow::pulseEnded() {
    if (m_fadingOut)
        return;
    m_fadingOut = true;
    m_fade.stop();
    m_fade.setStartValue(windowOpacity());
    m_fade.setEndValue(0.0);
    m_fade.start();
}

void CountdownWindow::fadeOutEnded() {
    clear();
    m_countdownEnded = true;
    whenCleared([this] {
        if (m_parent)
            m_parent->countdownEnded();
    });
}

void CountdownWindow::whenCleared(std::function<void()> then) {
    if (!m_clearing) {
        then();
        return;
    }
    m_whenCleared.push_back(std::move(then));
}

void CountdownWindow::clear() {
    if (m_clearing)
        return;
    if (!m_wayland || !isVisible() || !windowHandle()) {
        hide();
        return;
    }
    // The compositor draws what the window last showed until it has drawn the window's next picture:
    // the window is painted clear, and each frame the compositor draws after it reports back.
    m_clearing = true;
    m_clearFrames = 0;
    m_countView->hide();
    windowHandle()->installEventFilter(this);
    repaint();
    windowHandle()->requestUpdate();
    m_clearDeadline.start();
}

bool CountdownWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_clearing && watched == windowHandle() && event->type() == QEvent::UpdateRequest)
        // After the window's own handling of the frame.
        QMetaObject::invokeMethod(
            this, [this] { clearingDrawn(); }, Qt::QueuedConnection);
    return BorderlessWindow::eventFilter(watched, event);
}

void CountdownWindow::clearingDrawn() {
    if (!m_clearing)
        return;
    // Two frames: the one that showed the clear window, and one after it, so that the screen cast has
    // sent the clear picture on before the recording starts.
    if (++m_clearFrames < 2) {
        repaint();
        windowHandle()->requestUpdate();
        return;
    }
    cleared();
}

void CountdownWindow::cleared() {
    if (!m_clearing)
        return;
    m_clearing = false;
    m_clearDeadline.stop();
    if (windowHandle())
        windowHandle()->removeEventFilter(this);
    hide();
    std::vector<std::function<void()>> const waiting = std::move(m_whenCleared);
    m_whenCleared.clear();
    for (std::function<void()> const& then : waiting)
        then();
}

void CountdownWindow::showEvent(QShowEvent* event) {
    BorderlessWindow::showEvent(event);
    // On Wayland the pointer passes through, so that the desktop's chooser of what to share, which the
    // recorder waits for while "Waiting..." shows, takes the user's clicks also where the window lies
    // over it: the surface takes input only in its corner pixel, a mask that only the surface's input
    // region follows (the widget paints all of itself).
    if (m_wayland && windowHandle())
        windowHandle()->setMask(QRegion(0, 0, 1, 1));
}

void CountdownWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_wayland) {
        // The compositor shows what lies below.
        if (m_clearing)
            return;
        painter.setOpacity(m_opacity);
    } else if (!m_underneath.isNull()) {
        painter.drawImage(rect(), m_underneath);
    } else {
        painter.fillRect(rect(), Qt::black);
    }
    if (m_areaUnmarked)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    dim.addRoundedRect(QRectF(rect()), 3, 3);
    painter.fillPath(dim, QColor(0, 0, 0, 128));
    if (m_pulseHidden)
        return;
    QPen pen(m_borderColour);
    pen.setWidthF(m_borderWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    double const half = m_borderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 3, 3);
}

} // namespace VtEditor
