// The preset export with its web page, produced for real: the movie moved into the page's media
// folder, the page made from our template with the tokens replaced, the poster rendered from the
// project's first frame by a real preview, the XMP with the captions and markers, and "Show in
// Folder" aimed at the page's folder. Also the token rules of the page and the configuration.
#include "core/preview/RealCanvas.h"
#include "editor/core/preview/RenderQueueFrameGenerator.h"
#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/exporter/FlashBuilder.h"
#include "editor/qt/exporter/SimpleExportViewController.h"
#include "editor/qt/exporter/SimpleExporter.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "qt/exporter/ExportFlowSupport.h"
#include "rendering/core/DirtyTender.h"
#include "support/FileText.h"
#include "support/TestProcess.h"

#include <QCheckBox>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace VtEditor;
using namespace VtEditorExportTest;

namespace {

// The page as Chromium shows it opened from disk with its default settings, after its scripts ran;
// empty when Chromium is not installed. A copy of the page beside it first moves the movie's time to
// `seconds` (before the movie has loaded, the time asked for is the time the page reads).
std::string pageOpenedFromDisk(fs::path const& page, double seconds, fs::path const& scratch) {
    char const* browser = KryCaptureTest::programExists("chromium") ? "chromium" : nullptr;
    if (!browser)
        return {};
    std::string text = VtEditorTest::readFile(page);
    std::size_t const end = text.rfind("</body>");
    if (end == std::string::npos)
        return {};
    text.insert(end, "<script>\nvar probed = document.getElementById(\"movie\");\nprobed.currentTime = " +
                         std::to_string(seconds) +
                         ";\nprobed.dispatchEvent(new Event(\"seeked\"));\n</script>\n");
    fs::path const probe = page.parent_path() / "opened-from-disk.html";
    {
        std::ofstream out(probe);
        out << text;
    }
    fs::path const profile = scratch / "chromium-profile";
    fs::create_directories(profile);
    std::vector<std::string> argv{browser};
    if (::geteuid() == 0)
        argv.emplace_back("--no-sandbox");
    for (char const* option :
         {"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
          "--disable-component-update", "--disable-sync", "--virtual-time-budget=5000"})
        argv.emplace_back(option);
    argv.push_back("--user-data-dir=" + profile.string());
    argv.emplace_back("--dump-dom");
    argv.push_back("file://" + probe.string());
    std::string dom;
    if (KryCaptureTest::runProgram(argv, {}, &dom) != 0)
        ADD_FAILURE() << "chromium failed on " << probe;
    fs::remove(probe);
    return dom;
}

class WebPageExportTest : public ::testing::Test, public ExportFlowFixture {
protected:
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
    VtEditorTest::RenderThread rendering(*canvas.renderer);
    std::shared_ptr<FrameGenerator const> const generator(
        RenderQueueFrameGenerator::create(zu, canvas.renderer->renderQueue()));
    auto exporter = std::make_shared<SimpleExporter>(generator, &producer, &window);
    exporter->beginExport(progress, endFunction());
    ASSERT_TRUE(waitFor([&] { return exporter->viewController() != nullptr; }));
    SimpleExportViewController* controller = exporter->viewController();
    EXPECT_FALSE(controller->createTOCButton()->isEnabled()) << "the table of contents comes with the page";
    QCheckBox* const webPage = controller->htmlCheckBox();
    // On the box itself, not the empty width the layout gives it.
    QTest::mouseClick(webPage, Qt::LeftButton, {}, QPoint(6, webPage->height() / 2));
    ASSERT_TRUE(webPage->isChecked());
    EXPECT_TRUE(controller->createTOCButton()->isEnabled());
    EXPECT_TRUE(controller->createTOCButton()->isChecked());
    fs::path const movies = scratch.path() / "Movies";
    fs::create_directories(movies);
    confirmSavePanel((movies / "Talk.mp4").string());
    ASSERT_TRUE(exportSucceeds()) << "no success sheet";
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
    EXPECT_EQ(movie.videoFrames, 45);
    EXPECT_FALSE(fs::exists(media / "template.html"));
    for (char const* file :
         {"player.js", "captions.js", "config.xml", "xmpFile.xmp", "xmpData.js", "FirstFrame.png"})
        EXPECT_TRUE(fs::exists(media / file)) << file;

    std::string const index = VtEditorTest::readFile(page / "index.html");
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
    EXPECT_NE(xmp.find("{\\rtf1 Hello \\b world\\b0 }"), std::string::npos)
        << "the caption in minimal RTF: " << xmp;

    // The poster is the project's first frame: the canvas's red background around the movie.
    QImage const poster(QString::fromStdString((media / "FirstFrame.png").string()));
    ASSERT_EQ(poster.size(), QSize(640, 480));
    QColor const corner = poster.pixelColor(5, 5);
    EXPECT_NEAR(corner.red(), 200, 8);
    EXPECT_NEAR(corner.green(), 30, 8);
    EXPECT_NEAR(corner.blue(), 10, 8);

    // Opened from disk, the page lists the markers and shows the caption of its time.
    std::string const dom = pageOpenedFromDisk(page / "index.html", 0.5, scratch.path());
    if (dom.empty())
        GTEST_SKIP() << "chromium is not installed: the page was not opened from disk";
    EXPECT_NE(dom.find("<a>One</a>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<a>Two</a>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("Hello <b>world</b>"), std::string::npos) << dom;
}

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
    FlashBuilder::PageValues values;
    values.content = "Talk.mp4";
    values.width = 640;
    values.height = 480 + 18;
    std::string const page = FlashBuilder::makePage(
        "<v w=$VT_WIDTH h=$VT_HEIGHT>\n$VT_XMP|$VT_AUTOSTART|$VT_CONFIG\nplain", values);
    EXPECT_EQ(page, "<v w=640 h=498>\n|false|media/config.xml\nplain") << "no XMP: the token goes";
    values.xmp = "media/xmpFile.xmp";
    EXPECT_EQ(FlashBuilder::makePage("$VT_XMP", values), "xmp=media/xmpFile.xmp&showsearch=true&");
    EXPECT_EQ(FlashBuilder::makeConfig("$VT_DURATION $VT_WIDTH x $VT_HEIGHT $VT_CONTENT", "Talk.mp4", 61.236,
                                       640, 480),
              "61.24 640 x 480 Talk.mp4");
}

} // namespace

// The page's copy of the XMP: without one its script line goes; with one the text is a single
// literal that no quote, line break or closing tag of the document can end early.
TEST(WebPageTokensTest, TheXmpScriptCarriesTheWholeTextAsOneLiteral) {
    FlashBuilder::PageValues values;
    EXPECT_EQ(FlashBuilder::makePage("a\n<script src=\"$VT_XMPSCRIPT\"></script>\nb", values), "a\nb");
    values.xmpScript = "media/xmpData.js";
    EXPECT_EQ(FlashBuilder::makePage("<script src=\"$VT_XMPSCRIPT\"></script>", values),
              "<script src=\"media/xmpData.js\"></script>");
    std::string const script = FlashBuilder::makeXmpScript("<a b=\"c\\d\">x\ny\r\tz</a>\xe2\x80\xa8");
    EXPECT_NE(script.find("VtPage.xmpText = \"<a b=\\\"c\\\\d\\\">x\\ny\\r\\u0009z<\\/a>\\u2028\";\n"),
              std::string::npos)
        << script;
    EXPECT_EQ(script.find('\t'), std::string::npos);
}
