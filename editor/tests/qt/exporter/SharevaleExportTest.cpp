// The sharing service's export produced and uploaded for real: the project of real clips (a movie
// with its sound, a caption, two markers) produced by VtExporter, signed in and titled through the
// sheet's own controls, the upload to the loopback service followed to its links, the share window's
// Copy, and the ends: Abort while producing and while uploading, failures of the service, an upload
// without links, an unreadable movie. Also the sheet's title rules and its remembered sign-in.
#include "core/preview/RealCanvas.h"
#include "editor/core/preview/RenderQueueFrameGenerator.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/ShareCredentials.h"
#include "editor/qt/exporter/SharevaleExporter.h"
#include "editor/qt/exporter/SharevaleWindowController.h"
#include "qt/exporter/ExportFlowSupport.h"
#include "qt/exporter/PrivateKeyring.h"
#include "qt/sharevale/SharevaleTestServer.h"
#include "rendering/core/DirtyTender.h"

#include <QApplication>
#include <QClipboard>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;
using VtSharevaleTest::SharevaleServer;

namespace {

// Types the text as key presses; characters beyond ASCII arrive as the keyboard sends them, with
// their text.
void typeText(QWidget* widget, QString const& text) {
    // The upper-case code point doubles as the key code ('a' gives Qt::Key_A, 0x41), while the
    // character itself travels as the event's text. The text decides what lands in the field, so
    // capitals need no Shift modifier.
    for (QChar const c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), c, Qt::NoModifier);
}

// Joins the shared export flow (project, producer, window, progress, end function) with a loopback
// service of its own for each test. A timer plays the user at the alerts, so a test can click a
// button that opens a modal alert and still get control back. The tests then check three records:
// `end` for the flow's result, `alerts` for what was told, and the service's calls for what was
// sent.
class SharevaleExportTest : public ::testing::Test, public ExportFlowFixture {
protected:
    // A skip here returns before the project is built and before the timer starts, and GoogleTest
    // then leaves out the test's body.
    void SetUp() override {
        if (!service.started())
            GTEST_SKIP() << service.server.error();
        buildProject();
        // The credentials and the defaults are shared by the whole process. A sign-in left by an
        // earlier test could open the sheet already signed in, on the second tab, where the action
        // button means Share instead of Sign In.
        ShareCredentials::shared().clear();
        UserDefaults::standard().removeObject("SV_EMAIL");
        UserDefaults::standard().removeObject("SV_KEYCHAIN");
        // The timer also fires inside the nested event loop of a modal alert. That is why tests
        // can look at `alerts` or isSignedIn() right after a click, without waiting.
        m_answering.setInterval(20);
        QObject::connect(&m_answering, &QTimer::timeout, [this] { answerAlerts(); });
        m_answering.start();
    }

    // Without a render queue the generator makes no thumbnails.
    std::shared_ptr<SharevaleExporter>
    sharevaleExporter(std::shared_ptr<VtRenderLib::RenderQueue> queue = nullptr) {
        // `zu` is read at the time of the call, so a test that wants another project must replace
        // it before asking for the exporter.
        std::shared_ptr<FrameGenerator const> const generator(RenderQueueFrameGenerator::create(zu, queue));
        // The exporter gets the addresses of the fixture's producer and window. The tests hold it
        // in a local variable, which goes before the fixture's members do.
        return std::make_shared<SharevaleExporter>(generator, &producer, &window);
    }

    // Every alert that comes up is kept by its name and answered with its first button; a cancel
    // question is answered as `cancelAnswer` says.
    void answerAlerts() {
        // Runs on each tick, so it sees the same box again for as long as the box stays up; the
        // "answered" property on the box keeps it from being recorded or clicked twice.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || box->property("answered").toBool())
                continue;
            // Set before the click, so that the box counts as handled whatever the click sets off.
            box->setProperty("answered", true);
            // An entry reads "name: text / informative text", for example the blank field alert's
            // name followed by ": Blank Field / You must enter an Email and Password to sign in."
            // With the name in front, hasAlert() can match by name alone or by the whole wording.
            alerts.push_back(box->objectName().toStdString() + ": " + box->text().toStdString() + " / " +
                             box->informativeText().toStdString());
            // The cancel question is answered by the button's label, because its answer decides
            // whether the export goes on; other boxes get their first button.
            if (box->objectName() == Exporter::cancelAlertName)
                clickButton(*box, cancelAnswer);
            else
                QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        }
    }

    // Waits until the exporter has a controller and its window shows. After a timeout the failure
    // is recorded but the test runs on, and the result may be null, so callers assert on it before
    // using it. The pointer is used only while the exporter lives.
    SharevaleWindowController* sheet(SharevaleExporter& exporter) {
        SharevaleWindowController* controller = nullptr;
        EXPECT_TRUE(waitFor([&] {
            controller = exporter.windowController();
            return controller && controller->window()->isVisible();
        })) << "no sign-in sheet";
        return controller;
    }

    // Types the address and password into the sheet and presses Sign In.
    void signIn(SharevaleWindowController& controller) {
        // The fields are emptied first, since typing adds to whatever text is already there.
        controller.emailField()->clear();
        QTest::keyClicks(controller.emailField(), SharevaleServer::email);
        controller.passwordField()->clear();
        // The password is read as UTF-8 and goes through typeText(), which sends each character
        // with its own text and so is not bound to ASCII.
        typeText(controller.passwordField(), QString::fromUtf8(SharevaleServer::password));
        QTest::mouseClick(controller.actionButtonControl(), Qt::LeftButton);
    }

    // Needs a signed-in sheet: the same button reads "Sign In" on the first tab and "Share" on the
    // second, so a call before signIn() would try to sign in instead.
    void typeTitleAndShare(SharevaleWindowController& controller, QString const& title) {
        // The field opens with a date and time as its title. Selecting and deleting that text also
        // makes an empty title possible, when nothing is typed afterwards.
        controller.filenameField()->selectAll();
        QTest::keyClick(controller.filenameField(), Qt::Key_Delete);
        typeText(controller.filenameField(), title);
        QTest::mouseClick(controller.actionButtonControl(), Qt::LeftButton);
    }

    // Counts exact names in a copy of the service's call list; a name that never came gives 0.
    int countCalls(std::string const& name) const {
        std::vector<std::string> const calls = service.calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

    // rfind() from position 0 can match only at the beginning, so this is a prefix test: an alert
    // whose text merely mentions `start` further on does not count.
    bool hasAlert(std::string const& start) const {
        return std::any_of(alerts.begin(), alerts.end(),
                           [&](std::string const& a) { return a.rfind(start, 0) == 0; });
    }

    // Begins a share that ends at once with false and the lost connection's alert.
    void beginAndExpectTheLostConnection() {
        // The end function must have run by the time beginExport() returns, whereas the alert is
        // waited for, because the timer records it once events are processed.
        auto exporter = sharevaleExporter();
        exporter->beginExport(progress, endFunction());
        EXPECT_EQ(end.calls, 1);
        EXPECT_FALSE(end.succeeded);
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
        ASSERT_TRUE(waitFor([&] { return hasAlert(SharevaleExporter::noConnectionAlertName); }));
        EXPECT_TRUE(
            hasAlert(std::string(SharevaleExporter::noConnectionAlertName) +
                     ": Veltrano was unable to upload your video to www.sharevale.com because the connection "
                     "was lost. / Check your internet connection."));
    }

    // Each test has its own service, so the calls and uploaded files it counts start from nothing.
    SharevaleServer service;
    // In the order the alerts were answered. Tests that check several alerts in a row clear the
    // list between them.
    std::vector<std::string> alerts;
    // The label of the button to press when the cancel question comes up; the default confirms the
    // cancel.
    QString cancelAnswer = "Abort";

private:
    // Declared last and so destroyed first: no tick can reach `alerts` or `cancelAnswer` after
    // they are gone.
    QTimer m_answering;
};

// The full way through: sign in, title, produce, upload, links, close. It needs a real render
// queue, because the thumbnails of the table of contents are checked at the end.
TEST_F(SharevaleExportTest, SharesTheProducedMovieWithItsMetadataAndShowsTheLinks) {
    // Starts from 50 so that the 70 found after sharing can only have come from the sheet's
    // slider.
    VeltranoZuPrefs::sharedPrefs().setExportQualitySliderValue(50);
    // The count is compared with its value before the share, not with a fixed number, so earlier
    // shares do not matter.
    long long const sharesBefore = usage("sharevale");
    VtEditorTest::RealCanvas canvas{zu, 640, 480, std::make_shared<VtEditorTest::QuietTender>()};
    if (!canvas.renderer)
        GTEST_SKIP() << "no OpenGL context on this machine";
    // The canvas and its render thread are declared before the exporter, so at the end of the test
    // the exporter goes first, while its render queue is still served.
    VtEditorTest::RenderThread rendering(*canvas.renderer);
    auto exporter = sharevaleExporter(canvas.renderer->renderQueue());
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->createTOCButton()->isChecked())
        << "the project's markers make a table of contents";
    EXPECT_TRUE(controller->createTOCButton()->isEnabled());
    signIn(*controller);
    ASSERT_TRUE(controller->isSignedIn()) << ::testing::PrintToString(alerts);
    EXPECT_EQ(controller->tabView()->currentIndex(), 1);
    EXPECT_EQ(controller->actionButtonControl()->text(), "Share");
    EXPECT_EQ(controller->emailText()->text(), SharevaleServer::email);
    controller->qualitySlider()->setValue(70);
    typeTitleAndShare(*controller, "Demo");

    // Holds the progress values as polled, with repeats dropped: polls of 0, 0, 40, 40 leave {0,
    // 40}. More than one entry means that the bar moved.
    std::vector<int> seen;
    ASSERT_TRUE(waitFor([&] {
        if (progress->controller() && progress->controller()->isVisible()) {
            int const value = progress->controller()->progressIndicator()->value();
            if (seen.empty() || seen.back() != value)
                seen.push_back(value);
        }
        // A flow that has ended also stops the wait, so a failure shows up at once with its alerts
        // in the next assertion instead of as a timeout.
        return controller->shareWindow()->isVisible() || end.calls > 0;
    })) << "no share window";
    ASSERT_TRUE(controller->shareWindow()->isVisible()) << ::testing::PrintToString(alerts);
    EXPECT_EQ(end.calls, 0) << "the flow ends when the share window closes";
    EXPECT_GT(seen.size(), 1u);
    EXPECT_TRUE(alerts.empty()) << ::testing::PrintToString(alerts);
    EXPECT_EQ(VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue(), 70);

    // The service got the movie titled as typed, an H.264/AAC MP4 of the canvas with the project's
    // metadata inside, and the thumbnails of the table of contents.
    std::string const movieBytes = service.uploadedFile("Demo.mp4");
    ASSERT_FALSE(movieBytes.empty());
    // readMovie() takes a path, so the received bytes are written to the scratch folder first. The
    // stream is a temporary: it is flushed and closed at the end of its statement, before the
    // movie is read.
    fs::path const received = scratch.path() / "received.mp4";
    std::ofstream(received, std::ios::binary) << movieBytes;
    MovieFacts const movie = readMovie(received.string());
    EXPECT_EQ(movie.video, "h264");
    EXPECT_EQ(movie.audio, "aac");
    EXPECT_EQ(movie.width, 640);
    EXPECT_EQ(movie.height, 480);
    // The project lasts 1.5 seconds, which at 30 frames a second makes 45: no frame was lost or
    // added on the way.
    EXPECT_EQ(movie.videoFrames, 45);
    EXPECT_NE(movieBytes.find("x:xmpmeta"), std::string::npos) << "the XMP is in the movie";
    EXPECT_NE(movieBytes.find("Chapter"), std::string::npos) << "the markers are the table of contents";
    EXPECT_NE(movieBytes.find("{\\rtf1 Hello \\b world\\b0 }"), std::string::npos) << "the caption";
    // Each thumbnail is a JPEG after its length (4 bytes, little-endian): one per marker.
    int thumbnails = 0;
    // The file is found by the start and end of its session name, since the part between them is
    // not fixed here. One file may hold several thumbnails, one after another.
    for (std::string const& name : service.sessionNames())
        if (name.rfind("thumbnails", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".jpg") {
            std::string const file = service.uploadedFile(name);
            std::size_t at = 0;
            // Six bytes must remain, four for the length and two for the JPEG's opening marker, so
            // no read goes past the end; an empty file skips the loop.
            while (at + 6 <= file.size()) {
                auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(file[i]); };
                // The lowest byte comes first: 10 27 00 00 is 0x2710, a picture of 10000 bytes.
                std::size_t const length =
                    byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
                // A JPEG opens with FF D8. Anything else means that the lengths no longer lead
                // from picture to picture, so the count stops there.
                if (byte(at + 4) != 0xff || byte(at + 5) != 0xd8)
                    break;
                ++thumbnails;
                // The length does not include its own four bytes: after a picture of 10000 bytes
                // the next record starts 10004 further on.
                at += 4 + length;
            }
        }
    EXPECT_EQ(thumbnails, 2) << "the thumbnails went along: "
                             << ::testing::PrintToString(service.sessionNames());
    // The ampersand closes the value, so "Demo" must be the whole title; "Demo2" would not match.
    // Requests for other roles are passed over.
    for (auto const& request : service.server.requests())
        if (request.target == "/api/Sharevale.Upload.CreateSession" &&
            request.body.find("role=movie") != std::string::npos)
            EXPECT_NE(request.body.find("title=Demo&"), std::string::npos) << request.body;

    // The produced file and the metadata files are gone once the upload completed.
    std::string const folder = exporter->exportFolder();
    // Both outcomes are accepted: the exporter may have forgotten the folder, or still name one
    // that is no longer on disk.
    EXPECT_TRUE(folder.empty() || !fs::exists(folder));
    EXPECT_TRUE(exporter->metadataFilePath().isEmpty());

    QString const url = controller->urlString();
    EXPECT_TRUE(url.startsWith("https://www.sharevale.com/watch/set-")) << url.toStdString();
    EXPECT_TRUE(controller->embedString().startsWith("<iframe"));
    QTest::mouseClick(controller->copyURLButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), url);
    // Closing the share window is what ends the flow; until then the end function has not been
    // called.
    QTest::mouseClick(controller->closeShareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(end.calls, 1);
    EXPECT_TRUE(end.succeeded);
    EXPECT_EQ(usage("sharevale"), sharesBefore + 1);
    // The sign-in is kept for the run under the service's name even though the keychain box was
    // not ticked.
    std::optional<ShareCredential> const stored = ShareCredentials::shared().entry("Sharevale");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->login, SharevaleServer::email);
    EXPECT_EQ(UserDefaults::standard().stringValue("SV_EMAIL"), "") << "no keychain: no remembered address";
}

// Aborts before there is a movie to send, so the service must not see a single upload session.
TEST_F(SharevaleExportTest, AbortWhileProducingEndsOnceWithNothingLeft) {
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    signIn(*controller);
    typeTitleAndShare(*controller, "Aborted");
    ASSERT_TRUE(waitFor([&] { return producer.isProducing(); }));
    // Copied now, because the exporter is gone by the time the folder is looked for.
    std::string const folder = exporter->exportFolder();
    ASSERT_FALSE(folder.empty());
    // The timer answers the cancel question during this click, so the end is already counted on
    // the next line.
    QTest::mouseClick(progress->controller()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    // The end is reported without waiting for the producing process, so its exit is awaited
    // separately.
    ASSERT_TRUE(waitFor([] { return runningExporters().empty(); })) << "VtExporter still runs";
    // The condition is never true: this simply runs the event loop for 300 ms, giving a late
    // second end the chance to arrive and be counted.
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(countCalls("Sharevale.Upload.CreateSession"), 0);
    exporter.reset();
    EXPECT_FALSE(fs::exists(folder)) << "the export's folder goes with it";
}

// Aborts later than the test above: the movie is produced and the upload is under way.
TEST_F(SharevaleExportTest, AbortWhileUploadingStopsTheUploadAndEndsOnce) {
    // Set before the export starts, so the upload is still open when Abort is pressed; a fast
    // loopback transfer could otherwise finish first. The "release" file written below is its
    // counterpart.
    service.set("holdSessions", "1");
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    signIn(*controller);
    typeTitleAndShare(*controller, "Stopped");
    // isRunning() tells of the upload, not of the production, so waiting for it puts the click in
    // the right phase.
    ASSERT_TRUE(waitFor([&] { return exporter->isRunning(); })) << ::testing::PrintToString(alerts);
    std::string const folder = exporter->exportFolder();
    QTest::mouseClick(progress->controller()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(exporter->isRunning());
    // Written after the abort: the service may go on now, yet the upload must not resume or reach
    // its Finish call.
    VtMediaLibTest::writeText((service.server.stateFolder() / "release").string(), "go");
    exporter.reset();
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(countCalls("Sharevale.Upload.Finish"), 0) << "the upload stopped";
    EXPECT_TRUE(service.uploadedFile("Stopped.mp4").empty() ||
                service.uploadedFile("Stopped.mp4").size() < fs::file_size(fs::path(folder) / "Stopped.mp4"));
    EXPECT_FALSE(fs::exists(folder));
}

// The service is reachable but gives the wrong answer to the check for life, and that counts as a
// lost connection: no sheet opens.
TEST_F(SharevaleExportTest, AServiceThatDoesNotAnswerEndsAtOnceWithTheLostConnection) {
    service.set("alive", "resting");
    beginAndExpectTheLostConnection();
}

// The user sees the same alert as for a silent service, but here nothing is sent at all, as the
// empty call list shows.
TEST_F(SharevaleExportTest, WithoutTheServicesKeysTheShareEndsAtOnceAsForAServiceThatIsNotThere) {
    UserDefaults::standard().removeObject(KryRemoteSdk::SharevaleCommunicator::secretKeyDefault);
    beginAndExpectTheLostConnection();
    EXPECT_TRUE(service.calls().empty());
}

TEST_F(SharevaleExportTest, AnUploadFailureShowsOneAlertAndEndsWithFalse) {
    // The error is tied to the Finish call, so the earlier steps succeed and the failure comes at
    // the very end of the upload. The user reads "Your account has expired.", not the service's
    // own "expired".
    service.set("errors", "{\"Sharevale.Upload.Finish\": {\"code\": 28, \"msg\": \"expired\"}}");
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    signIn(*controller);
    typeTitleAndShare(*controller, "Late");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    // Leaves 300 ms for a second alert or a second end, which the two counts below would reveal.
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(end.calls, 1);
    // Each comparison adds 0 or 1, so this is the number of alerts with that sentence. Exactly one
    // is wanted: a failure passing through several layers must not be told by each.
    int expired = 0;
    for (std::string const& alert : alerts)
        expired += alert.find("Your account has expired.") != std::string::npos;
    EXPECT_EQ(expired, 1) << ::testing::PrintToString(alerts);
    EXPECT_FALSE(controller->shareWindow()->isVisible());
}

// Missing links do not make the share a failure: the movie has arrived, so the flow ends with
// true. An alert takes the place of the share window, which would have nothing to show.
TEST_F(SharevaleExportTest, AnUploadWithoutLinksEndsWithTrueAndSaysSo) {
    service.set("noEmbed", "1");
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    signIn(*controller);
    typeTitleAndShare(*controller, "Linkless");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_TRUE(end.succeeded);
    EXPECT_EQ(end.calls, 1);
    EXPECT_TRUE(hasAlert(SharevaleExporter::noLinkAlertName)) << ::testing::PrintToString(alerts);
    EXPECT_FALSE(controller->shareWindow()->isVisible());
    EXPECT_FALSE(service.uploadedFile("Linkless.mp4").empty());
}

TEST_F(SharevaleExportTest, WithoutATableOfContentsNoThumbnailsAreMadeOrSent) {
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    signIn(*controller);
    // The box starts ticked because the project has markers, so one click clears it.
    QTest::mouseClick(controller->createTOCButton(), Qt::LeftButton);
    EXPECT_FALSE(controller->shouldCreateTOCfromMarkers());
    typeTitleAndShare(*controller, "Plain");
    ASSERT_TRUE(waitFor([&] { return controller->shareWindow()->isVisible() || end.calls > 0; }));
    // The whole list is compared, so any session beside the movie's would fail here.
    EXPECT_EQ(service.sessionNames(), std::vector<std::string>{"Plain.mp4"});
    QTest::mouseClick(controller->closeShareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_TRUE(end.succeeded);
}

// Share is never pressed, so nothing was produced; productionFinished() is called by hand to reach
// the step that opens the movie. The end must come within that call.
TEST_F(SharevaleExportTest, AnUnreadableMovieIsToldAndEndsWithFalse) {
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    signIn(*controller);
    // The production said it succeeded, but there is no movie to read.
    exporter->productionFinished(true);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_TRUE(hasAlert(SharevaleExporter::unreadableMovieAlertName)) << ::testing::PrintToString(alerts);
    EXPECT_FALSE(exporter->isRunning());
}

// Each refused title must bring one alert and leave the sheet open for another try. The limits are
// then checked on titleProblem() directly, because pressing Share with a good title would start
// the production.
TEST_F(SharevaleExportTest, TitlesAreCheckedBeforeTheSheetEnds) {
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    // The title field starts with the date and time.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d{6}$").match(controller->filename()).hasMatch());
    signIn(*controller);
    ASSERT_TRUE(controller->isSignedIn());
    struct Row {
        QString title;
        char const* alert;
    };
    // Lengths from 1 to 128 pass, so 0 and 129 give the length alert. The other rows have a good
    // length and fail by their characters: a period at the end, nothing but spaces, a letter
    // beyond ASCII, a slash.
    std::vector<Row> const rows = {
        {"", SharevaleWindowController::invalidLengthAlertName},
        {QString(129, 'a'), SharevaleWindowController::invalidLengthAlertName},
        {"Ends with a period.", SharevaleWindowController::invalidCharactersAlertName},
        {"   ", SharevaleWindowController::invalidCharactersAlertName},
        {QString::fromUtf8("Caf\u00e9"), SharevaleWindowController::invalidCharactersAlertName},
        {"Slash/here", SharevaleWindowController::invalidCharactersAlertName},
    };
    for (Row const& row : rows) {
        // Cleared for each row, so a size of 1 means that this very title brought the alert.
        alerts.clear();
        typeTitleAndShare(*controller, row.title);
        ASSERT_EQ(alerts.size(), 1u) << row.title.toStdString();
        EXPECT_EQ(alerts[0].rfind(row.alert, 0), 0u) << alerts[0];
        EXPECT_TRUE(controller->window()->isVisible()) << "the sheet stays";
    }
    // The list still holds the alert of the last row, "Slash/here", whose text names the permitted
    // characters.
    EXPECT_TRUE(alerts[0].find("Valid characters include _ ( ) - . , $ ! ' a-Z 0-9 (space).") !=
                std::string::npos);
    alerts.clear();
    // 1 + 126 + 1 = 128 characters, the longest title allowed, ending in a permitted mark other
    // than a period.
    QString const longest = "T" + QString(126, 'x') + ")";
    ASSERT_EQ(longest.size(), 128);
    EXPECT_EQ(SharevaleWindowController::titleProblem(longest),
              SharevaleWindowController::TitleProblem::None);
    // Uses all the punctuation the alert lists except the period, together with letters, digits
    // and spaces.
    EXPECT_EQ(SharevaleWindowController::titleProblem("Week 3 (part 2), $5 off! It's_done-now"),
              SharevaleWindowController::TitleProblem::None);
    QTest::mouseClick(controller->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    // None of the refused titles, nor the cancel, reached the upload.
    EXPECT_EQ(countCalls("Sharevale.Upload.CreateSession"), 0);
}

// Two refusals at different depths: the blank field is caught in the sheet without asking the
// service, while the wrong password is refused after a sign-in attempt. Both leave the sheet
// usable.
TEST_F(SharevaleExportTest, ABlankPasswordAsksNothingAndAWrongOneKeepsTheSheetSignedOut) {
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    // Typed by hand instead of with signIn(), which would fill in the password too.
    QTest::keyClicks(controller->emailField(), SharevaleServer::email);
    QTest::mouseClick(controller->actionButtonControl(), Qt::LeftButton);
    EXPECT_TRUE(hasAlert(std::string(KryRemoteSdk::SharevaleCommunicator::blankFieldAlertName) +
                         ": Blank Field / You must enter an Email and Password to sign in."));
    EXPECT_EQ(countCalls("Sharevale.Auth.Authenticate"), 0);
    QTest::keyClicks(controller->passwordField(), "wrong");
    QTest::mouseClick(controller->actionButtonControl(), Qt::LeftButton);
    EXPECT_TRUE(hasAlert(std::string(KryRemoteSdk::SharevaleCommunicator::errorAlertName) +
                         ": The email or password entered is not correct. / Please try again."));
    // The button and the tab must agree with the state: still on the first tab, with the button
    // still offering to sign in.
    EXPECT_FALSE(controller->isSignedIn());
    EXPECT_EQ(controller->tabView()->currentIndex(), 0);
    EXPECT_EQ(controller->actionButtonControl()->text(), "Sign In");
    QTest::mouseClick(controller->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
}

// Three exports in a row: the first stores the sign-in, the second opens with it, and the third
// starts blank after a sign-out.
TEST_F(SharevaleExportTest, TheKeychainRemembersTheSignInForTheNextExport) {
    if (!PrivateKeyring::ensureSessionBus())
        GTEST_SKIP() << PrivateKeyring::why();
    // Lives for the whole test, because the second export must find in it what the first one
    // stored.
    PrivateKeyring keyring;
    if (!keyring.start())
        GTEST_SKIP() << PrivateKeyring::why();
    {
        // The block ends the first exporter and its sheet before the next export begins.
        auto exporter = sharevaleExporter();
        exporter->beginExport(progress, endFunction());
        SharevaleWindowController* controller = sheet(*exporter);
        ASSERT_NE(controller, nullptr);
        // Ticked before signing in, so that the sign-in that follows is one to remember.
        QTest::mouseClick(controller->keychainButton(), Qt::LeftButton);
        EXPECT_TRUE(UserDefaults::standard().boolValue("SV_KEYCHAIN"));
        signIn(*controller);
        ASSERT_TRUE(controller->isSignedIn());
        EXPECT_EQ(UserDefaults::standard().stringValue("SV_EMAIL"), SharevaleServer::email);
        QTest::mouseClick(controller->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    }
    // A new run: nothing in memory, the keychain and the defaults remember.
    ShareCredentials::shared().clear();
    // Without the reset, the count left by the first export would satisfy the later waits at once.
    end = {};
    int const signInsBefore = countCalls("Sharevale.Auth.Authenticate");
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->isSignedIn()) << "the sheet opens signed in";
    EXPECT_EQ(controller->tabView()->currentIndex(), 1);
    EXPECT_EQ(controller->password(), QString::fromUtf8(SharevaleServer::password));
    // The sheet does not just show the remembered fields: it asks the service once more, by
    // itself, before it counts as signed in.
    EXPECT_EQ(countCalls("Sharevale.Auth.Authenticate"), signInsBefore + 1);
    // Signing out forgets the run's credentials: the next export starts with empty fields.
    controller->signout();
    EXPECT_EQ(controller->actionButtonControl()->text(), "Sign In");
    QTest::mouseClick(controller->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    // With both defaults emptied, the run's own credentials are what could still fill the fields,
    // so blank fields in the next sheet show that signout() dropped them.
    UserDefaults::standard().setObject("SV_KEYCHAIN", false);
    UserDefaults::standard().setObject("SV_EMAIL", QString(""));
    end = {};
    auto next = sharevaleExporter();
    next->beginExport(progress, endFunction());
    SharevaleWindowController* again = sheet(*next);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isSignedIn());
    EXPECT_TRUE(again->emailAddress().isEmpty());
    EXPECT_TRUE(again->password().isEmpty());
    QTest::mouseClick(again->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
}

// The box is both cleared and disabled, so the user cannot ask for a table of contents that such a
// short project does not offer.
TEST_F(SharevaleExportTest, AProjectOfAtMostOneTickOffersNoTableOfContents) {
    // Replaces the project from SetUp() and must come before sharevaleExporter(), which hands `zu`
    // to the frame generator.
    zu = ZuMediaLib::ZuProject::create(30, 1);
    auto exporter = sharevaleExporter();
    exporter->beginExport(progress, endFunction());
    SharevaleWindowController* controller = sheet(*exporter);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->createTOCButton()->isChecked());
    EXPECT_FALSE(controller->createTOCButton()->isEnabled());
    EXPECT_FALSE(controller->shouldCreateTOCfromMarkers());
    QTest::mouseClick(controller->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
}

} // namespace
