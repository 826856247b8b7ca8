// The recorder's item in the desktop's status area (a system-tray icon with the given menu): its
// image and the title of its recording command follow the recorder, "Standby" and "Start
// Recording" when it has ended, "Recording" and "Pause Recording" while it records, "Resume
// Recording" while paused; other states leave both as they are. While a recording runs its tooltip
// and the menu's stop item say how long it has run. The creator attaches it to the RecorderProcess.
// Main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace VtEditor {

class RecorderStatusMenu : public VtMediaLib::Observer {
public:
    RecorderStatusMenu(QMenu* menu, QAction* recordItem, QAction* secondItem);
    ~RecorderStatusMenu() override;
    void observerUpdate() override;

    // The name of the image shown ("Standby" or "Recording").
    QString const& imageName() const { return m_imageName; }
    QSystemTrayIcon* statusItem() const { return m_statusItem.get(); }
    // Shows the recording's state and time ("Recording 0:07") in the tooltip and its time on the
    // stop item ("Stop Recording (0:07)"); empty takes them away.
    void showElapsed(QString const& status, QString const& time);

private:
    void setImage(QString const& name);

    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    QPointer<QAction> m_recordItem;
    QPointer<QAction> m_secondItem;
    QString m_stopTitle;
    QString m_imageName;
};

} // namespace VtEditor
