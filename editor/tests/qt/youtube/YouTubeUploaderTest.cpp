/*
 * Runs the uploader against a loopback HTTPS server and judges it by what it leaves behind: the
 * requests and bytes the server recorded, the errors handed to the status handler, and the alerts
 * shown. The calls return before the work is done, so a test makes its call, processes events
 * until the awaited record has grown, and then reads the records. Faults and settings must be in
 * place before the call that should meet them. The fixture gives each test a fresh server and
 * uploader; the two failure tests outside it need an untrusted certificate or no server at all.
 */
#include "editor/YouTubeUploader/YouTubeUploader.h"

#include "YouTubeTestSupport.h"
#include "editor/qt/application/UserDefaults.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace VtEditor;
using VtHttpTest::Fault;
using VtHttpTest::RecordedRequest;
using namespace VtYouTubeTest;

namespace {

// googletest makes a new object for each test, so the records start empty and can be compared with
// plain numbers. The settings are different: the private home is made once for the whole program,
// so a default that a test changes outlives its fixture unless something puts it back.
class YouTubeUploaderTest : public ::testing::Test {
protected:
    // The home comes first because the server keeps its developer key in the user defaults while
    // it lives, and those must be the private ones.
    void SetUp() override {
        usePrivateHome();
        server = std::make_unique<YouTubeTestServer>();
        if (!server->started())
            GTEST_SKIP() << "no loopback HTTPS server: " << server->error();
        uploader.setStatusHandler(&status);
        // The retry wait is replaced by one that notes the length and returns at once. Retries
        // then take no real time, and a test can compare the exact pauses asked for, such as 1000,
        // 2000 and 4000 milliseconds.
        uploader.setRetryWait([this](std::chrono::milliseconds wait) { waits.push_back(wait.count()); });
    }

    // Matches by prefix: rfind with position 0 can find the text at the very start and nowhere
    // else. So "/feeds/api/users/default/uploads" does not pick up the requests to
    // "/resumable/feeds/api/users/default/uploads", while a query after the path does no harm. No
    // match gives an empty list, so check the size before indexing.
    std::vector<RecordedRequest> requestsTo(std::string const& method, std::string const& pathStart) const {
        std::vector<RecordedRequest> out;
        for (RecordedRequest const& request : server->requests())
            if (request.method == method && request.target.rfind(pathStart, 0) == 0)
                out.push_back(request);
        return out;
    }

    // Signs in, then uploads the movie (and the captions when given); waits for the upload's end.
    void upload(ScratchFile const& movie, ScratchFile const* captions = nullptr, QVariantMap p = profile()) {
        // A failed ASSERT leaves this helper but not the test that called it. The waits end as
        // soon as a list is no longer empty, so the helper fits the first sign-in and the first
        // upload of a test, not later ones.
        uploader.authenticateWithDictionary(p);
        ASSERT_TRUE(waitFor([&] { return !status.signIns.empty(); }));
        ASSERT_FALSE(status.signIns[0]) << "the sign-in failed";
        QVariantMap request{{"profile", p}, {"filePath", QString::fromStdString(movie.path.string())}};
        if (captions)
            request.insert("captionFile", QString::fromStdString(captions->path.string()));
        uploader.shareToYoutube(request);
        ASSERT_TRUE(waitFor([&] { return !status.uploads.empty(); }));
    }

    AlertRecorder alerts;
    std::unique_ptr<YouTubeTestServer> server;
    RecordingStatusHandler status;
    // Built with the fixture, before SetUp makes the server, so it has to look up the API address
    // and the developer key at a later call. It is destroyed before the status handler and the
    // server declared above it, so the handler it was given is there for its whole life.
    YouTubeUploader uploader;
    std::vector<long> waits;
};

TEST_F(YouTubeUploaderTest, SignsInWithTheProfilesCredentialsTheClientNameAndTheDeveloperKey) {
    uploader.authenticateWithDictionary(profile());
    ASSERT_TRUE(waitFor([&] { return !status.signIns.empty(); }));
    // An empty optional means success, here and in the list of uploads; an error is present after
    // a failure.
    EXPECT_FALSE(status.signIns[0]);
    EXPECT_TRUE(status.uploads.empty());
    auto const feeds = requestsTo("GET", "/feeds/api/users/default/uploads");
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].header("Authorization"),
              "Basic " + QByteArray("ann@example.com:secret").toBase64().toStdString());
    EXPECT_EQ(feeds[0].header("User-Agent"), "ArdenwickCorp-Veltrano");
    // The key sent is exactly the one the default holds.
    EXPECT_EQ(YouTubeUploader::developerKey(), YouTubeTestServer::developerKey);
    EXPECT_EQ(feeds[0].header("X-GData-Key"), std::string("key=") + YouTubeTestServer::developerKey);
    EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(YouTubeUploaderTest, WithoutTheDeveloperKeyDefaultNoKeyIsSent) {
    // The program holds no key of its own: with the default not set the requests carry none, and the
    // site answers as it will (this server does not ask for one here).
    UserDefaults::standard().removeObject("YT_DEVELOPER_KEY");
    // The qualified name reaches the base class's setSettings. The one in YouTubeTestServer would
    // put the developer key back among the settings, and the server would then ask for a key this
    // sign-in does not send.
    server->HttpsTestServer::setSettings({});
    EXPECT_EQ(YouTubeUploader::developerKey(), "");
    uploader.authenticateWithDictionary(profile());
    ASSERT_TRUE(waitFor([&] { return !status.signIns.empty(); }));
    EXPECT_FALSE(status.signIns[0]);
    auto const feeds = requestsTo("GET", "/feeds/api/users/default/uploads");
    ASSERT_EQ(feeds.size(), 1u);
    // Names are compared without regard to case, as HTTP treats them. Searching the names, and not
    // looking up one value, means that a key header with an empty value would fail too.
    for (auto const& [name, value] : feeds[0].headers)
        EXPECT_NE(QString::fromStdString(name).compare("X-GData-Key", Qt::CaseInsensitive), 0) << value;
    EXPECT_EQ(feeds[0].header("User-Agent"), "ArdenwickCorp-Veltrano");
}

TEST_F(YouTubeUploaderTest, ASiteThatAsksForAnotherKeyRefusesTheSignIn) {
    // The default is what is sent: a key the site does not know is refused by it.
    UserDefaults::standard().setObject("YT_DEVELOPER_KEY", "some-other-key");
    uploader.authenticateWithDictionary(profile());
    ASSERT_TRUE(waitFor([&] { return !status.signIns.empty(); }));
    ASSERT_TRUE(status.signIns[0]);
    EXPECT_EQ(status.signIns[0]->code, 403);
    auto const feeds = requestsTo("GET", "/feeds/api/users/default/uploads");
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0].header("X-GData-Key"), "key=some-other-key");
}

TEST_F(YouTubeUploaderTest, AnEmptyPasswordOrUserIsRefusedWithoutAnyRequest) {
    for (auto const& [user, password] :
         {std::pair<QString, QString>{"ann@example.com", ""}, {"", "secret"}}) {
        size_t const before = alerts.alerts().size();
        uploader.authenticateWithDictionary(profile(user, password));
        // This refusal reaches the user as an alert, and the status handler hears nothing, as the
        // last check shows. Waiting for a sign-in answer here would run into the time limit.
        ASSERT_TRUE(waitFor([&] { return alerts.alerts().size() == before + 1; }));
        EXPECT_EQ(alerts.alerts().back().title, "Incorrect Username/Password");
    }
    EXPECT_TRUE(server->requests().empty());
    EXPECT_TRUE(status.signIns.empty());
}

TEST_F(YouTubeUploaderTest, AWrongPasswordShowsTheAlertAndReportsTheSignInsError) {
    uploader.authenticateWithDictionary(profile("ann@example.com", "wrong"));
    ASSERT_TRUE(waitFor([&] { return !status.signIns.empty(); }));
    ASSERT_TRUE(status.signIns[0]);
    EXPECT_EQ(status.signIns[0]->code, 403);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].title, "Incorrect Username/Password");
    // The service was dropped: the next sign-in with the right password works.
    uploader.authenticateWithDictionary(profile());
    ASSERT_TRUE(waitFor([&] { return status.signIns.size() == 2; }));
    EXPECT_FALSE(status.signIns[1]);
}

// Each answer the site may give, as the user sees it.
TEST_F(YouTubeUploaderTest, EachErrorTheServerAnswersShowsItsAlert) {
    // One answer of the site and the title of its alert. The title depends on status and body
    // together: 503 gives "YouTube Unavailable" with "Service Unavailable" but "Unexpected YouTube
    // Response" with "Overloaded", and 400 splits between the login and the captions.
    // "NotVerified" must be recognised as plain text and inside the XML error document alike.
    struct Case {
        int status;
        char const* body;
        char const* title;
    } const cases[] = {
        {400, "Invalid username", "Incorrect Username/Password"},
        {400, "Missing or invalid username.", "Incorrect Username/Password"},
        {400, "AddError", "YouTube Captions"},
        {401, "BadAuthentication", "Incorrect Username/Password"},
        {403, "NotVerified", "Account Not Verified"},
        {403,
         "<?xml version='1.0' encoding='UTF-8'?><errors><error><code>NotVerified</code></error></errors>",
         "Account Not Verified"},
        {403, "TermsNotAgreed", "YouTube Terms of Use"},
        {403, "AccountDeleted", "Account Deleted/Account not found"},
        {401, "AccountDisabled", "Account Disabled"},
        {403, "ServiceDisabled", "Access Disabled"},
        {403, "ServiceUnavailable", "YouTube Unavailable"},
        {403, "NoLinkedYouTubeAccount", "Invalid Username"},
        {404, "User not found", "Incorrect Username/Password"},
        {503, "Service Unavailable", "YouTube Unavailable"},
        {503, "Overloaded", "Unexpected YouTube Response"},
        {500, "", "Unexpected YouTube Response"},
    };
    for (Case const& c : cases) {
        server->setFaults({{.method = "GET",
                            .path = "/feeds/api/users/default/uploads",
                            .status = c.status,
                            .body = c.body}});
        // One count serves for both lists, which works only while each row adds exactly one
        // sign-in error and one alert. In the third row before is 2, and both lists must end at 3.
        size_t const before = status.signIns.size();
        uploader.authenticateWithDictionary(profile());
        ASSERT_TRUE(waitFor([&] { return status.signIns.size() == before + 1; })) << c.body;
        ASSERT_TRUE(status.signIns.back()) << c.body;
        EXPECT_EQ(status.signIns.back()->code, c.status);
        ASSERT_EQ(alerts.alerts().size(), before + 1) << c.body;
        EXPECT_EQ(alerts.alerts().back().title, c.title) << c.body;
    }
    // Belongs to the last row, status 500 with an empty body: the message must end in two line
    // breaks and "(500)", which are the 7 characters taken here. A row added after it would change
    // what is checked.
    EXPECT_EQ(alerts.alerts().back().message.right(7), "\n\n(500)");
}

TEST_F(YouTubeUploaderTest, UploadsTheMovieWithItsDetailsAndTheCaptionsAndGivesTheLinks) {
    ScratchFile const movie("Lesson 1.mp4", randomBytes(3'000'000, 7));
    ScratchFile const captions("captions1234.srt", "1\n00:00:09,000 --> 00:00:30,000\nHello world\n\n");
    upload(movie, &captions);
    ASSERT_EQ(status.uploads.size(), 1u);
    EXPECT_FALSE(status.uploads[0]);
    EXPECT_TRUE(alerts.alerts().empty());
    EXPECT_EQ(uploader.progress(), 1.0);
    EXPECT_EQ(uploader.shareLink(), "https://www.youtube.com/watch?v=vt0001");
    EXPECT_EQ(uploader.embedLink(),
              "<object width=\"425\" height=\"344\"><param name=\"movie\" "
              "value=\"http://www.youtube.com/v/vt0001&hl=en&fs=1\"></param><param name=\"allowFullScreen\" "
              "value=\"true\"></param><embed src=\"http://www.youtube.com/v/vt0001&hl=en&fs=1\" "
              "type=\"application/x-shockwave-flash\" allowfullscreen=\"true\" width=\"425\" "
              "height=\"344\"></embed></object>");

    auto const opened = requestsTo("POST", "/resumable/feeds/api/users/default/uploads");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].target, "/resumable/feeds/api/users/default/uploads?client=ArdenwickCorp-Veltrano");
    EXPECT_EQ(opened[0].header("Slug"), "Lesson 1.mp4");
    EXPECT_EQ(opened[0].header("X-Upload-Content-Length"), "3000000");
    EXPECT_EQ(opened[0].header("X-Upload-Content-Type"), "video/mp4");
    std::string const& entry = opened[0].body;
    for (char const* part :
         {"<media:title type=\"plain\">Lesson 1.mp4</media:title>",
          "<media:description type=\"plain\">A short lesson</media:description>",
          "<media:category "
          "scheme=\"http://gdata.youtube.com/schemas/2007/categories.cat\">Howto</media:category>",
          "<media:category scheme=\"http://gdata.youtube.com/schemas/2007/developertags.cat\">Hwxstvlxyef"
          "</media:category>",
          "<media:keywords>screen, howto</media:keywords>"})
        EXPECT_NE(entry.find(part), std::string::npos) << part << "\n" << entry;
    EXPECT_EQ(entry.find("private"), std::string::npos);
    EXPECT_EQ(entry.find("accessControl"), std::string::npos);

    auto const uploads = server->uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // Compared inside EXPECT_TRUE, so a mismatch does not print three million bytes.
    EXPECT_TRUE(uploads[0].second == movie.bytes);

    // The captions go to an address under the new video's id, so they can be sent only once the
    // movie is on the site. The uploader also reads a feed below "/feeds/api/videos/" first; the
    // caption failures below cover both steps.
    auto const posts = requestsTo("POST", "/feeds/api/videos/vt0001/captions");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].header("Content-Type"), "application/vnd.youtube.timedtext; charset=UTF-8");
    EXPECT_EQ(posts[0].header("Content-Language"), "en");
    EXPECT_EQ(posts[0].header("Slug"), "captions1234.srt");
    EXPECT_EQ(posts[0].body, captions.bytes);
    EXPECT_FALSE(posts[0].header("Authorization").empty());
}

TEST_F(YouTubeUploaderTest, ShareSignsInAndThenUploadsInOneCall) {
    ScratchFile const movie("Lesson 1.mp4", randomBytes(200'000, 11));
    uploader.share(QString::fromStdString(movie.path.string()), profile());
    ASSERT_TRUE(waitFor([&] { return !status.uploads.empty(); }));
    ASSERT_EQ(status.signIns.size(), 1u);
    EXPECT_FALSE(status.signIns[0]);
    EXPECT_FALSE(status.uploads[0]);
    EXPECT_EQ(requestsTo("GET", "/feeds/api/users/default/uploads").size(), 1u);
    ASSERT_EQ(server->uploads().size(), 1u);
    EXPECT_TRUE(server->uploads()[0].second == movie.bytes);
    EXPECT_EQ(uploader.currentProfile().value("title").toString(), "Lesson 1.mp4");
}

TEST_F(YouTubeUploaderTest, PrivacyOneIsUnlistedAndTwoIsPrivate) {
    struct Case {
        int privacy;
        bool isPrivate;
        bool unlisted;
    } const cases[] = {{0, false, false}, {1, false, true}, {2, true, false}};
    ScratchFile const movie("m.mp4", "movie bytes");
    for (Case const& c : cases) {
        QVariantMap p = profile();
        p["privacy"] = c.privacy;
        uploader.shareToYoutube({{"profile", p}, {"filePath", QString::fromStdString(movie.path.string())}});
        // The privacy values double as row numbers: after the row with privacy 1, two uploads must
        // have ended. The rows therefore have to stay 0, 1, 2 in this order.
        ASSERT_TRUE(waitFor([&] { return status.uploads.size() == static_cast<size_t>(c.privacy + 1); }));
        std::string const entry = requestsTo("POST", "/resumable/").back().body;
        EXPECT_EQ(entry.find("<yt:private/>") != std::string::npos, c.isPrivate) << c.privacy;
        EXPECT_EQ(entry.find("<yt:accessControl action=\"list\" permission=\"denied\"/>") !=
                      std::string::npos,
                  c.unlisted)
            << c.privacy;
    }
}

TEST_F(YouTubeUploaderTest, WithoutCaptionsTheEndComesAfterTheMovie) {
    ScratchFile const movie("m.mp4", randomBytes(10'000, 1));
    upload(movie);
    EXPECT_FALSE(status.uploads[0]);
    EXPECT_TRUE(requestsTo("GET", "/feeds/api/videos/").empty());
    EXPECT_EQ(uploader.shareLink(), "https://www.youtube.com/watch?v=vt0001");
}

TEST_F(YouTubeUploaderTest, A503ThenSuccessAndACutAtFortyPercentResumeAndHoldTheFileOnce) {
    // Large enough for the connection to break well inside the body: the cut falls at 20,000,000 *
    // 4 / 10 = 8,000,000 bytes.
    size_t const size = 20'000'000;
    struct Case {
        char const* what;
        Fault fault;
    } const cases[] = {
        {"503 then success",
         {.method = "PUT", .path = "/upload-sessions/", .status = 503, .body = "Service Unavailable"}},
        {"cut at 40 %", {.path = "/upload-sessions/", .cutAtByte = size * 4 / 10}},
    };
    ScratchFile const movie("m.mp4", randomBytes(size, 3));
    for (Case const& c : cases) {
        server->setFaults({c.fault});
        size_t const before = status.uploads.size();
        waits.clear();
        uploader.shareToYoutube(
            {{"profile", profile()}, {"filePath", QString::fromStdString(movie.path.string())}});
        ASSERT_TRUE(waitFor([&] { return status.uploads.size() == before + 1; })) << c.what;
        EXPECT_FALSE(status.uploads.back()) << c.what;
        EXPECT_EQ(waits, std::vector<long>{1000}) << c.what;
        auto const uploads = server->uploads();
        // The server lists unfinished uploads too, as the cancel test shows with its two entries.
        // One new entry for each row therefore means that the retry went on with the same upload
        // session and did not open another.
        ASSERT_EQ(uploads.size(), before + 1);
        bool found = false;
        for (auto const& [id, bytes] : uploads)
            found = found || bytes == movie.bytes;
        EXPECT_TRUE(found) << c.what;
    }
    EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(YouTubeUploaderTest, AServerThatStays503EndsWithItsAlertAfterThreeRetries) {
    // With times at -1 the fault is not used up, so each attempt meets the 503.
    server->setFaults({{.method = "PUT",
                        .path = "/upload-sessions/",
                        .status = 503,
                        .body = "Service Unavailable",
                        .times = -1}});
    ScratchFile const movie("m.mp4", randomBytes(100'000, 3));
    uploader.shareToYoutube(
        {{"profile", profile()}, {"filePath", QString::fromStdString(movie.path.string())}});
    ASSERT_TRUE(waitFor([&] { return !status.uploads.empty(); }));
    ASSERT_TRUE(status.uploads[0]);
    EXPECT_EQ(status.uploads[0]->code, 503);
    // The first attempt and three retries make four failures, with the pause doubling each time;
    // slept for real, that would be 7 seconds. The alert comes once, after the last of them.
    EXPECT_EQ(waits, (std::vector<long>{1000, 2000, 4000}));
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].title, "YouTube Unavailable");
}

TEST_F(YouTubeUploaderTest, CaptionFailuresFailTheUploadAfterTheLinksWereSet) {
    ScratchFile const movie("m.mp4", randomBytes(50'000, 5));
    ScratchFile const captions("c.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n");
    ScratchFile const empty("e.srt", "");
    struct Case {
        char const* what;
        std::vector<std::pair<std::string, std::string>> settings;
        std::vector<Fault> faults;
        ScratchFile const* captionFile;
        int code;
        char const* title;
    } const cases[] = {
        {"no post address", {{"captionPost", "no"}}, {}, &captions, 400, "YouTube Captions"},
        {"an empty caption file", {}, {}, &empty, 400, "YouTube Captions"},
        {"no caption-tracks address", {{"captionTracks", "no"}}, {}, &captions, 400, "YouTube Captions"},
        {"the feed fails",
         {},
         {{.method = "GET", .path = "/feeds/api/videos/", .status = 404, .body = "Nope"}},
         &captions,
         404,
         "Unexpected YouTube Response"},
        {"the POST fails",
         {},
         {{.method = "POST", .path = "/feeds/api/videos/", .status = 500}},
         &captions,
         500,
         "Unexpected YouTube Response"},
    };
    for (Case const& c : cases) {
        // Each row's settings replace those of the row before: the last row reaches its POST
        // because "captionPost" is no longer "no". This setSettings keeps the developer key among
        // them, so the requests are still accepted.
        server->setSettings(c.settings);
        server->setFaults(c.faults);
        size_t const before = status.uploads.size();
        size_t const alertsBefore = alerts.alerts().size();
        uploader.shareToYoutube({{"profile", profile()},
                                 {"filePath", QString::fromStdString(movie.path.string())},
                                 {"captionFile", QString::fromStdString(c.captionFile->path.string())}});
        ASSERT_TRUE(waitFor([&] { return status.uploads.size() == before + 1; })) << c.what;
        ASSERT_TRUE(status.uploads.back()) << c.what;
        EXPECT_EQ(status.uploads.back()->code, c.code) << c.what;
        // The movie is already on the site when the captions fail, so its link must be there even
        // though the upload is reported as failed.
        EXPECT_EQ(uploader.shareLink(), "https://www.youtube.com/watch?v=vt0001") << c.what;
        ASSERT_EQ(alerts.alerts().size(), alertsBefore + 1) << c.what;
        EXPECT_EQ(alerts.alerts().back().title, c.title) << c.what;
    }
}

TEST(YouTubeUploaderFailures, AnUntrustedCertificateShowsTheSystemTimeAlertAndSendsNoByte) {
    usePrivateHome();
    YouTubeTestServer untrusted(true);
    if (!untrusted.started())
        GTEST_SKIP() << untrusted.error();
    AlertRecorder alerts;
    RecordingStatusHandler status;
    YouTubeUploader uploader;
    uploader.setStatusHandler(&status);
    uploader.authenticateWithDictionary(profile());
    ASSERT_TRUE(waitFor([&] { return !status.signIns.empty(); }));
    ASSERT_TRUE(status.signIns[0]);
    EXPECT_EQ(status.signIns[0]->code, -1202);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].title, "Date and Time System Error");
    EXPECT_EQ(alerts.alerts()[0].message,
              "YouTube detected an error in the date and time system settings. Please "
              "correct the settings, then try uploading again.");
    // The connection fails while it is being secured, before a request is written, so the user
    // name and password do not leave the program.
    EXPECT_TRUE(untrusted.requests().empty());
}

TEST(YouTubeUploaderFailures, NoServerShowsNetworkUnavailable) {
    usePrivateHome();
    ScopedApiAddress const nobody("https://127.0.0.1:" +
                                  std::to_string(VtHttpTest::HttpsTestServer::unusedPort()));
    AlertRecorder alerts;
    RecordingStatusHandler status;
    YouTubeUploader uploader;
    uploader.setStatusHandler(&status);
    uploader.setRetryWait([](std::chrono::milliseconds) {});
    ScratchFile const movie("m.mp4", "bytes");
    uploader.shareToYoutube(
        {{"profile", profile()}, {"filePath", QString::fromStdString(movie.path.string())}});
    ASSERT_TRUE(waitFor([&] { return !status.uploads.empty(); }));
    ASSERT_TRUE(status.uploads[0]);
    EXPECT_EQ(status.uploads[0]->code, -1009);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].title, "Network Unavailable");
    EXPECT_EQ(alerts.alerts()[0].message, "Check your Internet connection.");
}

TEST_F(YouTubeUploaderTest, CancelStopsTheUploadAndReportsNothing) {
    // The connection drops at the first byte; the retry's wait is where the test cancels.
    server->setFaults({{.path = "/upload-sessions/", .cutAtByte = 1}});
    ScratchFile const movie("m.mp4", randomBytes(2'000'000, 9));
    // The retry wait blocks below while this thread goes on processing events in waitFor, so the
    // two run on different threads and the flags need the lock.
    std::mutex lock;
    std::condition_variable changed;
    bool waiting = false;
    bool cancelled = false;
    uploader.setRetryWait([&](std::chrono::milliseconds) {
        std::unique_lock held(lock);
        waiting = true;
        changed.notify_all();
        // The predicate covers a wake-up without cause and a notice sent before the wait began.
        changed.wait(held, [&] { return cancelled; });
    });
    uploader.shareToYoutube(
        {{"profile", profile()}, {"filePath", QString::fromStdString(movie.path.string())}});
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard held(lock);
        return waiting;
    }));
    // cancelShare has to return while the retry is still held in its wait: cancelled is set only
    // afterwards, so a cancel that waited for the upload's thread to finish would hang here.
    uploader.cancelShare();
    {
        std::lock_guard held(lock);
        cancelled = true;
    }
    changed.notify_all();
    // A new upload signs in afresh (as the exporter does) and is the only one reported.
    uploader.setRetryWait([](std::chrono::milliseconds) {});
    uploader.authenticateWithDictionary(profile());
    ASSERT_TRUE(waitFor([&] { return !status.signIns.empty(); }));
    ScratchFile const second("n.mp4", "second movie");
    uploader.shareToYoutube(
        {{"profile", profile()}, {"filePath", QString::fromStdString(second.path.string())}});
    ASSERT_TRUE(waitFor([&] { return !status.uploads.empty(); }));
    // A single entry, without an error, belongs to the second movie: the cancelled upload was
    // reported neither as a failure nor as a success.
    EXPECT_EQ(status.uploads.size(), 1u);
    EXPECT_FALSE(status.uploads[0]);
    EXPECT_EQ(uploader.progress(), 1.0);
    auto const uploads = server->uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_TRUE(uploads[0].second.size() < movie.bytes.size() ||
                uploads[1].second.size() < movie.bytes.size());
    EXPECT_TRUE(alerts.alerts().empty());
}

} // namespace
