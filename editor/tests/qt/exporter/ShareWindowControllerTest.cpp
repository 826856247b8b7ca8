// The common share window on real widgets: its sheet on a project window, the action button, the
// resize between its pages, the share window's copy buttons with their notice and alerts, and its
// links, driven by QTest input and checked on the widgets' grabs.
#include "ExportFlowSupport.h"
#include "RecordingShareWindow.h"
#include "qt/support/QtTestApplication.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QMainWindow>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using VtEditor::ShareWindowController;
using VtEditorExportTest::RecordingShareWindow;
using VtEditorExportTest::visibleAlert;
using VtEditorExportTest::waitFor;

namespace {

// The alert that a step shows: its texts, once it was answered with Close.
struct AnsweredAlert {
    // Stays false, with the texts empty, when the step ends without the alert having been seen.
    bool shown = false;
    QString title;
    QString message;
    QStringList buttons;
};

// Runs the step; an alert of that name that it shows is read and closed.
AnsweredAlert runAnsweringAlert(char const* name, std::function<void()> const& step) {
    // The step may block inside the alert's own event loop. The timer keeps firing in that loop,
    // so the alert is closed from there and the step can return. The timer is local, so polling
    // ends with this function even when no alert came.
    AnsweredAlert answered;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* alert = visibleAlert(name);
        if (alert == nullptr)
            return;
        // Stopped before the click, so that events handled during the click cannot read or close
        // the alert a second time.
        poll.stop();
        answered.shown = true;
        answered.title = alert->text();
        answered.message = alert->informativeText();
        for (QAbstractButton* button : alert->buttons())
            answered.buttons << button->text();
        VtEditorExportTest::clickButton(*alert, "Close");
    });
    poll.start();
    step();
    return answered;
}

// The pixels of the rectangle of the image that are much darker than the window's background.
int darkPixels(QImage const& image, QRect const& rect) {
    // Both loops include the last row and column, because a QRect's bottom() is top() + height() -
    // 1: a rectangle 17 high from y = 10 covers rows 10 to 26. The rectangle must lie inside the
    // image. Each comparison adds 1 or 0 to the count.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

// What the desktop was asked to open.
class Browser {
public:
    // Links opened through QDesktopServices go to the view's setSource slot, which is found by its
    // name, instead of starting the desktop's browser. The object must live for as long as the
    // test opens links.
    Browser() {
        for (char const* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(scheme, &m_view, "setSource");
    }
    // The destructor's body runs before m_view is destroyed, so no handler is left pointing at a
    // dead view.
    ~Browser() {
        for (char const* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QUrl lastOpened() const { return m_view.source(); }

private:
    QTextBrowser m_view;
};

// googletest builds a new fixture for each test, so every test begins with its own parent window
// and share window, and with no calls recorded.
class ShareWindowControllerTest : public ::testing::Test {
protected:
    // The comma expression makes sure the application exists before the first widget is built,
    // since Qt aborts on a widget without one; its value, nullptr, is the window's parent.
    ShareWindowControllerTest() : m_window((VtEditorCocoaTest::qtApplication(), nullptr)) {
        m_window.resize(900, 700);
        m_window.show();
        m_share.setParentWindow(&m_window);
    }

    // Sets the page and the button's tag by hand, as no service signs in here. It does not change
    // the sheet's height; a test that needs that calls resizeWindow() afterwards.
    void signInView() {
        m_share.tabView()->setCurrentIndex(1);
        m_share.setActionButtonTag(1);
    }

    // The order of these two matters: the window's initializer creates the application, which must
    // exist before the share window is built. They are destroyed the other way round, the share
    // window first.
    QMainWindow m_window;
    RecordingShareWindow m_share;
};

// Single digits are padded with zeros, so 5:06:07 on 4 March gives "2012-03-04_050607". The second
// date checks the 24-hour clock and the two-digit months and days.
TEST_F(ShareWindowControllerTest, TitleStartsWithTheDateAndTime) {
    EXPECT_EQ(ShareWindowController::titleForDateTime(QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7))),
              "2012-03-04_050607");
    EXPECT_EQ(ShareWindowController::titleForDateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))),
              "1999-12-31_235958");
    // The clock may pass to the next second while the window is built, so its name may match the
    // title taken just before or the one taken just after.
    QString const before = ShareWindowController::titleForDateTime(QDateTime::currentDateTime());
    RecordingShareWindow fresh;
    QString const after = ShareWindowController::titleForDateTime(QDateTime::currentDateTime());
    EXPECT_TRUE(fresh.filename() == before || fresh.filename() == after) << fresh.filename().toStdString();
}

TEST_F(ShareWindowControllerTest, SheetIsWindowModalOnTheParentWithTheEmailFocused) {
    m_share.showSheet();
    ASSERT_TRUE(waitFor([&] { return m_share.window()->isVisible(); }));
    EXPECT_TRUE(m_share.isSheetShown());
    EXPECT_EQ(m_share.window()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(m_share.window()->parentWidget(), &m_window);
    // Keyboard focus arrives through the event loop after the window is shown, so it is waited
    // for; focusWidget() can be read at once.
    EXPECT_TRUE(waitFor([&] { return m_share.emailField()->hasFocus(); }));
    EXPECT_EQ(m_share.window()->focusWidget(), m_share.emailField());

    m_share.endSheetWithCode(0);
    EXPECT_FALSE(m_share.window()->isVisible());
    // The page and the tag are changed while the sheet is hidden, so the second showing has to
    // choose its focus anew.
    signInView();
    m_share.showSheet();
    // The sheet's focus goes to the title field (the offscreen platform may not activate a window
    // shown a second time, so the window's own focus is what is looked at).
    EXPECT_EQ(m_share.window()->focusWidget(), m_share.filenameField());
}

TEST_F(ShareWindowControllerTest, ActionButtonSignsInWithTagZeroAndSharesWithTagOne) {
    m_share.showSheet();
    ASSERT_TRUE(waitFor([&] { return m_share.window()->isVisible(); }));
    // No tag has been set yet, so this click also checks that a new window begins with tag 0. The
    // tag is read at each click: the same button then records "share".
    QTest::mouseClick(m_share.actionButtonControl(), Qt::LeftButton);
    m_share.setActionButtonTag(1);
    QTest::mouseClick(m_share.actionButtonControl(), Qt::LeftButton);
    EXPECT_EQ(m_share.calls, (std::vector<std::string>{"signin", "share"}));

    // The first click must record "on", which shows that the box starts unchecked; the second
    // undoes it.
    QTest::mouseClick(m_share.keychainButton(), Qt::LeftButton);
    QTest::mouseClick(m_share.keychainButton(), Qt::LeftButton);
    EXPECT_EQ(m_share.calls,
              (std::vector<std::string>{"signin", "share", "useKeychain on", "useKeychain off"}));

    // Return in a field presses the action button.
    m_share.calls.clear();
    // Back to 0, so that Return must record "signin"; with the tag still at 1 it would press for
    // "share".
    m_share.setActionButtonTag(0);
    QTest::keyClick(m_share.passwordField(), Qt::Key_Return);
    EXPECT_EQ(m_share.calls, (std::vector<std::string>{"signin"}));
}

TEST_F(ShareWindowControllerTest, SheetEndsReachTheSubclassFromTheEventLoop) {
    m_share.showSheet();
    m_share.endSheetWithCode(1);
    EXPECT_FALSE(m_share.window()->isVisible());
    EXPECT_FALSE(m_share.isSheetShown());
    // Not yet: the subclass hears of it once the sheet has closed.
    EXPECT_TRUE(m_share.calls.empty());
    // Running the event loop delivers the call. The check just before it is made without running
    // the loop, which is what shows that the call is put off.
    ASSERT_TRUE(waitFor([&] { return !m_share.calls.empty(); }));
    EXPECT_EQ(m_share.calls, (std::vector<std::string>{"sheetFinished"}));

    // Cancel and Escape end it with 0, which leads nowhere.
    m_share.calls.clear();
    m_share.showSheet();
    QTest::mouseClick(m_share.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(m_share.window()->isVisible());
    m_share.showSheet();
    QTest::keyClick(m_share.emailField(), Qt::Key_Escape);
    EXPECT_FALSE(m_share.window()->isVisible());
    // A second end of an ended sheet does nothing.
    m_share.endSheetWithCode(1);
    // Gives any call that was put off the chance to arrive. Without it the list would be empty
    // even if one of these ends had wrongly reached the subclass.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_share.calls.empty());

    // The share window's Close ends it with 0, which the subclass hears of.
    m_share.showShareWindow();
    ASSERT_TRUE(waitFor([&] { return m_share.shareWindow()->isVisible(); }));
    EXPECT_EQ(m_share.shareWindow()->windowModality(), Qt::WindowModal);
    QTest::mouseClick(m_share.closeShareButton(), Qt::LeftButton);
    EXPECT_FALSE(m_share.shareWindow()->isVisible());
    // The same delay as for the sheet: the window is hidden at once, but the subclass has not been
    // told yet.
    EXPECT_TRUE(m_share.calls.empty());
    ASSERT_TRUE(waitFor([&] { return !m_share.calls.empty(); }));
    EXPECT_EQ(m_share.calls, (std::vector<std::string>{"shareSheetFinished"}));
}

TEST_F(ShareWindowControllerTest, ModalSheetRunsUntilItEnds) {
    m_share.showSheet();
    // Must be queued before runSheetModal(), which blocks: the timer fires inside its loop, and
    // the Cancel click there is what lets it return.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(m_share.isSheetModal());
        QTest::mouseClick(m_share.cancelButton(), Qt::LeftButton);
    });
    m_share.runSheetModal();
    EXPECT_FALSE(m_share.isSheetModal());
    EXPECT_FALSE(m_share.window()->isVisible());
    // A sheet that is not shown runs no loop.
    m_share.runSheetModal();
    // Reaching this line is itself part of the check, since a loop started for a hidden sheet
    // would have nothing to end it.
    EXPECT_FALSE(m_share.isSheetModal());
}

TEST_F(ShareWindowControllerTest, SigningInShrinksTheSheetByEightySevenWithItsTopEdgeFixed) {
    m_share.showSheet();
    ASSERT_TRUE(waitFor([&] { return m_share.window()->isVisible(); }));
    // Taken while the sheet is at its signed-out height; the checks below are measured against it,
    // so they hold whatever height the platform's fonts and style give.
    QRect const signedOut = m_share.window()->geometry();
    QImage const tall = m_share.window()->grab().toImage();
    EXPECT_EQ(tall.height(), signedOut.height());

    signInView();
    m_share.resizeWindow();
    // The default resize may take a while, so the final height is waited for. A sheet 400 high
    // must end at 313, with the same top and width.
    ASSERT_TRUE(waitFor([&] { return m_share.window()->geometry().height() == signedOut.height() - 87; }));
    EXPECT_EQ(m_share.window()->geometry().top(), signedOut.top());
    EXPECT_EQ(m_share.window()->geometry().width(), signedOut.width());
    QImage const shorter = m_share.window()->grab().toImage();
    EXPECT_EQ(shorter.height(), signedOut.height() - 87);
    // The buttons moved up with the bottom edge and are drawn inside the shorter sheet.
    QRect const button = m_share.actionButtonControl()->geometry();
    // bottom() is the button's last row, so in a sheet 313 high it may be 312 at most.
    EXPECT_LE(button.bottom(), shorter.height() - 1);
    EXPECT_GT(darkPixels(shorter, button), 0);

    m_share.setActionButtonTag(0);
    m_share.tabView()->setCurrentIndex(0);
    // With false the new size is there when the call returns, so the geometry is compared without
    // waiting. The whole rectangle must match, which shows that shrinking and growing leave no
    // drift.
    m_share.resizeWindow(false);
    EXPECT_EQ(m_share.window()->geometry(), signedOut);
    EXPECT_EQ(m_share.window()->grab().toImage().height(), signedOut.height());
}

TEST_F(ShareWindowControllerTest, CopyingAnEmptyURLAlertsAndLeavesTheClipboardEmpty) {
    // Text is put there first, so that an empty clipboard afterwards shows it was emptied and not
    // that it was empty all along.
    QApplication::clipboard()->setText("what was there");
    m_share.showShareWindow();
    AnsweredAlert const alert = runAnsweringAlert(
        "UnableToCopyAlert", [&] { QTest::mouseClick(m_share.copyURLButton(), Qt::LeftButton); });
    EXPECT_TRUE(alert.shown);
    EXPECT_EQ(alert.title, "Unable to copy to Clipboard");
    EXPECT_EQ(alert.message, "Veltrano could not copy the URL to the Clipboard");
    EXPECT_EQ(alert.buttons, QStringList{"Close"});
    // The alert does not bring the old text back: the clipboard is emptied even though the copy is
    // reported as failed.
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
    EXPECT_FALSE(m_share.copiedLink()->isVisible());

    // An empty embed code empties the clipboard without a word.
    QApplication::clipboard()->setText("what was there");
    // Uses the same helper so that an alert shown by mistake would be closed and reported by the
    // check, instead of blocking the test.
    AnsweredAlert const none = runAnsweringAlert(
        "UnableToCopyAlert", [&] { QTest::mouseClick(m_share.copyEmbedButton(), Qt::LeftButton); });
    EXPECT_FALSE(none.shown);
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
    EXPECT_FALSE(m_share.copiedLink()->isVisible());
}

TEST_F(ShareWindowControllerTest, CopiesPutTheTextsOnTheClipboardWithTheNoticeBelowEach) {
    QString const url = "https://video.example.com/watch?v=abc123";
    QString const embed = "<object width=\"425\" height=\"344\"></object>";
    // Both texts are set before the window is shown. The embed code holds quotes and angle
    // brackets, which must reach the clipboard unchanged.
    m_share.setEmbedStringValue(embed);
    m_share.openWindowWithURL(url);
    EXPECT_EQ(m_share.urlString(), url);
    m_share.showShareWindow();
    ASSERT_TRUE(waitFor([&] { return m_share.shareWindow()->isVisible(); }));

    struct Row {
        QPushButton* button;
        QString text;
        // Measured from the window's bottom left corner: x, the distance from the window's bottom
        // up to the notice's lower edge, width and height.
        QRect noticeFromBottom;
        QLineEdit* field;
    } const rows[] = {{m_share.copyURLButton(), url, {40, 222, 204, 17}, m_share.urlField()},
                      {m_share.copyEmbedButton(), embed, {40, 72, 204, 17}, m_share.embedField()}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QTest::mouseClick(row.button, Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), row.text);
        // On the second row the notice may still be showing from the first copy, so it is its
        // place, checked below, that tells the two apart.
        ASSERT_TRUE(m_share.copiedLink()->isVisible());
        int const height = m_share.shareWindow()->height();
        // Turns the distance from the bottom into Qt's top-down y. In a window 400 high the URL
        // notice starts at 400 - 222 - 17 = 161 and the embed notice at 400 - 72 - 17 = 311.
        QRect const expected(row.noticeFromBottom.x(),
                             height - row.noticeFromBottom.y() - row.noticeFromBottom.height(),
                             row.noticeFromBottom.width(), row.noticeFromBottom.height());
        EXPECT_EQ(m_share.copiedLink()->geometry(), expected);
        // The notice lies just below the field whose text it copied.
        EXPECT_LT(row.field->geometry().bottom(), expected.top());
        // Together with the check above, the notice's top must be 1 to 11 pixels below the field's
        // last row.
        EXPECT_LT(expected.top() - row.field->geometry().bottom(), 12);
    }
}

TEST_F(ShareWindowControllerTest, CopiedNoticeFadesInOverTwoSecondsThenOutThenHides) {
    m_share.openWindowWithURL("https://video.example.com/watch?v=abc123");
    m_share.showShareWindow();
    ASSERT_TRUE(waitFor([&] { return m_share.shareWindow()->isVisible(); }));
    QTest::mouseClick(m_share.copyURLButton(), Qt::LeftButton);
    // The fade-in and the fade-out use this same animation object, so the pointer stays good for
    // both.
    QPropertyAnimation* fade = m_share.noticeAnimation();
    QRect const notice = m_share.copiedLink()->geometry();
    ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->duration(), 2000);
    EXPECT_EQ(fade->startValue().toDouble(), 0.0);
    EXPECT_EQ(fade->endValue().toDouble(), 1.0);

    // The notice's text darkens as the fade goes on.
    auto const darkness = [&] { return darkPixels(m_share.shareWindow()->grab().toImage(), notice); };
    // The test sets the animation's time itself instead of waiting, so each reading is taken at a
    // known point of the fade.
    fade->setCurrentTime(0);
    int const invisible = darkness();
    fade->setCurrentTime(1000);
    EXPECT_NEAR(m_share.noticeOpacity()->opacity(), 0.5, 0.01);
    // One millisecond before the end the notice is all but opaque; setting 2000 would end the
    // fade-in and start the fade-out.
    fade->setCurrentTime(1999);
    int const full = darkness();
    EXPECT_EQ(invisible, 0);
    EXPECT_GT(full, 20);

    // The end of the fade-in starts the fade-out.
    fade->setCurrentTime(2000);
    // Running again, with the start and end values swapped, shows that the fade-out began inside
    // setCurrentTime(2000), without a turn of the event loop.
    ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->duration(), 2000);
    EXPECT_EQ(fade->startValue().toDouble(), 1.0);
    EXPECT_EQ(fade->endValue().toDouble(), 0.0);
    EXPECT_TRUE(m_share.copiedLink()->isVisible());
    // Halfway from 1 to 0, so the opacity is 0.5 as it was halfway through the fade-in.
    fade->setCurrentTime(1000);
    EXPECT_NEAR(m_share.noticeOpacity()->opacity(), 0.5, 0.01);
    // The end of the fade-out hides the notice and starts nothing more. Checking the state as well
    // rules out a third fade on a hidden label.
    fade->setCurrentTime(2000);
    EXPECT_FALSE(m_share.copiedLink()->isVisible());
    EXPECT_EQ(fade->state(), QAbstractAnimation::Stopped);

    // Left to itself it goes the whole way too.
    QTest::mouseClick(m_share.copyURLButton(), Qt::LeftButton);
    EXPECT_TRUE(m_share.copiedLink()->isVisible());
    // The two fades take about 4 seconds together; the longer limit leaves room for a slow
    // machine.
    EXPECT_TRUE(waitFor([&] { return !m_share.copiedLink()->isVisible(); }, std::chrono::seconds(30)));
}

TEST_F(ShareWindowControllerTest, LinksOpenTheirPagesAndAMissingOneAlerts) {
    // Declared first, so the handlers are in place before any link is clicked and are removed when
    // the test ends.
    Browser browser;
    m_share.setLinkCreateAccount("https://video.example.com/signup");
    m_share.setLinkHomepage("https://video.example.com/");
    m_share.setLinkResetPassword("https://video.example.com/reset");
    m_share.showSheet();
    QTest::mouseClick(m_share.createAccountButton(), Qt::LeftButton);
    // The handler runs inside the click, so the address can be read straight away.
    EXPECT_EQ(browser.lastOpened(), QUrl("https://video.example.com/signup"));
    QTest::mouseClick(m_share.homepageButton(), Qt::LeftButton);
    EXPECT_EQ(browser.lastOpened(), QUrl("https://video.example.com/"));
    // This link is part of the label's rich text, so the text and its href are checked instead of
    // clicking on it.
    EXPECT_TRUE(m_share.forgotPassLink()->text().contains("Forgot your password?"));
    EXPECT_TRUE(m_share.forgotPassLink()->text().contains("href=\"https://video.example.com/reset\""));
    m_share.endSheetWithCode(0);

    // The share window's Open button opens the video and hides the notice.
    m_share.openWindowWithURL("https://video.example.com/watch?v=abc123");
    m_share.showShareWindow();
    QTest::mouseClick(m_share.copyURLButton(), Qt::LeftButton);
    // Makes sure the notice is showing before Open is clicked; otherwise the check that it is
    // hidden afterwards would prove nothing.
    ASSERT_TRUE(m_share.copiedLink()->isVisible());
    QTest::mouseClick(m_share.openURLButton(), Qt::LeftButton);
    EXPECT_EQ(browser.lastOpened(), QUrl("https://video.example.com/watch?v=abc123"));
    EXPECT_FALSE(m_share.copiedLink()->isVisible());

    // The create-account link is emptied before each launch, and both tags must end in the same
    // alert. SCOPED_TRACE names the tag in a failure's message.
    for (int const tag : {1, 7}) {
        SCOPED_TRACE(tag);
        m_share.setLinkCreateAccount(QString());
        AnsweredAlert const alert =
            runAnsweringAlert("UnableToLaunchURLAlert", [&] { m_share.launchWebsiteInBrowser(tag); });
        EXPECT_TRUE(alert.shown);
        EXPECT_EQ(alert.title, "Unable to launch URL");
        EXPECT_EQ(alert.message, "Check your web browser and try again.");
        EXPECT_EQ(alert.buttons, QStringList{"Close"});
    }
}

} // namespace
