// While a recording runs, how long it has run and a Stop for the whole recording, where the user can
// see them: in the tray icon's tooltip and on its menu's Stop Recording where the icon shows in a
// tray, and otherwise (no tray runs, or the icon is turned off) in a small window that stays above
// the others, with the time and a Stop button. The window stands clear of the recorded area, on a
// corner of a screen the recording leaves free, and does not show while the recording covers every
// screen: none of the program's windows may be in the movie. Closing it stops the recording, as its
// Stop does. The time leaves out the pauses. Attached to the RecorderProcess by its creator, the
// application delegate; main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <QElapsedTimer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace VtEditor {

class RecorderStatusMenu;

class RecordingControl : public VtMediaLib::Observer {
public:
    // `stop` ends the recording as the Stop Recording command does; `statusMenu` is the tray item
    // shown now, or null; `recordedArea` the part of the desktop the recording takes in, in root
    // points (none when the screen is not recorded; without the function nothing is kept clear);
    // `windowRecorded`, where given, says whether the window would be in the recording's pictures
    // wherever it stood (a desktop that does not let it be placed), and the window does not show then.
    RecordingControl(std::function<void()> stop, std::function<RecorderStatusMenu*()> statusMenu,
                     std::function<std::optional<QRectF>()> recordedArea = {},
                     std::function<bool()> windowRecorded = {});
    ~RecordingControl() override;
    void observerUpdate() override;

    // "0:07", "12:30", "1:02:03".
    static QString formatElapsed(qint64 elapsedMs);
    // The time the recording has run, leaving out its pauses.
    qint64 elapsedMs() const;
    // The window shown where no tray item is; null before it was first needed.
    QWidget* window() const { return m_window.get(); }
    // Whether a recording's time and Stop show in that window: no tray item shows them, and the window
    // would not be in the recording's pictures.
    bool showsWindow() const;
    // The least width of the window whose title bar shows its whole title: the window manager's, or on
    // a Wayland desktop the one the program draws itself, which centres the title across the bar and
    // cuts it short of the buttons on its right.
    static int widthForWholeTitle(QString const& title);

    static constexpr char const* windowTitle = "Veltrano Recording";

    // Where a window of the size (its frame) may stand on the screens' free areas, in root points,
    // without touching the recorded area: the top right corner of the first screen that leaves room,
    // else its other corners, 40 points in from its edges; none when every corner touches it.
    static std::optional<QPoint> placeOutside(std::vector<QRect> const& screenAreas, QSize frame,
                                              std::optional<QRectF> const& recordedArea);

private:
    void show();
    void hide();
    void tick();
    bool inTray() const;

    std::function<void()> m_stop;
    std::function<RecorderStatusMenu*()> m_statusMenu;
    std::function<std::optional<QRectF>()> m_recordedArea;
    std::function<bool()> m_windowRecorded;
    std::unique_ptr<QWidget> m_window;
    QLabel* m_time = nullptr;
    QPushButton* m_stopButton = nullptr;
    QTimer m_ticker;
    QElapsedTimer m_running;
    qint64 m_before = 0;
    bool m_recording = false;
    bool m_paused = false;
};

} // namespace VtEditor
