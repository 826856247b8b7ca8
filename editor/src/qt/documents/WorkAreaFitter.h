// Keeps a project window's frame (the window manager's title bar and borders with it) inside its
// screen's work area where a window manager would leave it partly off the screen: its least size
// leaves room for the frame in the work area, so that neither the maximised window nor one sized by
// hand reaches below the screen's edge; and the window is fitted when it comes out of its maximised
// state (the manager gives back the size it had before, which may be the whole screen without the
// frame) and when it shows placed from a kept layout. A window the user moves or sizes afterwards is
// left where the user puts it. Made by the window's document, which owns it with the window; main
// thread only.
#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QScreen;

namespace VtEditor {

class WorkAreaFitter : public QObject {
public:
    // Watches `window`'s state and its placement by the window manager.
    explicit WorkAreaFitter(QWidget* window);

    // The window is placed from a kept layout: once it shows in its frame, the frame is fitted.
    void fitWhenFramed();

    // The least size the window asks for: `least` where the work area holds it with the frame around
    // it, else what the work area leaves inside the frame. Followed as the frame and the work area
    // change.
    void setLeastSize(QSize const& least);

    // The frame fitted into `area`: as big as it was where it fits, else as big as the area, and moved
    // the least way in. A frame in place already stays as it is.
    static QRect fittedFrame(QRect const& frame, QRect const& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleFit();
    void fit();
    void fitLeastSize();
    void followScreen(QScreen* screen);
    // The window manager's frame around the window in points, rounded out; none before it frames it.
    QMargins frameMargins() const;

    QPointer<QWidget> m_window;
    QSize m_wantedLeast;
    // The least size given the window last: it is set again only when the room for it changes.
    QSize m_givenLeast;
    QMetaObject::Connection m_screenChanged;
    QMetaObject::Connection m_areaChanged;
    // Set while a fit waits for the window manager to place the window; a placement that leaves the
    // frame inside the work area ends the wait.
    bool m_armed = false;
    QTimer m_settled;
    // Placements seen while armed without a frame around the window: without a window manager
    // there is none to wait for.
    int m_unframedPlacements = 0;
};

} // namespace VtEditor
