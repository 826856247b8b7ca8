// The media-library export's device classes (sizes fitted, never enlarged) and its plain refusal on
// this system; the system version decoding, the link button and the sharing error alert.
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/exporter/HyperlinkButton.h"
#include "editor/qt/exporter/ITunesExporter.h"
#include "editor/qt/exporter/SystemVersionCheck.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/userassistance/CocoaUserAssistanceWindowController.h"
#include "export/MCExporterSettings.h"
#include "qt/exporter/ExportFlowSupport.h"

#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>

using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

// Checks the small parts around exporting that need no produced movie: the sizes offered for
// devices, the refusal of the media library command, version numbers, error alerts with their link
// and help, and the restart script. The plain tests call a function and compare its answer. Those
// built on MediaLibraryFlowTest use the fixture's window as the alerts' parent, and the command's
// test also uses its project, producer and end record. A modal alert blocks its caller, so the
// reply to it has to be queued before the call that opens it.
TEST(MediaLibraryExportTest, DeviceClassesFitTheirSizeAndNeverEnlarge) {
    // Each row gives a project size, a choice and the expected result. 1920 x 1080 with choice 0
    // shrinks to a third, 640 x 360; 1440 x 900 with choice 1 is held by a height of 720, a factor
    // of 0.8, giving 1152 x 720. Choice 7 leaves 1440 x 900 as it is.
    struct Case {
        QSizeF project;
        int selection;
        int width, height, profile, level;
    } const cases[] = {
        {QSizeF(640, 480), 0, 640, 480, 0, 30},   {QSizeF(640, 480), 1, 640, 480, 1, 31},
        {QSizeF(1920, 1080), 0, 640, 360, 0, 30}, {QSizeF(1440, 900), 1, 1152, 720, 1, 31},
        {QSizeF(1440, 900), 7, 1440, 900, 0, 31},
    };
    for (Case const& c : cases) {
        ITunesExportViewController controller(c.project);
        controller.setSelection(c.selection);
        auto const settings = controller.createSettings();
        EXPECT_EQ(settings->common.width(), c.width) << c.project.width() << " choice " << c.selection;
        EXPECT_EQ(settings->common.height(), c.height);
        EXPECT_EQ(settings->profile, c.profile);
        EXPECT_EQ(settings->levelID, c.level);
        EXPECT_TRUE(settings->common.shouldRenderData());
    }
}

class MediaLibraryFlowTest : public ::testing::Test, public ExportFlowFixture {};

TEST_F(MediaLibraryFlowTest, TheCommandSaysItIsNotAvailableAndEndsWithFalse) {
    buildProjectWithoutCaptions();
    std::string said;
    // Queued before beginExport, because the alert's event loop runs inside that call. The
    // callback fires in that loop and closes the alert, and without it beginExport would not
    // return.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitFor([] { return visibleAlert(ITunesExporter::notAvailableAlertName) != nullptr; }));
        QMessageBox* alert = visibleAlert(ITunesExporter::notAvailableAlertName);
        said = alert->text().toStdString();
        clickButton(*alert, "Close");
    });
    auto exporter = std::make_shared<ITunesExporter>(zu, &producer, &window);
    exporter->beginExport(progress, endFunction());
    EXPECT_EQ(said, "The media library export is not available.");
    // No wait is needed: the end function has run by the time beginExport returns.
    EXPECT_EQ(end.calls, 1);
    EXPECT_FALSE(end.succeeded);
    EXPECT_EQ(producer.runner(), nullptr) << "nothing was produced";
}

TEST(SystemVersionTest, PackedVersionsDecodeAndLaterOnesAskForTheirParts) {
    // 0x1039 carries its digits in hexadecimal places: 10, then 3, then 9.
    std::map<std::string, long> answers = {{"sysv", 0x1039}};
    // The lookup reads `answers` by reference, so each new assignment below changes what the same
    // query finds. A selector that is not in the map answers nullopt, as a system that does not
    // know it would.
    auto query = [&](char const(&selector)[5]) -> std::optional<long> {
        auto const found = answers.find(selector);
        return found == answers.end() ? std::nullopt : std::optional<long>(found->second);
    };
    EXPECT_EQ(SystemVersionCheck::versionAsString(SystemVersionCheck::versionFromQueries(query)), "10.3.9");
    answers = {{"sysv", 0x1058}, {"sys1", 10}, {"sys2", 5}, {"sys3", 8}};
    EXPECT_EQ(SystemVersionCheck::versionAsString(SystemVersionCheck::versionFromQueries(query)), "10.5.8");
    // The packed value alone would read as 10.5.8, but with only one of the three parts answered
    // the result falls back to 10.0.0, the same as with no answers at all.
    answers = {{"sysv", 0x1058}, {"sys1", 10}};
    EXPECT_EQ(SystemVersionCheck::versionAsString(SystemVersionCheck::versionFromQueries(query)), "10.0.0");
    answers.clear();
    EXPECT_EQ(SystemVersionCheck::versionAsString(SystemVersionCheck::versionFromQueries(query)), "10.0.0");
    EXPECT_TRUE(ApplicationSystemVersion::systemVersionIsLeopardOrGreater());
    EXPECT_NE(SystemVersionCheck::systemVersionAsString(), "10.0.0") << "the kernel's release";
}

TEST_F(MediaLibraryFlowTest, AnErrorAlertGetsItsLinkOnlyWithTextAndAddress) {
    SharingError error{"The server did not answer.", {{VPHyperlinkTextKey, "Status page"}}};
    // The caller owns the alert although the window is its parent. This one has a link text but no
    // address, so no link is made.
    std::unique_ptr<QMessageBox> const without(AlertError::alertWithPelluxError(error, &window));
    EXPECT_EQ(AlertError::hyperlink(*without), nullptr);
    error.userInfo.insert(VPHyperlinkUrlKey, "https://status.example.invalid/");
    error.userInfo.insert(VPHelpAnchorErrorKey, "sharing");
    // Built anew from the extended error: the address completes the link, and the help anchor
    // brings the Help button.
    std::unique_ptr<QMessageBox> const with(AlertError::alertWithPelluxError(error, &window));
    HyperlinkButton* link = AlertError::hyperlink(*with);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text().toStdString(), "Status page");
    EXPECT_EQ(link->URL().toString().toStdString(), "https://status.example.invalid/");
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(with->button(QMessageBox::Help), nullptr);
    // Drawn as a link: blue text on no border.
    with->show();
    QImage const picture = link->grab().toImage();
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            QColor const c = picture.pixelColor(x, y);
            // The comparison adds 1 or 0 for each pixel. A pixel of (0, 0, 238) counts; a paler
            // edge pixel of (120, 120, 240) does not, because its red and green are not below 100.
            blue += c.blue() > 150 && c.red() < 100 && c.green() < 100;
        }
    EXPECT_GT(blue, 5) << "the link's title is blue";
}

// The alert's help button, clicked, opens the help book where the error's anchor points.
TEST_F(MediaLibraryFlowTest, AnErrorAlertsHelpButtonOpensTheBookAtItsAnchor) {
    auto* book =
        dynamic_cast<CocoaUserAssistanceManager*>(EditorObjectFactory::instance()->userAssistanceManager());
    // The cast gives null when the factory's manager is of another class, and everything below
    // depends on its window.
    ASSERT_NE(book, nullptr);
    // Hidden first, so that being visible later can only come from the click.
    book->windowController().hide();
    SharingError const error{"The server did not answer.", {{VPHelpAnchorErrorKey, "sharevale"}}};
    std::unique_ptr<QMessageBox> const alert(AlertError::alertWithPelluxError(error, &window));
    alert->show();
    QAbstractButton* const help = alert->button(QMessageBox::Help);
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(book->windowController().isVisible());
    QUrl const shown = book->windowController().browser()->source();
    EXPECT_EQ(shown.fragment().toStdString(), "sharevale");
    EXPECT_TRUE(shown.path().endsWith("pgs/sharing.html")) << shown.toString().toStdString();
    EXPECT_TRUE(book->windowController().browser()->toPlainText().contains("Sharevale"));
    // The manager belongs to the factory's shared instance and not to this test, so its window is
    // hidden again.
    book->windowController().hide();
}

TEST(RestartTest, TheProcessIdAndProgramReachTheShellAsArguments) {
    std::string const script = ApplicationUtility::restartScript();
    // Neither this process's id nor a path is written into the script's text.
    EXPECT_EQ(script.find(std::to_string(::getpid())), std::string::npos) << script;
    EXPECT_EQ(script.find('/'), std::string::npos) << script;
    // The quotes around each positional argument keep a path with spaces in one piece when the
    // shell expands it.
    EXPECT_NE(script.find("\"$1\""), std::string::npos);
    EXPECT_NE(script.find("\"$2\""), std::string::npos);
}

} // namespace
