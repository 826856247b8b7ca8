// The video-site window on real widgets, signing in through the real uploader against the loopback
// HTTPS server with the site's routes, its passwords in a gnome-keyring of the test's own: the
// details' checks with their alerts, the sign-in and sign-out with the sheet's two pages, the
// remembered user, and the links window.
#include "editor/qt/exporter/YouTubeWindowController.h"

#include "YouTubeTestSupport.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/exporter/ShareCredentials.h"
#include "editor/qt/exporter/platform/Keychain.h"
#include "qt/exporter/PrivateKeyring.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using VtEditor::ShareCredentials;
using VtEditor::UserDefaults;
using VtEditor::YouTubeWindowController;
using VtEditorExportTest::PrivateKeyring;
using namespace VtYouTubeTest;

namespace {

// The export's side of the window as the video-site export does it: the sign-in goes to the uploader,
// whose answer goes back to the window; the rest is recorded.
class SigningInExporter : public VtEditor::YouTubeShareDialogOwner, public VtEditor::YouTubeStatusProtocol {
public:
    // The uploader member is already built when this body runs. It is given the address of this
    // object, so the exporter must stay where it is; the fixture holds it by unique_ptr.
    SigningInExporter() { uploader.setStatusHandler(this); }

    // Reached from a press of the Sign In button, or from showSheet when a login is remembered.
    // The profile is recorded before it is passed on, so a login that is refused without a request
    // is in the list too. The answer arrives later, through authenticationFinishedWithError.
    void logInWithProfile(QVariantMap const& profile) override {
        profiles.push_back(profile);
        uploader.authenticateWithDictionary(profile);
    }
    void youTubeShareDialogEnded() override { calls.push_back("ended"); }
    void youTubeShareDialogCancelled() override { calls.push_back("cancelled"); }
    void youTubeFinalDialogEnded() override { calls.push_back("final"); }

    // The counter rises and the window is told in the same call, so a test that waits for the
    // counter finds the window already on its new page. A login refused for an empty password does
    // not come through here and is not counted.
    void authenticationFinishedWithError(std::optional<VtEditor::YouTubeError> const& error) override {
        ++signInAnswers;
        if (error)
            window->authenticationFailed();
        else
            window->authenticationFinished();
    }
    void uploadTicketFinishedWithError(std::optional<VtEditor::YouTubeError> const& error) override {
        uploads.push_back(error);
    }

    YouTubeWindowController* window = nullptr;
    VtEditor::YouTubeUploader uploader;
    std::vector<QVariantMap> profiles;
    std::vector<std::string> calls;
    std::vector<std::optional<VtEditor::YouTubeError>> uploads;
    int signInAnswers = 0;
};

// Every alert of that name a step shows, read and closed.
class DetailsAlerts {
public:
    // Watches for the details alerts by their own object name, so the site's error alerts are left
    // to a plain AlertRecorder. The recorder has to exist before the step that shows an alert, or
    // nobody presses its button.
    DetailsAlerts() : m_recorder(YouTubeWindowController::detailsAlertName) {}
    std::vector<AlertRecorder::Alert> const& alerts() const { return m_recorder.alerts(); }

private:
    AlertRecorder m_recorder;
};

// Ties a project window, the video-site window and an exporter with its uploader together. The
// fixture object is new for each test, but the defaults, ShareCredentials::shared() and the
// keychain are not, which is why SetUp clears what a test may have left.
class YouTubeWindowControllerTest : public ::testing::Test {
protected:
    // The private home (and the application) come before the project window.
    YouTubeWindowControllerTest() : parent((usePrivateHome(), nullptr)) {}

    void SetUp() override {
        if (!PrivateKeyring::ensureSessionBus())
            GTEST_SKIP() << PrivateKeyring::why();
        server = std::make_unique<YouTubeTestServer>();
        if (!server->started())
            GTEST_SKIP() << "no loopback HTTPS server: " << server->error();
        // The remembered user and the state of the check box last from one test to the next in the
        // shared home. Left in place, they would let showSheet sign in at once, and a click on the
        // check box would turn it off. The new window picks them up, so open() has to come after
        // the clearing.
        UserDefaults::standard().removeObject(YouTubeWindowController::keychainDefaultKey);
        UserDefaults::standard().removeObject(YouTubeWindowController::userDefaultKey);
        ShareCredentials::shared().clear();
        parent.resize(900, 700);
        parent.show();
        open();
    }

    // A new window for the next export, as the export makes one each time.
    void open() {
        // The two objects point at each other, and both pointers are set before showSheet can
        // start a sign-in. The login fields are already filled from the defaults and the keychain
        // when this returns, so a test that prepares those has to call open() again afterwards.
        exporter = std::make_unique<SigningInExporter>();
        window = std::make_unique<YouTubeWindowController>();
        window->setParentWindow(&parent);
        exporter->window = window.get();
        window->setExporter(exporter.get());
    }

    // A sign-in that reaches the server makes one such GET, so the count tells how many did. The
    // comparison adds 0 or 1 for each request.
    size_t feedRequests() const {
        size_t count = 0;
        for (auto const& request : server->requests())
            count += request.target.rfind("/feeds/api/users/default/uploads", 0) == 0;
        return count;
    }

    void typeSignIn(QString const& user, QString const& password) {
        // keyClicks adds to the text already there, and the fields may hold a remembered login or
        // an earlier attempt, so they are emptied first.
        window->emailField()->clear();
        window->passwordField()->clear();
        QTest::keyClicks(window->emailField(), user);
        QTest::keyClicks(window->passwordField(), password);
    }

    // Signs in through the sheet as a user does and waits for the answer.
    void signInThroughTheSheet(QString const& user = "ann@example.com", QString const& password = "secret") {
        window->showSheet();
        ASSERT_TRUE(waitFor([&] { return window->window()->isVisible(); }));
        typeSignIn(user, password);
        // Read before the click, so that the wait also works for a second sign-in. Success and
        // refusal both raise the counter; callers that need a success go on to expectSignedInPage.
        int const answers = exporter->signInAnswers;
        QTest::mouseClick(window->actionButtonControl(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return exporter->signInAnswers > answers; }));
    }

    void rememberAndSignInAgain();

    // Page 1 with button tag 1 is the details page, where the button reads "Share". The sign-in
    // page has 0 for both and reads "Sign In"; the same button serves the two.
    void expectSignedInPage() {
        EXPECT_TRUE(window->isSignedIn());
        EXPECT_EQ(window->tabView()->currentIndex(), 1);
        EXPECT_EQ(window->actionButtonTag(), 1);
        EXPECT_EQ(window->actionButtonControl()->text(), "Share");
        EXPECT_EQ(window->emailText()->text(), window->emailAddress());
        EXPECT_TRUE(window->window()->isVisible());
    }

    void shareAndExpectAlert(char const* title, char const* text) {
        DetailsAlerts alerts;
        QTest::mouseClick(window->actionButtonControl(), Qt::LeftButton);
        // Nothing waits after the click: the alert keeps the click from returning until the
        // recorder, driven by its timer, has closed it. The recorder is new in each call, so the
        // count is 1 whatever came before.
        ASSERT_EQ(alerts.alerts().size(), 1u);
        EXPECT_EQ(alerts.alerts()[0].title, title);
        EXPECT_EQ(alerts.alerts()[0].message, text);
        EXPECT_EQ(alerts.alerts()[0].buttons, QStringList{"Close"});
        EXPECT_TRUE(window->window()->isVisible());
    }

    std::unique_ptr<YouTubeTestServer> server;
    QMainWindow parent;
    std::unique_ptr<SigningInExporter> exporter;
    std::unique_ptr<YouTubeWindowController> window;
};

struct DetailsCase {
    char const* name;
    QString title;
    QString tags;
    QString description;
    char const* alertTitle; // null: the details pass
    char const* alertText;
};

// The number counts pieces, not bytes: 30 pieces of an accented letter are 60 bytes in UTF-8. Zero
// or less gives an empty string.
QString repeated(QString const& piece, int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST_F(YouTubeWindowControllerTest, DetailsAreCheckedInTheirOrderByUtf8Bytes) {
    char const* const titleLength = "Enter a file name between 2 and 60 bytes.";
    char const* const titleChars = "Valid titles cannot include < > / or a space by itself.";
    char const* const tagLength =
        "Enter up to 500 bytes of comma separated tags.  Each tag must be between 2 and 30 bytes.";
    char const* const tagChars = "Valid tags cannot include < > / or a space by itself.";
    char const* const descriptionLength = "Enter a description requiring no more than 5000 bytes";
    char const* const descriptionChars = "Valid descriptions cannot include < > / or a space by itself.";
    // Rows sit on both sides of the limits, and the accented ones tell bytes from characters: 31
    // accented letters are 62 bytes and fail the title's limit of 60, while 2500 are 5000 bytes
    // and pass as a description until one "d" makes 5001. Blank text depends on the field: two
    // spaces fail as a title, three pass as a description. When title and tag are both bad, the
    // title's problem is the one answered.
    DetailsCase const cases[] = {
        {"title of 2 bytes", "ab", "", "", nullptr, nullptr},
        {"title of 1 byte", "a", "", "", "Invalid title length", titleLength},
        {"empty title", "", "", "", "Invalid title length", titleLength},
        {"title of 60 bytes", repeated("x", 60), "", "", nullptr, nullptr},
        {"title of 61 bytes", repeated("x", 61), "", "", "Invalid title length", titleLength},
        {"accented title of 60 bytes", repeated("é", 30), "", "", nullptr, nullptr},
        {"accented title of 62 bytes", repeated("é", 31), "", "", "Invalid title length", titleLength},
        {"one accented letter is 2 bytes", "é", "", "", nullptr, nullptr},
        {"title of two spaces", "  ", "", "", "Invalid characters", titleChars},
        {"title with a slash", "a/b", "", "", "Invalid characters", titleChars},
        {"title with a bracket", "<ab", "", "", "Invalid characters", titleChars},
        {"title with inner spaces", " a b ", "", "", nullptr, nullptr},
        {"first tag of 1 byte", "Lesson", "a, bc", "", "Invalid tag length", tagLength},
        {"two tags of 2 bytes", "Lesson", "ab, cd", "", nullptr, nullptr},
        {"tags trimmed of spaces", "Lesson", "  ab  ,   cd ", "", nullptr, nullptr},
        {"tag of 30 bytes", "Lesson", repeated("t", 30), "", nullptr, nullptr},
        {"tag of 31 bytes", "Lesson", repeated("t", 31), "", "Invalid tag length", tagLength},
        {"empty piece between commas", "Lesson", "ab,,cd", "", "Invalid tag length", tagLength},
        {"tags of 501 bytes", "Lesson", repeated("abcd,", 100) + "a", "", "Invalid tag length", tagLength},
        {"tags with a slash", "Lesson", "ab/cd", "", "Invalid characters", tagChars},
        {"title checked before tags", "a", "x", "", "Invalid title length", titleLength},
        {"description of 5000 bytes", "Lesson", "", repeated("d", 5000), nullptr, nullptr},
        {"description of 5001 bytes", "Lesson", "", repeated("d", 5001), "Invalid description length",
         descriptionLength},
        {"accented description of 5000 bytes", "Lesson", "", repeated("é", 2500), nullptr, nullptr},
        {"accented description of 5001 bytes", "Lesson", "", "d" + repeated("é", 2500),
         "Invalid description length", descriptionLength},
        {"description of spaces", "Lesson", "", "   ", nullptr, nullptr},
        {"description with a bracket", "Lesson", "", "a > b", "Invalid characters", descriptionChars},
    };
    for (DetailsCase const& row : cases) {
        SCOPED_TRACE(row.name);
        // The check is static and shows no alert itself, so it can be tried here without the
        // sheet; ShareChecksTheDetailsThenClosesTheSheetForTheExport goes through the widgets. No
        // value means that the details pass.
        auto const problem = YouTubeWindowController::detailsProblem(row.title, row.tags, row.description);
        ASSERT_EQ(problem.has_value(), row.alertTitle != nullptr);
        if (problem) {
            EXPECT_STREQ(problem->title, row.alertTitle);
            EXPECT_STREQ(problem->text, row.alertText);
        }
    }
}

TEST_F(YouTubeWindowControllerTest, SignsInThroughTheUploaderAndShowsTheDetailsPageShorter) {
    window->showSheet();
    ASSERT_TRUE(waitFor([&] { return window->window()->isVisible(); }));
    int const signedOutHeight = window->window()->grab().height();
    EXPECT_EQ(window->actionButtonControl()->text(), "Sign In");
    signInThroughTheSheet();
    expectSignedInPage();
    EXPECT_EQ(feedRequests(), 1u);
    // The details page makes the window 87 lower, and signing out must give exactly the same 87
    // back, so that repeated sign-ins do not let the height drift.
    EXPECT_EQ(window->window()->grab().height(), signedOutHeight - 87);
    // The window's profile went to the uploader.
    ASSERT_EQ(exporter->profiles.size(), 1u);
    QVariantMap const sent = exporter->profiles[0];
    EXPECT_EQ(sent.value("username").toString(), "ann@example.com");
    EXPECT_EQ(sent.value("password").toString(), "secret");
    EXPECT_EQ(sent.value("title").toString(), window->filename());
    EXPECT_EQ(sent.value("storePass").toBool(), false);
    // Without the keychain the user is not remembered, but this run keeps the credentials.
    EXPECT_EQ(UserDefaults::standard().stringValue("YT_USER"), QString());
    // SetUp removed this default, so the sign-in itself wrote the empty name. The comparison above
    // would hold for a missing value as well; this line tells the two apart.
    EXPECT_TRUE(UserDefaults::standard().hasStoredValue("YT_USER"));
    auto const credentials = ShareCredentials::shared().entry("YouTube");
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->login, "ann@example.com");
    EXPECT_EQ(credentials->password, "secret");
    // A second answer while signed in changes nothing.
    window->authenticationFinished();
    EXPECT_EQ(window->window()->grab().height(), signedOutHeight - 87);
}

TEST_F(YouTubeWindowControllerTest, RefusedSignInsLeaveTheSignInPageAsTyped) {
    AlertRecorder siteAlerts;
    // An empty password is refused before anything is sent, and only the alert answers it.
    window->showSheet();
    ASSERT_TRUE(waitFor([&] { return window->window()->isVisible(); }));
    typeSignIn("ann@example.com", "");
    QTest::mouseClick(window->actionButtonControl(), Qt::LeftButton);
    // The alert is the one sign that this press has been dealt with: the exporter gets no answer,
    // so signInThroughTheSheet, which waits for one, cannot be used.
    ASSERT_TRUE(waitFor([&] { return siteAlerts.alerts().size() == 1; }));
    EXPECT_EQ(exporter->signInAnswers, 0);
    EXPECT_EQ(siteAlerts.alerts()[0].title, "Incorrect Username/Password");
    EXPECT_TRUE(server->requests().empty());
    EXPECT_FALSE(window->isSignedIn());
    EXPECT_EQ(window->tabView()->currentIndex(), 0);

    // A wrong password is the server's refusal.
    typeSignIn("ann@example.com", "wrong");
    int const answers = exporter->signInAnswers;
    QTest::mouseClick(window->actionButtonControl(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return exporter->signInAnswers > answers; }));
    ASSERT_TRUE(waitFor([&] { return siteAlerts.alerts().size() == 2; }));
    EXPECT_EQ(siteAlerts.alerts()[1].title, "Incorrect Username/Password");
    EXPECT_EQ(feedRequests(), 1u);
    EXPECT_FALSE(window->isSignedIn());
    EXPECT_EQ(window->tabView()->currentIndex(), 0);
    EXPECT_EQ(window->actionButtonTag(), 0);
    EXPECT_EQ(window->emailAddress(), "ann@example.com");
    EXPECT_EQ(window->password(), "wrong");
    EXPECT_TRUE(window->window()->isVisible());
    // A refused sign-in leaves no entry at all, while signing out leaves an entry with an empty
    // login and password. Code that reads the credentials has to expect both.
    EXPECT_FALSE(ShareCredentials::shared().entry("YouTube"));
}

TEST_F(YouTubeWindowControllerTest, ShareChecksTheDetailsThenClosesTheSheetForTheExport) {
    signInThroughTheSheet();
    expectSignedInPage();
    struct Step {
        QString title;
        QString tags;
        QString description;
        char const* alertTitle;
        char const* alertText;
    } const refused[] = {
        {"a", "", "", "Invalid title length", "Enter a file name between 2 and 60 bytes."},
        {repeated("x", 61), "", "", "Invalid title length", "Enter a file name between 2 and 60 bytes."},
        {"  ", "", "", "Invalid characters", "Valid titles cannot include < > / or a space by itself."},
        {"My/Lesson", "", "", "Invalid characters",
         "Valid titles cannot include < > / or a space by itself."},
        {"Lesson", "a", "", "Invalid tag length",
         "Enter up to 500 bytes of comma separated tags.  Each tag must be between 2 and 30 bytes."},
        {"Lesson", "", repeated("d", 5001), "Invalid description length",
         "Enter a description requiring no more than 5000 bytes"},
    };
    for (Step const& step : refused) {
        SCOPED_TRACE(step.alertTitle);
        window->filenameField()->clear();
        QTest::keyClicks(window->filenameField(), step.title);
        window->tagsField()->setText(step.tags);
        window->descriptionField()->setText(step.description);
        shareAndExpectAlert(step.alertTitle, step.alertText);
    }
    EXPECT_TRUE(exporter->calls.empty());

    window->filenameField()->clear();
    QTest::keyClicks(window->filenameField(), "Lesson 1");
    window->tagsField()->setText("ab, cd");
    window->descriptionField()->setText(repeated("d", 5000));
    DetailsAlerts none;
    QTest::mouseClick(window->actionButtonControl(), Qt::LeftButton);
    EXPECT_TRUE(none.alerts().empty());
    // The sheet is already hidden when the click returns, but the exporter may hear of it later
    // from the event loop, hence the wait. It must hear "ended" once and nothing else.
    EXPECT_FALSE(window->window()->isVisible());
    ASSERT_TRUE(waitFor([&] { return !exporter->calls.empty(); }));
    EXPECT_EQ(exporter->calls, (std::vector<std::string>{"ended"}));
    EXPECT_EQ(window->filename(), "Lesson 1");
    EXPECT_EQ(window->quality(), 100);
}

TEST_F(YouTubeWindowControllerTest, ProfileAndPrivacyFollowTheFields) {
    window->filenameField()->setText("Lesson 1");
    window->tagsField()->setText("screen, howto");
    window->descriptionField()->setText("A short lesson");
    QTest::mouseClick(window->keychainButton(), Qt::LeftButton);
    QVariantMap const profile = window->generateProfile();
    // QVariantMap keeps its keys sorted, so this list is alphabetical whatever order the window
    // filled them in. The privacy is not among them; it is read through privacySetting instead.
    EXPECT_EQ(profile.keys(),
              (QStringList{"description", "password", "storePass", "tags", "title", "username"}));
    EXPECT_EQ(profile.value("title").toString(), "Lesson 1");
    EXPECT_EQ(profile.value("tags").toString(), "screen, howto");
    EXPECT_EQ(profile.value("description").toString(), "A short lesson");
    EXPECT_EQ(profile.value("storePass").toBool(), true);
    EXPECT_TRUE(UserDefaults::standard().boolValue("YT_KEYCHAIN"));
    QTest::mouseClick(window->keychainButton(), Qt::LeftButton);
    EXPECT_FALSE(UserDefaults::standard().boolValue("YT_KEYCHAIN"));

    // The privacy pop-up's items in order: public, unlisted, private.
    window->privacyButton()->setFocus();
    EXPECT_EQ(window->privacySetting(), 0);
    // The item's position is the value itself, in the same numbers the uploader reads from
    // "privacy": 1 is unlisted and 2 is private. Reordering the pop-up would change which privacy
    // an upload gets.
    for (int const expected : {1, 2}) {
        QTest::keyClick(window->privacyButton(), Qt::Key_Down);
        EXPECT_EQ(window->privacySetting(), expected);
    }
    EXPECT_EQ(window->privacyButton()->count(), 3);
}

// With the keychain check box on, a sign-in remembers the user and keeps the password where the
// keychain keeps it; the next export then signs in at once.
void YouTubeWindowControllerTest::rememberAndSignInAgain() {
    QTest::mouseClick(window->keychainButton(), Qt::LeftButton);
    signInThroughTheSheet("ann@example.com", "secret");
    expectSignedInPage();
    EXPECT_EQ(UserDefaults::standard().stringValue("YT_USER"), "ann@example.com");
    EXPECT_EQ(window->getPasswordFromKeychainFor("YouTube:ann@example.com"), "secret");
    EXPECT_EQ(YouTubeWindowController::keychainAccount("ann@example.com"), "YouTube:ann@example.com");
    // The password is in the keychain only, never among the defaults.
    QFile defaults(UserDefaults::standard().filePath());
    // Written to disk before the file is read; otherwise the password could be absent just because
    // the defaults had not been saved yet.
    UserDefaults::standard().synchronize();
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    EXPECT_FALSE(defaults.readAll().contains("secret"));

    // The next export of a new run: no credentials in memory, the fields filled from the keychain,
    // signed in at once without the sign-in page.
    window->endSheetWithCode(0);
    // With the shared credentials cleared, the keychain is the place the password has to come
    // from. open() then puts the credentials in memory again, before there is a sign-in.
    ShareCredentials::shared().clear();
    open();
    EXPECT_EQ(window->emailAddress(), "ann@example.com");
    EXPECT_EQ(window->password(), "secret");
    EXPECT_TRUE(window->keychainButton()->isChecked());
    ASSERT_TRUE(ShareCredentials::shared().entry("YouTube"));
    window->showSheet();
    // The sign-in with the kept password runs while the sheet is hidden; the sheet appears after
    // the answer, already on the details page. The new exporter counts from 0, so one answer is
    // awaited, but the server is the same for both windows, which makes two feed requests at the
    // end.
    EXPECT_FALSE(window->window()->isVisible());
    ASSERT_TRUE(waitFor([&] { return exporter->signInAnswers == 1; }));
    expectSignedInPage();
    EXPECT_EQ(feedRequests(), 2u);
}

TEST_F(YouTubeWindowControllerTest, KeychainRemembersTheUserAndTheNextExportSignsInAtOnce) {
    PrivateKeyring keyring;
    if (!keyring.start())
        GTEST_SKIP() << PrivateKeyring::why();
    rememberAndSignInAgain();
    EXPECT_EQ(VtEditor::Keychain::defaultKeychain().lastStore(), VtEditor::Keychain::Store::secretService);
    // The file must not appear when the secret service took the password. The test for the file
    // store removes its file when it is done, so this holds whichever of the two runs first.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(VtEditor::Keychain::filePath())));
}

TEST_F(YouTubeWindowControllerTest, WithoutASecretServiceThePrivateFileRemembersThePassword) {
    // No keyring is started here, so the password has to go to the file. One left behind could
    // already hold the password and hide a store that failed.
    QFile::remove(QString::fromStdString(VtEditor::Keychain::filePath()));
    rememberAndSignInAgain();
    EXPECT_EQ(VtEditor::Keychain::defaultKeychain().lastStore(), VtEditor::Keychain::Store::file);
    // Qt reports the rights twice, as Owner and as User, when the program's own user owns the
    // file. Exact equality rules out rights for the group or for others, which is mode 0600 on
    // Unix.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(VtEditor::Keychain::filePath())),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    QFile::remove(QString::fromStdString(VtEditor::Keychain::filePath()));
}

TEST_F(YouTubeWindowControllerTest, AStaleKeychainPasswordShowsTheSheetAfterTheSitesAlert) {
    PrivateKeyring keyring;
    if (!keyring.start())
        GTEST_SKIP() << PrivateKeyring::why();
    UserDefaults::standard().setObject("YT_KEYCHAIN", true);
    UserDefaults::standard().setObject("YT_USER", "ann@example.com");
    ASSERT_TRUE(window->storePassword("an old password", "YouTube:ann@example.com"));
    // The window from SetUp was made before these defaults existed and serves here to store the
    // password; a new one has to be opened to pick them up.
    open();
    AlertRecorder siteAlerts;
    window->showSheet();
    ASSERT_TRUE(waitFor([&] { return exporter->signInAnswers == 1; }));
    EXPECT_EQ(feedRequests(), 1u);
    ASSERT_EQ(siteAlerts.alerts().size(), 1u);
    EXPECT_EQ(siteAlerts.alerts()[0].title, "Incorrect Username/Password");
    // The sheet stayed hidden while the kept password was tried. The refusal brings it up on the
    // sign-in page with that password still in its field, ready to be corrected.
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_FALSE(window->isSignedIn());
    EXPECT_EQ(window->tabView()->currentIndex(), 0);
    EXPECT_EQ(window->password(), "an old password");
}

TEST_F(YouTubeWindowControllerTest, RememberedUserWithoutAKeychainPasswordIsAskedForIt) {
    PrivateKeyring keyring;
    if (!keyring.start())
        GTEST_SKIP() << PrivateKeyring::why();
    UserDefaults::standard().setObject("YT_KEYCHAIN", true);
    UserDefaults::standard().setObject("YT_USER", "bob@example.com");
    open();
    EXPECT_EQ(window->emailAddress(), "bob@example.com");
    EXPECT_EQ(window->password(), QString());
    // Signing in at once takes both a user and a password. With the password missing, the sheet
    // opens on the sign-in page and nothing is sent to the server.
    window->showSheet();
    ASSERT_TRUE(waitFor([&] { return window->window()->isVisible(); }));
    EXPECT_EQ(window->tabView()->currentIndex(), 0);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(YouTubeWindowControllerTest, SigningOutReturnsToTheSignInPageAndForgetsTheRunsCredentials) {
    PrivateKeyring keyring;
    if (!keyring.start())
        GTEST_SKIP() << PrivateKeyring::why();
    QTest::mouseClick(window->keychainButton(), Qt::LeftButton);
    signInThroughTheSheet();
    int const signedInHeight = window->window()->grab().height();
    window->signout();
    EXPECT_FALSE(window->isSignedIn());
    EXPECT_EQ(window->actionButtonTag(), 0);
    EXPECT_EQ(window->actionButtonControl()->text(), "Sign In");
    EXPECT_EQ(window->tabView()->currentIndex(), 0);
    EXPECT_EQ(window->window()->focusWidget(), window->emailField());
    EXPECT_EQ(window->window()->grab().height(), signedInHeight + 87);
    auto const credentials = ShareCredentials::shared().entry("YouTube");
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->login, QString());
    EXPECT_EQ(credentials->password, QString());
    // The remembered user and the keychain stay.
    EXPECT_EQ(UserDefaults::standard().stringValue("YT_USER"), "ann@example.com");
    EXPECT_EQ(window->getPasswordFromKeychainFor("YouTube:ann@example.com"), "secret");
}

TEST_F(YouTubeWindowControllerTest, CancelAndTheLinksWindowReachTheExport) {
    window->showSheet();
    QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window->window()->isVisible());
    // One pass over the events is enough for the call to arrive. The exporter must hear
    // "cancelled" alone, without an "ended" beside it.
    QCoreApplication::processEvents();
    EXPECT_EQ(exporter->calls, (std::vector<std::string>{"cancelled"}));

    // The links window needs no sign-in: it works with the text it was given, even after the sheet
    // was cancelled. The text is set before the window is shown.
    window->setUrlStringValue("https://www.youtube.com/watch?v=vt0001");
    window->showShareWindow();
    ASSERT_TRUE(waitFor([&] { return window->shareWindow()->isVisible(); }));
    QTest::mouseClick(window->copyURLButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "https://www.youtube.com/watch?v=vt0001");
    QTest::mouseClick(window->closeShareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return exporter->calls.size() == 2; }));
    EXPECT_EQ(exporter->calls.back(), "final");
}

TEST_F(YouTubeWindowControllerTest, LinksWindowShowsAndCopiesTheUploadedVideosLinks) {
    signInThroughTheSheet();
    ScratchFile const movie("Lesson 1.mp4", randomBytes(4096, 7));
    // This is the uploader that answered the sign-in, and the profile is gathered from the
    // window's fields now, so the upload uses the same login and details as an export would.
    exporter->uploader.shareToYoutube(
        {{"profile", window->generateProfile()}, {"filePath", QString::fromStdString(movie.path.string())}});
    ASSERT_TRUE(waitFor([&] { return !exporter->uploads.empty(); }));
    ASSERT_FALSE(exporter->uploads[0]);
    window->setEmbedStringValue(exporter->uploader.embedLink());
    window->setUrlStringValue(exporter->uploader.shareLink());
    window->showShareWindow();
    ASSERT_TRUE(waitFor([&] { return window->shareWindow()->isVisible(); }));

    QTest::mouseClick(window->copyURLButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "https://www.youtube.com/watch?v=vt0001");
    QTest::mouseClick(window->copyEmbedButton(), Qt::LeftButton);
    QString const embed = QApplication::clipboard()->text();
    EXPECT_TRUE(embed.contains("width=\"425\"")) << embed.toStdString();
    EXPECT_TRUE(embed.contains("height=\"344\"")) << embed.toStdString();
    // The player's address stands in the embed code twice, once in the "movie" parameter and once
    // in the embed element's source, and both have to name the uploaded video.
    EXPECT_EQ(embed.count("/v/vt0001&hl=en&fs=1"), 2) << embed.toStdString();
    EXPECT_TRUE(window->copiedLink()->isVisible());
}

} // namespace
