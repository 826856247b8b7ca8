// The web pages the application opens: each address goes through the redirect page with its target
// and the version, opens in the user's browser (or says that it cannot), and the web host counts as
// reachable only when its name resolves.
#include "AppObjectTestSupport.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/util/RedirectUtil.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using VtEditor::InternetUtil;
using VtEditor::RedirectUtil;

namespace {

// Takes the addresses the application asks the desktop to open: a text browser's setSource is the
// handler, so its history holds what was opened.
class Browser {
public:
    // The handler is set for "http", the scheme of the redirect page's addresses, so opening one
    // calls m_view's setSource and starts no browser.
    Browser() { QDesktopServices::setUrlHandler("http", &m_view, "setSource"); }
    // The handler goes before m_view does: a destructor's body runs before the members are
    // destroyed, and Qt would otherwise keep a handler whose object is gone.
    ~Browser() { QDesktopServices::unsetUrlHandler("http"); }
    QUrl lastOpened() const { return m_view.source(); }

private:
    QTextBrowser m_view;
};

std::string version() {
    return VtEditor::VeltranoZuBundleInfoHelper::appVersion();
}

} // namespace

TEST(WebLinksTest, EveryTargetGoesThroughTheRedirectPageWithTheVersion) {
    AppObjectTest::app();
    AppObjectTest::WebHost host("www.example.org");
    struct Case {
        QUrl url;
        char const* target;
    };
    // The whole address is compared as text, so the order of the query items counts too. For the
    // first case it reads target=feedback, then ver with the running version, then the three fixed
    // items for language, system and product.
    for (Case const& c : {Case{RedirectUtil::urlForGetSatsifaction(), "feedback"},
                          Case{RedirectUtil::urlForProductSupport(), "support"},
                          Case{RedirectUtil::urlForSoundflower(), "soundflower"},
                          Case{RedirectUtil::urlForYouTubeSignup(), "youtubesignup"},
                          Case{RedirectUtil::urlForYouTubeHome(), "youtubehome"},
                          Case{RedirectUtil::urlForYouTubeReset(), "youtubepwreset"}})
        EXPECT_EQ(c.url.toString().toStdString(),
                  "http://www.example.org/redirect.asp?target=" + std::string(c.target) +
                      "&ver=" + version() + "&lang=enu&os=mac&product=veltranomac");
}

TEST(WebLinksTest, TheHelpTagsNameTheirTutorialPages) {
    AppObjectTest::app();
    AppObjectTest::WebHost host("www.example.org");
    struct Case {
        std::string tag;
        char const* target;
    };
    using Help = VtEditor::UserAssistanceManager;
    for (Case const& c :
         {Case{Help::recorderTag(), "tutorialViewer_recording"},
          Case{Help::canvasTag(), "tutorialViewer_canvas"},
          Case{Help::gettingStartedTag(), "tutorialViewer_gettingStarted"},
          Case{Help::mainTag(), "tutorialViewer_main"}, Case{Help::videoFXTag(), "tutorialViewer_videoFX"},
          Case{Help::captionsTag(), "tutorialViewer_captions"}}) {
        std::optional<QUrl> const url = RedirectUtil::urlForTutorialTag(c.tag);
        ASSERT_TRUE(url) << c.tag;
        // Here the target item alone is compared; the rest of the address is covered by the test
        // above.
        EXPECT_EQ(QUrlQuery(*url).queryItemValue("target").toStdString(), c.target) << c.tag;
    }
    // An unknown tag is an ordinary outcome and gives no address, while an empty target is the
    // caller's mistake and throws.
    EXPECT_FALSE(RedirectUtil::urlForTutorialTag("urlForSomethingElse"));
    EXPECT_THROW(RedirectUtil::redirectURLWithTarget(""), std::logic_error);
}

TEST(WebLinksTest, TheFeedbackCommandOpensItsAddressInTheBrowser) {
    AppObjectTest::app();
    AppObjectTest::WebHost host("www.example.org");
    Browser browser;
    RedirectUtil::launchGetSatisfaction();
    // setSource has run by the time the launch returns, so the source can be read without waiting
    // for events.
    EXPECT_EQ(browser.lastOpened(), RedirectUtil::urlForGetSatsifaction());
}

TEST(WebLinksTest, AnAddressNoHandlerTakesIsToldAboutAndNothingElseHappens) {
    AppObjectTest::app();
    AppObjectTest::AlertAnswer alert;
    // The answer is arranged before the launch, because the alert has to be answered by the time
    // launchURL returns: alert.seen is read right after it.
    AppObjectTest::answerAlert(alert, "Close");
    EXPECT_FALSE(VtEditor::launchURL(QUrl()));
    ASSERT_TRUE(alert.seen);
    EXPECT_EQ(alert.text, "Unable to launch URL");
    EXPECT_EQ(alert.informative, "Check your web browser and try again.");
    EXPECT_EQ(alert.buttons, QStringList{"Close"});
}

TEST(WebLinksTest, TheHostIsReachableOnlyWhenItsNameResolves) {
    AppObjectTest::app();
    EXPECT_TRUE(InternetUtil::isConnected("localhost"));
    EXPECT_TRUE(InternetUtil::isConnected("127.0.0.1:8080"));
    EXPECT_FALSE(InternetUtil::isConnected(""));
    // No host configured: offline without asking anyone.
    AppObjectTest::WebHost none("");
    // Without an argument the configured host is asked about, which the line above has made empty.
    EXPECT_FALSE(InternetUtil::isConnected());
}
