// A button that shows its title as a link (blue, underlined, no border, a pointing hand) and opens
// its address with the desktop when clicked, unless it was given an action of its own; and the
// error alert of the sharing flows with its help anchor and link. Main thread only.
#pragma once

#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace VtEditor {

class HyperlinkButton : public QPushButton {
public:
    explicit HyperlinkButton(QWidget* parent = nullptr);

    QUrl URL() const { return m_url; }
    void setURL(QUrl const& url) { m_url = url; }
    void setTitle(QString const& title);
    // The title drawn as a link; the button opens its address unless something else answers it.
    void displayTitleAsHyperlink();
    // Opens the address with the desktop; false without one.
    bool openURL() const;
    // A click handled elsewhere: the button then does not open its address.
    void setOwnAction(bool own) { m_ownAction = own; }

private:
    QUrl m_url;
    bool m_ownAction = false;
    bool m_connected = false;
};

// The user information of an error shown by the sharing flows.
inline constexpr char VPHelpAnchorErrorKey[] = "VPHelpAnchorErrorKey";
inline constexpr char VPHyperlinkTextKey[] = "VPHyperlinkTextKey";
inline constexpr char VPHyperlinkUrlKey[] = "VPHyperlinkUrlKey";

struct SharingError {
    QString description;
    QMap<QString, QString> userInfo;
};

class AlertError {
public:
    // An alert of the error: a Help button for its anchor, a link below the text when both the
    // link's text and address are given. The caller owns it.
    static QMessageBox* alertWithPelluxError(SharingError const& error, QWidget* parent);
    static void setHyperlinkText(QMessageBox& alert, QString const& text, QUrl const& url);
    static HyperlinkButton* hyperlink(QMessageBox const& alert);
};

} // namespace VtEditor
