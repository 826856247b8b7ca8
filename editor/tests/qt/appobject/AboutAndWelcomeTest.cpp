// The about window (name, version with the build, copyright, the credits in 10 points) and the
// welcome window (the getting-started page for a reachable or an unreachable site, one window at a
// time, a new one after its Close button).
#include "AppObjectTestSupport.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/dialogs/AboutBoxController.h"
#include "editor/qt/dialogs/WelcomeController.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <cstdlib>
#include <gtest/gtest.h>

using VtEditor::AboutBoxController;
using VtEditor::VeltranoZuBundleInfoHelper;
using VtEditor::WelcomeController;

TEST(AboutBoxTest, TheAboutCommandShowsTheNameVersionLineAndCredits) {
    VtEditor::VeltranoZuApp& app = AppObjectTest::app();
    app.showZuAboutBox();
    AboutBoxController* about = app.aboutBoxController();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    std::string const version = VeltranoZuBundleInfoHelper::appVersion();
    EXPECT_EQ(about->aboutboxVersionString().toStdString(),
              "Version " + version + " (" + VeltranoZuBundleInfoHelper::appRevision() + ")");
    EXPECT_EQ(about->findChild<QLabel*>("aboutboxVersionString")->text(), about->aboutboxVersionString());
    EXPECT_EQ(about->findChild<QLabel*>("aboutboxApplicationName")->text(), "Veltrano");
    EXPECT_EQ(about->aboutboxCopyright().toStdString(), VeltranoZuBundleInfoHelper::humanReadableCopyright());
    QTextDocument const* credits = about->creditsTextView()->document();
    EXPECT_TRUE(credits->toPlainText().contains("Engineering")) << credits->toPlainText().toStdString();
    QTextCursor cursor(const_cast<QTextDocument*>(credits));
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 10.0);
    // The credits' own bold stays.
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);

    // A second About shows the same window again.
    about->hide();
    app.showZuAboutBox();
    EXPECT_EQ(app.aboutBoxController(), about);
    EXPECT_TRUE(about->isVisible());
}

TEST(WelcomeWindowTest, OfflineTheWelcomeShowsTheShippedPageForAnUnreachableSite) {
    AppObjectTest::app();
    WelcomeController* welcome = WelcomeController::welcomeWindow();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_TRUE(
        welcome->webView()->source().toLocalFile().endsWith("GettingStarted/index_not_connected.html"));
    EXPECT_TRUE(welcome->webView()->toPlainText().contains("once the Veltrano web site can be reached"));
    welcome->customCloseWindow();
}

TEST(WelcomeWindowTest, OnlineItShowsTheConnectedPageAndOpeningItAgainKeepsTheWindow) {
    AppObjectTest::app();
    AppObjectTest::WebHost host("localhost");
    WelcomeController* welcome = WelcomeController::welcomeWindow();
    EXPECT_TRUE(welcome->webView()->source().toLocalFile().endsWith("GettingStarted/index.html"));
    welcome->webView()->setHtml("scrolled away");
    EXPECT_EQ(WelcomeController::welcomeWindow(), welcome);
    EXPECT_TRUE(welcome->webView()->toPlainText().contains("Welcome to Veltrano"));

    // Its Close button lets the window go; the next welcome is a new window.
    auto* close = welcome->findChild<QPushButton*>("customCloseWindow");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_EQ(WelcomeController::current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WelcomeController* again = WelcomeController::welcomeWindow();
    EXPECT_TRUE(again->isVisible());
    again->customCloseWindow();
}

// What the window paints when it first shows, grabbed from its Show event before any later event
// could load a page: the getting-started page is already there.
TEST(WelcomeWindowTest, TheFirstPictureOfTheWindowShowsItsPage) {
    AppObjectTest::app();
    if (WelcomeController* old = WelcomeController::current()) {
        old->customCloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    struct FirstShow : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* welcome = dynamic_cast<WelcomeController*>(watched);
            if (welcome && event->type() == QEvent::Show && picture.isNull()) {
                text = welcome->webView()->toPlainText();
                picture = welcome->webView()->viewport()->grab().toImage();
            }
            return false;
        }
        QString text;
        QImage picture;
    } firstShow;
    qApp->installEventFilter(&firstShow);
    WelcomeController* welcome = WelcomeController::welcomeWindow();
    qApp->removeEventFilter(&firstShow);
    ASSERT_FALSE(firstShow.picture.isNull()) << "the window never showed";
    EXPECT_TRUE(firstShow.text.contains("once the Veltrano web site can be reached"))
        << firstShow.text.toStdString();
    // Letters on the page's ground, not an empty page.
    QColor const ground = firstShow.picture.pixelColor(0, 0);
    int letters = 0;
    for (int y = 0; y < firstShow.picture.height(); ++y)
        for (int x = 0; x < firstShow.picture.width(); ++x) {
            QColor const c = firstShow.picture.pixelColor(x, y);
            letters += std::abs(c.lightness() - ground.lightness()) > 100 ? 1 : 0;
        }
    EXPECT_GT(letters, 200);
    welcome->customCloseWindow();
}
