// One on-screen window of any application, as the region selection sees it: its frame (decorations
// included) in Cocoa-style screen coordinates, its X window id and level, its owner process, names
// and picture. A plain value, filled once when a selection starts and then only read; a copy shares
// the picture and runs its own transparency test. Fields may be read from any thread.
#pragma once

#include "zonecommon/records/AtomicProperty.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace Zonecommon {

class WindowInfo {
public:
    WindowInfo() = default;
    WindowInfo(WindowInfo const& other);
    WindowInfo& operator=(WindowInfo const& other);

    QRectF frame() const { return m_frame.get(); }
    void setFrame(QRectF frame) { m_frame.set(frame); }
    // The client window's id; 0 for descriptions that stand for a whole screen's desktop.
    int32_t windowID() const { return m_windowID; }
    void setWindowID(int32_t id) { m_windowID = id; }
    int32_t windowLevel() const { return m_windowLevel; }
    void setWindowLevel(int32_t level) { m_windowLevel = level; }
    int32_t ownerPID() const { return m_ownerPID; }
    void setOwnerPID(int32_t pid) { m_ownerPID = pid; }
    QString name() const { return m_name.get(); }
    void setName(QString name) { m_name.set(std::move(name)); }
    QString appName() const { return m_appName.get(); }
    void setAppName(QString name) { m_appName.set(std::move(name)); }
    QImage image() const { return m_image.get(); }
    void setImage(QImage image) { m_image.set(std::move(image)); }

    bool hasBeenCheckForFullyTransparent() const { return m_checkedTransparency; }
    // The transparency test of the picture, run on the first question and cached.
    bool isFullyTransparent();
    // True when the picture, sampled at 8 x 8 pixels, has no pixel with any alpha; true for none.
    static bool isImageAllTransparent(QImage const& image);

    bool isOwnedByCurrentProcess() const { return m_ownerPID == getRunningProcessPID(); }
    bool isDesktop() const;
    // The Dock level or one either side of it.
    bool isDock() const;
    // "\nWindow ID: ..\nWindow Level: ..\nWindow Name: ..\nApplication name: ..".
    QString description() const;

    static int32_t getRunningProcessPID();

private:
    AtomicProperty<QRectF> m_frame;
    int32_t m_windowID = 0;
    int32_t m_windowLevel = 0;
    int32_t m_ownerPID = 0;
    bool m_checkedTransparency = false;
    bool m_fullyTransparent = false;
    AtomicProperty<QString> m_name;
    AtomicProperty<QString> m_appName;
    AtomicProperty<QImage> m_image;
};

} // namespace Zonecommon
