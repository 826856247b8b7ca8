// The lecture server's plug-in, loaded from its bundle as the editor loads it, against the loopback
// HTTPS lecture server: signing in through its view (a wrong and an empty password, an untrusted
// server), out again, and publishing a package whose every listed file arrives once, also across a
// connection cut at 40 %; a view controller of the test's own whose end stops a sign-in the server
// keeps waiting.
#include "PelluxPlugin.h"

#include "fixtures/MediaFixtures.h"
#include "httpclienttest/HttpsTestServer.h"
#include "krysharing/KrySharingPluginManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;
using namespace KrySharing;

namespace {

// Key for the loader's lookups of the view, the bundle's information and the share handler.
char const* const kIdentifier = "com.ardenwick.Veltrano.Pellux";

// Runs the event loop between checks, because a sign-in's result is delivered to the main thread
// as an event and would not arrive during a plain sleep. The condition is tested before the first
// events run, so one that already holds returns at once. False means the limit passed.
bool waitUntil(std::function<bool()> const& condition, int limitMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Keeps what the share handler reports. The lock covers the callbacks alone; the tests read the
// fields without it after shareCapture has returned.
struct RecordingDelegate : KrySharingProgressDelegateProtocol {
    bool shareUpdateProgress(float progress, KrySharingProfilePtr const&, KrySharingCaptureInfo const&,
                             std::int32_t, std::int32_t) override {
        std::lock_guard const lock(mutex);
        progresses.push_back(progress);
        // False asks the handler to stop. stopAsked is written without the lock, so it must be set
        // before the share starts.
        return !stopAsked;
    }
    void shareCompletedSuccessfully(KrySharingProfilePtr const&, KrySharingCaptureInfo const&,
                                    QString const& text) override {
        std::lock_guard const lock(mutex);
        message = text;
        completed = true;
    }
    void shareFailed(KrySharingProfilePtr const&, KrySharingCaptureInfo const&,
                     KrySharingError const& reported) override {
        std::lock_guard const lock(mutex);
        error = reported;
        failed = true;
    }
    std::mutex mutex;
    std::vector<float> progresses;
    QString message;
    KrySharingError error;
    bool completed = false;
    bool failed = false;
    bool stopAsked = false;
};

// Gives each test its own data folder with the plug-in's bundle in it, and drives the view through
// its widgets by object name. A test loads the view first, since child, type, status and signIn
// use it unchecked.
class PelluxPluginTest : public ::testing::Test {
protected:
    PelluxPluginTest() {
        ::setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
        // The same relative folder is given to the loader in loadView; the two must agree or no
        // bundle is found.
        fs::path const plugins = scratch.path() / "Veltrano" / "Plugins";
        fs::create_directories(plugins);
        fs::copy(PELLUX_BUNDLE, plugins / "Pellux.bundle", fs::copy_options::recursive);
    }
    // Keeps the scratch folder from being the data folder of whatever runs later in this process.
    ~PelluxPluginTest() override { ::unsetenv("XDG_DATA_HOME"); }

    // The server takes "lecturer" with "pw"; the plug-in's view is loaded.
    bool acceptingServerAndView(VtHttpTest::HttpsTestServer& server) {
        server.setSettings({{"user", "lecturer"}, {"password", "pw"}});
        view = loadView();
        return view != nullptr;
    }
    KrySharingProfileViewControllerProtocol* loadView() {
        // Each call makes a new manager and ends the one before, so a view obtained earlier must
        // not be used afterwards.
        loader.emplace("Veltrano/Plugins");
        loader->loadAllBundles();
        return loader->profileViewControllerForIdentifier(kIdentifier);
    }
    // The object names set in the plug-in's view are what the tests depend on; renaming a widget
    // there makes this return null.
    template <class T> T* child(char const* name) { return view->prefsView()->findChild<T*>(name); }
    void type(char const* field, QString const& text) {
        QLineEdit* const edit = child<QLineEdit>(field);
        // A field may still hold the text of an earlier sign-in, and key clicks would add to it.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    QString status() { return child<QLabel>("pelluxStatusLabel")->text(); }
    // True means that the attempt has ended, not that it succeeded; callers look at the status or
    // the notifications for that. The button being enabled again marks the end, which relies on
    // the click disabling it before mouseClick returns. An attempt that never disables it, as with
    // an empty password, returns at once.
    bool signIn(std::string const& base, QString const& password) {
        type("pelluxServerField", QString::fromStdString(base));
        type("pelluxUserField", "lecturer");
        type("pelluxPasswordField", password);
        QTest::mouseClick(child<QPushButton>("pelluxSignInButton"), Qt::LeftButton);
        return waitUntil([&] { return child<QPushButton>("pelluxSignInButton")->isEnabled(); });
    }
    // A package listing two movies and the XMP file, all written here.
    QString writePackage(std::size_t movieBytes) {
        std::string const first = scratch.file("one.mp4"), second = scratch.file("two.mp4"),
                          xmp = scratch.file("m.xmp");
        // These streams are temporaries that close at the end of their statements, so the contents
        // are written out before the share reads them.
        std::ofstream(first, std::ios::binary) << std::string(movieBytes, 'a');
        std::ofstream(second, std::ios::binary) << std::string(1000, 'b');
        std::ofstream(xmp) << "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
        // The package holds file URLs rather than paths, encoded so that a space in the scratch
        // path becomes %20.
        auto const url = [](std::string const& path) {
            return QUrl::fromLocalFile(QString::fromStdString(path))
                .toString(QUrl::FullyEncoded)
                .toStdString();
        };
        std::string const package = scratch.file("Week 3.pellux");
        std::ofstream(package)
            << "<?xml version=\"1.0\"?><pellux appversion=\"1.0\" docversion=\"1.0\"><files><screen>"
            << "<file duration=\"30000\" width=\"640\" height=\"480\" sequence=\"0\">" << url(first)
            << "</file><file duration=\"1\" width=\"640\" height=\"480\" sequence=\"1\">" << url(second)
            << "</file></screen><xmp>" << url(xmp) << "</xmp></files><presentationDetails>"
            << "<title>Week 3</title></presentationDetails></pellux>";
        return QString::fromStdString(package);
    }
    // The one record the server keeps, once it has written it: the server's own thread may still be
    // writing it when the share has answered.
    QJsonObject onlyRecord(VtHttpTest::HttpsTestServer const& server) {
        fs::path const root = server.stateFolder() / "pellux";
        // The server may not have made its folder yet; the error_code overload then yields an
        // empty range instead of throwing, and the wait goes on.
        auto written = [&] {
            std::error_code error;
            for (auto const& entry : fs::directory_iterator(root, error))
                if (fs::exists(entry.path() / "record.json", error))
                    return true;
            return false;
        };
        // EXPECT, as ASSERT cannot be used in a function that returns a value. Without a record
        // the function goes on to return an empty object, whose "published" reads as false.
        EXPECT_TRUE(QTest::qWaitFor(written, 10000)) << "the server wrote no record in " << root;
        std::vector<fs::path> found;
        std::error_code error;
        for (auto const& entry : fs::directory_iterator(root, error))
            found.push_back(entry.path());
        if (found.empty())
            return {};
        // A second record would mean that one share created two presentations.
        EXPECT_EQ(found.size(), 1u);
        QFile file(QString::fromStdString((found.front() / "record.json").string()));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Declared first so that it is destroyed last, after the loader and the application.
    VtMediaLibTest::ScratchFolder scratch;
    // QApplication keeps references to argc and argv for its whole life, so they are members
    // declared before it. The name is a writable array because argv holds char pointers that are
    // not const.
    int argc = 1;
    char name[16] = "PelluxTest";
    char* argv[2] = {name, nullptr};
    QApplication application{argc, argv};
    // Made once the data folder is this test's.
    std::optional<KrySharingPluginManager> loader;
    // Comes from the loader and is null until loadView has run.
    KrySharingProfileViewControllerProtocol* view = nullptr;
};

// Tries an empty, a wrong and a right password in one view, then signs out. The order matters:
// heard must stay empty through both failures and then grow by one entry for each change of page.
TEST_F(PelluxPluginTest, SigningInChecksThePasswordWithTheServerAndKeepsItNowhere) {
    VtHttpTest::HttpsTestServer server({.handlerModules = {PELLUX_TEST_SERVER}});
    // Where the loopback server cannot start, the test is skipped rather than failed.
    if (!server.started())
        GTEST_SKIP() << server.error();
    server.setSettings({{"user", "lecturer"}, {"password", "right horse"}, {"displayName", "Dr. Lecturer"}});
    view = loadView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(loader->infoValueForIdentifier(kIdentifier, "CFBundleHelpBookName"), "Pellux Help");
    std::vector<std::string> heard;
    // Registered before the first attempt, so a notification sent by a failed sign-in would show
    // up too.
    view->addObserver(VPLoginViewDidBecomeVisibleNotification, [&](auto&) { heard.push_back("login"); });
    view->addObserver(VPProfileViewDidBecomeVisibleNotification, [&](auto&) { heard.push_back("profile"); });

    ASSERT_TRUE(signIn(server.baseUrl(), ""));
    EXPECT_EQ(status(), "Enter your user name and password.");
    EXPECT_TRUE(server.requests().empty()) << "an empty password asks nothing";

    ASSERT_TRUE(signIn(server.baseUrl(), "wrong"));
    EXPECT_EQ(status(), "Incorrect user name or password.");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(child<QLineEdit>("pelluxPasswordField")->text(), "") << "the typed password is not kept";

    ASSERT_TRUE(signIn(server.baseUrl(), "right horse"));
    EXPECT_EQ(heard, std::vector<std::string>{"profile"});
    // The label shows the display name from the server's answer, not the "lecturer" typed into the
    // field.
    EXPECT_EQ(child<QLabel>("pelluxProfileLabel")->text(),
              QString("Signed in as Dr. Lecturer on ") + QString::fromStdString(server.baseUrl()));
    KrySharingProfilePtr const profile = view->profile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->value("server"), QString::fromStdString(server.baseUrl()));
    EXPECT_EQ(profile->value("user"), "lecturer");
    // Looks through all of the profile's settings, so the password would be found under an
    // unexpected key as well.
    for (QVariant const& value : profile->settings())
        EXPECT_FALSE(value.toString().contains("right horse"));

    QTest::mouseClick(child<QPushButton>("pelluxSignOutButton"), Qt::LeftButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"profile", "login"}));
    // The session is already gone from the profile when the click returns, without waiting for the
    // server's answer.
    EXPECT_EQ(profile->transientValue("session"), "");
    // The DELETE is sent from a thread of its own, so it may reach the server after the click has
    // returned.
    EXPECT_TRUE(waitUntil([&] {
        for (auto const& request : server.requests())
            if (request.method == "DELETE")
                return true;
        return false;
    }));
}

TEST_F(PelluxPluginTest, TheControllersEndStopsASignInTheServerKeepsWaiting) {
    VtHttpTest::HttpsTestServer server({.handlerModules = {PELLUX_TEST_SERVER}});
    if (!server.started())
        GTEST_SKIP() << server.error();
    server.setSettings({{"user", "lecturer"}, {"password", "pw"}});
    // The server takes the sign-in request but holds back its answer until releaseHold, which
    // keeps the sign-in's thread waiting while the controller ends.
    server.setFaults({{.method = "POST", .path = "/api/v1/sessions", .hold = "signIn"}});
    // Becomes null by itself if the widget is deleted, so the delete at the end is harmless either
    // way.
    QPointer<QWidget> shown;
    {
        // Made here rather than by the loader so that the end of this block destroys it at a known
        // moment.
        Pellux::PelluxProfileViewController controller;
        shown = controller.prefsView();
        auto const field = [&](char const* name) { return shown->findChild<QLineEdit*>(name); };
        field("pelluxServerField")->setText(QString::fromStdString(server.baseUrl()));
        field("pelluxUserField")->setText("lecturer");
        QTest::keyClicks(field("pelluxPasswordField"), "pw");
        QTest::mouseClick(shown->findChild<QPushButton*>("pelluxSignInButton"), Qt::LeftButton);
        // Without this wait the controller could end before the request was under way, and the
        // test would not exercise a waiting sign-in.
        ASSERT_TRUE(waitUntil([&] {
            for (auto const& request : server.requests())
                if (request.method == "POST")
                    return true;
            return false;
        })) << "no sign-in reached the server";
    }
    // The client has to leave while the hold is still in place; releasing it first would let the
    // sign-in end normally and prove nothing.
    EXPECT_TRUE(waitUntil([&] { return server.heldClientLeft("signIn"); }))
        << "the sign-in still waits for the server after its controller went";
    // What the sign-in's thread sent to the main thread must not reach the controller that went.
    server.releaseHold("signIn");
    // The condition never holds, so this simply runs the event loop for about 300 ms, giving a
    // late reply time to be delivered.
    waitUntil([] { return false; }, 300);
    delete shown.data();
}

TEST_F(PelluxPluginTest, AnUntrustedServerIsRefusedBeforeAnyByteIsSent) {
    VtHttpTest::HttpsTestServer server(
        {.handlerModules = {PELLUX_TEST_SERVER}, .untrustedCertificate = true});
    if (!server.started())
        GTEST_SKIP() << server.error();
    view = loadView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(signIn(server.baseUrl(), "pw"));
    // The description that pelluxConnectionError gives for an untrusted certificate, shown in the
    // view as it is.
    EXPECT_EQ(status(), "The lecture server's certificate is not trusted.");
    // The connection is refused during the TLS handshake, so the server has no request to record,
    // and the user name and password were not sent.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PelluxPluginTest, APackageAndEveryFileItListsArriveOnceAlsoAcrossACutConnection) {
    VtHttpTest::HttpsTestServer server({.handlerModules = {PELLUX_TEST_SERVER}});
    if (!server.started())
        GTEST_SKIP() << server.error();
    ASSERT_TRUE(acceptingServerAndView(server));
    ASSERT_TRUE(signIn(server.baseUrl(), "pw"));
    // 3 << 20 is 3145728 bytes, so the cut comes at byte 1258291. The other two files, of 1000 and
    // 37 bytes, are too short to reach it.
    std::size_t const movieBytes = 3 << 20;
    server.setFaults({{.path = "/upload-sessions/", .cutAtByte = movieBytes * 4 / 10}});

    KrySharingCaptureInfo info;
    info.setFileURL(QUrl::fromLocalFile(writePackage(movieBytes)));
    // The angle brackets show whether the title is escaped in the completion message, which is
    // checked below as "Week &lt;3&gt;".
    info.setTitle("Week <3>");
    RecordingDelegate delegate;
    // Blocks until the share has ended, so the delegate can be read on the next line.
    loader->shareHandlerForIdentifier(kIdentifier)->shareCapture(info, &delegate, view->profile());
    ASSERT_TRUE(delegate.completed)
        << delegate.error.localizedDescription.toStdString() << " "
        << delegate.error.userInfo.value("NSLocalizedRecoverySuggestion").toString().toStdString();
    QJsonObject const record = onlyRecord(server);
    EXPECT_TRUE(record.value("published").toBool());
    QJsonArray const files = record.value("files").toArray();
    ASSERT_EQ(files.size(), 3);
    std::vector<std::pair<std::string, int>> arrived;
    for (QJsonValue const& file : files)
        arrived.emplace_back(file["kind"].toString().toStdString(), file["length"].toInt());
    // The order is that of packageFiles, movies first and the XMP file last; 37 is the length of
    // the XMP text from writePackage.
    EXPECT_EQ(arrived, (std::vector<std::pair<std::string, int>>{
                           {"screen", int(movieBytes)}, {"screen", 1000}, {"xmp", 37}}));
    bool asked = false;
    for (auto const& request : server.requests())
        asked = asked || request.header("Content-Range").rfind("bytes */", 0) == 0;
    EXPECT_TRUE(asked) << "after the cut the plug-in asked how much the server held";
    // Compares the content as well as the length: a resumption at the wrong offset could repeat or
    // lose bytes. The movie is picked out by its size.
    for (auto const& [session, bytes] : server.uploads())
        if (bytes.size() == movieBytes)
            EXPECT_EQ(bytes, std::string(movieBytes, 'a')) << "held once, in order";
    EXPECT_TRUE(delegate.message.contains("Week &lt;3&gt;")) << delegate.message.toStdString();
    EXPECT_TRUE(delegate.message.contains(QString::fromStdString(server.baseUrl()) + "/p/"));
    ASSERT_FALSE(delegate.progresses.empty());
    // Progress must not fall back when the upload resumes after the cut.
    EXPECT_TRUE(std::is_sorted(delegate.progresses.begin(), delegate.progresses.end()));
    // Full progress is not reported here; completion is told by shareCompletedSuccessfully alone.
    EXPECT_LT(delegate.progresses.back(), 1.0f);
}

TEST_F(PelluxPluginTest, WithoutASessionOrWhenAskedToStopTheShareFails) {
    VtHttpTest::HttpsTestServer server({.handlerModules = {PELLUX_TEST_SERVER}});
    if (!server.started())
        GTEST_SKIP() << server.error();
    ASSERT_TRUE(acceptingServerAndView(server));
    KrySharingCaptureInfo info;
    info.setFileURL(QUrl::fromLocalFile(writePackage(1 << 20)));
    RecordingDelegate unsigned_;
    // A null profile stands for nobody being signed in. The handler reports it with 401, the code
    // pelluxStatusError treats as an ended session.
    loader->shareHandlerForIdentifier(kIdentifier)->shareCapture(info, &unsigned_, nullptr);
    EXPECT_TRUE(unsigned_.failed);
    EXPECT_EQ(unsigned_.error.code, 401);

    ASSERT_TRUE(signIn(server.baseUrl(), "pw"));
    RecordingDelegate stopping;
    // Set before the share, so the first progress report already answers false.
    stopping.stopAsked = true;
    loader->shareHandlerForIdentifier(kIdentifier)->shareCapture(info, &stopping, view->profile());
    EXPECT_TRUE(stopping.failed);
    EXPECT_FALSE(stopping.completed);
    EXPECT_EQ(stopping.error.code, -999);
    // Stopped before or after the server made its record: either way nothing is published.
    std::error_code error;
    // If the share stopped before the server made its folder, the error_code overload gives an
    // empty range and the loop checks nothing, which is a valid outcome.
    for (auto const& entry : fs::directory_iterator(server.stateFolder() / "pellux", error)) {
        QFile file(QString::fromStdString((entry.path() / "record.json").string()));
        if (file.open(QIODevice::ReadOnly))
            EXPECT_FALSE(QJsonDocument::fromJson(file.readAll()).object().value("published").toBool());
    }
}

} // namespace
