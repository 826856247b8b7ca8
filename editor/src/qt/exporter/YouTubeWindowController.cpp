/*
 * Runs the sheet from sign-in to sharing and passes each decision of the user to the export
 * through YouTubeShareDialogOwner. setExporter() comes first, since it fills in a remembered
 * sign-in on which showSheet() then decides; until it has run, the calls to the export do nothing.
 * signin() hands over a profile, and the export answers with authenticationFinished(), which turns
 * the sheet to the details page, or authenticationFailed(), which leaves it for another try.
 * share() closes the sheet only with details that pass detailsProblem(). The user defaults, the
 * keychain and the shared credentials carry the sign-in from one window to the next.
 */
#include "editor/qt/exporter/YouTubeWindowController.h"

#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/exporter/ShareCredentials.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/util/RedirectUtil.h"
#include "vtlog/Log.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace VtEditor {

char const* const YouTubeWindowController::credentialsKey = "YouTube";
char const* const YouTubeWindowController::keychainDefaultKey = "YT_KEYCHAIN";
char const* const YouTubeWindowController::userDefaultKey = "YT_USER";
char const* const YouTubeWindowController::detailsAlertName = "YouTubeDetailsAlert";

namespace {

// The limits count UTF-8 bytes, not characters: a title of the single letter "é" has 2 bytes and
// is long enough. The alert texts spell the same numbers out, so change both together.
constexpr int kMinimumTitleBytes = 2;
constexpr int kMaximumTitleBytes = 60;
constexpr int kMaximumTagsBytes = 500;
constexpr int kMinimumTagBytes = 2;
constexpr int kMaximumTagBytes = 30;
constexpr int kMaximumDescriptionBytes = 5000;
// The index of the last entry the constructor puts in the privacy box. An entry added there needs
// this raised, or privacySetting() logs an error and answers 0 for it.
constexpr int kLastPrivacySetting = 2;

char const* const kTagLengthText =
    "Enter up to 500 bytes of comma separated tags.  Each tag must be between 2 and 30 bytes.";

qsizetype utf8Bytes(QString const& text) {
    return text.toUtf8().size();
}

// The site refuses "<", ">" and "/" anywhere; a title may not be spaces alone either (nor empty).
bool passesCharacterCheck(QString const& text, bool refuseSpacesOnly) {
    if (text.contains('<') || text.contains('>') || text.contains('/'))
        return false;
    if (!refuseSpacesOnly)
        return true;
    for (QChar const character : text)
        if (character != u' ')
            return true;
    return false;
}

// A tag as the site counts it: the piece between commas without the spaces and commas at its ends.
QString trimmedTag(QString const& piece) {
    // For " cat " start stops at 1 and end at 4, which gives "cat". For spaces alone start runs up
    // to end, the second loop does not begin, and the result is empty.
    qsizetype start = 0;
    qsizetype end = piece.size();
    auto const trimmed = [](QChar character) { return character == u' ' || character == u','; };
    while (start < end && trimmed(piece[start]))
        ++start;
    while (end > start && trimmed(piece[end - 1]))
        --end;
    return piece.mid(start, end - start);
}

} // namespace

YouTubeWindowController::YouTubeWindowController(QString const& interfaceName)
    : ShareWindowController(interfaceName) {
    auto* details = new QFormLayout;
    m_description = new QLineEdit(window());
    m_description->setObjectName("description");
    m_tags = new QLineEdit(window());
    m_tags->setObjectName("tags");
    m_privacy = new QComboBox(window());
    m_privacy->setObjectName("privacy");
    // The order is the value: privacySetting() returns the index of the chosen entry, so sorting
    // or moving these changes what is reported.
    m_privacy->addItems({localizedText("Public", "YouTubeUI"), localizedText("Unlisted", "YouTubeUI"),
                         localizedText("Private", "YouTubeUI")});
    details->addRow(localizedText("Description:", "YouTubeUI"), m_description);
    details->addRow(localizedText("Tags:", "YouTubeUI"), m_tags);
    details->addRow(localizedText("Privacy:", "YouTubeUI"), m_privacy);
    titlePage()->addLayout(details);
    titlePage()->addStretch(1);
    m_helpButton = new QPushButton(localizedText("Help", ""), window());
    m_helpButton->setObjectName("helpButton");
    buttonRow()->insertWidget(0, m_helpButton);
    QObject::connect(m_helpButton, &QPushButton::clicked, this, [this] { helpButton(); });

    setLinkCreateAccount(RedirectUtil::urlForYouTubeSignup().toString());
    setLinkHomepage(RedirectUtil::urlForYouTubeHome().toString());
    setLinkResetPassword(RedirectUtil::urlForYouTubeReset().toString());
    actionButtonControl()->setText(localizedText("Sign In", "YouTubeUI"));
}

QString YouTubeWindowController::keychainAccount(QString const& user) {
    // Both values go in with one arg() call, so a "%1" or "%2" inside the user's address is left
    // as it is and not replaced in its turn.
    return QString("%1:%2").arg(credentialsKey, user);
}

void YouTubeWindowController::storeCredentials(QString const& login, QString const& password) const {
    ShareCredentials::shared().setEntry(credentialsKey, {login, password});
}

void YouTubeWindowController::setExporter(YouTubeShareDialogOwner* exporter) {
    m_exporter = exporter;
    UserDefaults& defaults = UserDefaults::standard();
    QString const user = defaults.stringValue(userDefaultKey);
    // Both are needed: useKeychain() stores the flag as soon as the box changes, while the user is
    // stored only after a successful sign-in. A box ticked in a window that was then cancelled
    // therefore fills in nothing here.
    if (!defaults.boolValue(keychainDefaultKey) || user.isEmpty())
        return;
    QString const password = getPasswordFromKeychainFor(keychainAccount(user));
    setEmailAddressValue(user);
    setPasswordValue(password);
    keychainButton()->setChecked(true);
    storeCredentials(user, password);
}

void YouTubeWindowController::showSheet() {
    // With both entries filled the sheet stays hidden while the site is asked, and the outcome
    // brings it up: on the details page after a success, on the sign-in page after a failure. If
    // the password came back empty, the sheet shows at once with the address already in place.
    if (!emailAddress().isEmpty() && !password().isEmpty())
        signin();
    else
        ShareWindowController::showSheet();
}

void YouTubeWindowController::signin() {
    if (m_exporter != nullptr)
        m_exporter->logInWithProfile(generateProfile());
}

QVariantMap YouTubeWindowController::generateProfile() const {
    // A snapshot taken at sign-in. What the user types on the details page later is not in it and
    // has to be read from the getters, and the privacy setting is not part of it at all.
    return {{"username", emailAddress()},
            {"password", password()},
            {"title", filename()},
            {"storePass", keychainButton()->isChecked()},
            {"tags", tags()},
            {"description", youTubeDescription()}};
}

void YouTubeWindowController::authenticationFinished() {
    // A second success, with the window already on its details page, must not store the entries
    // again or move the user to another page.
    if (isSignedIn())
        return;
    // The entries are stored only here, once the site has accepted them, so a mistyped password
    // never replaces a working one in the keychain.
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolValue(keychainDefaultKey)) {
        // A keychain that refuses only costs the next export a question.
        storePassword(password(), keychainAccount(emailAddress()));
        defaults.setObject(userDefaultKey, emailAddress());
    } else {
        // Empties the remembered user, so that setExporter() fills in nothing even if the keychain
        // flag is switched on again before the next successful sign-in.
        defaults.setObject(userDefaultKey, QString());
    }
    storeCredentials(emailAddress(), password());

    setSignedIn(true);
    emailText()->setText(emailAddress());
    tabView()->setCurrentIndex(1);
    filenameField()->setFocus(Qt::OtherFocusReason);
    // The tag and the caption change together: 1 with "Share" here, 0 with "Sign In" in signout().
    setActionButtonTag(1);
    actionButtonControl()->setText(localizedText("Share", "YouTubeUI"));
    resizeWindow(false);
    // The sheet is still hidden when showSheet() signed in directly. The base class's version is
    // called because the override would see both entries filled and sign in again.
    if (!isSheetShown())
        ShareWindowController::showSheet();
}

void YouTubeWindowController::authenticationFailed() {
    // The uploader has told the user why; the sheet lets them correct the entries.
    if (!isSheetShown())
        ShareWindowController::showSheet();
}

void YouTubeWindowController::signout() {
    // Clears the shared credentials only. The remembered user and the keychain's password stay, so
    // the next setExporter() can still fill them in.
    storeCredentials(QString(), QString());
    setSignedIn(false);
    setActionButtonTag(0);
    actionButtonControl()->setText(localizedText("Sign In", "YouTubeUI"));
    resizeWindow(false);
    tabView()->setCurrentIndex(0);
    emailField()->setFocus(Qt::OtherFocusReason);
}

std::optional<YouTubeWindowController::DetailsProblem>
YouTubeWindowController::detailsProblem(QString const& title, QString const& tags,
                                        QString const& description) {
    // The checks run in a fixed order and the first failure wins. A title of four spaces passes
    // the length check and is refused by the character check after it.
    qsizetype const titleBytes = utf8Bytes(title);
    if (titleBytes < kMinimumTitleBytes || titleBytes > kMaximumTitleBytes)
        return DetailsProblem{"Invalid title length", "Enter a file name between 2 and 60 bytes."};
    if (!passesCharacterCheck(title, true))
        return DetailsProblem{"Invalid characters",
                              "Valid titles cannot include < > / or a space by itself."};
    if (utf8Bytes(tags) > kMaximumTagsBytes)
        return DetailsProblem{"Invalid tag length", kTagLengthText};
    // No tags at all is allowed, but an empty piece among others is not: "cat,,dog" and "cat,"
    // each contain a piece of 0 bytes and fail. In "a, bc" the first piece has 1 byte and fails,
    // while " bc" is trimmed to 2 bytes and would pass.
    if (!tags.isEmpty())
        for (QString const& piece : tags.split(',')) {
            qsizetype const bytes = utf8Bytes(trimmedTag(piece));
            if (bytes < kMinimumTagBytes || bytes > kMaximumTagBytes)
                return DetailsProblem{"Invalid tag length", kTagLengthText};
        }
    if (!passesCharacterCheck(tags, false))
        return DetailsProblem{"Invalid characters", "Valid tags cannot include < > / or a space by itself."};
    if (utf8Bytes(description) > kMaximumDescriptionBytes)
        return DetailsProblem{"Invalid description length",
                              "Enter a description requiring no more than 5000 bytes"};
    if (!passesCharacterCheck(description, false))
        return DetailsProblem{"Invalid characters",
                              "Valid descriptions cannot include < > / or a space by itself."};
    return std::nullopt;
}

void YouTubeWindowController::share() {
    // The problem's title and text are also the keys looked up in the string table, so rewording
    // them in detailsProblem() needs the table changed too. After the alert the sheet stays open
    // with the entries as they were.
    if (auto const problem = detailsProblem(filename(), tags(), youTubeDescription())) {
        runCloseAlert(detailsAlertName, localizedText(problem->title, "YouTube"),
                      localizedText(problem->text, "YouTube"));
        return;
    }
    endSheetWithCode(1);
}

void YouTubeWindowController::sheetFinished() {
    if (m_exporter != nullptr)
        m_exporter->youTubeShareDialogEnded();
}

void YouTubeWindowController::shareSheetFinished() {
    if (m_exporter != nullptr)
        m_exporter->youTubeFinalDialogEnded();
}

void YouTubeWindowController::cancel() {
    // The export owns this window, and the base class still works on it after this call, so the
    // export must not delete it inside youTubeShareDialogCancelled().
    if (m_exporter != nullptr)
        m_exporter->youTubeShareDialogCancelled();
    ShareWindowController::cancel();
}

void YouTubeWindowController::useKeychain(bool checked) {
    UserDefaults::standard().setObject(keychainDefaultKey, checked);
}

void YouTubeWindowController::helpButton() {
    AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
    // A missing factory, a missing manager and a manager of another class all end as null here,
    // and so in the log line below.
    auto* book =
        dynamic_cast<CocoaUserAssistanceManager*>(factory ? factory->userAssistanceManager() : nullptr);
    if (book == nullptr || !book->showHelpBookAnchor("youtube"))
        VtLog::error("Help book Error\n");
}

QString YouTubeWindowController::tags() const {
    return m_tags != nullptr ? m_tags->text() : QString("VeltranoForMac");
}

QString YouTubeWindowController::youTubeDescription() const {
    return m_description != nullptr ? m_description->text() : filename();
}

int YouTubeWindowController::privacySetting() const {
    int const index = m_privacy->currentIndex();
    if (index > kLastPrivacySetting) {
        VtLog::error("Please update ShareAccess enum with your new values");
        return 0;
    }
    return index;
}

} // namespace VtEditor
