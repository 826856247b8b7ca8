/*
 * Adds the service's own part to the common sharing sheet: its links, a quality slider, a table of
 * contents check box, and the sign-in and title rules. The exporter creates the controller, sets
 * itself and calls showSheet(); signing in goes back through the exporter to the communicator, and
 * success turns the sheet to the title page. From there share() checks the title and ends the
 * sheet, which leads back to the exporter. The exporter must be set first, because without it
 * signing in does nothing and the sheet's end is reported to no one.
 */
#include "editor/qt/exporter/SharevaleWindowController.h"

#include "editor/SharevaleCommunicator/KryWStringCategory.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/ShareCredentials.h"
#include "editor/qt/exporter/SharevaleExporter.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtlog/Log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace VtEditor {

char const* const SharevaleWindowController::invalidLengthAlertName = "sharevaleInvalidTitleLengthAlert";
char const* const SharevaleWindowController::invalidCharactersAlertName = "sharevaleInvalidCharactersAlert";

namespace {

char const* const kSvWebPage = "https://www.sharevale.com";
char const* const kSvKeychainDomain = "sharevale.com";
char const* const kSvCredentialsTarget = "Sharevale";

} // namespace

std::unique_ptr<SharevaleWindowController>
SharevaleWindowController::initWithNibNamed(QString const& interfaceName, QWidget* parentWindow) {
    auto controller = std::make_unique<SharevaleWindowController>(interfaceName);
    if (!controller->window())
        return nullptr;
    controller->setParentWindow(parentWindow);
    return controller;
}

SharevaleWindowController::SharevaleWindowController(QString const& interfaceName)
    : ShareWindowController(interfaceName), m_quality(defaultQuality()) {
    window()->setWindowTitle(localizedText("Share to Sharevale", "SharevaleUI"));
    shareWindow()->setWindowTitle(localizedText("Shared on Sharevale", "SharevaleUI"));
    QString const redirect = QString("%1/handlers/redirect.ashx").arg(kSvWebPage);
    setLinkCreateAccount(redirect + "?target=svsignupfree");
    setLinkHomepage(kSvWebPage);
    setLinkResetPassword(redirect + "?target=resetpw");

    QWidget* const page = filenameField()->parentWidget();
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(new QLabel(localizedText("Quality:", "SharevaleUI"), page));
    m_qualitySlider = new QSlider(Qt::Horizontal, page);
    m_qualitySlider->setObjectName("qualitySlider");
    // The range has to be set before a value: a QSlider starts with 0 to 99 and clamps, so a
    // stored quality of 100 would show as 99.
    m_qualitySlider->setRange(0, 100);
    qualityRow->addWidget(m_qualitySlider, 1);
    m_resetQualityButton = new QPushButton(localizedText("Reset", "SharevaleUI"), page);
    m_resetQualityButton->setObjectName("resetQualityButton");
    qualityRow->addWidget(m_resetQualityButton);
    titlePage()->addLayout(qualityRow);
    m_createTOCButton =
        new QCheckBox(localizedText("Create table of contents from markers", "SharevaleUI"), page);
    m_createTOCButton->setObjectName("createTOCButton");
    titlePage()->addWidget(m_createTOCButton);
    titlePage()->addStretch(1);
    m_helpButton = new QPushButton("?", window());
    m_helpButton->setObjectName("helpButton");
    buttonRow()->insertWidget(0, m_helpButton);
    // The slider takes the stored quality before its signal is connected, so this first setValue()
    // does not call setQuality().
    showQuality();

    QObject::connect(m_qualitySlider, &QSlider::valueChanged, this, [this](int value) { setQuality(value); });
    QObject::connect(m_resetQualityButton, &QPushButton::clicked, this, [this] { resetQuality(); });
    // clicked comes from the user and not from setChecked(), so setCanCreateTOC() has to set the
    // choice itself.
    QObject::connect(m_createTOCButton, &QCheckBox::clicked, this,
                     [this](bool checked) { createTableOfContents(checked); });
    QObject::connect(m_helpButton, &QPushButton::clicked, this, [this] { helpButton(); });
    setCanCreateTOC(false);
}

// Read from the preferences on each call. The exporter writes the value there when production
// starts, so moving the slider alone does not change the default.
int SharevaleWindowController::defaultQuality() {
    return VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue();
}

void SharevaleWindowController::setQuality(int quality) {
    m_quality = quality;
    showQuality();
}

void SharevaleWindowController::resetQuality() {
    setQuality(defaultQuality());
}

// The comparison ends the circle between slider and value. With a default of 60 and the slider at
// 80, Reset stores 60 and moves the slider, whose signal calls setQuality(60) again; now both are
// equal and nothing moves.
void SharevaleWindowController::showQuality() {
    if (m_qualitySlider->value() != m_quality)
        m_qualitySlider->setValue(m_quality);
    m_resetQualityButton->setEnabled(!hasDefaultQuality());
}

QString SharevaleWindowController::keychainAccount(QString const& email) {
    return QString("%1:%2").arg(kSvKeychainDomain, email);
}

// Fills the fields from the keychain only if that was chosen and an address was remembered. The
// exporter is not owned: it owns this controller and drops it in its destructor.
void SharevaleWindowController::setExporter(SharevaleExporter* exporter) {
    m_exporter = exporter;
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolValue("SV_KEYCHAIN") && defaults.object("SV_EMAIL").isValid()) {
        QString const email = defaults.stringValue("SV_EMAIL");
        QString const password = getPasswordFromKeychainFor(keychainAccount(email));
        setEmailAddressValue(email);
        setPasswordValue(password);
        keychainButton()->setChecked(true);
        setUseKeychain(true);
        storeCurrentCredentials();
    }
}

void SharevaleWindowController::storeCurrentCredentials() {
    ShareCredentials::shared().setEntry(kSvCredentialsTarget, {emailAddress(), password()});
}

// With both fields filled, signs in before the sheet appears, so that success opens it on the
// title page. The table of contents box is then reset to what the project allows, which drops an
// earlier choice.
void SharevaleWindowController::showSheet() {
    if (!emailAddress().isEmpty() && !password().isEmpty())
        signin();
    setCanCreateTOC(m_canCreateTOC);
    ShareWindowController::showSheet();
}

void SharevaleWindowController::signin() {
    using KryRemoteSdk::KryWStringCategory::getWString;
    // A refused login leaves the sheet as it was, so the user can correct the fields and try
    // again.
    if (!m_exporter || !m_exporter->logIn(getWString(emailAddress()), getWString(password())))
        return;
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolValue("SV_KEYCHAIN")) {
        storePassword(password(), keychainAccount(emailAddress()));
        defaults.setObject("SV_EMAIL", emailAddress());
    } else {
        defaults.setObject("SV_EMAIL", QString(""));
    }
    storeCurrentCredentials();
    setSignedIn(true);
    emailText()->setText(emailAddress());
    tabView()->setCurrentIndex(1);
    filenameField()->setFocus(Qt::OtherFocusReason);
    // The tag must change before resizeWindow(), which reads it to choose the size. It also makes
    // the next click on the button share and not sign in.
    setActionButtonTag(1);
    resizeWindow();
    actionButtonControl()->setText(localizedText("Share", "SharevaleUI"));
}

// Turns the sheet back to the sign-in page and blanks the shared credentials entry; the password
// in the keychain and the remembered address are left alone.
void SharevaleWindowController::signout() {
    ShareCredentials::shared().setEntry(kSvCredentialsTarget, {QString(), QString()});
    setSignedIn(false);
    setActionButtonTag(0);
    resizeWindow();
    actionButtonControl()->setText(localizedText("Sign In", "SharevaleUI"));
    tabView()->setCurrentIndex(0);
    emailField()->setFocus(Qt::OtherFocusReason);
}

SharevaleWindowController::TitleProblem SharevaleWindowController::titleProblem(QString const& title) {
    // Counted in code points, so a character that takes two UTF-16 units counts once. 128 passes
    // and 129 does not; an empty title fails here, before the character rules.
    qsizetype const length = title.toUcs4().size();
    if (length < 1 || length > 128)
        return TitleProblem::Length;
    static QString const allowed = " ()-.,$!'_0123456789";
    bool spacesOnly = true;
    for (QChar const c : title) {
        if (c.unicode() > 0x7f)
            return TitleProblem::Characters;
        bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !allowed.contains(c))
            return TitleProblem::Characters;
        spacesOnly = spacesOnly && c == ' ';
    }
    // A title can fail although each character is allowed: three spaces show nothing, and "Trip
    // 1." ends with a period. The loop has already refused a slash, which the exporter relies on
    // when it makes the title a file name.
    if (spacesOnly || title.endsWith('.'))
        return TitleProblem::Characters;
    return TitleProblem::None;
}

void SharevaleWindowController::share() {
    switch (titleProblem(filename())) {
    case TitleProblem::Length:
        runCloseAlert(invalidLengthAlertName, localizedText("Invalid title length", "SharevaleErrors"),
                      localizedText("Enter a file name between 1 and 128 characters.", "SharevaleErrors"));
        return;
    case TitleProblem::Characters:
        runCloseAlert(
            invalidCharactersAlertName, localizedText("Invalid characters", "SharevaleErrors"),
            localizedText("Valid characters include _ ( ) - . , $ ! ' a-Z 0-9 (space). Titles cannot end "
                          "with a period, contain accents, or contain foreign language characters.",
                          "SharevaleErrors"));
        return;
    case TitleProblem::None:
        // Only a valid title ends the sheet; after an alert it stays open for correction. Code 1
        // is what brings sheetFinished() later.
        endSheetWithCode(1);
        return;
    }
}

// A sign-in sheet ended with 0 does not reach sheetFinished(), so the exporter is told here,
// before the base class ends the sheet.
void SharevaleWindowController::cancel() {
    if (m_exporter)
        m_exporter->sharevaleShareDialogCancelled();
    ShareWindowController::cancel();
}

void SharevaleWindowController::sheetFinished() {
    if (m_exporter)
        m_exporter->sharevaleShareDialogEnded();
}

void SharevaleWindowController::shareSheetFinished() {
    if (m_exporter)
        m_exporter->sharevaleFinalDialogEnded();
}

// Only records the choice; the password is stored at the next successful signin(), which reads
// this same default.
void SharevaleWindowController::useKeychain(bool checked) {
    setUseKeychain(checked);
    UserDefaults::standard().setObject("SV_KEYCHAIN", checked);
}

void SharevaleWindowController::helpButton() {
    // A missing factory gives null, and a manager of another type fails the cast to null too; both
    // end in the log line below.
    auto const* help = dynamic_cast<CocoaUserAssistanceManager const*>(
        EditorObjectFactory::instance() ? EditorObjectFactory::instance()->userAssistanceManager() : nullptr);
    if (!help || !help->showHelpBookAnchor("sharevale"))
        VtLog::error("Help book Error\n");
}

void SharevaleWindowController::setCanCreateTOC(bool canCreate) {
    m_canCreateTOC = canCreate;
    if (!m_createTOCButton)
        return;
    // Box and choice move together: a project that can have a table of contents starts with it
    // switched on, any other with it off and the box disabled.
    m_createTOCButton->setChecked(canCreate);
    m_createTOCButton->setEnabled(canCreate);
    m_createTOCfromMarkers = canCreate;
}

void SharevaleWindowController::createTableOfContents(bool checked) {
    m_createTOCfromMarkers = checked;
}

} // namespace VtEditor
