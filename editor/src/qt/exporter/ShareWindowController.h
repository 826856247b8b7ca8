// The common base of the online sharing windows (the video site's and the sharing service's): a sheet
// with two pages (sign in, then the video's title) and an action button that first signs in and then
// shares, links to the service's pages, the password kept in the user's keychain, and a second sheet,
// the share window, with the shared video's address and embed code and buttons that copy them. The
// service's own steps are the subclass's. Sheets are window-modal dialogs on the parent window; the
// controller owns both. Main thread only.
#pragma once

#include "editor/qt/widgets/HyperlinkTextField.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRect>
#include <QStackedWidget>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QEventLoop;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QVBoxLayout;

namespace VtEditor {

// A sheet whose Escape key and close box go to the controller instead of simply hiding it.
class ShareSheet : public QDialog {
public:
    explicit ShareSheet(std::function<void()> onReject) : m_onReject(std::move(onReject)) {}
    void reject() override { m_onReject(); }

private:
    std::function<void()> m_onReject;
};

class ShareWindowController : public QObject {
public:
    // The keychain service of every password the sharing windows keep.
    static char const* const keyChainNameKey;

    // Builds the sheet of the interface name ("YouTubeLogin", "SharevaleLogin") with its pages, the
    // title field holding the current date and time, and the share window.
    explicit ShareWindowController(QString const& interfaceName);
    ~ShareWindowController() override;
    ShareWindowController(ShareWindowController const&) = delete;
    ShareWindowController& operator=(ShareWindowController const&) = delete;

    // ---- the sign-in sheet ----
    // Shows the sheet on the parent window (the application's active window when none is set).
    virtual void showSheet();
    bool isSheetShown() const { return m_sheetIsShown; }
    // Runs a modal loop until the sheet ends.
    void runSheetModal();
    bool isSheetModal() const { return m_sheetIsModal; }
    // Ends the modal loop and the sheet; code 1 leads to sheetFinished() from the event loop.
    void endSheetWithCode(int code);
    // The sheet ended: 1 for the sign-in sheet and 0 for the share window reach the subclass later.
    void didEndSheet(QDialog* sheet, int code);
    // The Cancel button: ends the sheet with 0.
    virtual void cancel();
    // Focus on the title field on the title page, else on the e-mail field.
    void updateFocusForWindow(QWidget* window);
    // Shrinks the sheet by 87 pixels when signed in (the action button's tag is not 0), grows it back
    // otherwise; the top edge stays.
    void resizeWindow(bool animated = true);

    // ---- the share window ----
    void showShareWindow();
    void closeShareWindow();
    void openWindowWithURL(QString const& text);

    // ---- actions ----
    // Shares when the action button's tag is not 0, signs in otherwise.
    void actionButton();
    // Opens the address of the link tag: 3 the shared video, 2 the home page, 1 the sign-up page.
    void launchWebsiteInBrowser(int tag);
    void urlCopy();
    void embedCopy();
    // The end of the copied notice's fade: a finished fade-in fades out, anything else hides it.
    void animationDidStop(bool finished);

    // ---- fields ----
    QString emailAddress() const { return m_emailAddress->text(); }
    QString password() const { return m_password->text(); }
    QString filename() const { return m_filename->text(); }
    QString urlString() const { return m_urlField->text(); }
    QString embedString() const { return m_embedField->text(); }
    void setEmailAddressValue(QString const& value) { m_emailAddress->setText(value); }
    void setPasswordValue(QString const& value) { m_password->setText(value); }
    void setFilenameValue(QString const& value) { m_filename->setText(value); }
    void setUrlStringValue(QString const& value) { m_urlField->setText(value); }
    void setEmbedStringValue(QString const& value) { m_embedField->setText(value); }
    bool isSignedIn() const { return m_isSignedIn; }
    bool isUsingKeychain() const { return m_useKeychain; }
    void setUseKeychain(bool use) { m_useKeychain = use; }
    void setLinkResetPassword(QString const& address);
    QString linkCreateAccount() const { return m_linkCreateAccount; }
    void setLinkCreateAccount(QString const& address) { m_linkCreateAccount = address; }
    QString linkHomepage() const { return m_linkHomepage; }
    void setLinkHomepage(QString const& address) { m_linkHomepage = address; }
    QWidget* parentWindow() const { return m_parentWindow.data(); }
    void setParentWindow(QWidget* window) { m_parentWindow = window; }

    // ---- the keychain ----
    // Keeps the password for the account, replacing one kept before; false (logged) on failure.
    bool storePassword(QString const& password, QString const& account);
    // The account's password, or an empty text.
    QString getPasswordFromKeychainFor(QString const& account);

    // ---- the service's own steps ----
    virtual void signin() = 0;
    virtual void signout() = 0;
    virtual void share() = 0;
    virtual void sheetFinished() = 0;
    virtual void shareSheetFinished() = 0;
    // The keychain check box changed.
    virtual void useKeychain(bool checked) = 0;

    // The date and time the title field starts with: "%Y-%m-%d_%H%M%S".
    static QString titleForDateTime(QDateTime const& when);
    // The geometry the copied notice takes under the address and the embed code: the rectangles in
    // the share window's bottom-up coordinates.
    static QRect const urlNoticeRect;
    static QRect const embedNoticeRect;

    // ---- the controls, for the subclasses' pages and for tests ----
    QDialog* window() const { return m_window.data(); }
    QDialog* shareWindow() const { return m_shareWindow.data(); }
    QLineEdit* emailField() const { return m_emailAddress; }
    QLineEdit* passwordField() const { return m_password; }
    QLineEdit* filenameField() const { return m_filename; }
    QLineEdit* urlField() const { return m_urlField; }
    QLineEdit* embedField() const { return m_embedField; }
    QCheckBox* keychainButton() const { return m_keychainButton; }
    QLabel* emailText() const { return m_emailText; }
    QStackedWidget* tabView() const { return m_tabView; }
    QPushButton* actionButtonControl() const { return m_actionButton; }
    int actionButtonTag() const { return m_actionButton->property("tag").toInt(); }
    void setActionButtonTag(int tag) { m_actionButton->setProperty("tag", tag); }
    QLabel* copiedLink() const { return m_copiedLink; }
    HyperlinkTextField* forgotPassLink() const { return m_forgotPassLink; }
    QPushButton* createAccountButton() const { return m_createAccountButton; }
    QPushButton* homepageButton() const { return m_homepageButton; }
    QPushButton* openURLButton() const { return m_openURLButton; }
    QPushButton* copyURLButton() const { return m_copyURLButton; }
    QPushButton* copyEmbedButton() const { return m_copyEmbedButton; }
    QPushButton* closeShareButton() const { return m_closeShareButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPropertyAnimation* noticeAnimation() const { return m_noticeAnimation; }
    QGraphicsOpacityEffect* noticeOpacity() const { return m_noticeOpacity; }
    QString interfaceName() const { return m_interfaceName; }

protected:
    // Where the subclasses add their controls: the sign-in page's and the title page's form, and the
    // row of buttons beside the action button.
    QVBoxLayout* signInPage() const { return m_signInPage; }
    QVBoxLayout* titlePage() const { return m_titlePage; }
    QHBoxLayout* buttonRow() const { return m_buttonRow; }
    void setSignedIn(bool signedIn) { m_isSignedIn = signedIn; }
    // Shows the modal alert with the title, the message and a Close button.
    void runCloseAlert(char const* objectName, QString const& title, QString const& message) const;

private:
    void buildSheet();
    void buildShareWindow();
    void awakeFromNib();
    void displayMsgAtRect(QLabel& label, QRect const& rect);
    void beginSheet(QDialog& sheet);

    QString m_interfaceName;
    QPointer<ShareSheet> m_window;
    QLineEdit* m_emailAddress = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_urlField = nullptr;
    QLineEdit* m_embedField = nullptr;
    QPointer<ShareSheet> m_shareWindow;
    QCheckBox* m_keychainButton = nullptr;
    QLabel* m_emailText = nullptr;
    QStackedWidget* m_tabView = nullptr;
    bool m_useKeychain = false;
    bool m_isSignedIn = false;
    QLineEdit* m_filename = nullptr;
    QPushButton* m_actionButton = nullptr;
    QLabel* m_copiedLink = nullptr;
    bool m_sheetIsModal = false;
    bool m_sheetIsShown = false;
    HyperlinkTextField* m_forgotPassLink = nullptr;
    QString m_linkCreateAccount;
    QString m_linkHomepage;
    QPointer<QWidget> m_parentWindow;

    QPushButton* m_createAccountButton = nullptr;
    QPushButton* m_homepageButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_openURLButton = nullptr;
    QPushButton* m_copyURLButton = nullptr;
    QPushButton* m_copyEmbedButton = nullptr;
    QPushButton* m_closeShareButton = nullptr;
    QVBoxLayout* m_signInPage = nullptr;
    QVBoxLayout* m_titlePage = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QGraphicsOpacityEffect* m_noticeOpacity = nullptr;
    QPropertyAnimation* m_noticeAnimation = nullptr;
    QPropertyAnimation* m_resizeAnimation = nullptr;
    QEventLoop* m_modalLoop = nullptr;
};

} // namespace VtEditor
