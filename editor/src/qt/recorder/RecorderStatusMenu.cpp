/*
 * Keeps a tray icon and two menu actions in step with the recorder. The constructor sets the
 * standby picture and hooks up the caller's menu; after that observerUpdate turns the recorder's
 * status into a picture and a command title, while showElapsed changes the tooltip and the stop
 * item. The icon is owned here but the actions are not, so they are held as QPointer and tested
 * before use.
 */
#include "editor/qt/recorder/RecorderStatusMenu.h"

#include "editor/qt/recorder/RecorderProcess.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace VtEditor {

RecorderStatusMenu::RecorderStatusMenu(QMenu* menu, QAction* recordItem, QAction* secondItem)
    : m_statusItem(std::make_unique<QSystemTrayIcon>()), m_recordItem(recordItem), m_secondItem(secondItem) {
    setImage(QStringLiteral("Standby"));
    m_statusItem->setToolTip(QStringLiteral("Veltrano"));
    // Kept so that showElapsed starts from the plain title each time: "Stop Recording" with "0:07"
    // gives "Stop Recording (0:07)", and an empty time puts the plain title back.
    if (m_secondItem)
        m_stopTitle = m_secondItem->text();
    m_statusItem->setContextMenu(menu);
    // A click opens the menu as the context button does: the icon has nothing else to do.
    QObject::connect(m_statusItem.get(), &QSystemTrayIcon::activated, menu,
                     [menu](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             menu->popup(QCursor::pos());
                     });
    // Without a tray on the desktop there is nowhere to show it, and nothing to say about that.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_statusItem->show();
}

RecorderStatusMenu::~RecorderStatusMenu() = default;

void RecorderStatusMenu::showElapsed(QString const& status, QString const& time) {
    m_statusItem->setToolTip(status.isEmpty() ? QStringLiteral("Veltrano")
                                              : QStringLiteral("Veltrano: ") + status);
    if (m_secondItem)
        m_secondItem->setText(time.isEmpty() ? m_stopTitle
                                             : QStringLiteral("%1 (%2)").arg(m_stopTitle, time));
}

void RecorderStatusMenu::setImage(QString const& name) {
    m_imageName = name;
    std::filesystem::path const file =
        VtBase::platform::resourcesDirectory() / "images" / (name.toStdString() + ".png");
    m_statusItem->setIcon(QIcon(QString::fromStdString(file.string())));
}

void RecorderStatusMenu::observerUpdate() {
    QString title;
    switch (RecorderProcess::instance()->status()) {
    case RecorderProcess::Aborted:
    case RecorderProcess::Error:
    case RecorderProcess::Finished:
    case RecorderProcess::Crashed:
        setImage(QStringLiteral("Standby"));
        title = QStringLiteral("Start Recording\n");
        break;
    case RecorderProcess::Paused:
        setImage(QStringLiteral("Standby"));
        title = QStringLiteral("Resume Recording");
        break;
    case RecorderProcess::Recording:
        setImage(QStringLiteral("Recording"));
        title = QStringLiteral("Pause Recording\n");
        break;
    // Returns before the title is used: it is still empty here, and setting it would blank the
    // command.
    default:
        return;
    }
    if (m_recordItem)
        m_recordItem->setText(title);
}

} // namespace VtEditor
