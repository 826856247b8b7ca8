// The preset export with its web page, produced for real: the movie moved into the page's media
// folder, the page made from our template with the tokens replaced, the poster rendered from the
// project's first frame by a real preview, the XMP with the captions and markers, and "Reveal in
// Finder" aimed at the page's folder. Also the token rules of the page and the configuration.
#include "cocoa/exporter/ExportFlowSupport.h"
#include "core/preview/RealCanvas.h"
#include "editor/cocoa/exporter/ExportEndedController.h"
#include "editor/cocoa/exporter/FlashBuilder.h"
#include "editor/cocoa/exporter/SimpleExportViewController.h"
#include "editor/cocoa/exporter/SimpleExporter.h"
#include "editor/core/preview/RenderQueueFrameGenerator.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/DirtyTender.h"
#include "support/FileText.h"

#include <QCheckBox>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

class WebPageExportTest : public ::testing::Test, public ExportFlowFixture {
protected:
    // The project is built first because the command reaches the background colour through the
    // timeline. The three channels lie far apart, so the poster check at the end also catches red
    // and blue being swapped: 10 is nowhere near the 200 expected for red.
    void SetUp() override {
        buildProject();
        zu->execute(VtMediaLib::SetAttributeValueCmd<VtMediaLib::Color>::create(
            zu->timeline()->backgroundColor(), VtMediaLib::Color(200, 30, 10, 255)));
    }
};

TEST_F(WebPageExportTest, TheMovieGoesIntoItsPageFolderWithThePosterThePageAndTheXmp) {
    VtEditorTest::RealCanvas canvas{zu, 640, 480, std::make_shared<VtEditorTest::QuietTender>()};
    if (!canvas.renderer)
        GTEST_SKIP() << "no OpenGL context on this machine";
    // Declared after the canvas whose renderer it refers to, so on every way out, a failed ASSERT
    // included, it is destroyed before the canvas.
    VtEditorTest::RenderThread rendering(*canvas.renderer);
    std::shared_ptr<FrameGenerator const> const generator(
        RenderQueueFrameGenerator::create(zu, canvas.renderer->renderQueue()));
    auto exporter = std::make_shared<SimpleExporter>(generator, &producer, &window);
    exporter->beginExport(progress, endFunction());
    // The controller may still be null when beginExport() returns, so the raw pointer below may
    // only be fetched after this wait.
    ASSERT_TRUE(waitFor([&] { return exporter->viewController() != nullptr; }));
    SimpleExportViewController* controller = exporter->viewController();
    EXPECT_FALSE(controller->createTOCButton()->isEnabled()) << "the table of contents comes with the page";
    QCheckBox* const webPage = controller->htmlCheckBox();
    // On the box itself, not the empty width the layout gives it.
    QTest::mouseClick(webPage, Qt::LeftButton, {}, QPoint(6, webPage->height() / 2));
    // An ASSERT because the checks below, from the page's folder to the table of contents, depend
    // on this box being ticked.
    ASSERT_TRUE(webPage->isChecked());
    EXPECT_TRUE(controller->createTOCButton()->isEnabled());
    EXPECT_TRUE(controller->createTOCButton()->isChecked());
    fs::path const movies = scratch.path() / "Movies";
    fs::create_directories(movies);
    confirmSavePanel((movies / "Talk.mp4").string());
    ASSERT_TRUE(waitFor([] { return visibleAlert(ExportEndedController::successSheetName) != nullptr; }))
        << "no success sheet";
    // The panel was given Movies/Talk.mp4, but the destination loses the extension and becomes the
    // folder Movies/Talk.
    EXPECT_EQ(exporter->endedController().destinationPath(), (movies / "Talk").string())
        << "Reveal selects the page's folder";
    clickButton(*visibleAlert(ExportEndedController::successSheetName), "Close");
    ASSERT_TRUE(waitFor([&] { return end.calls > 0; }));
    EXPECT_TRUE(end.succeeded);

    fs::path const page = movies / "Talk";
    fs::path const media = page / "media";
    EXPECT_FALSE(fs::exists(page / "Talk.mp4")) << "the movie moved into the media folder";
    ASSERT_TRUE(fs::exists(media / "Talk.mp4"));
    MovieFacts const movie = readMovie((media / "Talk.mp4").string());
    EXPECT_EQ(movie.video, "h264");
    // 45 frames go with the 1.50 seconds expected in config.xml below: 45 / 1.5 is 30 frames a
    // second.
    EXPECT_EQ(movie.videoFrames, 45);
    EXPECT_FALSE(fs::exists(media / "template.html"));
    for (char const* file : {"player.js", "captions.js", "config.xml", "xmpFile.xmp", "FirstFrame.png"})
        EXPECT_TRUE(fs::exists(media / file)) << file;

    std::string const index = VtEditorTest::readFile(page / "index.html");
    // Searching for the shared prefix catches any token left behind, including ones this test does
    // not list.
    EXPECT_EQ(index.find("$VT_"), std::string::npos) << index;
    EXPECT_NE(index.find("width=\"640\" height=\"480\""), std::string::npos) << index;
    EXPECT_NE(index.find("poster=\"media/FirstFrame.png\""), std::string::npos);
    EXPECT_NE(index.find("<source src=\"media/Talk.mp4\""), std::string::npos);
    EXPECT_NE(index.find("data-player=\"xmp=media/xmpFile.xmp&showsearch=true&\""), std::string::npos);
    EXPECT_NE(index.find("src=\"media/player.js\""), std::string::npos);
    std::string const config = VtEditorTest::readFile(media / "config.xml");
    EXPECT_NE(config.find("<duration>1.50</duration>"), std::string::npos) << config;
    EXPECT_NE(config.find("<height>480</height>"), std::string::npos) << config;
    std::string const xmp = VtEditorTest::readFile(media / "xmpFile.xmp");
    EXPECT_NE(xmp.find("Chapter"), std::string::npos) << "the markers are the table of contents";
    // With the C++ escapes removed this reads {\rtf1 Hello \b world\b0 }: \b starts bold before
    // the second word and \b0 ends it.
    EXPECT_NE(xmp.find("{\\rtf1 Hello \\b world\\b0 }"), std::string::npos)
        << "the caption in minimal RTF: " << xmp;

    // The poster is the project's first frame: the canvas's red background around the movie.
    QImage const poster(QString::fromStdString((media / "FirstFrame.png").string()));
    // A file that cannot be read gives a null QImage of size 0 by 0, so this also stops the pixel
    // checks from reading outside an image.
    ASSERT_EQ(poster.size(), QSize(640, 480));
    QColor const corner = poster.pixelColor(5, 5);
    EXPECT_NEAR(corner.red(), 200, 8);
    EXPECT_NEAR(corner.green(), 30, 8);
    EXPECT_NEAR(corner.blue(), 10, 8);
}

// A single dot passes, as in Talk.mp4, while the second one in a.b.mp4 is refused; a space is
// allowed and an empty name is not.
TEST(WebPageNameTest, OnlyTheWebPageRefusesNamesWithSymbols) {
    struct Case {
        char const* name;
        bool valid;
    } const cases[] = {
        {"Talk.mp4", true},     {"Talk+Show.mp4", false}, {"a:b.mp4", false},       {"50%.mp4", false},
        {"a&b.mp4", false},     {"a.b.mp4", false},       {"say\"hi\".mp4", false}, {"", false},
        {"Talk Show.mp4", true}};
    for (Case const& c : cases)
        EXPECT_EQ(SimpleExportViewController::isValidFilenameForHTMLExport(c.name), c.valid) << c.name;
}

TEST(WebPageTokensTest, ThePageAndTheConfigurationTakeTheirValues) {
    // Only content, width and height are set at first, so the false for $VT_AUTOSTART and the path
    // for $VT_CONFIG in the result come without the caller giving them.
    FlashBuilder::PageValues values;
    values.content = "Talk.mp4";
    values.width = 640;
    // makePage() prints the height as it gets it, 498 here, and adds nothing of its own.
    values.height = 480 + 18;
    std::string const page = FlashBuilder::makePage(
        "<v w=$VT_WIDTH h=$VT_HEIGHT>\n$VT_XMP|$VT_AUTOSTART|$VT_CONFIG\nplain", values);
    EXPECT_EQ(page, "<v w=640 h=498>\n|false|media/config.xml\nplain") << "no XMP: the token goes";
    // The same values again, now with an XMP path: the token expands to a whole run of parameters,
    // whose closing & lets another one follow.
    values.xmp = "media/xmpFile.xmp";
    EXPECT_EQ(FlashBuilder::makePage("$VT_XMP", values), "xmp=media/xmpFile.xmp&showsearch=true&");
    // The duration is rounded to two decimals, not cut: 61.236 gives 61.24, where cutting would
    // give 61.23.
    EXPECT_EQ(FlashBuilder::makeConfig("$VT_DURATION $VT_WIDTH x $VT_HEIGHT $VT_CONTENT", "Talk.mp4", 61.236,
                                       640, 480),
              "61.24 640 x 480 Talk.mp4");
}

} // namespace
