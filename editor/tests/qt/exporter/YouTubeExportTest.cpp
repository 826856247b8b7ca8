// The video-site share produced and uploaded for real: the window signed in and filled through real
// input, VtExporter started by the producer, the MP4 and its SRT sent to the loopback HTTPS server
// with the site's routes, the links window, the end function and the usage counter; also the
// 15-minute check, a failed and an aborted upload, and the private folder that every end removes.
#include "editor/YouTubeUploader/YouTubeError.h"
#include "editor/core/application/Veltrano.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/exporter/ShareCredentials.h"
#include "editor/qt/exporter/YouTubeExporter.h"
#include "httpclienttest/HttpsTestServer.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "qt/exporter/ExportFlowSupport.h"
#include "vtbase/platform/PrivateTempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

// Lists the entries of the user's temporary folder whose names start with "youtube-", so a test
// can show that no export folder stayed behind. An entry counts by its name alone, whichever
// export made it.
std::vector<std::string> privateYouTubeFolders() {
    std::vector<std::string> found;
    // With an error code the iterator becomes the end iterator when the folder cannot be opened,
    // so a folder that was never made gives an empty list instead of an exception.
    std::error_code ignored;
    for (auto const& entry :
         fs::directory_iterator(VtBase::platform::PrivateTempFolder::userFolder(), ignored))
        if (entry.path().filename().string().rfind("youtube-", 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

class YouTubeExportTest : public ::testing::Test, public ExportFlowFixture {
protected:
    // The project is built before the server starts, and the server must be up before its address
    // can go into YT_API, which points the exporter at the loopback routes. A skip here leaves the
    // test body out, but TearDown still runs.
    void SetUp() override {
        buildProject();
        // A new server for each test, so the lists of requests and uploads that the tests count
        // start empty.
        server = std::make_unique<VtHttpTest::HttpsTestServer>(
            VtHttpTest::HttpsTestServer::Options{{VT_YOUTUBE_TEST_SERVER}, false});
        if (!server->started())
            GTEST_SKIP() << "no loopback HTTPS server: " << server->error();
        UserDefaults::standard().setObject("YT_API", QString::fromStdString(server->baseUrl()));
        // Sign-ins kept by the settings or by an earlier test of this process would fill or skip
        // the sign-in sheet. The tests type into empty fields, so these must be gone first.
        UserDefaults::standard().removeObject("YT_KEYCHAIN");
        UserDefaults::standard().removeObject("YT_USER");
        ShareCredentials::shared().clear();
    }
    // The standard settings outlive the fixture, and the address in YT_API is dead once this
    // test's server goes.
    void TearDown() override { UserDefaults::standard().removeObject("YT_API"); }

    // Starts the share and signs in and fills the details through the window, as a user does.
    void signInAndShare(YouTubeExporter& exporter, QString const& password = "secret") {
        // The assertions below return from this helper alone, not from the calling test. After a
        // failed sign-in the caller goes on, and its own next wait then fails too.
        exporter.beginExport(progress, endFunction());
        YouTubeWindowController* const w = exporter.windowController();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([&] { return w->window()->isVisible(); })) << "no sign-in sheet";
        QTest::keyClicks(w->emailField(), "ann@example.com");
        QTest::keyClicks(w->passwordField(), password);
        // One button drives both pages: this click signs in, and the second one below, after the
        // details are filled, starts the share. The wait between them is needed, as a click before
        // the sign-in is answered would not reach the details.
        QTest::mouseClick(w->actionButtonControl(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return w->isSignedIn(); })) << "not signed in";
        // Typed keys are added to the text already in the field, so any suggested name has to go
        // first.
        w->filenameField()->clear();
        QTest::keyClicks(w->filenameField(), "Lesson 1");
        QTest::mouseClick(w->actionButtonControl(), Qt::LeftButton);
    }

    // The recorded requests of one method whose target begins with the given text, in the order of
    // the server's list. Matching the start lets one call cover targets with an id or a query
    // behind it, as "/feeds/api/videos/" does for any video.
    std::vector<VtHttpTest::RecordedRequest> requestsTo(std::string const& method,
                                                        std::string const& start) const {
        std::vector<VtHttpTest::RecordedRequest> out;
        for (auto const& request : server->requests())
            if (request.method == method && request.target.rfind(start, 0) == 0)
                out.push_back(request);
        return out;
    }

    // Another copy of the movie's pictures (track 0) or sound (track 1) at the tick.
    void addMovieAt(long long tick, int track = 0) {
        // Each call loads take.mov afresh through the project's own commands. The one index picks
        // both the track in the mixer and the media in the source, so pictures go to track 0 and
        // sound to track 1.
        auto const load = VtMediaLib::LoadSourceCmd::create(scratch.file("take.mov"));
        zu->execute(load);
        ASSERT_TRUE(load->source());
        zu->execute(VtMediaLib::AddMediaCmd::create(
            Veltrano::unifiedMixer(zu)->trackAtIndex(track),
            VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(track)), tick));
    }

    // The progress window's Cancel, answered with Abort (the question runs its own event loop).
    static void abortThroughTheCancelQuestion(YouTubeExporter& exporter) {
        // The timer has to run before exportCancelled() is called, because that call returns only
        // after the question is answered. It looks every 10 ms until the question is visible, and
        // it ends with this function, so it cannot answer a later alert.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (QMessageBox* question = visibleAlert(Exporter::cancelAlertName))
                clickButton(*question, "Abort");
        });
        answer.start(10);
        exporter.exportCancelled();
    }

    std::unique_ptr<VtHttpTest::HttpsTestServer> server;
};

TEST_F(YouTubeExportTest, ProducesUploadsTheMovieAndCaptionsShowsTheLinksAndCountsOnceAtTheEnd) {
    // The usage counter may already hold shares from other tests, so the checks compare with this
    // start value and not with fixed numbers.
    long long const sharesBefore = usage("youtube");
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    signInAndShare(*exporter);
    // The progress rises while producing, and again from 0 while uploading.
    std::vector<int> producing;
    // Two lists, because the bar falls back to 0 between the phases. In a single list, values such
    // as 60, 100, 0, 40 would fail the sorted check although each phase rises properly.
    std::vector<int> uploading;
    QDialog* links = nullptr;
    // The condition also takes the samples: each time it is asked, it notes the bar's value unless
    // it equals the last one. isRunning() is false while the producer works and true during the
    // upload, which picks the list.
    ASSERT_TRUE(waitFor([&] {
        if (progress->controller() && progress->controller()->isVisible()) {
            int const value = progress->controller()->progressIndicator()->value();
            std::vector<int>& seen = exporter->isRunning() ? uploading : producing;
            if (seen.empty() || seen.back() != value)
                seen.push_back(value);
        }
        links = exporter->windowController()->shareWindow();
        return links && links->isVisible();
    })) << "no links window";
    // Only the producing list must hold a value. A loopback upload can finish between two samples,
    // and an empty list counts as sorted.
    EXPECT_FALSE(producing.empty());
    EXPECT_TRUE(std::is_sorted(producing.begin(), producing.end()));
    EXPECT_TRUE(std::is_sorted(uploading.begin(), uploading.end()));
    EXPECT_EQ(end.calls, 0);
    EXPECT_EQ(usage("youtube"), sharesBefore) << "counted only when the links window closes";
    YouTubeWindowController* const w = exporter->windowController();
    EXPECT_EQ(w->urlString(), "https://www.youtube.com/watch?v=vt0001");
    EXPECT_NE(w->embedString().indexOf("http://www.youtube.com/v/vt0001&hl=en&fs=1"), -1);

    // What the server got: the canvas-sized H.264/AAC movie under the typed title, and the SRT.
    auto const opened = requestsTo("POST", "/resumable/");
    // Exactly one upload session was opened, so the movie was not announced a second time.
    ASSERT_EQ(opened.size(), 1u);
    // "Lesson 1" was typed without an extension; the exporter adds ".mp4" for the title.
    EXPECT_NE(opened[0].body.find("<media:title type=\"plain\">Lesson 1.mp4</media:title>"),
              std::string::npos);
    auto const uploads = server->uploads();
    ASSERT_EQ(uploads.size(), 1u);
    std::string const received = scratch.file("received.mp4");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before readMovie() opens it.
    std::ofstream(received, std::ios::binary) << uploads[0].second;
    MovieFacts const movie = readMovie(received);
    EXPECT_EQ(movie.video, "h264");
    EXPECT_EQ(movie.audio, "aac");
    EXPECT_EQ(movie.width, 640);
    EXPECT_EQ(movie.height, 480);
    // The take is 45 ticks long at 30 per second, so 1.5 s; the tolerance of 0.1 s is three
    // pictures.
    EXPECT_NEAR(movie.seconds, 1.5, 0.1);
    auto const captions = requestsTo("POST", "/feeds/api/videos/vt0001/captions");
    ASSERT_EQ(captions.size(), 1u);
    // SRT writes milliseconds after a comma: this caption runs from 0.3 s to 1 s of the movie.
    EXPECT_NE(captions[0].body.find("00:00:00,300 --> 00:00:01,000"), std::string::npos) << captions[0].body;
    EXPECT_NE(captions[0].body.find("Hello world"), std::string::npos) << captions[0].body;

    // Closing the links window is what ends the share: the end function was still uncalled above,
    // and the counter and the folder are settled after this click.
    QTest::mouseClick(w->closeShareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(end.calls, 1);
    EXPECT_TRUE(end.succeeded);
    EXPECT_EQ(usage("youtube"), sharesBefore + 1);
    EXPECT_TRUE(exporter->exportFolder().empty());
    EXPECT_TRUE(privateYouTubeFolders().empty());
}

TEST_F(YouTubeExportTest, EachExportGetsAPrivateFolderWithPrivateFiles) {
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    signInAndShare(*exporter);
    // isRunning() turns true with the upload, when the movie and the captions are already written
    // and the folder is still there. An earlier look could miss the files, a later one the folder.
    ASSERT_TRUE(waitFor([&] { return exporter->isRunning(); }));
    // The path is copied, as exportFolder() is empty after the end and the last check of this test
    // still needs it.
    std::string const folder = exporter->exportFolder();
    ASSERT_FALSE(folder.empty());
    // Masking with perms::all drops the set-id and sticky bits, so the comparison is exact for the
    // nine access bits: 0700 for the folder and, below, 0600 for the files.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    std::string const movie = producer.destinationPath();
    EXPECT_EQ(fs::path(movie).parent_path(), fs::path(folder));
    EXPECT_EQ(fs::status(movie).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_FALSE(exporter->captionFilePath().empty());
    EXPECT_EQ(fs::path(exporter->captionFilePath()).parent_path(), fs::path(folder));
    EXPECT_EQ(fs::status(exporter->captionFilePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(waitFor([&] { return exporter->windowController()->shareWindow()->isVisible(); }));
    QTest::mouseClick(exporter->windowController()->closeShareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(YouTubeExportTest, AFailedUploadShowsTheSitesAlertEndsWithFalseAndLeavesNothing) {
    // Opening the session still works; the fault hits the PUT that carries the movie, so the
    // failure comes after production, with a folder to clean up.
    server->setFaults(
        {{.method = "PUT", .path = "/upload-sessions/", .status = 403, .body = "AccountDisabled"}});
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    signInAndShare(*exporter);
    // The alert runs its own event loop: it is answered from a timer, as a user would.
    QString shown;
    std::string folder;
    QTimer answer;
    // The folder's path is taken as soon as there is one, since the exporter has forgotten it by
    // the time the end function was called.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (folder.empty())
            folder = exporter->exportFolder();
        if (QMessageBox* alert = visibleAlert(kYouTubeErrorAlertName)) {
            shown = alert->text();
            clickButton(*alert, "Close");
        }
    });
    answer.start(10);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(shown, "Account Disabled");
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(exporter->isRunning());
    // Without this check the next one would prove nothing: an empty path does not exist either.
    EXPECT_FALSE(folder.empty());
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(YouTubeExportTest, AbortWhileUploadingStopsTheUploadAndEndsOnceWithFalse) {
    // The connection drops at once and the client waits before each retry: the upload stands while the
    // user aborts.
    server->setFaults(
        {{.method = "PUT", .path = "/upload-sessions/", .closeWithoutAnswer = true, .times = -1}});
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    signInAndShare(*exporter);
    // Waiting for the upload makes the abort hit this phase and not the producing one, which has
    // its own test below.
    ASSERT_TRUE(waitFor([&] { return exporter->isRunning(); }));
    std::string const folder = exporter->exportFolder();
    abortThroughTheCancelQuestion(*exporter);
    // No wait is needed: the end function has been called by the time exportCancelled() returns.
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(exporter->isRunning());
    EXPECT_FALSE(fs::exists(folder));
    // An abort is the user's own choice and must not be shown as an upload error.
    EXPECT_TRUE(visibleAlert(kYouTubeErrorAlertName) == nullptr);
    // The stopped upload's wait ends with the cancel: the exporter goes at once, and nothing follows.
    exporter.reset();
    // Counted after the exporter is gone. A retry still pending would raise this number, and a
    // late callback would raise end.calls, once the events below are handled.
    size_t const requests = server->requests().size();
    QCoreApplication::processEvents();
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(server->requests().size(), requests);
}

TEST_F(YouTubeExportTest, CancellingTheWindowEndsWithFalseBeforeAnyProduction) {
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    exporter->beginExport(progress, endFunction());
    ASSERT_TRUE(waitFor([&] { return exporter->windowController()->window()->isVisible(); }));
    QTest::mouseClick(exporter->windowController()->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
    // Cancelling before the sign-in starts no producer, and the site has not been asked for
    // anything, not even to check an account.
    EXPECT_FALSE(producer.isProducing());
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(YouTubeExportTest, AbortWhileProducingEndsOnceWithFalseAndUploadsNothing) {
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    signInAndShare(*exporter);
    // Here the abort has to fall in the producing phase, so the test waits for the producer and
    // not for isRunning().
    ASSERT_TRUE(waitFor([&] { return producer.isProducing(); }));
    std::string const folder = exporter->exportFolder();
    abortThroughTheCancelQuestion(*exporter);
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_FALSE(fs::exists(folder));
    // The end is already reported, but the producer's exporters may still be winding down. Only
    // after they are gone do the checks below show that no upload followed and that the end
    // function was not called again.
    ASSERT_TRUE(waitFor([&] { return runningExporters().empty(); }));
    EXPECT_FALSE(exporter->isRunning());
    EXPECT_TRUE(requestsTo("POST", "/resumable/").empty());
    EXPECT_EQ(end.calls, 1);
}

TEST_F(YouTubeExportTest, AnEarlierSignInOfThisRunSignsInAtOnceAndShowsTheDetails) {
    // Set after SetUp cleared the store and before the exporter exists, as if an earlier share of
    // this run had signed in.
    ShareCredentials::shared().setEntry("YouTube", {"ann@example.com", "secret"});
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    exporter->beginExport(progress, endFunction());
    YouTubeWindowController* const w = exporter->windowController();
    ASSERT_TRUE(waitFor([&] { return w->isSignedIn() && w->window()->isVisible(); }));
    // Page 1 holds the details; the sign-in page is skipped.
    EXPECT_EQ(w->tabView()->currentIndex(), 1);
    EXPECT_EQ(w->emailAddress(), "ann@example.com");
    // The kept password is still checked with the site, by a single request for the user's
    // uploads.
    EXPECT_EQ(requestsTo("GET", "/feeds/api/users/default/uploads").size(), 1u);
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_FALSE(end.succeeded);
}

TEST_F(YouTubeExportTest, AProjectWithoutCaptionsUploadsTheMovieAlone) {
    // Replaces the project that SetUp built, so it has to come before the exporter is made.
    buildProjectWithoutCaptions();
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    signInAndShare(*exporter);
    ASSERT_TRUE(waitFor([&] { return exporter->windowController()->shareWindow()->isVisible(); }));
    EXPECT_TRUE(exporter->captionFilePath().empty());
    // Neither a look at the video's state nor a caption upload is made when there is no SRT; both
    // would go to targets under this path.
    EXPECT_TRUE(requestsTo("GET", "/feeds/api/videos/").empty());
    EXPECT_TRUE(requestsTo("POST", "/feeds/api/videos/").empty());
    ASSERT_EQ(server->uploads().size(), 1u);
    QTest::mouseClick(exporter->windowController()->closeShareButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_TRUE(end.succeeded);
    EXPECT_TRUE(privateYouTubeFolders().empty());
}

// Fifteen minutes are 900 s, so the limit is 900 * num / den, rounded down: 30000/1001 gives
// 27000000 / 1001 = 26973.03, so 26973. The last two rows need 64 bits: 5000000 * 900 is
// 4500000000, above the 32-bit maximum of 4294967295, and in the last row the product passes it
// long before the division by 3.
TEST(YouTubeExportLimit, FifteenMinutesOfTicksIn64Bits) {
    struct Case {
        std::uint32_t num;
        std::uint32_t den;
        std::uint64_t limit;
    } const cases[] = {{30, 1, 27000},
                       {30000, 1001, 26973},
                       {600, 1, 540000},
                       {5'000'000, 1, 4'500'000'000ull},
                       {4'294'967'295u, 3, 1'288'490'188'500ull}};
    for (Case const& c : cases)
        EXPECT_EQ(YouTubeExporter::limitTicks({c.num, c.den}), c.limit) << c.num << "/" << c.den;
}

TEST_F(YouTubeExportTest, AnEndAtFifteenMinutesPassesAndOneTickMoreAsks) {
    // The take is 45 ticks long, so starting at 26955 it ends exactly at 27000, the limit for 30
    // ticks per second. An end on the limit is still allowed and asks nothing.
    addMovieAt(27000 - 45);
    ASSERT_EQ(zu->timeline()->endTime(), 27000);
    YouTubeExporter atLimit(zu, &producer, &window);
    EXPECT_TRUE(atLimit.initialize());
    EXPECT_EQ(visibleAlert(YouTubeExporter::lengthAlertName), nullptr);

    // The sound goes on track 1 from 26956 to 27001, one tick past the limit, without overlapping
    // the pictures on track 0. It also shows that the end of any track counts.
    addMovieAt(27001 - 45, 1);
    ASSERT_EQ(zu->timeline()->endTime(), 27001);
    // Both answers are tried on the same project: Cancel makes initialize() return false, Continue
    // lets the export go on with true.
    for (char const* button : {"Cancel", "Continue"}) {
        // Stays empty if the alert does not appear, so the size check below stops the test before
        // the texts are indexed.
        std::vector<QString> texts;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (QMessageBox* alert = visibleAlert(YouTubeExporter::lengthAlertName)) {
                texts = {alert->text(), alert->informativeText()};
                clickButton(*alert, button);
            }
        });
        // Started before initialize(), which blocks in the alert until a button is clicked.
        answer.start(10);
        YouTubeExporter beyond(zu, &producer, &window);
        EXPECT_EQ(beyond.initialize(), std::string(button) == "Continue");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Exceeds Video Limit");
        EXPECT_EQ(
            texts[1],
            "Your YouTube account must be authorized to upload videos longer than the 15 minute limit.");
    }
}

TEST_F(YouTubeExportTest, AnUploadThatGivesNoLinkSaysSoAndEndsWithTrue) {
    // The server accepts the upload as usual but leaves the links out of its answer.
    server->setSettings({{"links", "none"}});
    auto exporter = std::make_shared<YouTubeExporter>(zu, &producer, &window);
    signInAndShare(*exporter);
    QString said;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QMessageBox* alert = visibleAlert(YouTubeExporter::noLinkAlertName)) {
            said = alert->informativeText();
            clickButton(*alert, "Close");
        }
    });
    answer.start(10);
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_EQ(said, "YouTube took the video but sent back no link to it.");
    // With no link there is nothing to show, so the alert takes the place of the links window and
    // closing it ends the share.
    EXPECT_FALSE(exporter->windowController()->shareWindow()->isVisible());
    EXPECT_EQ(end.calls, 1);
    // The video did arrive, so the share counts as done although no link came back.
    EXPECT_TRUE(end.succeeded);
    EXPECT_TRUE(privateYouTubeFolders().empty());
}

} // namespace
