// The sharing interface and its communicator against the loopback sharing service: the alive check,
// sign-in, the folder, the upload with its files and progress, the links, and every error with the
// alert the user sees.
#include "editor/SharevaleCommunicator/KryWStringCategory.h"
#include "editor/SharevaleCommunicator/SVTempAPI.h"
#include "editor/SharevaleCommunicator/SharevaleCommunicator.h"
#include "editor/qt/application/UserDefaults.h"
#include "fixtures/MediaFixtures.h"
#include "qt/sharevale/SharevaleTestServer.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace KryRemoteSdk;
using VtSharevaleTest::AlertCatcher;
using VtSharevaleTest::SharevaleServer;

// The text is taken as UTF-8, so a password with a letter outside ASCII reaches sign-in as the
// same characters the service expects.
std::u32string wide(char const* text) {
    return KryWStringCategory::getWString(QString::fromUtf8(text));
}

// Binary mode keeps the bytes as they are on disk, since the result is compared byte for byte with
// what the service received. A file that cannot be opened reads as an empty string, without an
// error.
std::string readAll(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Repeats the condition until it holds or the limit passes, so a condition with side effects runs
// them on every pass; followUpload relies on this to collect percentages. The steady clock keeps a
// change of the system time from shortening or stretching the wait.
bool waitFor(std::function<bool()> const& condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    auto const until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // The deadline is looked at only after the condition was false, so one that holds at once
        // succeeds even with a limit of zero.
        if (std::chrono::steady_clock::now() > until)
            return false;
        // The test has no running event loop of its own, so events and queued calls for this
        // thread are delivered here, for at most 20 ms a pass. The short sleep after it keeps the
        // wait from taking a whole core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// GoogleTest builds a new fixture object for every test, so the service, its list of calls and the
// scratch folder start fresh, and answers changed with service.set hold for one test.
class SharevaleClient : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests may take a started
        // service for granted.
        if (!service.started())
            GTEST_SKIP() << service.server.error();
    }

    // A communicator over a new interface object, initialised with the program's keys.
    std::unique_ptr<SharevaleCommunicator> connected() {
        auto communicator = std::make_unique<SharevaleCommunicator>(new SVTempAPI());
        // An ASSERT cannot be used in a function that returns a value. A failure is recorded here
        // and the communicator is handed back all the same, so the test goes on.
        EXPECT_TRUE(communicator->initializeWithProgramKeys());
        return communicator;
    }

    // The keys have to be set up before the sign-in. When this returns, the service has already
    // counted the alive call and the sign-in, which matters to tests that compare the whole list
    // of calls.
    std::unique_ptr<SharevaleCommunicator> signedIn() {
        auto communicator = connected();
        EXPECT_TRUE(communicator->logIn(wide(SharevaleServer::email), wide(SharevaleServer::password)));
        return communicator;
    }

    std::string movie() {
        // The movie is written on the first call only. Later calls in the same test return the
        // same file, so readAll(movie()) after an upload gives the very bytes that were sent. Its
        // 96 x 64 picture is what the upload test looks for in the session request.
        std::string const path = scratch.file("Demo.mp4");
        if (!std::filesystem::exists(path))
            VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{30, 96, 64, 30}},
                                       {VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"}});
        return path;
    }

    // Uploads the test's movie alone; whether the upload started.
    bool startMovieUpload(SharevaleCommunicator& communicator) {
        // True means only that the upload was started; how it ends is learned by polling with
        // followUpload. The null pointer stands for no supporting files.
        return communicator.uploadFile(KryWStringCategory::getWString(QString::fromStdString(movie())),
                                       nullptr);
    }

    // Polls the upload until it ends; the percentages seen on the way.
    int followUpload(SharevaleCommunicator& communicator, std::vector<float>* seen = nullptr) {
        // Status 0 means still running, 1 finished and 2 failed. If the wait runs out, the
        // expectation fails and 0 is returned, which matches neither ending.
        int status = 0;
        // The percentage is set to -1 before each poll, so a call that left it unwritten would
        // show up in the list. The poll that ends the upload is recorded too, which makes the last
        // entry the final percentage.
        EXPECT_TRUE(waitFor([&] {
            float percent = -1;
            status = communicator.getUploadStatus(1234, &percent);
            if (seen)
                seen->push_back(percent);
            return status != 0;
        }));
        return status;
    }

    // Members are built in the order of their declaration, so this initialiser runs
    // privateEnvironment() before the service below is constructed. The comma expression exists
    // for that call; the value true is not read. Moving the member below the service would reverse
    // the order.
    bool m_private = (VtSharevaleTest::privateEnvironment(), true);
    SharevaleServer service;
    VtMediaLibTest::ScratchFolder scratch;
};

TEST_F(SharevaleClient, AliveServiceConnects) {
    AlertCatcher catcher;
    EXPECT_TRUE(SharevaleCommunicator::canConnectToSharevale());
    // Comparing the whole list shows that the check costs one request and does not sign in.
    EXPECT_EQ(service.calls(), std::vector<std::string>{"Sharevale.Info.Alive"});
    EXPECT_TRUE(catcher.alerts.empty());
}

TEST_F(SharevaleClient, ServiceThatIsNotAliveOrAbsentDoesNotConnectAndSaysNothing) {
    AlertCatcher catcher;
    // The service is up and answers here, but with another word than the one expected, so an
    // answer alone does not count as alive.
    service.set("alive", "resting");
    EXPECT_FALSE(SharevaleCommunicator::canConnectToSharevale());
    SVTempAPI api;
    KryGuid key;
    SharevaleCommunicator::copyApiKey(key);
    std::u32string const address = KryWStringCategory::getWString(SharevaleCommunicator::apiAddress());
    EXPECT_EQ(api.Initialize(address.c_str(), 55, &key, &key, nullptr, 55), kSdkFailed);
    // A failed Initialize leaves no progress object behind, so code that reads progress() must
    // expect null until an Initialize has succeeded.
    EXPECT_EQ(api.progress(), nullptr);
    // The second case has nobody listening at all: the port is unused, so the connection itself
    // fails. It ends in the same result as the wrong answer above, and also without an alert.
    std::u32string const nowhere =
        wide(("127.0.0.1:" + std::to_string(VtHttpTest::HttpsTestServer::unusedPort()) + "/api/").c_str());
    EXPECT_EQ(api.Initialize(nowhere.c_str(), 55, &key, &key, nullptr, 55), kSdkFailed);
    EXPECT_TRUE(catcher.alerts.empty());
}

TEST_F(SharevaleClient, WithoutTheKeyDefaultsNoKeyIsUsedAndNothingIsAsked) {
    // The program holds no key of its own: without either default it does not connect, asks the
    // service nothing and names neither key in its log.
    VtEditor::UserDefaults& defaults = VtEditor::UserDefaults::standard();
    // Each pass sets both defaults and then removes one, so exactly one is missing and nothing
    // carries over from the pass before.
    for (char const* unset :
         {SharevaleCommunicator::apiKeyDefault, SharevaleCommunicator::secretKeyDefault}) {
        defaults.setObject(SharevaleCommunicator::apiKeyDefault, QString(SharevaleServer::apiKey));
        defaults.setObject(SharevaleCommunicator::secretKeyDefault, QString(SharevaleServer::secretKey));
        defaults.removeObject(unset);
        AlertCatcher catcher;
        // GoogleTest allows one capture of stderr at a time, so it has to be ended with
        // GetCapturedStderr before the next pass starts another. Both attempts, the static check
        // and the communicator, fall inside it.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SharevaleCommunicator::canConnectToSharevale()) << unset;
        auto communicator = std::make_unique<SharevaleCommunicator>(new SVTempAPI());
        EXPECT_FALSE(communicator->initializeWithProgramKeys()) << unset;
        std::string const log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(static_cast<SVTempAPI const*>(communicator->api())->progress(), nullptr);
        // The service's list grows over the whole test, so finding it empty on the second pass
        // covers the first pass as well.
        EXPECT_TRUE(service.calls().empty()) << unset;
        EXPECT_TRUE(catcher.alerts.empty());
        EXPECT_NE(log.find("keys are not set"), std::string::npos) << log;
        EXPECT_EQ(log.find(SharevaleServer::apiKey), std::string::npos) << log;
        EXPECT_EQ(log.find(SharevaleServer::secretKey), std::string::npos) << log;
    }
}

TEST_F(SharevaleClient, UntrustedCertificateIsNoAnswer) {
    SharevaleServer untrusted(true);
    ASSERT_TRUE(untrusted.started()) << untrusted.server.error();
    AlertCatcher catcher;
    EXPECT_FALSE(SharevaleCommunicator::canConnectToSharevale());
    // The false answer alone could have other causes. The empty list shows that the client turned
    // back before any request was made, so no key was sent over a connection whose certificate it
    // does not accept.
    EXPECT_TRUE(untrusted.calls().empty());
}

TEST_F(SharevaleClient, SignInKeepsTheAddress) {
    AlertCatcher catcher;
    auto communicator = connected();
    EXPECT_TRUE(communicator->logIn(wide(SharevaleServer::email), wide(SharevaleServer::password)));
    auto const* api = static_cast<SVTempAPI const*>(communicator->api());
    // The address is read from the interface's own values, where it stays after the sign-in call
    // has returned.
    EXPECT_EQ(api->values().value("SV_EMAIL").toString(), SharevaleServer::email);
    EXPECT_TRUE(catcher.alerts.empty());
}

TEST_F(SharevaleClient, BlankFieldsAskNothingOfTheService) {
    AlertCatcher catcher;
    auto communicator = connected();
    // The count is taken after connected(), because setting up the keys has already made a call.
    // Equal counts afterwards show that neither blank sign-in reached the service.
    std::size_t const before = service.calls().size();
    EXPECT_FALSE(communicator->logIn(wide(SharevaleServer::email), U""));
    EXPECT_FALSE(communicator->logIn(U"", wide(SharevaleServer::password)));
    EXPECT_EQ(service.calls().size(), before);
    // Each of the two attempts shows its own alert. The check is fatal because reading alerts[0]
    // from an empty list would be undefined behaviour.
    ASSERT_EQ(catcher.alerts.size(), 2u);
    EXPECT_EQ(catcher.alerts[0].name, SharevaleCommunicator::blankFieldAlertName);
    EXPECT_EQ(catcher.alerts[0].title, "Blank Field");
    EXPECT_EQ(catcher.alerts[0].message, "You must enter an Email and Password to sign in.");
}

TEST_F(SharevaleClient, EveryErrorCodeOfTheServiceShowsItsAlert) {
    QString const uploadFailed = "Veltrano was unable to upload your video to www.sharevale.com.";
    struct Row {
        int code;
        QString title;
        QString message;
        bool logged;
    };
    // Codes 10, 12 and 14 share the sign-in text, while 24, 26, 28, 43 and 51 each have their own
    // message. Codes 13, 3 and 500 get the general upload failure, and these are the rows whose
    // number must also appear in the log, as the alert does not tell them apart.
    std::vector<Row> const rows = {
        {10, "The email or password entered is not correct.", "Please try again.", false},
        {12, "The email or password entered is not correct.", "Please try again.", false},
        {14, "The email or password entered is not correct.", "Please try again.", false},
        {24, "Your account has not been activated.",
         "Please activate your account by signing in at www.sharevale.com before uploading content.", false},
        {26, uploadFailed,
         "The video file is larger than the storage space available to your account on www.sharevale.com.",
         false},
        {28, "Your account has expired.",
         "Please purchase additional time at www.sharevale.com in order to upload content to this account.",
         false},
        {43, uploadFailed,
         QString::fromUtf8(
             "Valid characters include _ ( ) - . , $ ! \u2018 a-Z 0-9 (space). Titles cannot end with a "
             "period, contain accents, or contain foreign language characters."),
         false},
        {51, "www.sharevale.com is currently down for maintenance.", "Please try uploading again later.",
         false},
        {13, uploadFailed, "An error occurred during the upload process.", true},
        {3, uploadFailed, "An error occurred during the upload process.", true},
        {500, uploadFailed, "An error occurred during the upload process.", true},
    };
    for (Row const& row : rows) {
        // Only the sign-in call is refused, so connected() still succeeds and the alert can come
        // from logIn alone. For the row with code 26 the service answers the sign-in with code 26
        // and the text "refused", which the user does not see: the alert has the row's own
        // message.
        service.set("errors", "{\"Sharevale.Auth.Authenticate\": {\"code\": " + std::to_string(row.code) +
                                  ", \"msg\": \"refused\"}}");
        AlertCatcher catcher;
        auto communicator = connected();
        // The capture starts after connected(), so the log holds what the sign-in wrote and
        // nothing from setting up the keys.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(communicator->logIn(wide(SharevaleServer::email), wide(SharevaleServer::password)));
        std::string const log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(catcher.alerts.size(), 1u) << row.code;
        EXPECT_EQ(catcher.alerts[0].name, SharevaleCommunicator::errorAlertName);
        EXPECT_EQ(catcher.alerts[0].title, row.title) << row.code;
        EXPECT_EQ(catcher.alerts[0].message, row.message) << row.code;
        // The comparison works both ways: a code missing from the log fails the row, and so does a
        // logged code that has its own alert.
        bool const codeLogged = log.find("errorCode: " + std::to_string(row.code)) != std::string::npos;
        EXPECT_EQ(codeLogged, row.logged) << row.code << ": " << log;
    }
}

TEST_F(SharevaleClient, WrongKeysAreRefusedWithCodeThirteen) {
    // The key is changed on the service's side, so the program keeps using its usual defaults and
    // the refusal comes from the service's comparison. The empty set of errors makes sure no
    // prepared error answers in its place.
    service.set("secretKey", "00000000-0000-0000-0000-000000000000");
    service.set("errors", "{}");
    AlertCatcher catcher;
    auto communicator = std::make_unique<SharevaleCommunicator>(new SVTempAPI());
    // The alive call is refused with a record, which Initialize does not report: it answers 1.
    EXPECT_FALSE(communicator->initializeWithProgramKeys());
    EXPECT_TRUE(catcher.alerts.empty());
    std::vector<std::string> const calls = service.calls();
    EXPECT_EQ(calls, std::vector<std::string>{"Sharevale.Info.Alive"});
}

TEST_F(SharevaleClient, SignInRefusedForTheKeysShowsCodeThirteenAndLogsIt) {
    AlertCatcher catcher;
    // The order matters: the keys still match while the communicator is set up, and the service's
    // key changes only afterwards. The refusal therefore falls on the sign-in, which shows an
    // alert, and not on the alive call, which fails silently.
    auto communicator = connected();
    service.set("secretKey", "00000000-0000-0000-0000-000000000000");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(communicator->logIn(wide(SharevaleServer::email), wide(SharevaleServer::password)));
    std::string const log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(catcher.alerts.size(), 1u);
    EXPECT_EQ(catcher.alerts[0].title, "Veltrano was unable to upload your video to www.sharevale.com.");
    EXPECT_EQ(catcher.alerts[0].message, "An error occurred during the upload process.");
    EXPECT_NE(log.find("errorCode: 13"), std::string::npos) << log;
}

TEST_F(SharevaleClient, SignInWithoutAnAnswerShowsTheLostConnection) {
    // Only the sign-in goes unanswered, so the set-up still works. With no error code to look up,
    // the alert names the connection as the cause.
    service.set("noAnswer", "[\"Sharevale.Auth.Authenticate\"]");
    AlertCatcher catcher;
    auto communicator = connected();
    EXPECT_FALSE(communicator->logIn(wide(SharevaleServer::email), wide(SharevaleServer::password)));
    ASSERT_EQ(catcher.alerts.size(), 1u);
    EXPECT_EQ(
        catcher.alerts[0].title,
        "Veltrano was unable to upload your video to www.sharevale.com because the connection was lost.");
    EXPECT_EQ(catcher.alerts[0].message, "Check your internet connection.");
}

TEST_F(SharevaleClient, UploadSendsTheMovieAndItsFilesAndEndsWithLinks) {
    AlertCatcher catcher;
    auto communicator = signedIn();
    std::string const thumbnails = scratch.file("thumbnailsAB12.jpg");
    VtMediaLibTest::writeText(thumbnails, std::string(70000, 'j'));
    std::vector<std::u32string> const supporting = {
        KryWStringCategory::getWString(QString::fromStdString(thumbnails))};
    ASSERT_TRUE(communicator->uploadFile(KryWStringCategory::getWString(QString::fromStdString(movie())),
                                         &supporting));
    std::vector<float> seen;
    EXPECT_EQ(followUpload(*communicator, &seen), 1);
    // Progress must not run backwards. A poll that left its -1 in place after a real percentage
    // would break the order as well.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 100.0f);
    EXPECT_EQ(service.uploadedFile("Demo.mp4"), readAll(movie()));
    EXPECT_EQ(service.uploadedFile("thumbnailsAB12.jpg"), readAll(thumbnails));
    std::u32string const url = communicator->getURLStringFromID(1234);
    std::u32string const embed = communicator->getEmbedStringFromID(1234);
    EXPECT_TRUE(
        KryWStringCategory::stringWithWString(url).startsWith("https://www.sharevale.com/watch/set-"));
    EXPECT_TRUE(KryWStringCategory::stringWithWString(embed).startsWith("<iframe"));
    EXPECT_TRUE(catcher.alerts.empty());
    // A new folder is made hidden with the template; the upload's title is the file's name.
    std::vector<std::string> const calls = service.calls();
    for (char const* name : {"Sharevale.MediaGroup.Create", "Sharevale.MediaGroup.SetAccess",
                             "Sharevale.MediaGroup.SetTemplate", "Sharevale.Upload.Finish"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), name), 1) << name;
    // The checks in the loop run only for requests that were made, so a missing one would pass
    // unnoticed. This flag turns the access setting into something that must have been seen.
    bool sawAccess = false;
    for (auto const& request : service.server.requests()) {
        if (request.target == "/api/Sharevale.MediaGroup.SetAccess")
            sawAccess = request.body.find("access=Hidden") != std::string::npos;
        if (request.target == "/api/Sharevale.MediaGroup.SetTemplate")
            EXPECT_NE(request.body.find("template=7"), std::string::npos);
        if (request.target == "/api/Sharevale.MediaGroup.Create") {
            EXPECT_NE(request.body.find("title=Veltrano"), std::string::npos);
            // The spaces are expected as %20, so a body that wrote them as plus signs would not
            // match.
            EXPECT_NE(request.body.find("description=Collection%20for%20storing%20Veltrano%20videos"),
                      std::string::npos);
        }
        // The thumbnails get a session of their own, so the role picks out the movie's request,
        // the one that must carry the title and picture size.
        if (request.target == "/api/Sharevale.Upload.CreateSession" &&
            request.body.find("role=movie") != std::string::npos) {
            // The ampersand marks the end of the value: "title=Demo.mp4&" would not match, so the
            // title has to be the file name without its extension.
            EXPECT_NE(request.body.find("title=Demo&"), std::string::npos) << request.body;
            EXPECT_NE(request.body.find("width=96"), std::string::npos) << request.body;
            EXPECT_NE(request.body.find("height=64"), std::string::npos) << request.body;
        }
        // The password is searched for in its percent-encoded form, as it would appear in a
        // request body. Every request other than the sign-in is checked.
        if (request.target != "/api/Sharevale.Auth.Authenticate")
            EXPECT_EQ(request.body.find("p%C3%A4ss"), std::string::npos)
                << "the password only goes to sign-in";
    }
    EXPECT_TRUE(sawAccess);
}

TEST_F(SharevaleClient, AnExistingFolderIsReusedUntouched) {
    // The title is the one the upload gives a folder it creates, which is how this folder is
    // recognised. It has to be in place before the upload starts, since that is when the folder is
    // chosen.
    service.set("groups", "[{\"id\": \"group-old\", \"title\": \"Veltrano\", \"owner\": \"ann\"}]");
    AlertCatcher catcher;
    auto communicator = signedIn();
    ASSERT_TRUE(startMovieUpload(*communicator));
    EXPECT_EQ(followUpload(*communicator), 1);
    std::vector<std::string> const calls = service.calls();
    // Besides creating no second folder, the upload must leave the access and template of the
    // found one alone, so settings changed by its owner survive.
    for (char const* name : {"Sharevale.MediaGroup.Create", "Sharevale.MediaGroup.SetAccess",
                             "Sharevale.MediaGroup.SetTemplate"})
        EXPECT_EQ(std::count(calls.begin(), calls.end(), name), 0) << name;
    auto const* api = static_cast<SVTempAPI const*>(communicator->api());
    EXPECT_EQ(api->values().value("SV_MEDIAGROUP").toMap().value("id").toString(), "group-old");
    EXPECT_EQ(service.sessionNames(), std::vector<std::string>{"Demo.mp4"});
}

TEST_F(SharevaleClient, StatusBeforeAnyProgressIsRunningAtZero) {
    // With this set, the service holds the upload's session until a file named "release" appears
    // in its state folder, which gives the test time to ask for the status before any progress.
    service.set("holdSessions", "1");
    auto communicator = signedIn();
    auto* api = static_cast<SVTempAPI*>(communicator->api());
    ASSERT_TRUE(startMovieUpload(*communicator));
    // Both variables start with values the call would not produce here, to show what it writes:
    // the state comes back as the same 17, so it was left alone, while the progress goes from -1
    // to 0.
    SdkTransmitState state = 17;
    double progress = -1;
    EXPECT_EQ(api->GetUploadStatus(1234, &state, &progress, nullptr, nullptr), kSdkSuccess);
    EXPECT_EQ(state, 17);
    EXPECT_EQ(progress, 0.0);
    // The held session must be released before the upload is followed, or the wait would run to
    // its limit with status 0.
    VtMediaLibTest::writeText((service.server.stateFolder() / "release").string(), "go");
    EXPECT_EQ(followUpload(*communicator), 1);
}

TEST_F(SharevaleClient, UploadFailureShowsItsAlertOnceAndReportsFailed) {
    // The refusal is set on the finishing call, so the upload starts normally and the failure is
    // only seen through the polled status.
    service.set("errors", "{\"Sharevale.Upload.Finish\": {\"code\": 26, \"msg\": \"full\"}}");
    AlertCatcher catcher;
    auto communicator = signedIn();
    ASSERT_TRUE(startMovieUpload(*communicator));
    EXPECT_EQ(followUpload(*communicator), 2);
    ASSERT_EQ(catcher.alerts.size(), 1u);
    EXPECT_TRUE(catcher.alerts[0].message.startsWith("The video file is larger than the storage space"));
}

TEST_F(SharevaleClient, FolderFailureWithoutARecordShowsTheLostConnection) {
    service.set("noAnswer", "[\"Sharevale.User.GetInfo\"]");
    AlertCatcher catcher;
    auto communicator = signedIn();
    // Here the failure is reported by the start itself, not by a later status: the folder is
    // needed before any file can be sent. Sign-in does not depend on the unanswered call and still
    // succeeds.
    EXPECT_FALSE(startMovieUpload(*communicator));
    ASSERT_EQ(catcher.alerts.size(), 1u);
    EXPECT_EQ(catcher.alerts[0].message, "Check your internet connection.");
}

TEST_F(SharevaleClient, ResumesAfterAServerFailureAndACutConnection) {
    // A movie large enough for several chunks is not needed: the server drops the movie's bytes once
    // 40 % of them arrived, and answers the next request for the session with 503.
    std::string const path = movie();
    auto const size = std::filesystem::file_size(path);
    // The first fault cuts the connection: for a movie of 10000 bytes it would be at byte 4000.
    // The second skips one matching request, the one that is cut, so its 503 meets the attempt to
    // go on.
    service.server.setFaults({{.method = "PUT", .path = "/upload-sessions/", .cutAtByte = size * 4 / 10},
                              {.method = "PUT", .path = "/upload-sessions/", .status = 503, .skip = 1}});
    AlertCatcher catcher;
    auto communicator = signedIn();
    ASSERT_TRUE(
        communicator->uploadFile(KryWStringCategory::getWString(QString::fromStdString(path)), nullptr));
    EXPECT_EQ(followUpload(*communicator), 1);
    // Equal bytes show that the parts sent before and after the cut join without a gap or a
    // repeat.
    EXPECT_EQ(service.uploadedFile("Demo.mp4"), readAll(path));
    EXPECT_TRUE(catcher.alerts.empty());
}

TEST_F(SharevaleClient, ServerFailuresPastTheTriesEndWithTheLostConnection) {
    // With times at -1 the fault does not wear off, so retrying cannot succeed. The session is
    // created by another call, which is why the upload still starts.
    service.server.setFaults({{.method = "PUT", .path = "/upload-sessions/", .status = 503, .times = -1}});
    AlertCatcher catcher;
    auto communicator = signedIn();
    ASSERT_TRUE(startMovieUpload(*communicator));
    EXPECT_EQ(followUpload(*communicator), 2);
    ASSERT_EQ(catcher.alerts.size(), 1u);
    EXPECT_EQ(catcher.alerts[0].message, "Check your internet connection.");
}

TEST_F(SharevaleClient, CancelStopsTheUpload) {
    service.set("holdSessions", "1");
    auto communicator = signedIn();
    ASSERT_TRUE(startMovieUpload(*communicator));
    EXPECT_TRUE(communicator->cancelUpload(1234));
    // The upload ends while the service still holds its session open.
    auto* api = static_cast<SVTempAPI*>(communicator->api());
    // This wait ends before the release file is written, so it passes only if the cancel does not
    // depend on the service letting go. It is not fatal on purpose of order: the release below
    // must be written even when it fails, or the service would go on holding the session.
    EXPECT_TRUE(waitFor([&] { return api->progress()->hasReturned(); }, std::chrono::seconds(15)));
    VtMediaLibTest::writeText((service.server.stateFolder() / "release").string(), "go");
    ASSERT_TRUE(waitFor([&] { return api->progress()->hasReturned(); }));
    // An empty id, no finishing call and no stored file together show that the cancelled upload
    // left nothing that could pass for a finished one.
    EXPECT_TRUE(api->progress()->mediaSetID().isEmpty());
    std::vector<std::string> const calls = service.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Sharevale.Upload.Finish"), 0);
    EXPECT_TRUE(service.uploadedFile("Demo.mp4").empty());
}

TEST_F(SharevaleClient, EmbedCodeAloneAnswersWhetherOneCame) {
    auto communicator = signedIn();
    ASSERT_TRUE(startMovieUpload(*communicator));
    ASSERT_EQ(followUpload(*communicator), 1);
    auto* api = static_cast<SVTempAPI*>(communicator->api());
    KryWChar const* embed = nullptr;
    // The null pointers leave out the other results, so the return value depends on the embed code
    // alone.
    EXPECT_EQ(api->GetUploadAccessInfo(1234, nullptr, nullptr, &embed, nullptr, 55), kSdkSuccess);
    ASSERT_NE(embed, nullptr);
    EXPECT_TRUE(KryCharToNSString(embed).startsWith("<iframe"));
    service.set("noEmbed", "1");
    // The pointer still holds the first answer, so it is cleared; otherwise the null check below
    // would say nothing about the second call.
    embed = nullptr;
    EXPECT_EQ(api->GetUploadAccessInfo(1234, nullptr, nullptr, &embed, nullptr, 55), kSdkErrorRecord);
    EXPECT_EQ(embed, nullptr);
    // The catcher starts after the embed calls, so the single alert belongs to the missing link.
    // The first link is still found although the service gives no embed code, so the two do not
    // depend on each other.
    AlertCatcher catcher;
    EXPECT_TRUE(communicator->getURLStringFromID(1234).size() > 0);
    service.set("noUrl", "1");
    EXPECT_TRUE(communicator->getURLStringFromID(1234).empty());
    ASSERT_EQ(catcher.alerts.size(), 1u);
}

TEST_F(SharevaleClient, UnreadableMovieRaisesBeforeAnyThread) {
    auto communicator = signedIn();
    std::string const broken = scratch.file("Broken.mp4");
    VtMediaLibTest::writeText(broken, "not a movie");
    // An unreadable movie is reported by an exception to the caller of uploadFile, not by a false
    // result or a status, so callers have to handle both ways of failing.
    EXPECT_THROW(
        communicator->uploadFile(KryWStringCategory::getWString(QString::fromStdString(broken)), nullptr),
        std::runtime_error);
    auto* api = static_cast<SVTempAPI*>(communicator->api());
    // The progress object exists from the set-up of the keys, so it can be read here, and it shows
    // no upload that ran to its end.
    EXPECT_FALSE(api->progress()->hasReturned());
    std::vector<std::string> const calls = service.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Sharevale.Upload.CreateSession"), 0);
}

} // namespace
