/*
 * Draws clips of still pictures and PDF pages through the renderer that POIMFile::create picks,
 * and reads pixels back to see what reached the canvas. The fixture writes its files into a
 * scratch folder, loads them as sources and places them as clips, so a test can change the clip,
 * the file or the source behind a living renderer. Each region of the page has its own colour,
 * which makes position, size and mirroring readable from a few pixels. The texture limit outlives
 * a test, so the fixture puts it back after each one.
 */
#include "rendering/movie/POIMFile.h"

#include "ClipProject.h"
#include "IndexMovies.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/StatsLoader.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/movie/POIMFileBitmap.h"
#include "rendering/movie/POIMFileVector.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace VtRenderLib;
using VtMediaLib::AbstractIMFile;
using VtRenderLibTest::Rgba;

namespace {

constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;

// The model reads the facts of movies and pictures with FFmpeg, which does not open PDF files:
// these are read here as one still picture of a US letter page.
class PdfStatsLoader : public VtMediaLib::StatsLoader {
public:
    bool canOpenFile(std::string const& path) override {
        // The extension is lowered here, so "PAGE.PDF" gets its facts and can be placed, although
        // the renderer compares case exactly. The file must exist already, which is why placePage
        // writes before it loads.
        std::string extension = std::filesystem::path(path).extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        return extension == ".pdf" && std::filesystem::exists(path);
    }
    void loadStats(std::string const& path, VtMediaLib::MediaFileStats* stats) override {
        stats->setFilename(path);
        stats->setRect(VtMediaLib::Rect<int>(0, 0, kPageWidth, kPageHeight));
        VtMediaLib::MediaFileStats::TrackStats track;
        track.type = VtMediaLib::MediaFileStats::StillImage;
        track.range = VtMediaLib::Range<long long>(0, 1);
        track.rangeEditRate = VtMediaLib::MediaFileStats::Rate(30, 1);
        track.rect = VtMediaLib::Rect<int>(0, 0, kPageWidth, kPageHeight);
        stats->addTrackStats(track);
    }
};

// One US letter page: its top half red, the bottom left quarter blue, the bottom right green.
void writePage(std::string const& path) {
    // Cairo measures from the top left with y going down, so the fill at y = 0 is the page's top
    // half; the tests read the canvas with y going up.
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    auto fill = [cr](double r, double g, double b, double x, double y, double w, double h) {
        cairo_set_source_rgb(cr, r, g, b);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    };
    fill(1, 0, 0, 0, 0, kPageWidth, kPageHeight / 2.0);
    fill(0, 0, 1, 0, kPageHeight / 2.0, kPageWidth / 2.0, kPageHeight / 2.0);
    fill(0, 1, 0, kPageWidth / 2.0, kPageHeight / 2.0, kPageWidth / 2.0, kPageHeight / 2.0);
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Dropping the last reference to the surface finishes the PDF. The context holds one too, so
    // both must go before the file is loaded.
    cairo_surface_destroy(surface);
}

// A PNG picture of one index colour.
void writeIndexPicture(std::string const& path, int index, int width, int height) {
    auto const colour = VtRenderLibTest::indexColour(index);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

enum Colour { kNone, kRed, kBlue, kGreen, kOther };

// Alpha comes first, as a cleared pixel would otherwise count as kOther. The limits leave room for
// rounding, but a blend of two regions matches none: (128, 0, 128) gives kOther.
Colour colourOf(Rgba const& p) {
    if (p[3] == 0)
        return kNone;
    if (p[0] > 200 && p[1] < 50 && p[2] < 50)
        return kRed;
    if (p[0] < 50 && p[1] < 50 && p[2] > 200)
        return kBlue;
    if (p[0] < 50 && p[1] > 200 && p[2] < 50)
        return kGreen;
    return kOther;
}

class POIMFileTest : public VtRenderLibTest::CanvasTest {
protected:
    static void SetUpTestSuite() {
        // Registered by address, so it must live on after this function returns, for all the tests
        // of the suite.
        static PdfStatsLoader loader;
        VtMediaLib::MediaFileStats::addStatsLoader(&loader);
    }
    void TearDown() override {
        VtRenderLibLimits::setRenderTextureSize(VtRenderLibLimits::maxTextureSize());
        CanvasTest::TearDown();
    }

    // The numbers given to place are the track, the start on it, the length and the first media
    // tick. The source stays in m_source for the test that takes it offline.
    std::shared_ptr<AbstractIMFile const> placePage(std::string const& name = "page.pdf") {
        std::string const path = folder.file(name);
        writePage(path);
        m_source = project.load(path);
        return std::dynamic_pointer_cast<AbstractIMFile const>(project.place(m_source, 0, 0, 60, 0));
    }

    // The file is opened in this call, not at the first render, so an unreadable one throws here.
    std::shared_ptr<POIMFile> renderer(std::shared_ptr<AbstractIMFile const> const& clip) {
        return POIMFile::create(clip, shared, trackData);
    }

    // The page clip seen at 8 canvas units a pixel: 100 x 120 pixels over 800 x 960 units.
    Colour pageAt(double x, double y) const { return colourOf(at(x, y)); }

    // Members are destroyed in reverse order: the folder goes after the project and the source
    // that use its files.
    VtMediaLibTest::ScratchFolder folder;
    VtRenderLibTest::ClipProject project;
    std::shared_ptr<VtMediaLib::Source const> m_source;
};

TEST_F(POIMFileTest, APictureShowsTheSameFrameAtEveryClipTime) {
    std::string const path = folder.file("still.png");
    writeIndexPicture(path, 37, 64, 48);
    auto const clip =
        std::dynamic_pointer_cast<AbstractIMFile const>(project.place(project.load(path), 0, 5, 50, 0));
    ASSERT_NE(clip, nullptr);
    auto image = renderer(clip);
    EXPECT_NE(std::dynamic_pointer_cast<POIMFileBitmap>(image), nullptr);
    // The clip lasts 50 ticks, so 0 and 49 are its ends. Without the clear, pixels of the pass
    // before could satisfy the checks.
    for (long long t : {0, 1, 49, 20, 0}) {
        clear();
        image->render(t, nullptr, info);
        EXPECT_EQ(indexAt(0, 0), 37) << t;
        EXPECT_EQ(indexAt(-31.5, 23.5), 37) << t;
        EXPECT_FALSE(drawn(-32.5, 0)) << t;
    }
    auto const texture = image->textureAtTime(3);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64u);
}

TEST_F(POIMFileTest, APdfPageIsDrawnUprightAtTheClipsSize) {
    auto const clip = placePage();
    auto page = renderer(clip);
    auto const vector = std::dynamic_pointer_cast<POIMFileVector>(page);
    ASSERT_NE(vector, nullptr);
    // Checked before any render: the page is rasterised when its renderer is made, at one texel a
    // point for scale 1.
    EXPECT_EQ(vector->impl().texture()->width(), 612u);
    EXPECT_EQ(vector->impl().texture()->height(), 792u);
    useCanvas(100, 120, 8);
    page->render(0, nullptr, info);
    // The page covers [-306, 306) x [-396, 396): red above, blue below left, green below right.
    EXPECT_EQ(pageAt(0, 200), kRed);
    EXPECT_EQ(pageAt(-150, -200), kBlue);
    EXPECT_EQ(pageAt(150, -200), kGreen);
    EXPECT_EQ(pageAt(-300, 390), kRed);
    EXPECT_EQ(pageAt(300, -390), kGreen);
    EXPECT_EQ(pageAt(-320, 0), kNone);
    EXPECT_EQ(pageAt(0, 410), kNone);
}

TEST_F(POIMFileTest, TheFileExtensionChoosesTheRendererExactly) {
    // Upper case is not "pdf": the picture is decoded as a bitmap, which FFmpeg cannot do.
    auto const clip = placePage("PAGE.PDF");
    try {
        renderer(clip);
        ADD_FAILURE() << "a PDF decoded as a bitmap";
    } catch (VtRenderLibException const& error) {
        // The text tells which renderer was chosen: a PDF that fails to load as a PDF gives
        // another message.
        EXPECT_STREQ(error.what(), "Error creating FSRef");
    }
}

TEST_F(POIMFileTest, ThePageIsRasterisedAgainOnlyWhenTheNeededSizeChanges) {
    auto const clip = placePage();
    auto page = renderer(clip);
    auto& impl = std::dynamic_pointer_cast<POIMFileVector>(page)->impl();
    GLuint const first = impl.texture()->textureID();
    useCanvas(100, 120, 16);
    page->render(0, nullptr, info);
    // Zooming the canvas out does not change the needed size, so the texture made at creation is
    // used again.
    EXPECT_EQ(impl.texture()->textureID(), first);

    // The needed size is the page times the clip's scale: 612 x 2 = 1224 and 792 x 2 = 1584.
    project.setVector(clip->scale(), {2, 2, 1});
    clear();
    page->render(0, nullptr, info);
    EXPECT_EQ(impl.texture()->width(), 1224u);
    EXPECT_EQ(impl.texture()->height(), 1584u);
    // Twice the size: [-612, 612) x [-792, 792).
    EXPECT_EQ(pageAt(0, 700), kRed);
    EXPECT_EQ(pageAt(-600, -780), kBlue);
    EXPECT_EQ(pageAt(600, -780), kGreen);
    EXPECT_EQ(pageAt(-630, 0), kNone);

    // With a texture limit of 1024 the page is drawn at 1024 x 1024 and stretched the rest of the way.
    ASSERT_TRUE(VtRenderLibLimits::setRenderTextureSize(1024));
    clear();
    page->render(1, nullptr, info);
    EXPECT_EQ(impl.texture()->width(), 1024u);
    EXPECT_EQ(impl.texture()->height(), 1024u);
    EXPECT_EQ(pageAt(0, 700), kRed);
    EXPECT_EQ(pageAt(-600, -780), kBlue);
    EXPECT_EQ(pageAt(600, -780), kGreen);
    EXPECT_EQ(pageAt(-630, 0), kNone);
    EXPECT_EQ(pageAt(0, 800), kNone);
}

TEST_F(POIMFileTest, AMirroredScaleMirrorsThePageAndAZeroScaleLeavesOneClearPixel) {
    auto const clip = placePage();
    auto page = renderer(clip);
    auto& impl = std::dynamic_pointer_cast<POIMFileVector>(page)->impl();
    // The size follows the scale's magnitude, so -1 still needs 612 texels; the sign swaps left
    // and right, and blue and green change places while red stays on top.
    project.setVector(clip->scale(), {-1, 1, 1});
    useCanvas(100, 120, 8);
    page->render(0, nullptr, info);
    EXPECT_EQ(impl.texture()->width(), 612u);
    EXPECT_EQ(pageAt(-150, -200), kGreen);
    EXPECT_EQ(pageAt(150, -200), kBlue);
    EXPECT_EQ(pageAt(0, 200), kRed);

    // 0 x 612 leaves no width. The texture shrinks to one texel in height too, although that scale
    // is still 1.
    project.setVector(clip->scale(), {0, 1, 1});
    clear();
    page->render(0, nullptr, info);
    EXPECT_EQ(impl.texture()->width(), 1u);
    EXPECT_EQ(impl.texture()->height(), 1u);
    EXPECT_EQ(pageAt(0, 200), kNone);
}

TEST_F(POIMFileTest, DamagedOrMissingPdfFilesAreRefused) {
    // Placed while the page is still good, so the project has its facts and only the renderer
    // meets the damage.
    auto const clip = placePage();
    std::string const path = folder.file("page.pdf");
    VtMediaLibTest::writeText(path, "%PDF-1.4 this is not really a document");
    try {
        renderer(clip);
        ADD_FAILURE() << "a damaged PDF opened";
    } catch (VtRenderLibException const& error) {
        EXPECT_STREQ(error.what(), "Error loading pdf doc for QTRPDFImage");
    }
    std::filesystem::remove(path);
    EXPECT_THROW(renderer(clip), VtRenderLibException);
}

TEST_F(POIMFileTest, AnOfflinePageDrawsNothingAndIsReadAgainWhenItReturns) {
    auto const clip = placePage();
    auto page = renderer(clip);
    useCanvas(100, 120, 8);
    auto source = std::const_pointer_cast<VtMediaLib::Source>(m_source);
    project.edit([&](VtMediaLib::CommandHandler&) { source->dropOffline(); });
    page->render(0, nullptr, info);
    EXPECT_EQ(pageAt(0, 200), kNone);
    EXPECT_EQ(page->textureAtTime(0), nullptr);
    project.edit([&](VtMediaLib::CommandHandler&) { source->bringOnline(); });
    // The same renderer draws again once the source is back; no new call to create is needed.
    page->render(0, nullptr, info);
    EXPECT_EQ(pageAt(0, 200), kRed);
    ASSERT_NE(page->textureAtTime(0), nullptr);
    EXPECT_EQ(page->textureAtTime(0)->width(), 612u);
}

} // namespace
