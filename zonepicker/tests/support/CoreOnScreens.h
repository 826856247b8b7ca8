// A selection core over a screen list of the test's choosing (several screens no display here can
// show), its pointer read from a place the test sets, and mouse events made for it: the core's own
// rectangle arithmetic, display pass and panels run as in a selection, without showing its windows.
// The test thread only.
#pragma once

#include "support/PickerTestSupport.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/ZonepickerController.h"

#include <QMouseEvent>
#include <memory>

namespace ZonepickerTest {

Zonecommon::ScreenList oneScreen(double width = 1920, double height = 1080);
// Two screens side by side, bottoms level, the second right of the primary: frames (0, 0, w1, h1) and
// (w1, 0, w2, h2).
Zonecommon::ScreenList sideBySide(QSizeF first = {1440, 900}, QSizeF second = {1920, 1080});

class CoreOnScreens {
public:
    CoreOnScreens(Zonecommon::ScreenList screens, std::shared_ptr<Zonepicker::CaptureOptions> options,
                  std::vector<Zonecommon::WindowInfo> windows = {});
    ~CoreOnScreens();

    Zonepicker::Zonepicker& core() { return *m_core; }
    RecordingListener& listener() { return m_listener; }
    std::shared_ptr<Zonepicker::CaptureOptions> const& options() const { return m_options; }

    // The pointer at a place in screen coordinates (before the poll's truncation and its point down).
    void pointAt(QPointF location) { m_location = location; }
    // Polls with the pointer at the given polled location.
    void pollAt(QPointF polled);
    // Events at the given polled location; the event's own location lies one point above it.
    void press(QPointF polled, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A motion event, then the poll that sees the pointer there: as with a real drag, the event
    // compares the previous poll with the press, so a drag needs more than one step.
    void dragTo(QPointF polled);
    void release(QPointF polled);
    // The press or the release at the given polled location, handled once the pointer has moved on
    // to another (polled), as a busy program comes to it.
    void pressHandledLate(QPointF polled, QPointF pointerByThen);
    void releaseHandledLate(QPointF polled, QPointF pointerByThen);

private:
    void send(QMouseEvent& made);
    QMouseEvent event(QEvent::Type type, QPointF polled, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers);

    RecordingListener m_listener{false};
    std::shared_ptr<Zonepicker::CaptureOptions> m_options;
    Zonecommon::ScreenList m_screens;
    std::unique_ptr<Zonepicker::ZonepickerController> m_controller;
    std::vector<QImage> m_pictures;
    std::shared_ptr<std::vector<Zonecommon::WindowInfo>> m_windows;
    std::unique_ptr<Zonepicker::Zonepicker> m_core;
    QPointF m_location;
};

} // namespace ZonepickerTest
