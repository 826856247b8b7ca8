#include "editor/qt/recorder/RecordingControl.h"

#include "editor/qt/recorder/RecorderProcess.h"
#include "editor/qt/recorder/RecorderStatusMenu.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtbase/platform/GraphicalDisplay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>

namespace VtEditor {

namespace {

// The control's window: its close button is one more Stop, since a recording hidden from the user
// could then end only by the keys.
class ControlWindow : public QWidget {
public:
    explicit ControlWindow(std::function<void()> const& stop)
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), m_stop(stop) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (m_stop)
            m_stop();
    }

private:
    std::function<void()> const& m_stop;
};

// What a window manager's title bar takes besides the title: the buttons, the icon and the margins.
constexpr int kTitleBarExtra = 140;
// The title bar a Wayland client draws for itself: the title, in a 14-pixel font, is centred across the
// whole bar and cut 5 points short of its three 18-point buttons (5 points apart, 8 from the right
// edge): as much is kept free on its left, and a little more each side for the font's own rounding.
constexpr int kOwnTitleFontPixels = 14;
constexpr int kOwnTitleBarButtons = 3 * 18 + 2 * 5 + 8 + 5;
constexpr int kOwnTitleSlack = 8;
// The height of a title bar and frame, which the window's own geometry does not hold before it shows.
constexpr int kFrameExtra = 40;

} // namespace

RecordingControl::RecordingControl(std::function<void()> stop,
                                   std::function<RecorderStatusMenu*()> statusMenu,
                                   std::function<std::optional<QRectF>()> recordedArea,
                                   std::function<bool()> windowRecorded)
    : m_stop(std::move(stop)), m_statusMenu(std::move(statusMenu)), m_recordedArea(std::move(recordedArea)),
      m_windowRecorded(std::move(windowRecorded)) {
    // Twice a second, so that the seconds shown never lag by a whole one; only while recording.
    m_ticker.setInterval(500);
    QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
}

RecordingControl::~RecordingControl() = default;

QString RecordingControl::formatElapsed(qint64 elapsedMs) {
    qint64 const seconds = elapsedMs / 1000;
    qint64 const hours = seconds / 3600;
    qint64 const minutes = seconds / 60 % 60;
    QString const secondsText = QString::number(seconds % 60).rightJustified(2, '0');
    if (hours > 0)
        return QString("%1:%2:%3")
            .arg(hours)
            .arg(QString::number(minutes).rightJustified(2, '0'), secondsText);
    return QString("%1:%2").arg(minutes).arg(secondsText);
}

qint64 RecordingControl::elapsedMs() const {
    return m_before + (m_recording && !m_paused && m_running.isValid() ? m_running.elapsed() : 0);
}

void RecordingControl::observerUpdate() {
    switch (RecorderProcess::instance()->status()) {
    case RecorderProcess::Recording:
        if (!m_recording) {
            m_recording = true;
            m_before = 0;
        }
        if (m_paused || !m_running.isValid()) {
            m_paused = false;
            m_running.start();
        }
        show();
        break;
    case RecorderProcess::Paused:
        if (m_recording && !m_paused) {
            m_before = elapsedMs();
            m_paused = true;
        }
        // A paused time stands still: nothing to count until the recording resumes.
        tick();
        m_ticker.stop();
        break;
    case RecorderProcess::Aborted:
    case RecorderProcess::Error:
    case RecorderProcess::Finished:
    case RecorderProcess::Crashed:
        m_recording = false;
        m_paused = false;
        m_running.invalidate();
        hide();
        break;
    default:
        break;
    }
}

int RecordingControl::widthForWholeTitle(QString const& title) {
    // A bold title font, as window managers' themes have.
    QFont font = QApplication::font();
    font.setBold(true);
    int const managed = QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtra;
    if (!VtBase::platform::waylandSession())
        return managed;
    font.setPixelSize(kOwnTitleFontPixels);
    int const own = QFontMetrics(font).horizontalAdvance(title) + 2 * (kOwnTitleBarButtons + kOwnTitleSlack);
    return std::max(managed, own);
}

bool RecordingControl::showsWindow() const {
    return !inTray() && !(m_windowRecorded && m_windowRecorded());
}

bool RecordingControl::inTray() const {
    RecorderStatusMenu* const menu = m_statusMenu ? m_statusMenu() : nullptr;
    return menu && menu->statusItem() && menu->statusItem()->isVisible() &&
           QSystemTrayIcon::isSystemTrayAvailable();
}

void RecordingControl::show() {
    if (showsWindow()) {
        if (!m_window) {
            m_window = std::make_unique<ControlWindow>(m_stop);
            m_window->setObjectName("RecordingControl");
            m_window->setWindowTitle(localizedText(windowTitle, ""));
            // A recording is watched from the side: the window never takes the keyboard from the
            // program being recorded.
            m_window->setAttribute(Qt::WA_ShowWithoutActivating);
            auto* layout = new QHBoxLayout(m_window.get());
            m_time = new QLabel(m_window.get());
            m_time->setObjectName("RecordingTime");
            m_stopButton = new QPushButton(localizedText("Stop", ""), m_window.get());
            m_stopButton->setObjectName("StopRecording");
            // No program takes the stop key on a Wayland desktop: the tip names none there.
            m_stopButton->setToolTip(VtBase::platform::waylandSession()
                                         ? localizedText("Stop the recording", "")
                                         : localizedText("Stop the recording (Ctrl+Alt+2)", ""));
            m_stopButton->setFocusPolicy(Qt::NoFocus);
            QObject::connect(m_stopButton, &QPushButton::clicked, [this] {
                if (m_stop)
                    m_stop();
            });
            layout->addWidget(m_time);
            layout->addWidget(m_stopButton);
            m_window->setMinimumWidth(widthForWholeTitle(m_window->windowTitle()));
        }
        tick();
        if (!m_window->isVisible()) {
            m_window->adjustSize();
            std::vector<QRect> areas;
            if (QScreen* primary = QGuiApplication::primaryScreen())
                areas.push_back(primary->availableGeometry());
            for (QScreen* screen : QGuiApplication::screens())
                if (screen != QGuiApplication::primaryScreen())
                    areas.push_back(screen->availableGeometry());
            std::optional<QRectF> const recorded = m_recordedArea ? m_recordedArea() : std::nullopt;
            QSize const frame = m_window->size() + QSize(0, kFrameExtra);
            if (std::optional<QPoint> const place = placeOutside(areas, frame, recorded)) {
                m_window->move(*place);
                m_window->show();
            }
        }
    }
    tick();
    m_ticker.start();
}

std::optional<QPoint> RecordingControl::placeOutside(std::vector<QRect> const& screenAreas, QSize frame,
                                                     std::optional<QRectF> const& recordedArea) {
    constexpr int kMargin = 40;
    for (QRect const& area : screenAreas) {
        int const left = area.left() + kMargin;
        int const right = area.right() + 1 - kMargin - frame.width();
        int const top = area.top() + kMargin;
        int const bottom = area.bottom() + 1 - kMargin - frame.height();
        for (QPoint const corner :
             {QPoint(right, top), QPoint(left, top), QPoint(right, bottom), QPoint(left, bottom)}) {
            QRectF const placed(QRect(corner, frame));
            if (!area.contains(placed.toRect()))
                continue;
            // A point of slack each way: a scaled screen's edge pixels round either way.
            if (!recordedArea || !placed.adjusted(-1, -1, 1, 1).intersects(*recordedArea))
                return corner;
        }
    }
    return std::nullopt;
}

void RecordingControl::hide() {
    m_ticker.stop();
    if (m_window)
        m_window->hide();
    if (RecorderStatusMenu* const menu = m_statusMenu ? m_statusMenu() : nullptr)
        menu->showElapsed(QString(), QString());
}

void RecordingControl::tick() {
    QString const time = formatElapsed(elapsedMs());
    QString const text =
        m_paused ? localizedText("Paused %1", "").arg(time) : localizedText("Recording %1", "").arg(time);
    if (m_time)
        m_time->setText(text);
    if (RecorderStatusMenu* const menu = m_statusMenu ? m_statusMenu() : nullptr)
        menu->showElapsed(text, time);
}

} // namespace VtEditor
