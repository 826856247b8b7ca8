// The reporter's window on Qt's offscreen platform: the hand-off taken, the crash-log search and its
// budget, More Info, Cancel, the report posted to a loopback server, and quitting without sending.
#include "crashreporter/CrashWindowController.h"

#include "crashreport/CrashHandOff.h"
#include "crashreporter/CrashReportRequest.h"
#include "support/LoopbackServer.h"
#include "support/Scratch.h"
#include "support/Sha256.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using KryCrashReporter::CrashWindowController;
using VtCrashReportTest::LoopbackServer;
using VtCrashReportTest::sha256;

namespace {

// QApplication keeps references to argc and argv, so they are static and outlive it. The one
// instance is shared by the tests and not deleted, since a process may hold only one at a time.
QApplication& application() {
    static int argc = 1;
    static char name[] = "KryCrashReporter_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* shared = new QApplication(argc, argv);
    return *shared;
}

// Turns the event loop until the condition holds, at most the given time.
bool waitFor(std::function<bool()> const& condition, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for about 20 ms at most, then asks again. A condition that is
    // always false makes this a plain wait with the event loop running, which the tests use to
    // show that nothing more happens.
    while (!condition() && clock.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Catches the links the window opens in the browser.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QString opened;
public slots:
    // Fully encoded, so that the text can be compared with the address string the controller
    // builds. It has to be a slot because QDesktopServices calls it by name.
    void open(QUrl const& url) { opened = url.toString(QUrl::FullyEncoded); }
};

// Passed in through the settings, so that the tests can work out the expected signature
// themselves.
std::string const kSigning = "0123abcd-4567-89ef-0123-456789abcdef";

// Gives each test its own scratch folder, loopback server and XDG variables, so logs and requests
// do not carry over. A test writes a log if it needs one, calls open(), presses a button through
// the controller's methods and waits for m_sent, m_alert or a sheet.
class CrashWindowControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application has to exist before the first widget is made.
        application();
        fs::create_directories(m_scratch.path() / "run");
        ::setenv("XDG_RUNTIME_DIR", (m_scratch.path() / "run").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
        // writeLog opens its file without creating folders, so the log folder is made here.
        fs::create_directories(logFolder());
    }
    void TearDown() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XDG_DATA_HOME");
    }

    fs::path logFolder() const { return m_scratch.path() / "data" / "Veltrano" / "CrashLogs"; }

    // A hand-off of the recorder with a red 32 x 32 icon, taken by a new controller.
    std::unique_ptr<CrashWindowController> open(int searchIntervalMs = 5) {
        QImage icon(32, 32, QImage::Format_RGB32);
        icon.fill(QColor(255, 0, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        VtCrashReport::CrashHandOff const handOff{"Veltrano - Recorder", png.toStdString(), "VtRecorder",
                                                  "vidazeviraz", "2.1.0"};
        m_handOff = m_scratch.path() / "kryCrashInfo.plist";
        // The temporary stream is closed at the end of the statement, so the hand-off is complete
        // on disk before openFile reads it.
        std::ofstream(m_handOff, std::ios::binary) << handOff.toXml();
        // At the default 5 ms the full budget of 500 looks takes about 2.5 s, well within
        // waitFor's 30 s.
        auto controller = std::make_unique<CrashWindowController>(
            KryCrashReporter::ReporterSettings{m_server.baseUrl(), kSigning}, searchIntervalMs);
        std::string failure;
        EXPECT_TRUE(controller->openFile(m_handOff.string(), &failure)) << failure;
        // The handlers write into the fixture, which outlives the controller, a local of the test
        // body.
        controller->sendingFinished = [this](bool sent) { m_sent = sent; };
        controller->sendingDeclined = [this] { m_declined = true; };
        return controller;
    }

    // A crash log of the recorder modified `age` before now.
    fs::path writeLog(std::string const& text, std::chrono::seconds age,
                      std::string const& name = "VtRecorder-1.crash") {
        fs::path const path = logFolder() / name;
        std::ofstream(path, std::ios::binary) << text;
        // Set once the stream has closed, since a later write would put the time back to now.
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    }

    static void type(CrashWindowController& controller, QString const& text) {
        controller.window()->findChild<QPlainTextEdit*>("description")->setPlainText(text);
    }

    static QDialog* sheet(CrashWindowController& controller, char const* name) {
        return controller.window()->findChild<QDialog*>(name);
    }

    // The redirect is asked for with a GET first, so the report is picked by its method and not by
    // its position.
    std::optional<LoopbackServer::Request> post() const {
        for (LoopbackServer::Request const& request : m_server.requests())
            if (request.method == "POST")
                return request;
        return std::nullopt;
    }

    // Answers the next alert, keeping its text.
    void answerNextAlert() {
        // Cleared so that the text of an earlier alert cannot pass for the new one.
        m_alert.clear();
        // Has to be started before the alert opens: exec() blocks its caller, but its own event
        // loop still runs this timer, which finds the box and closes it.
        auto* poll = new QTimer(&application());
        QObject::connect(poll, &QTimer::timeout, [this, poll] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_alert = box->text();
                box->done(0);
                // Deleted later because the timer is still inside its own signal here.
                poll->deleteLater();
            }
        });
        poll->start(10);
    }

    VtCrashReportTest::Scratch m_scratch;
    LoopbackServer m_server;
    fs::path m_handOff;
    std::optional<bool> m_sent;
    bool m_declined = false;
    QString m_alert;
};

TEST_F(CrashWindowControllerTest, TheHandOffIsShownAndDeleted) {
    auto controller = open();
    EXPECT_FALSE(fs::exists(m_handOff));
    EXPECT_EQ(controller->appName(), "Veltrano - Recorder");
    EXPECT_EQ(controller->appLookupKey(), "VtRecorder");
    EXPECT_EQ(controller->window()->findChild<QLabel*>("appName")->text(), "Veltrano - Recorder");
    QPixmap const shown = controller->window()->findChild<QLabel*>("appIcon")->pixmap();
    ASSERT_FALSE(shown.isNull());
    // The red icon has been scaled from 32 x 32 to 64 x 64, so a point well inside shows the plain
    // colour.
    EXPECT_EQ(shown.toImage().pixelColor(10, 10), QColor(255, 0, 0));
}

TEST_F(CrashWindowControllerTest, SendPostsTheSignedReportWithTheLogFoundAtTheFirstTick) {
    std::string const log = "Process: Veltrano - Recorder\nx & y + 5%\n";
    writeLog(log, std::chrono::seconds(1));
    // With 400 ms before the first look, the searching sheet is sure to be up when it is checked
    // right after the click.
    auto controller = open(400);
    std::string const description = "It froze & died + 100%";
    type(*controller, QString::fromStdString(description));
    controller->sendClicked();
    EXPECT_TRUE(sheet(*controller, "searchingSheet")->isVisible());
    ASSERT_TRUE(waitFor([&] { return m_sent.has_value(); }));
    EXPECT_EQ(m_sent, true);
    // The log was there from the start, so one look was enough: 500 - 1 = 499.
    EXPECT_EQ(controller->ticksLeft(), CrashWindowController::kSearchTicks - 1);
    EXPECT_FALSE(sheet(*controller, "searchingSheet")->isVisible());
    std::vector<LoopbackServer::Request> const requests = m_server.requests();
    // One GET for the redirect, then one POST with the report.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/redirect.asp?target=crashreport&product=veltrano&os=mac");
    // "%", "&" and "+" arrive encoded in both texts; the signature is over the texts as written.
    EXPECT_EQ(requests[1].body,
              "&product=Veltrano - Recorder&callsig=" + sha256(description + log + kSigning) +
                  "&description=It froze %26 died %2B 100%25"
                  "&data=Process: Veltrano - Recorder\nx %26 y %2B 5%25\n");
}

TEST_F(CrashWindowControllerTest, AfterFiveHundredTicksMoreInfoSaysNothingWasFoundAndSendPostsAnEmptyLog) {
    // Written 11 s before the hand-off: too old to be this crash's.
    writeLog("an older crash", std::chrono::seconds(11));
    // At 1 ms a tick, all 500 looks are over in about half a second.
    auto controller = open(1);
    answerNextAlert();
    controller->moreInfoClicked();
    ASSERT_TRUE(waitFor([&] { return !m_alert.isEmpty(); }));
    EXPECT_EQ(m_alert, "We were unable to locate any crash information.");
    EXPECT_EQ(controller->ticksLeft(), 0);
    EXPECT_FALSE(controller->crashFilePath());
    // The budget is the reporter's whole life: a log that turns up now is not looked for any more.
    writeLog("a log too late", std::chrono::seconds(0), "VtRecorder-2.crash");
    answerNextAlert();
    // The flag from More Info is still set, so this ends in the alert again. The call returns only
    // after the poll has closed the box, so m_alert can be checked without waiting.
    controller->findCrashFile();
    EXPECT_EQ(m_alert, "We were unable to locate any crash information.");
    EXPECT_FALSE(controller->crashFilePath());

    controller->sendClicked();
    EXPECT_FALSE(sheet(*controller, "searchingSheet")->isVisible());
    ASSERT_TRUE(waitFor([&] { return m_sent.has_value(); }));
    ASSERT_TRUE(post());
    // Description and log are both empty, which leaves the signing value as the whole signed text.
    EXPECT_EQ(post()->body,
              "&product=Veltrano - Recorder&callsig=" + sha256(kSigning) + "&description=&data=");
}

TEST_F(CrashWindowControllerTest, MoreInfoShowsTheLogAndSendAfterItPostsWithoutASecondSearch) {
    // At 9 s the log is still accepted, while the 11 s one in the test above is not.
    writeLog("the crash log text", std::chrono::seconds(9));
    auto controller = open(5);
    controller->moreInfoClicked();
    ASSERT_TRUE(waitFor([&] { return sheet(*controller, "crashLogSheet")->isVisible(); }));
    EXPECT_EQ(controller->window()->findChild<QPlainTextEdit*>("crashLogText")->toPlainText(),
              "the crash log text");
    int const ticks = controller->ticksLeft();
    EXPECT_EQ(ticks, CrashWindowController::kSearchTicks - 1);
    controller->endMoreInfoSheet();
    EXPECT_FALSE(sheet(*controller, "crashLogSheet")->isVisible());

    controller->sendClicked();
    EXPECT_FALSE(sheet(*controller, "searchingSheet")->isVisible());
    ASSERT_TRUE(waitFor([&] { return m_sent.has_value(); }));
    // An unchanged count shows that Send used the path already found and took no further look.
    EXPECT_EQ(controller->ticksLeft(), ticks);
    ASSERT_TRUE(post());
    EXPECT_NE(post()->body.find("&data=the crash log text"), std::string::npos) << post()->body;
}

TEST_F(CrashWindowControllerTest, CancelStopsTheSearchAndSendThenGoesAtOnceWithWhatWasFound) {
    auto controller = open(20);
    controller->sendClicked();
    // Below 498 means at least three looks were made in vain before the cancel.
    ASSERT_TRUE(waitFor([&] { return controller->ticksLeft() < CrashWindowController::kSearchTicks - 2; }));
    controller->cancelSearching();
    EXPECT_FALSE(sheet(*controller, "searchingSheet")->isVisible());
    int const ticks = controller->ticksLeft();
    // A log that turns up after the cancel is not looked for again.
    writeLog("late log", std::chrono::seconds(0));
    // 200 ms is about ten intervals of 20 ms, in which a timer still running would have lowered
    // the count.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(controller->ticksLeft(), ticks);
    EXPECT_FALSE(m_sent);
    EXPECT_TRUE(m_server.requests().empty());

    controller->sendClicked();
    ASSERT_TRUE(waitFor([&] { return m_sent.has_value(); }));
    ASSERT_TRUE(post());
    EXPECT_NE(post()->body.find("&data="), std::string::npos);
    // "&data=" is six characters; a body that ends with it carries an empty log, so the late file
    // was not picked up.
    EXPECT_EQ(post()->body.substr(post()->body.size() - 6), "&data=");
}

TEST_F(CrashWindowControllerTest, ALogThatIsNotTextGoesEmpty) {
    // 0xff cannot occur in UTF-8. The length is given because the zero byte would otherwise end
    // the string after two bytes.
    writeLog(std::string("\xff\xfe\x00 binary", 9), std::chrono::seconds(1));
    auto controller = open(5);
    controller->sendClicked();
    ASSERT_TRUE(waitFor([&] { return m_sent.has_value(); }));
    // The log was found, so the empty data comes from its content and not from a failed search.
    ASSERT_TRUE(controller->crashFilePath());
    ASSERT_TRUE(post());
    EXPECT_EQ(post()->body.substr(post()->body.size() - 6), "&data=");
}

TEST_F(CrashWindowControllerTest, AFailedSendQuitsOnceAndIsNotRetried) {
    m_server.setPostAnswer(LoopbackServer::PostAnswer::Status, 500);
    // No log is written, so the search first runs through all its ticks, about 2.5 s, before the
    // report is posted.
    auto controller = open(5);
    int finished = 0;
    controller->sendingFinished = [&](bool sent) {
        m_sent = sent;
        ++finished;
    };
    controller->sendClicked();
    ASSERT_TRUE(waitFor([&] { return m_sent.has_value(); }));
    EXPECT_EQ(m_sent, false);
    // Leaves time for a second result or a repeated request to show up; the count stays at one and
    // the requests at one GET and one POST.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_server.requests().size(), 2u);
}

TEST_F(CrashWindowControllerTest, DontSendPostsNothing) {
    auto controller = open(5);
    controller->noSendClicked();
    EXPECT_TRUE(m_declined);
    // Declining is reported within the call itself; the wait is there to catch a request that
    // might follow.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_FALSE(m_sent);
}

TEST_F(CrashWindowControllerTest, ThePrivacyLinkOpensTheRedirectPageInTheBrowser) {
    auto controller = open(5);
    // The product and version in the address are the hand-off's appIDForRedirects and appVersion,
    // not the application's shown name.
    EXPECT_EQ(controller->privacyPolicyURL(),
              m_server.baseUrl() +
                  "redirect.asp?target=privacy&product=vidazeviraz&lang=enu&ver=2.1.0&os=mac&code=none");
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    controller->showPrivacyPolicy();
    // Unset before the catcher goes out of scope, or the handler would be left pointing to a dead
    // object.
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(catcher.opened.toStdString(), controller->privacyPolicyURL());
}

TEST(CrashReportRequest, TheSigningValueIsFiveGroupsOfHexadecimalDigits) {
    std::string const value = KryCrashReporter::redrawCursor();
    ASSERT_EQ(value.size(), 36u);
    for (size_t i = 0; i < value.size(); ++i) {
        // The groups of 8, 4, 4 and 4 digits put the hyphens at 8, 13, 18 and 23; with the last 12
        // digits that makes 32 + 4 = 36 characters. Letters must be lower case.
        bool const hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_EQ(value[i] == '-', hyphen) << i;
        if (!hyphen)
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(value[i])) && !std::isupper(value[i])) << i;
    }
}

TEST(CrashReportRequest, PercentSignsAmpersandsAndPlusesAreEncoded) {
    struct Case {
        std::string text, encoded;
    } const cases[] = {
        {"plain text", "plain text"},
        {"a&b", "a%26b"},
        {"1+1", "1%2B1"},
        {"100%", "100%25"},
        {"%26 stays itself", "%2526 stays itself"},
        {"&+%", "%26%2B%25"},
    };
    // The "%26" case shows that text which looks encoded is encoded again, so it decodes to what
    // was typed. "&+%" shows that the percent signs added for "&" and "+" are not themselves
    // encoded a second time.
    for (Case const& c : cases)
        EXPECT_EQ(KryCrashReporter::percentEncodeReportText(c.text), c.encoded) << c.text;
}

} // namespace

#include "CrashWindowControllerTest.moc"
