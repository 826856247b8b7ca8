#include "editor/qt/recorder/RecordingControl.h"

#include "editor/qt/recorder/RecorderProcess.h"
#include "editor/qt/recorder/RecorderStatusMenu.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtbase/platform/GraphicalDisplay.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

namespace VtEditor {

RecordingControl::RecordingControl(std::function<void()> stop,
                                   std::function<RecorderStatusMenu*()> statusMenu,
                                   std::function<bool()> windowRecorded)
    : m_stop(std::move(stop)), m_statusMenu(std::move(statusMenu)),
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

bool RecordingControl::inTray() const {
    RecorderStatusMenu* const menu = m_statusMenu ? m_statusMenu() : nullptr;
    return menu && menu->statusItem() && menu->statusItem()->isVisible() &&
           QSystemTrayIcon::isSystemTrayAvailable();
}

void RecordingControl::show() {
    if (!inTray() && !(m_windowRecorded && m_windowRecorded())) {
        if (!m_window) {
            m_window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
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
        }
        tick();
        if (!m_window->isVisible()) {
            m_window->adjustSize();
            // The top right corner of the screen, clear of the middle where most recordings happen.
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                QRect const area = screen->availableGeometry();
                m_window->move(area.right() - m_window->width() - 40, area.top() + 40);
            }
            m_window->show();
        }
    }
    tick();
    m_ticker.start();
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
