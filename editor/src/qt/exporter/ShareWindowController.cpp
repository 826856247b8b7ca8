/*
 * Builds and runs two windows for sharing: a sheet with a sign-in page and a title page, and a
 * window offering the resulting link and embed code. The action button leads to signin() or
 * share() depending on its tag. The sheet is opened by showSheet(), may then be waited on with
 * runSheetModal(), and is closed through endSheetWithCode(); closing either window goes through
 * didEndSheet(), which queues the follow-up step. One label and one animation serve the "copied"
 * notice of both copy buttons. Passwords go to the keychain under a fixed service name.
 */
#include "editor/qt/exporter/ShareWindowController.h"

#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/exporter/platform/Keychain.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace VtEditor {

// Passwords are stored and looked up under this service name, so changing it would make those
// already saved impossible to find.
char const* const ShareWindowController::keyChainNameKey = "Veltrano";

namespace {

// The sign-in page is taller than the title page by this much: the sheet follows the page it shows.
constexpr int kSignedInHeightChange = 87;
constexpr int kSheetWidth = 460;
// The height that fits the sign-in page; the title page gets 400 - 87 = 313.
constexpr int kSignedOutSheetHeight = 400;
constexpr int kShareWindowWidth = 284;
constexpr int kShareWindowHeight = 300;
constexpr int kNoticeFadeMs = 2000;
constexpr int kResizeAnimationMs = 200;

// A rectangle given from the bottom of the share window, as the notice rectangles are, in the
// window's top-down coordinates.
QRect fromBottomUp(QRect const& rect) {
    // The far edge has to be subtracted as well, since a rectangle's origin changes from its
    // bottom to its top: y 222 with height 17 becomes 300 - 222 - 17 = 61.
    return QRect(rect.x(), kShareWindowHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QPushButton* tagged(QPushButton* button, int tag) {
    button->setProperty("tag", tag);
    return button;
}

} // namespace

QRect const ShareWindowController::urlNoticeRect(40, 222, 204, 17);
QRect const ShareWindowController::embedNoticeRect(40, 72, 204, 17);

ShareWindowController::ShareWindowController(QString const& interfaceName) : m_interfaceName(interfaceName) {
    // The widgets come first, so that the title given in awakeFromNib() is set when both windows
    // and their fields exist.
    buildSheet();
    buildShareWindow();
    awakeFromNib();
}

ShareWindowController::~ShareWindowController() {
    if (m_modalLoop != nullptr)
        m_modalLoop->quit();
    // beginSheet() may have made these windows children of another window, which deletes its
    // children with it. The guarded pointers are null in that case, and deleting null does
    // nothing.
    delete m_shareWindow.data();
    delete m_window.data();
}

void ShareWindowController::buildSheet() {
    m_window = new ShareSheet([this] { cancel(); });
    m_window->setObjectName(m_interfaceName);
    m_window->resize(kSheetWidth, kSignedOutSheetHeight);
    auto* layout = new QVBoxLayout(m_window);
    // The sheet is resized by hand between its two pages, below what the taller page would ask for.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_tabView = new QStackedWidget(m_window);
    m_tabView->setObjectName("tabView");
    layout->addWidget(m_tabView, 1);

    auto* signInWidget = new QWidget(m_tabView);
    m_signInPage = new QVBoxLayout(signInWidget);
    auto* signInForm = new QFormLayout;
    m_emailAddress = new QLineEdit(signInWidget);
    m_emailAddress->setObjectName("emailAddress");
    m_password = new QLineEdit(signInWidget);
    m_password->setObjectName("password");
    m_password->setEchoMode(QLineEdit::Password);
    signInForm->addRow(localizedText("E-mail:", "Share"), m_emailAddress);
    signInForm->addRow(localizedText("Password:", "Share"), m_password);
    m_signInPage->addLayout(signInForm);
    m_keychainButton =
        new QCheckBox(localizedText("Remember password in the keyring", "Share"), signInWidget);
    m_keychainButton->setObjectName("keychainButton");
    m_signInPage->addWidget(m_keychainButton);
    m_forgotPassLink = new HyperlinkTextField(signInWidget);
    m_forgotPassLink->setObjectName("forgotPassLink");
    m_signInPage->addWidget(m_forgotPassLink);
    auto* links = new QHBoxLayout;
    m_createAccountButton =
        tagged(new QPushButton(localizedText("Create an account", "Share"), signInWidget), 1);
    m_createAccountButton->setObjectName("createAccountButton");
    m_homepageButton = tagged(new QPushButton(localizedText("Visit the website", "Share"), signInWidget), 2);
    m_homepageButton->setObjectName("homepageButton");
    links->addWidget(m_createAccountButton);
    links->addWidget(m_homepageButton);
    m_signInPage->addLayout(links);
    m_signInPage->addStretch(1);
    // The order of the pages matters: sign-in is index 0 and the title page index 1, and
    // updateFocusForWindow() tells them apart by index.
    m_tabView->addWidget(signInWidget);

    auto* titleWidget = new QWidget(m_tabView);
    m_titlePage = new QVBoxLayout(titleWidget);
    auto* titleForm = new QFormLayout;
    m_emailText = new QLabel(titleWidget);
    m_emailText->setObjectName("emailText");
    m_filename = new QLineEdit(titleWidget);
    m_filename->setObjectName("filename");
    titleForm->addRow(localizedText("Signed in as:", "Share"), m_emailText);
    titleForm->addRow(localizedText("Title:", "Share"), m_filename);
    m_titlePage->addLayout(titleForm);
    m_tabView->addWidget(titleWidget);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    m_cancelButton = new QPushButton(localizedText("Cancel", ""), m_window);
    m_cancelButton->setObjectName("cancelButton");
    m_actionButton = tagged(new QPushButton(localizedText("Sign In", "Share"), m_window), 0);
    m_actionButton->setObjectName("actionButton");
    m_actionButton->setDefault(true);
    m_buttonRow->addWidget(m_cancelButton);
    m_buttonRow->addWidget(m_actionButton);
    layout->addLayout(m_buttonRow);

    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_actionButton, &QPushButton::clicked, this, [this] { actionButton(); });
    // clicked is sent for the user's clicks only, so setting the box from code does not call
    // useKeychain().
    connect(m_keychainButton, &QCheckBox::clicked, this, [this](bool checked) { useKeychain(checked); });
    // The tag is read at the click, 1 for the account page and 2 for the homepage. The pointer is
    // captured by value because the loop variable is gone by then.
    for (QPushButton* link : {m_createAccountButton, m_homepageButton})
        connect(link, &QPushButton::clicked, this,
                [this, link] { launchWebsiteInBrowser(link->property("tag").toInt()); });
}

void ShareWindowController::buildShareWindow() {
    m_shareWindow = new ShareSheet([this] { closeShareWindow(); });
    m_shareWindow->setObjectName(m_interfaceName + "ShareWindow");
    // The size is fixed because the positions below are absolute and fromBottomUp() counts from
    // this height.
    m_shareWindow->setFixedSize(kShareWindowWidth, kShareWindowHeight);
    // Laid out by hand around the two notice rectangles, which are given from the window's bottom.
    QRect const urlNotice = fromBottomUp(urlNoticeRect);
    // The notices land at y 61 and y 211. Each group is placed relative to its own notice, so
    // moving a notice rectangle moves its label, field and buttons too.
    QRect const embedNotice = fromBottomUp(embedNoticeRect);
    int const left = urlNotice.x();
    int const width = urlNotice.width();
    // Two buttons share the width with a gap of 8: (204 - 8) / 2 = 98, so the left one covers 40
    // to 138 and the right one starts at 146.
    int const half = (width - 8) / 2;

    auto* urlLabel = new QLabel(localizedText("Link:", "Share"), m_shareWindow);
    urlLabel->setGeometry(left, urlNotice.y() - 48, width, 18);
    m_urlField = new QLineEdit(m_shareWindow);
    m_urlField->setObjectName("urlField");
    m_urlField->setReadOnly(true);
    m_urlField->setGeometry(left, urlNotice.y() - 28, width, 24);
    m_copyURLButton = new QPushButton(localizedText("Copy", "Share"), m_shareWindow);
    m_copyURLButton->setObjectName("copyURLButton");
    // bottom() of a QRect is y + height - 1, here 77, so the button starts at 83.
    m_copyURLButton->setGeometry(left, urlNotice.bottom() + 6, half, 26);
    m_openURLButton = tagged(new QPushButton(localizedText("Open", "Share"), m_shareWindow), 3);
    m_openURLButton->setObjectName("openURLButton");
    m_openURLButton->setGeometry(left + width - half, urlNotice.bottom() + 6, half, 26);

    auto* embedLabel = new QLabel(localizedText("Embed code:", "Share"), m_shareWindow);
    embedLabel->setGeometry(left, embedNotice.y() - 48, width, 18);
    m_embedField = new QLineEdit(m_shareWindow);
    m_embedField->setObjectName("embedField");
    m_embedField->setReadOnly(true);
    m_embedField->setGeometry(left, embedNotice.y() - 28, width, 24);
    m_copyEmbedButton = new QPushButton(localizedText("Copy", "Share"), m_shareWindow);
    m_copyEmbedButton->setObjectName("copyEmbedButton");
    m_copyEmbedButton->setGeometry(left, embedNotice.bottom() + 6, half, 26);
    m_closeShareButton = new QPushButton(localizedText("Close", ""), m_shareWindow);
    m_closeShareButton->setObjectName("closeShareButton");
    m_closeShareButton->setGeometry(left + width - half, embedNotice.bottom() + 6, half, 26);

    m_copiedLink = new QLabel(localizedText("Copied to Clipboard", "Share"), m_shareWindow);
    m_copiedLink->setObjectName("copiedLink");
    m_copiedLink->setAlignment(Qt::AlignCenter);
    m_copiedLink->hide();
    // The fade works on this effect, not on the label itself. The label takes ownership of the
    // effect and is the parent of the animation.
    m_noticeOpacity = new QGraphicsOpacityEffect(m_copiedLink);
    m_copiedLink->setGraphicsEffect(m_noticeOpacity);
    m_noticeAnimation = new QPropertyAnimation(m_noticeOpacity, "opacity", m_copiedLink);
    connect(m_noticeAnimation, &QPropertyAnimation::finished, this, [this] { animationDidStop(true); });

    connect(m_copyURLButton, &QPushButton::clicked, this, [this] { urlCopy(); });
    connect(m_copyEmbedButton, &QPushButton::clicked, this, [this] { embedCopy(); });
    connect(m_openURLButton, &QPushButton::clicked, this, [this] { launchWebsiteInBrowser(3); });
    connect(m_closeShareButton, &QPushButton::clicked, this, [this] { closeShareWindow(); });
}

QString ShareWindowController::titleForDateTime(QDateTime const& when) {
    // Digits, dashes and an underscore only, with a 24-hour clock: 14:07:09 ends the title as
    // 140709.
    return when.toString("yyyy-MM-dd_HHmmss");
}

void ShareWindowController::awakeFromNib() {
    setFilenameValue(titleForDateTime(QDateTime::currentDateTime()));
}

// ---- sheets ----

void ShareWindowController::beginSheet(QDialog& sheet) {
    // The window active at the first sheet is remembered and reused for later ones; another is
    // looked up only when none is set.
    if (!m_parentWindow)
        m_parentWindow = QApplication::activeWindow();
    QWidget* const parent = m_parentWindow ? m_parentWindow->window() : nullptr;
    // The flags have to be passed again, since setParent() without them would turn the sheet into
    // a plain child embedded in its parent.
    if (sheet.parentWidget() != parent)
        sheet.setParent(parent, sheet.windowFlags() | Qt::Sheet | Qt::Dialog);
    // Window modality blocks only the parent's windows, so without a parent the whole application
    // is blocked instead.
    sheet.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    sheet.show();
    sheet.raise();
    sheet.activateWindow();
}

void ShareWindowController::showSheet() {
    m_sheetIsModal = false;
    m_sheetIsShown = true;
    beginSheet(*m_window);
    updateFocusForWindow(m_window);
}

void ShareWindowController::runSheetModal() {
    // showSheet() has to come first. If the sheet has already ended, waiting would never finish,
    // so this returns at once, as it does when a loop is already running.
    if (!m_sheetIsShown || m_modalLoop != nullptr)
        return;
    m_sheetIsModal = true;
    QEventLoop loop;
    // The loop lives on this stack frame, and the pointer lets endSheetWithCode() stop it from
    // inside exec().
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
}

void ShareWindowController::endSheetWithCode(int code) {
    if (m_sheetIsModal) {
        if (m_modalLoop != nullptr)
            m_modalLoop->quit();
        m_sheetIsModal = false;
    }
    // The flag is cleared before the end is handled, so a second call, such as a cancel after the
    // sheet has ended, does nothing.
    if (m_sheetIsShown) {
        m_sheetIsShown = false;
        didEndSheet(m_window, code);
    }
}

// Code 1 on the sheet leads to sheetFinished() and code 0 on the share window to
// shareSheetFinished(); a cancelled sheet is only hidden. Both queued calls are bound to m_window,
// so Qt drops them if that window is deleted before they run.
void ShareWindowController::didEndSheet(QDialog* sheet, int code) {
    if (sheet == nullptr)
        return;
    sheet->hide();
    // The subclass's end runs once the sheet has closed, from the event loop.
    if (code == 1 && sheet == m_window)
        QMetaObject::invokeMethod(
            m_window, [this] { sheetFinished(); }, Qt::QueuedConnection);
    else if (code == 0 && sheet == m_shareWindow)
        QMetaObject::invokeMethod(
            m_window, [this] { shareSheetFinished(); }, Qt::QueuedConnection);
}

void ShareWindowController::cancel() {
    endSheetWithCode(0);
}

// The visible page decides which field gets the focus; the argument is only checked for null.
void ShareWindowController::updateFocusForWindow(QWidget* window) {
    if (window == nullptr)
        return;
    if (m_tabView->currentIndex() != 0)
        m_filename->setFocus(Qt::OtherFocusReason);
    else
        m_emailAddress->setFocus(Qt::OtherFocusReason);
}

// The change is relative, so this must run once for each page switch, after the action button has
// the new page's tag. While an animation runs, its target is the base, not the height reached so
// far: turning back at 350 on the way to 313 gives 313 + 87 = 400, not 437. The target has to be
// read before stop(), which ends the running state.
void ShareWindowController::resizeWindow(bool animated) {
    QRect frame = m_resizeAnimation != nullptr && m_resizeAnimation->state() == QAbstractAnimation::Running
                      ? m_resizeAnimation->endValue().toRect()
                      : m_window->geometry();
    if (m_resizeAnimation != nullptr)
        m_resizeAnimation->stop();
    // The top edge stays where it is; only the bottom moves.
    int const change = actionButtonTag() != 0 ? -kSignedInHeightChange : kSignedInHeightChange;
    frame.setHeight(frame.height() + change);
    if (!animated || !m_window->isVisible()) {
        m_window->setGeometry(frame);
        return;
    }
    if (m_resizeAnimation == nullptr) {
        m_resizeAnimation = new QPropertyAnimation(m_window, "geometry", m_window);
        m_resizeAnimation->setDuration(kResizeAnimationMs);
    }
    // Starting from the current geometry lets an interrupted resize continue without a jump.
    m_resizeAnimation->setStartValue(m_window->geometry());
    m_resizeAnimation->setEndValue(frame);
    m_resizeAnimation->start();
}

// ---- the share window ----

void ShareWindowController::showShareWindow() {
    beginSheet(*m_shareWindow);
}

void ShareWindowController::closeShareWindow() {
    // A hidden window is skipped, so closing twice queues shareSheetFinished() only once.
    if (m_shareWindow && m_shareWindow->isVisible())
        didEndSheet(m_shareWindow, 0);
}

// Only fills in the link; the window is put on screen by showShareWindow().
void ShareWindowController::openWindowWithURL(QString const& text) {
    m_urlField->setText(text);
    m_shareWindow->update();
}

// ---- actions ----

void ShareWindowController::actionButton() {
    // Tag 0 means the user still has to sign in; other values mean the title page is ready to
    // share.
    if (actionButtonTag() != 0)
        share();
    else
        signin();
}

void ShareWindowController::runCloseAlert(char const* objectName, QString const& title,
                                          QString const& message) const {
    // The alert belongs to the frontmost window of ours: the share window, else the sheet, else
    // the remembered parent.
    QWidget* parent = m_shareWindow && m_shareWindow->isVisible() ? static_cast<QWidget*>(m_shareWindow)
                      : m_window && m_window->isVisible()         ? static_cast<QWidget*>(m_window)
                                                                  : m_parentWindow.data();
    QMessageBox box(QMessageBox::Warning, QString(), title, {}, parent);
    box.setObjectName(objectName);
    box.setInformativeText(message);
    box.addButton(localizedText("Close", ""), QMessageBox::AcceptRole);
    prepareAlert(box);
    box.exec();
}

void ShareWindowController::launchWebsiteInBrowser(int tag) {
    QString address;
    // Opening the link also removes a notice in progress; stopping a fade midway sends no finished
    // signal, so the label is hidden by hand. A tag other than 1, 2 or 3 leaves the address empty
    // and ends in the alert.
    if (tag == 3) {
        address = m_urlField->text();
        if (m_noticeAnimation != nullptr)
            m_noticeAnimation->stop();
        m_copiedLink->hide();
    } else if (tag == 2) {
        address = m_linkHomepage;
    } else if (tag == 1) {
        address = m_linkCreateAccount;
    }
    QUrl const url(address);
    if (!address.isEmpty() && url.isValid() && QDesktopServices::openUrl(url))
        return;
    runCloseAlert("UnableToLaunchURLAlert", localizedText("Unable to launch URL", "Sharing"),
                  localizedText("Check your web browser and try again.", "Sharing"));
}

void ShareWindowController::setLinkResetPassword(QString const& address) {
    m_forgotPassLink->setHyperlinkWithURL(address, localizedText("Forgot your password?", "Share"));
}

void ShareWindowController::urlCopy() {
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard is emptied before the link is checked, so after the alert it holds nothing
    // rather than an older copy.
    clipboard->clear();
    QString const url = m_urlField->text();
    if (url.isEmpty()) {
        runCloseAlert("UnableToCopyAlert", localizedText("Unable to copy to Clipboard", "Sharing"),
                      localizedText("Veltrano could not copy the URL to the Clipboard", "Sharing"));
        return;
    }
    displayMsgAtRect(*m_copiedLink, urlNoticeRect);
    clipboard->setText(url);
}

void ShareWindowController::embedCopy() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    QString const embed = m_embedField->text();
    // Without an embed code this ends silently, unlike urlCopy(), but the clipboard has been
    // emptied here too.
    if (embed.isEmpty())
        return;
    displayMsgAtRect(*m_copiedLink, embedNoticeRect);
    clipboard->setText(embed);
}

// Takes the rectangle counted from the window's bottom and flips it itself. The animation drives
// the effect of m_copiedLink, so that is the label to pass.
void ShareWindowController::displayMsgAtRect(QLabel& label, QRect const& rect) {
    // A fade already running is replaced without its end hiding the label.
    m_noticeAnimation->stop();
    m_noticeAnimation->setDuration(kNoticeFadeMs);
    m_noticeAnimation->setStartValue(0.0);
    m_noticeAnimation->setEndValue(1.0);
    // Set before show(), or the label would flash with the opacity left by the previous fade.
    m_noticeOpacity->setOpacity(0.0);
    label.setGeometry(fromBottomUp(rect));
    label.show();
    label.raise();
    m_noticeAnimation->start();
}

void ShareWindowController::animationDidStop(bool finished) {
    // The start value tells the two halves apart: 0.0 means the fade-in has ended, so the same
    // animation is turned round. The fade-out starts at 1.0 and ends in hide(), about 4 seconds
    // after the copy.
    if (finished && m_noticeAnimation->startValue().toDouble() == 0.0) {
        m_noticeAnimation->setDuration(kNoticeFadeMs);
        m_noticeAnimation->setStartValue(1.0);
        m_noticeAnimation->setEndValue(0.0);
        m_noticeAnimation->start();
        return;
    }
    m_copiedLink->hide();
}

// ---- the keychain ----

bool ShareWindowController::storePassword(QString const& password, QString const& account) {
    Keychain& keychain = Keychain::defaultKeychain();
    std::string const accountBytes = account.toStdString();
    std::string const passwordBytes = password.toStdString();
    // Adding is tried first, and only a duplicate, meaning the account already has an entry, leads
    // to a change of that entry. Other failures are logged and return false.
    long status = keychain.addGenericPassword(keyChainNameKey, accountBytes, passwordBytes);
    if (status == KeychainStatus::success)
        return true;
    if (status == KeychainStatus::duplicateItem) {
        status = keychain.modifyGenericPassword(keyChainNameKey, accountBytes, passwordBytes);
        if (status == KeychainStatus::success)
            return true;
        VtLog::error("Error ", status, " modifyAttributesAndData");
        return false;
    }
    VtLog::error("Error ", status, " in updateKeychainItem");
    return false;
}

QString ShareWindowController::getPasswordFromKeychainFor(QString const& account) {
    // A failed lookup gives a null string without a log line, so callers testing isEmpty() cannot
    // tell it from a stored empty password. Both directions use UTF-8, so accents survive.
    std::string password;
    if (Keychain::defaultKeychain().findGenericPassword(keyChainNameKey, account.toStdString(), password) !=
        KeychainStatus::success)
        return QString();
    return QString::fromStdString(password);
}

} // namespace VtEditor
