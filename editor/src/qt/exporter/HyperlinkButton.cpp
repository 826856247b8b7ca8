/*
 * Draws a push button as a link and builds the alert that carries one. The constructor and
 * setTitle both pass through displayTitleAsHyperlink, which restyles the button and connects its
 * click handler once. A click ends in openURL unless the button has an action of its own.
 * alertWithPelluxError turns a SharingError into a message box, using the keys present in userInfo
 * to decide on the Help button and the link, and hyperlink finds that link again.
 */
#include "editor/qt/exporter/HyperlinkButton.h"

#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/exporter/SystemVersionCheck.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "vtlog/Log.h"

#include <QDesktopServices>
#include <QGridLayout>

namespace VtEditor {

HyperlinkButton::HyperlinkButton(QWidget* parent) : QPushButton(parent) {
    setObjectName("hyperlinkButton");
    displayTitleAsHyperlink();
}

void HyperlinkButton::setTitle(QString const& title) {
    setText(title);
    displayTitleAsHyperlink();
}

void HyperlinkButton::displayTitleAsHyperlink() {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        "QPushButton { color: blue; text-decoration: underline; border: none; background: transparent; "
        "padding: 0px; text-align: left; }");
    adjustSize();
    // The style may be applied many times, but the handler must be connected once: a second
    // connection would open the address twice for one click. m_ownAction is read at the click, so
    // setOwnAction also works after this.
    if (!m_connected) {
        m_connected = true;
        connect(this, &QPushButton::clicked, this, [this] {
            if (!m_ownAction)
                openURL();
        });
    }
}

bool HyperlinkButton::openURL() const {
    // The address is checked first, so a button without one answers false and the desktop is not
    // asked.
    return m_url.isValid() && !m_url.isEmpty() && QDesktopServices::openUrl(m_url);
}

void AlertError::setHyperlinkText(QMessageBox& alert, QString const& text, QUrl const& url) {
    // When this check fails the alert gets no link, and hyperlink() then returns null for it.
    if (!ApplicationSystemVersion::systemVersionIsLeopardOrGreater())
        return;
    // The alert is the parent and so deletes the button.
    auto* button = new HyperlinkButton(&alert);
    button->setGeometry(0, 0, 200, 15);
    button->setTitle(text);
    button->setURL(url);
    // Below the texts, as the other platform's accessory view.
    if (auto* grid = qobject_cast<QGridLayout*>(alert.layout()))
        grid->addWidget(button, grid->rowCount(), 1, 1, grid->columnCount() - 1);
}

HyperlinkButton* AlertError::hyperlink(QMessageBox const& alert) {
    // Our button class has no meta-object of its own: its buttons are told apart by their type.
    for (QPushButton* button : alert.findChildren<QPushButton*>())
        if (auto* link = dynamic_cast<HyperlinkButton*>(button))
            return link;
    return nullptr;
}

QMessageBox* AlertError::alertWithPelluxError(SharingError const& error, QWidget* parent) {
    auto* alert =
        new QMessageBox(QMessageBox::Warning, QString(), error.description, QMessageBox::NoButton, parent);
    alert->setObjectName("sharingErrorAlert");
    // Plain text keeps markup characters in a description from being read as rich text.
    alert->setTextFormat(Qt::PlainText);
    alert->addButton(QString::fromStdString(Localizer::localizeString("OK", "")), QMessageBox::AcceptRole);
    if (error.userInfo.contains(VPHelpAnchorErrorKey)) {
        QString const anchor = error.userInfo.value(VPHelpAnchorErrorKey);
        QPushButton* const help = alert->addButton(QMessageBox::Help);
        help->setProperty("helpAnchor", anchor);
        // The anchor is captured by value, because the click comes after this function has
        // returned and the error may be gone by then.
        QObject::connect(help, &QPushButton::clicked, alert, [anchor] {
            AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
            auto const* book = dynamic_cast<CocoaUserAssistanceManager const*>(
                factory ? factory->userAssistanceManager() : nullptr);
            // A null factory, a manager of another type and a book that cannot show the anchor all
            // end in the same log line.
            if (!book || !book->showHelpBookAnchor(anchor.toStdString()))
                VtLog::error("Help book Error\n");
        });
    }
    if (error.userInfo.contains(VPHyperlinkTextKey) && error.userInfo.contains(VPHyperlinkUrlKey))
        setHyperlinkText(*alert, error.userInfo.value(VPHyperlinkTextKey),
                         QUrl(error.userInfo.value(VPHyperlinkUrlKey)));
    return alert;
}

} // namespace VtEditor
