// The lecture-server export from the share dialog to the final sheet, with the real sharing plug-in
// loaded from the user's plug-ins folder, the real VtExporter and the loopback HTTPS lecture server:
// the output manager's folders, profiles and reports, the dialog's fields and resizing, the flow's
// ends (shared, cancelled, aborted, no plug-in, a package that cannot be written) and its private
// files; the manager's end while the server keeps an upload waiting, and a stopped upload that
// reports after a newer one began.
#include "editor/qt/exporter/PelluxExporter.h"
#include "editor/qt/exporter/PelluxOutputManager.h"
#include "editor/qt/exporter/PelluxPluginXmlDataContext.h"
#include "editor/qt/exporter/PelluxWindowController.h"
#include "httpclienttest/HttpsTestServer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "qt/exporter/ExportFlowSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <thread>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

// Takes a project through the lecture-server flow and compares what the dialog, the output manager
// and the server each hold at the end. Every test works in its own data folder, and one that needs
// the plug-in installs it there before it creates the manager, which finds plug-ins and profiles
// in that folder. Signing in goes through the plug-in's own fields, the flow then produces the
// movie and uploads it, and the server's state folder shows what arrived. The derived fixtures
// start uploads without the dialog or bring the flow to a chosen failure. Reports come from the
// upload's thread while alerts need the main one, so waits must keep the event loop turning.
class PelluxExportTest : public ::testing::Test, public ExportFlowFixture {
protected:
    PelluxExportTest() {
        char const* const before = std::getenv("XDG_DATA_HOME");
        // Copied at once, because the pointer from getenv may no longer hold after the setenv
        // below.
        m_previousData = before ? before : "";
        data = scratch.path() / "data";
        fs::create_directories(data);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    // The manager is ended by hand, before the environment is put back and while the server is
    // still up. Left to the members' own destruction, the server, declared after the manager,
    // would go first, and an upload still running would lose its other side.
    ~PelluxExportTest() override {
        manager.reset();
        ::setenv("XDG_DATA_HOME", m_previousData.c_str(), 1);
    }

    // Has to run before the manager is created: the tests that use the plug-in expect its view as
    // soon as the manager exists.
    void installPlugin() {
        fs::create_directories(data / "Veltrano" / "Plugins");
        fs::copy(PELLUX_BUNDLE, data / "Veltrano" / "Plugins" / "Pellux.bundle", fs::copy_options::recursive);
    }
    void startServer() {
        server = std::make_unique<VtHttpTest::HttpsTestServer>(
            VtHttpTest::HttpsTestServer::Options{.handlerModules = {PELLUX_TEST_SERVER}});
        // The same name and password that signIn() types into the plug-in's fields.
        server->setSettings({{"user", "lecturer"}, {"password", "pw"}});
    }
    // The plug-in installed and the server listening; false (the test skips) when it cannot start.
    bool pluginAndServer() {
        installPlugin();
        startServer();
        return server->started();
    }
    // Answers the cancel question with Abort from inside its own event loop, while the timer lives.
    void abortWhenAsked(QTimer& answering) {
        QObject::connect(&answering, &QTimer::timeout, [] {
            if (QMessageBox* question = visibleAlert(Exporter::cancelAlertName))
                clickButton(*question, "Abort");
        });
        answering.start(20);
    }
    QWidget* pluginView() const { return manager->pelluxPluginView(); }
    template <class T> T* pluginChild(char const* name) const { return pluginView()->findChild<T*>(name); }
    void signOut() {
        QTest::mouseClick(pluginChild<QPushButton>("pelluxSignOutButton"), Qt::LeftButton);
        // The session ends on the server beside the interface: the test waits for it to arrive.
        EXPECT_TRUE(waitFor([&] {
            for (auto const& request : server->requests())
                if (request.method == "DELETE")
                    return true;
            return false;
        }));
    }
    // Needs a manager with the plug-in loaded and a started server. It returns once the manager
    // itself reports the sign-in, and when that does not come, the plug-in's status text goes into
    // the message. A failed assertion here leaves this helper only, not the test that called it.
    void signIn() {
        pluginChild<QLineEdit>("pelluxServerField")->setText(QString::fromStdString(server->baseUrl()));
        pluginChild<QLineEdit>("pelluxUserField")->setText("lecturer");
        QTest::keyClicks(pluginChild<QLineEdit>("pelluxPasswordField"), "pw");
        QTest::mouseClick(pluginChild<QPushButton>("pelluxSignInButton"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return manager->loggedIn(); }))
            << pluginChild<QLabel>("pelluxStatusLabel")->text().toStdString();
    }
    // The one presentation the server holds.
    fs::path serverPresentation() const {
        // Takes the first entry found, so it suits tests that share one presentation. The iterator
        // throws when the folder does not exist, so call it after an upload has reached the
        // server.
        for (auto const& entry : fs::directory_iterator(server->stateFolder() / "pellux"))
            return entry.path();
        return {};
    }
    // A record that is missing or unreadable gives an empty object, whose values then fail the
    // caller's checks.
    QJsonObject serverRecord() const {
        QFile file(QString::fromStdString((serverPresentation() / "record.json").string()));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    fs::path data;
    std::unique_ptr<PelluxOutputManager> manager;
    std::unique_ptr<VtHttpTest::HttpsTestServer> server;

private:
    std::string m_previousData;
};

// With no plug-in installed the manager still creates both folders, but has no view to offer. The
// flow ends inside beginExport, so the count is checked without a wait.
TEST_F(PelluxExportTest, WithoutThePluginTheFoldersAreMadeAndTheFlowEndsAtOnceWithFalse) {
    manager = std::make_unique<PelluxOutputManager>();
    EXPECT_TRUE(fs::is_directory(data / "Veltrano" / "Plugins"));
    EXPECT_TRUE(fs::is_directory(data / "Veltrano" / "Profiles"));
    EXPECT_EQ(manager->viewController(), nullptr);
    EXPECT_EQ(manager->pelluxPluginView(), nullptr);
    buildProjectWithoutCaptions();
    auto exporter = std::make_shared<PelluxExporter>(zu, &producer, &window, manager.get());
    exporter->beginExport(progress, endFunction());
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_EQ(producer.runner(), nullptr);
}

TEST_F(PelluxExportTest, TheLastSavedProfileIsShownAndTheProfileIsSavedWithoutThePassword) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    fs::create_directories(data / "Veltrano" / "Profiles");
    {
        // The old profile is written through a separate profile manager and saved before the
        // output manager exists, so the server field can have its text only from the file.
        KrySharing::KrySharingProfileManager profiles;
        profiles.setSettingsPathOnDisk(
            QUrl::fromLocalFile(QString::fromStdString((data / "Veltrano" / "Profiles").string())));
        profiles.setProfile(
            KrySharing::KrySharingProfile::create({{"server", "https://old.example"}, {"user", "a"}}),
            PelluxOutputManager::bundleID());
        ASSERT_TRUE(profiles.saveProfiles());
    }
    manager = std::make_unique<PelluxOutputManager>();
    ASSERT_NE(pluginView(), nullptr);
    EXPECT_EQ(pluginChild<QLineEdit>("pelluxServerField")->text(), "https://old.example");
    EXPECT_FALSE(manager->loggedIn());
    signIn();
    EXPECT_TRUE(manager->loggedIn()) << "the profile notification";
    signOut();
    EXPECT_FALSE(manager->loggedIn()) << "the sign-in notification";
    // Ending the manager comes before the file is read, so that the profile it leaves on disk is
    // the one examined.
    manager.reset();
    std::ifstream saved(data / "Veltrano" / "Profiles" / KrySharing::KrySharingProfileManager::fileName);
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find(server->baseUrl()), std::string::npos) << text.str();
    // The password is searched for as a whole element, because the two letters alone could turn up
    // inside other words of the file.
    EXPECT_EQ(text.str().find("<string>pw</string>"), std::string::npos);
}

// The other installation has a Plugins folder but no Profiles folder. Plugins is replaced as a
// whole, so Old.bundle disappears and is not merged with New.bundle, while Profiles stays
// untouched.
TEST_F(PelluxExportTest, CopyingReplacesWhatTheOtherInstallationHasAndKeepsWhatItLacks) {
    fs::path const previous = scratch.path() / "previous";
    fs::create_directories(previous / "Plugins" / "New.bundle");
    fs::create_directories(data / "Veltrano" / "Plugins" / "Old.bundle");
    fs::create_directories(data / "Veltrano" / "Profiles");
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the copy begins.
    std::ofstream(data / "Veltrano" / "Profiles" / "Profiles.plist") << "kept";
    PelluxOutputManager::copyOverPluginInfoFrom(previous.string());
    EXPECT_TRUE(fs::is_directory(data / "Veltrano" / "Plugins" / "New.bundle"));
    EXPECT_FALSE(fs::exists(data / "Veltrano" / "Plugins" / "Old.bundle"));
    EXPECT_TRUE(fs::exists(data / "Veltrano" / "Profiles" / "Profiles.plist"))
        << "no Profiles to copy: this installation's stay";
}

// Calls the manager's report functions directly, without an upload, and follows the published
// values through a success, a failure and an abort. A progress of 1.0 means that the upload is
// over; whether it went well is told by shareSuccess().
TEST_F(PelluxExportTest, ReportsPublishTheOutcomeBeforeTheProgressAndAFailureWaitsForItsAlert) {
    manager = std::make_unique<PelluxOutputManager>();
    KrySharing::KrySharingCaptureInfo info;
    EXPECT_EQ(manager->shareProgress(), 0.0f);
    // The answer tells the reporting side whether to go on: true here, and false further down once
    // the upload has been aborted.
    EXPECT_TRUE(manager->shareUpdateProgress(0.5f, nullptr, info, 1, 2));
    manager->shareCompletedSuccessfully(nullptr, info, "<p>done</p>");
    EXPECT_EQ(manager->shareProgress(), 1.0f);
    EXPECT_TRUE(manager->shareSuccess());
    EXPECT_EQ(manager->finishMsg(), "<p>done</p>");

    manager->beginUpload();
    EXPECT_EQ(manager->shareProgress(), 0.0f) << "a second upload starts from nothing";
    EXPECT_FALSE(manager->shareSuccess());
    EXPECT_EQ(manager->finishMsg(), "");

    // From the upload's thread, as the plug-in reports: the alert shows on the main thread and the
    // thread waits for it.
    KrySharing::KrySharingError error{"d", 7, "The lecture server did not accept the presentation.", {}};
    error.userInfo.insert("VPHelpAnchorErrorKey", "access");
    // Atomic because the reporting thread sets it while the main thread reads it.
    std::atomic<bool> returned{false};
    QString shown;
    // Starts at a value the manager does not report, and the flag below starts as true, so both
    // checks fail if the alert is never seen.
    float progressWhileShown = -1;
    bool returnedWhileShown = true;
    // The alert runs its own event loop: it is answered from a timer inside it.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (QMessageBox* alert = visibleAlert(PelluxOutputManager::failureAlertName)) {
            shown = alert->text();
            progressWhileShown = manager->shareProgress();
            // Read while the alert is still open. If it were already true, shareFailed would have
            // returned without waiting for the user.
            returnedWhileShown = returned;
            clickButton(*alert, "OK");
        }
    });
    answering.start(20);
    std::thread reporter([&] {
        manager->shareFailed(nullptr, info, error);
        returned = true;
    });
    // The wait has to come before join(): the alert is shown by the main thread's event loop, and
    // a main thread blocked in join() could not show it, while the reporter would wait for it
    // without end.
    ASSERT_TRUE(waitFor([&] { return returned.load(); }));
    reporter.join();
    EXPECT_EQ(shown, "The lecture server did not accept the presentation.");
    EXPECT_FALSE(returnedWhileShown) << "the reporting thread waits for the alert";
    EXPECT_EQ(progressWhileShown, 0.0f) << "nothing is final before the alert closes";
    // The failed upload also reaches 1.0, but only now that the alert is closed, and with success
    // still false.
    EXPECT_EQ(manager->shareProgress(), 1.0f);
    EXPECT_FALSE(manager->shareSuccess());

    manager->beginUpload();
    manager->abortUpload();
    EXPECT_FALSE(manager->shareUpdateProgress(0.2f, nullptr, info, 1, 5))
        << "after Abort the plug-in is told to stop";
    // A completion that arrives after the abort is dropped: progress stays at 0, and the message
    // "late" is not stored.
    manager->shareCompletedSuccessfully(nullptr, info, "late");
    EXPECT_EQ(manager->shareProgress(), 0.0f);
    EXPECT_EQ(manager->finishMsg(), "");
}

TEST_F(PelluxExportTest, DurationsFollowTheWholeEditRate) {
    // 901 ticks at 30 per second are 30,033.3 ms and lose the fraction. 900 ticks at 30000/1001
    // are 900 x 1001 / 30000 = 30.03 s. Three billion ticks at 30 make 100,000,000,000 ms, more
    // than 32 bits hold, and stop at the largest value. A rate of 0 gives 0 and is not divided by.
    struct Case {
        long long ticks, num, den;
        std::uint32_t ms;
    } const cases[] = {
        {900, 30, 1, 30000},
        {901, 30, 1, 30033},
        {900, 30000, 1001, 30030},
        {3'000'000'000LL, 30, 1, std::numeric_limits<std::uint32_t>::max()},
        {0, 30, 1, 0},
        {900, 0, 1, 0},
    };
    for (Case const& c : cases)
        EXPECT_EQ(PelluxExporter::durationInMilliseconds(c.ticks, c.num, c.den), c.ms)
            << c.ticks << " " << c.num;
    // A full date and time is taken as written, a date alone means midnight, and words that name
    // no date give an invalid value, not a guess.
    EXPECT_EQ(PelluxExporter::parseNaturalLanguageDate("2010-03-01 09:00:00"),
              QDateTime(QDate(2010, 3, 1), QTime(9, 0)));
    EXPECT_EQ(PelluxExporter::parseNaturalLanguageDate("March 1, 2010"),
              QDateTime(QDate(2010, 3, 1), QTime(0, 0)));
    EXPECT_FALSE(PelluxExporter::parseNaturalLanguageDate("next week-ish").isValid());
}

// The dialog opens with the lecture server's banner across its top: the interface image, drawn as it is.
TEST_F(PelluxExportTest, TheDialogShowsTheHeaderImageAtItsTop) {
    QImage const header = PelluxWindowController::headerImage();
    ASSERT_FALSE(header.isNull()) << "no VeltranoPelluxHeader among the interface images";
    EXPECT_EQ(header.size(), QSize(400, 56));
    // No manager is passed: the banner does not depend on a plug-in. The dialog is destroyed at
    // the end of the test, before the window that is its parent.
    auto dialog = std::make_unique<PelluxWindowController>(nullptr, &window);
    dialog->show();
    auto* view = dialog->findChild<QLabel*>("headerImageView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // Above the title and the plug-in's area.
    EXPECT_LE(view->mapTo(dialog.get(), QPoint(0, view->height())).y(),
              dialog->titleView()->mapTo(dialog.get(), QPoint(0, 0)).y());
    // Grabbed from the label and brought to a format without transparency, so that the colour
    // compared is what is drawn on the screen.
    QImage const shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(shown.width(), 400);
    // The band's dark blue at its right end, where neither the icon nor the screen is drawn.
    QColor const band = shown.pixelColor(shown.width() - 5, shown.height() / 2);
    // A colour of red 20, green 40, blue 90 passes both checks: its blue is more than 40 above its
    // red, and its lightness is (90 + 20) / 2 = 55. A grey or pale background fails at least one
    // of them.
    EXPECT_GT(band.blue(), band.red() + 40) << band.name().toStdString();
    EXPECT_LT(band.lightness(), 100) << band.name().toStdString();
    EXPECT_EQ(band, header.pixelColor(header.width() - 5, header.height() / 2));
}

TEST_F(PelluxExportTest, TheDialogRefusesIllegalCharactersAndGrowsWithTheSignedInView) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    manager = std::make_unique<PelluxOutputManager>();
    EXPECT_EQ(PelluxWindowController::defaultTitle(QDateTime(QDate(2010, 3, 1), QTime(9, 0))),
              "2010-03-01_090000");
    // Held by a plain pointer, because the test deletes the dialog itself near its end to see what
    // becomes of the plug-in's view.
    auto* dialog = new PelluxWindowController(manager.get(), &window);
    dialog->setPvc(manager->viewController());
    dialog->showSheet();
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
    // A condition that stays false turns waitFor into a pause that keeps handling events, so
    // pending layout and resizing are done before the checks.
    waitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(dialog->titleView()->isVisible()) << "the title area waits for the sign-in";
    EXPECT_FALSE(dialog->actionButton()->isEnabled());
    dialog->titleField()->clear();
    QTest::keyClicks(dialog->titleField(), "a/b:c&d");
    QTest::keyClick(dialog->titleField(), Qt::Key_Return);
    // The slash, the colon and the ampersand are dropped one by one and the letters around them
    // stay: "a/b:c&d" becomes "abcd".
    EXPECT_EQ(dialog->filename(), "abcd");
    QValidator const* const validator = dialog->descriptionField()->validator();
    QString withLineFeed = "line\nfeed";
    int position = 0;
    // The validator edits the string it is given, so the result is read from the string and not
    // from the returned state.
    validator->validate(withLineFeed, position);
    EXPECT_EQ(withLineFeed, "linefeed") << "a line feed is taken out";
    QString tooLong(201, 'x');
    // Text of 201 characters is refused as a whole, unlike a forbidden character, which is just
    // taken out.
    EXPECT_EQ(validator->validate(tooLong, position), QValidator::Invalid);
    dialog->descriptionField()->clear();
    QTest::keyClicks(dialog->descriptionField(), "Q&A?");
    EXPECT_EQ(dialog->description(), "QA");

    waitFor([] { return false; }, std::chrono::milliseconds(100));
    // Signed in, the window grows by the title area and by the change of the plug-in's view; signed
    // out, it is back as it was; its top edge never moves.
    auto const settled = [&] { waitFor([] { return false; }, std::chrono::milliseconds(50)); };
    QRect const before = dialog->geometry();
    // The height is stored before the sign-in, because the plug-in's view changes its own size
    // then and the window has to follow that change as well.
    int const signedOutView = pluginView()->height();
    signIn();
    ASSERT_TRUE(waitFor([&] { return dialog->titleView()->isVisible(); }));
    settled();
    QRect const signedIn = dialog->geometry();
    int const growth = signedIn.height() - before.height();
    // With a title area of 120 and a plug-in view going from 150 to 90, 60 is expected, and a
    // growth from 60 to 72 passes.
    int const expected = dialog->titleView()->height() + (pluginView()->height() - signedOutView);
    EXPECT_GE(growth, expected) << "title area " << dialog->titleView()->height();
    EXPECT_LE(growth, expected + 12) << "at most the layout's spacing more";
    EXPECT_EQ(signedIn.top(), before.top()) << "the top edge stays";
    EXPECT_TRUE(dialog->actionButton()->isEnabled());
    signOut();
    settled();
    EXPECT_FALSE(dialog->titleView()->isVisible());
    EXPECT_EQ(dialog->geometry().height(), before.height());
    EXPECT_EQ(dialog->geometry().top(), before.top());
    delete dialog;
    // The view belongs to the plug-in. The dialog must let go of it before it is destroyed, or Qt
    // would delete the view along with its parent.
    EXPECT_EQ(pluginView()->parentWidget(), nullptr) << "the plug-in's view outlives the dialog";
}

TEST_F(PelluxExportTest, ASharedProjectReachesTheServerWithItsPackageAndEndsAfterTheLastSheet) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    manager = std::make_unique<PelluxOutputManager>();
    buildProject();
    // The metadata is set before the flow begins, since the dialog's fields and the recording date
    // are filled from it.
    zu->timeline()->addMetaData<std::string>("title", "Week 3");
    zu->timeline()->addMetaData<std::string>("recordingdatetime", "2010-03-01 09:00:00");
    zu->timeline()->addMetaData<std::string>("description", "Slides, then questions");
    auto exporter = std::make_shared<PelluxExporter>(zu, &producer, &window, manager.get());
    exporter->beginExport(progress, endFunction());
    PelluxWindowController* const dialog = exporter->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->filename(), "Week 3");
    EXPECT_EQ(dialog->description(), "Slides, then questions");
    EXPECT_EQ(exporter->recordingDate(), QDateTime(QDate(2010, 3, 1), QTime(9, 0)));
    signIn();
    // Return in the title field is Share.
    QTest::keyClick(dialog->titleField(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // The end also stops the wait, so a flow that failed is told at once by the next assertion and
    // not after the time limit.
    ASSERT_TRUE(waitFor([&] { return dialog->shareWindow()->isVisible() || end.calls > 0; }))
        << "no final sheet";
    ASSERT_EQ(end.calls, 0) << "the flow ends only when the last sheet closes";
    // The path is copied now, because it is still needed after the exporter has been released.
    std::string const folder = exporter->exportFolder();
    // Masked to the nine permission bits, the value has to be exactly the owner's three. One bit
    // for the group or for others would fail.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(dialog->shareFinishMsgView()->toPlainText().contains("Week 3"));
    EXPECT_TRUE(
        dialog->shareFinishMsgView()->toHtml().contains(QString::fromStdString(server->baseUrl()) + "/p/"));

    QJsonObject const record = serverRecord();
    EXPECT_TRUE(record.value("published").toBool());
    ASSERT_EQ(record.value("files").toArray().size(), 2);
    std::string movieSession;
    // The record lists two files in an order the test does not rely on. The movie is the one whose
    // kind is "screen", and its session names the stored upload.
    for (QJsonValue const& file : record.value("files").toArray())
        if (file["kind"].toString() == "screen")
            movieSession = file["session"].toString().toStdString();
    fs::path const movie = server->stateFolder() / "uploads" / (movieSession + ".bin");
    MovieFacts const facts = readMovie(movie.string());
    EXPECT_EQ(facts.video, "h264");
    EXPECT_EQ(facts.audio, "aac");
    EXPECT_EQ(facts.width, 640);
    EXPECT_EQ(facts.height, 480);
    EXPECT_NEAR(facts.seconds, 1.5, 0.1);
    // The package the server received is read back with the program's own reader, so writing and
    // sending are checked together. It is empty if the file cannot be read as a presentation,
    // hence the assertion before its use.
    std::optional<PelluxPresentation> const sent =
        PelluxPluginXmlDataContext(
            QUrl::fromLocalFile(QString::fromStdString((serverPresentation() / "package.xml").string())))
            .presentation();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->title(), "Week 3");
    EXPECT_EQ(sent->presentationDescription(), "Slides, then questions");
    EXPECT_EQ(sent->startTime(), QDateTime(QDate(2010, 3, 1), QTime(9, 0)));
    EXPECT_EQ(sent->endTrimTime(), 1500u) << "45 ticks at 30 per second";
    EXPECT_TRUE(sent->isValidWithError());

    QTest::mouseClick(dialog->shareWindow()->findChild<QPushButton*>("closeShareWindowButton"),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(end.calls, 1);
    EXPECT_TRUE(end.succeeded);
    // Releasing the exporter is what lets its folder go; the wait allows for a removal that
    // happens shortly afterwards.
    exporter.reset();
    EXPECT_TRUE(waitFor([&] { return !fs::exists(folder); })) << "the export's files are gone";
}

// Needs the plug-in for the dialog but no server, because the cancel comes before any sign-in.
TEST_F(PelluxExportTest, CancellingTheDialogEndsOnceWithFalseAndProducesNothing) {
    installPlugin();
    manager = std::make_unique<PelluxOutputManager>();
    buildProjectWithoutCaptions();
    auto exporter = std::make_shared<PelluxExporter>(zu, &producer, &window, manager.get());
    exporter->beginExport(progress, endFunction());
    ASSERT_NE(exporter->dialog(), nullptr);
    QTest::mouseClick(exporter->dialog()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    // Gives a late production or a second end the time to show itself before the last two checks.
    waitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(producer.runner(), nullptr);
    EXPECT_EQ(end.calls, 1);
}

TEST_F(PelluxExportTest, AbortDuringTheUploadEndsOnceWithFalseAndTheFilesGoWhenThePluginReturns) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    // Every chunk of the movie fails until the plug-in gives up: the upload stays under way a while.
    server->setFaults({{.method = "PUT", .path = "/upload-sessions/", .status = 503, .times = -1}});
    manager = std::make_unique<PelluxOutputManager>();
    buildProjectWithoutCaptions();
    auto exporter = std::make_shared<PelluxExporter>(zu, &producer, &window, manager.get());
    exporter->beginExport(progress, endFunction());
    signIn();
    QTest::mouseClick(exporter->dialog()->actionButton(), Qt::LeftButton);
    // isRunning() turns true when the upload has begun. The production is over by then, so Abort
    // meets the plug-in and not the exporter process.
    ASSERT_TRUE(waitFor([&] { return exporter->isRunning(); }));
    std::string const folder = exporter->exportFolder();
    QTimer answering;
    abortWhenAsked(answering);
    QTest::mouseClick(progress->controller()->cancelButton(), Qt::LeftButton);
    // The user's end comes with the click, while the plug-in's thread may still be working on its
    // last request.
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(exporter->isRunning());
    EXPECT_TRUE(manager->uploadAborted());
    // The test gives up its own hold on the exporter, but the upload may still be reading the
    // files, so the folder is waited for and not expected to be gone at once.
    exporter.reset();
    ASSERT_TRUE(waitFor([&] { return !fs::exists(folder); })) << "removed once the plug-in's thread returned";
    EXPECT_EQ(visibleAlert(PelluxOutputManager::failureAlertName), nullptr) << "no failure alert after Abort";
    EXPECT_EQ(end.calls, 1);
}

// Uploads handed to the share manager as the flow hands them, of packages the test writes with the
// real package writer: each lists a movie of random bytes and an XMP file.
class PelluxUploadTest : public PelluxExportTest {
protected:
    // Writes both files and the package that lists them, and returns the capture info that points
    // at the package. The stem names the files and the title, so two packages in one test need
    // different stems.
    KrySharing::KrySharingCaptureInfo package(std::string const& stem) {
        std::string const movie = scratch.file(stem + ".mp4");
        std::string const xmp = scratch.file(stem + ".xmp");
        // The temporary stream closes with the statement, so the whole movie is on disk before the
        // package refers to it.
        std::ofstream(movie, std::ios::binary) << VtHttpTest::randomBytes(256 * 1024, 7);
        std::ofstream(xmp) << "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
        PelluxPresentation presentation;
        presentation.addScreenRecordingFile(QUrl::fromLocalFile(QString::fromStdString(movie)), 1500, 640,
                                            480);
        presentation.setXMPFileWithPath(QUrl::fromLocalFile(QString::fromStdString(xmp)));
        presentation.setStartTime(QDateTime(QDate(2010, 3, 1), QTime(9, 0)));
        presentation.setEndTrimTime(1500);
        presentation.setTitle(QString::fromStdString(stem));
        QUrl const url = QUrl::fromLocalFile(QString::fromStdString(scratch.file(stem + ".pellux")));
        PelluxPluginXmlDataContext context(url);
        context.setPresentation(presentation);
        // The package must be on disk before an upload starts, since the capture info carries its
        // address and not its contents.
        EXPECT_TRUE(context.commit());
        KrySharing::KrySharingCaptureInfo info;
        info.setFileURL(url);
        info.setTitle(QString::fromStdString(stem));
        return info;
    }
    // Starts an upload as the flow does; `returned` is set on the upload's thread once the plug-in
    // returned.
    void startUpload(KrySharing::KrySharingCaptureInfo const& info, std::atomic<bool>& returned) {
        // Called before the share begins, because it sets the published progress, outcome and
        // message back to nothing. The reports it returns go with this upload, which keeps a later
        // upload's values apart from an older one's. `returned` is held by reference and has to
        // live until the upload's thread has set it.
        auto reports = manager->beginUpload();
        ASSERT_TRUE(manager->shareManager().shareCapture(
            info, manager->pluginManager().shareHandlerForIdentifier(PelluxOutputManager::bundleID()),
            manager->viewController()->profile(), [&returned] { returned = true; }, std::move(reports)));
    }
    bool serverSaw(char const* method, char const* start) const {
        // rfind with position 0 compares only the beginning of the target, so a session's own id
        // may follow the given path.
        for (auto const& request : server->requests())
            if (request.method == method && request.target.rfind(start, 0) == 0)
                return true;
        return false;
    }
    int published() const {
        int count = 0;
        std::error_code none;
        // The error code keeps a folder that does not exist from throwing; the loop then has
        // nothing to visit and the count stays 0. A record without the "published" value also
        // counts as 0.
        for (auto const& entry : fs::directory_iterator(server->stateFolder() / "pellux", none)) {
            QFile file(QString::fromStdString((entry.path() / "record.json").string()));
            file.open(QIODevice::ReadOnly);
            count += QJsonDocument::fromJson(file.readAll()).object().value("published").toBool();
        }
        return count;
    }
};

TEST_F(PelluxUploadTest, TheManagersEndStopsAndWaitsForAnUploadTheServerKeepsWaiting) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    server->setFaults({{.method = "PUT", .path = "/upload-sessions/", .hold = "chunk"}});
    manager = std::make_unique<PelluxOutputManager>();
    signIn();
    std::atomic<bool> returned = false;
    startUpload(package("held"), returned);
    // The manager may only be ended once the request is at the server, otherwise the test could
    // pass with an upload that had not begun to wait.
    ASSERT_TRUE(waitFor([&] { return serverSaw("PUT", "/upload-sessions/"); }))
        << "no chunk reached the server";
    manager.reset();
    // Checked without a wait: the manager's destructor must not return before the upload's thread
    // has.
    EXPECT_TRUE(returned) << "the manager went before its upload's thread returned";
    // The server still holds its answer, so the client can be gone only because it gave up the
    // connection itself.
    EXPECT_TRUE(waitFor([&] { return server->heldClientLeft("chunk"); }))
        << "the upload still waits for the server";
    EXPECT_EQ(visibleAlert(PelluxOutputManager::failureAlertName), nullptr);
    EXPECT_EQ(published(), 0);
}

TEST_F(PelluxUploadTest, AStoppedUploadThatReportsAfterANewOneBeganChangesNothing) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    // The first upload's movie arrives, and the server keeps its answer back until the second upload
    // has begun; the second waits at its package, so nothing of its own moves its progress.
    server->setFaults({{.method = "PUT", .path = "/upload-sessions/", .hold = "first"},
                       {.method = "POST", .path = "/api/v1/presentations", .skip = 2, .hold = "second"}});
    manager = std::make_unique<PelluxOutputManager>();
    signIn();
    std::atomic<bool> firstReturned = false;
    std::atomic<bool> secondReturned = false;
    startUpload(package("first"), firstReturned);
    ASSERT_TRUE(waitFor([&] { return serverSaw("PUT", "/upload-sessions/"); }));
    // Abort does not wait for the first upload, whose thread is still held at the server, so the
    // second one starts while the first is alive.
    manager->abortUpload();
    startUpload(package("second"), secondReturned);
    ASSERT_EQ(manager->shareProgress(), 0.f);
    // Two creations, one for each upload, show that the second is truly under way. The first is
    // released only after that, so its reports come late for certain.
    ASSERT_TRUE(waitFor([&] {
        int creates = 0;
        for (auto const& request : server->requests())
            creates += request.method == "POST" && request.target == "/api/v1/presentations";
        return creates == 2;
    })) << "the second upload did not reach the server";
    server->releaseHold("first");
    ASSERT_TRUE(waitFor([&] { return firstReturned.load(); })) << "the stopped upload did not end";
    // The second upload is held before it makes progress, so a value other than 0 could only have
    // come from the stopped one.
    EXPECT_EQ(manager->shareProgress(), 0.f) << "the stopped upload moved the new one's progress";
    EXPECT_FALSE(manager->shareSuccess());
    EXPECT_TRUE(manager->finishMsg().isEmpty());
    EXPECT_EQ(visibleAlert(PelluxOutputManager::failureAlertName), nullptr);
    EXPECT_EQ(published(), 0) << "the stopped upload went on to publish";
    EXPECT_FALSE(secondReturned) << "the new upload goes on";
    // Ending the manager also ends the upload that is still held, and its thread has returned by
    // the next line.
    manager.reset();
    EXPECT_TRUE(secondReturned);
}

// Starts the flow on a project without captions and shares once signed in; the exporter runs.
class PelluxFailureTest : public PelluxExportTest {
protected:
    // Needs the manager, the project and a started server. It returns as soon as Share is clicked,
    // with the production still ahead; the caller keeps the exporter alive and handles events
    // until the end it expects.
    std::shared_ptr<PelluxExporter> shareSignedIn() {
        auto exporter = std::make_shared<PelluxExporter>(zu, &producer, &window, manager.get());
        exporter->beginExport(progress, endFunction());
        signIn();
        QTest::mouseClick(exporter->dialog()->actionButton(), Qt::LeftButton);
        return exporter;
    }
    bool serverHasPresentation() const {
        std::error_code none;
        // The first test guards the second, because is_empty throws for a folder that does not
        // exist. No folder means that no presentation was created.
        return fs::exists(server->stateFolder() / "pellux", none) &&
               !fs::is_empty(server->stateFolder() / "pellux");
    }
};

TEST_F(PelluxFailureTest, AFailedProductionEndsOnceWithFalseAndUploadsNothing) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    manager = std::make_unique<PelluxOutputManager>();
    buildProjectWithoutCaptions();
    ::setenv("VT_EXPORTER", scratch.file("no-such-exporter").c_str(), 1);
    auto exporter = shareSignedIn();
    // The result is kept and asserted only after the variable has been unset, so a failure here
    // does not leave the false path to the tests that follow.
    bool const ended = waitFor([&] { return end.calls > 0; });
    ::unsetenv("VT_EXPORTER");
    ASSERT_TRUE(ended);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(serverHasPresentation());
    std::string const folder = exporter->exportFolder();
    exporter.reset();
    // No upload thread holds the files in this case, so the folder is gone as soon as the exporter
    // is, and no wait is needed.
    EXPECT_FALSE(fs::exists(folder)) << "the export's folder goes with the flow";
}

TEST_F(PelluxFailureTest, AbortWhileProducingEndsOnceWithFalseAndLeavesNothing) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    manager = std::make_unique<PelluxOutputManager>();
    buildProjectWithoutCaptions();
    auto exporter = shareSignedIn();
    // Waits for the production, so that Abort comes before there is a movie to upload.
    ASSERT_TRUE(waitFor([&] { return producer.isProducing(); }));
    QTimer answering;
    abortWhenAsked(answering);
    QTest::mouseClick(progress->controller()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    ASSERT_TRUE(waitFor([] { return runningExporters().empty(); }));
    // A flow that still went on to its upload, or ended a second time, would show within this
    // pause.
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(exporter->isRunning()) << "no upload after Abort";
    EXPECT_FALSE(serverHasPresentation());
    std::string const folder = exporter->exportFolder();
    exporter.reset();
    EXPECT_FALSE(fs::exists(folder));
}

// Files this process writes stay empty while it lives (the exporter's process, started before, is
// not held to it): the package cannot be written, as on a full disk.
class NoFileGrowth {
public:
    NoFileGrowth() {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // The signal is ignored before the limit is lowered. By default SIGXFSZ ends the process;
        // ignored, it leaves the write to fail with an error that the code under test can handle.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit becomes 0. The hard limit keeps its value, because a process without
        // privileges could not raise it again and the destructor could not restore the old state.
        rlimit const none{0, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undone in reverse: the limit is lifted first, so no write can meet it once the signal has
    // its former handling back.
    ~NoFileGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    // Not copyable, since a second object would restore the limits a second time, possibly while
    // the first still needs them lowered.
    NoFileGrowth(NoFileGrowth const&) = delete;
    NoFileGrowth& operator=(NoFileGrowth const&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

TEST_F(PelluxFailureTest, APackageThatCannotBeWrittenShowsItsAlertSendsNothingAndEndsWithFalse) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    manager = std::make_unique<PelluxOutputManager>();
    buildProjectWithoutCaptions();
    QString said;
    QString detail;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (QMessageBox* alert = visibleAlert(PelluxExporter::packageFailedAlertName)) {
            said = alert->text();
            detail = alert->informativeText();
            clickButton(*alert, "Close");
        }
    });
    answering.start(20);
    auto exporter = shareSignedIn();
    // A child process inherits its parent's limits, so the exporter has to be running before the
    // limit is set. The movie is then produced normally, and only the package written by this
    // process fails.
    ASSERT_TRUE(waitFor([&] { return producer.isProducing(); }));
    std::string const folder = exporter->exportFolder();
    // Held in an optional so that the limit ends at reset(), before the checks, and not at the end
    // of the test.
    std::optional<NoFileGrowth> full;
    full.emplace();
    bool const ended = waitFor([&] { return end.calls > 0; });
    full.reset();
    ASSERT_TRUE(ended);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_EQ(said, "The presentation could not be prepared for the lecture server.");
    EXPECT_EQ(detail, "Its package file could not be written.");
    // The alert alone would not prove this: the flow could show it and still go on to upload.
    EXPECT_FALSE(serverHasPresentation()) << "a package that is not on disk went to the server";
    EXPECT_FALSE(exporter->isRunning());
    exporter.reset();
    EXPECT_FALSE(fs::exists(folder)) << "the export's folder goes with the flow";
}

TEST_F(PelluxFailureTest, AServerThatRefusesThePresentationShowsItsAlertAndEndsWithFalse) {
    if (!pluginAndServer())
        GTEST_SKIP() << server->error();
    // The server refuses with status 500 and a reason of its own, and both have to reach the user:
    // "disk full" and 500 are joined as "(disk full: 500)" after the general advice.
    server->setFaults({{.method = "POST",
                        .path = "/api/v1/presentations",
                        .status = 500,
                        .body = "{\"message\": \"disk full\"}",
                        .contentType = "application/json"}});
    manager = std::make_unique<PelluxOutputManager>();
    buildProjectWithoutCaptions();
    QString said;
    QString suggestion;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (QMessageBox* alert = visibleAlert(PelluxOutputManager::failureAlertName)) {
            said = alert->text();
            suggestion = alert->informativeText();
            clickButton(*alert, "OK");
        }
    });
    // Started before the flow, because the failure alert opens during a later wait and the
    // upload's thread stays blocked until somebody answers it.
    answering.start(20);
    auto exporter = shareSignedIn();
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_EQ(said, "The lecture server did not accept the presentation.");
    EXPECT_EQ(suggestion, "Please try again later. (disk full: 500)");
    // The sheet that announces a shared presentation must stay closed after a refusal; the alert
    // was the last the user sees.
    EXPECT_FALSE(exporter->dialog()->shareWindow()->isVisible());
}

} // namespace
