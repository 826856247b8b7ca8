// The Qt half's shared utilities: frames fitted into a largest size and saved as opaque PNGs, drag
// images, colours to and from the model's, the size of files and folders, private temporary files,
// every descendant of a widget, menus with "-" separators, and styled text to and from RTF.
#include "AppObjectTestSupport.h"
#include "editor/core/preview/FrameGenerator.h"
#include "editor/qt/util/AttributedStrings.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/util/FileUtilities.h"
#include "medialib/datatypes/Color.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/text/RtfReader.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QVBoxLayout>
#include <fstream>
#include <gtest/gtest.h>

using VtEditor::CocoaFrameUtil;
using VtRenderLib::CPBitmap;

namespace {

// Renders a frame of the size asked for: red in the first stored row, blue elsewhere, and notes the
// size. (The editor's own generator renders through the preview's GL renderer; what is checked here
// is what the utility asks of it and makes of its answer.)
class SizedFrames : public VtEditor::FrameGenerator {
public:
    explicit SizedFrames(VtEditor::Size canvas) : m_canvas(canvas) {}
    VtEditor::Size canvasSize() const override { return m_canvas; }
    // The time and the flag are ignored, so frames differ only by size. The size is noted before
    // anything else, and the member is mutable because this method is const.
    std::shared_ptr<CPBitmap> generateFrame(long long, VtEditor::Size size, bool) const override {
        asked = size;
        // The casts cut off fractions, while the noted size keeps them, so a test can see whether
        // the caller had already settled on whole numbers.
        auto frame = std::make_shared<CPBitmap>(int(size.width()), int(size.height()), 4,
                                                CPBitmap::kPixelFormatBGRA, CPBitmap::kDeviceRGB);
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x) {
                // Rows follow each other without padding, four bytes to a pixel. In a frame 160
                // wide, pixel 5 of row 1 starts at byte (160 + 5) * 4 = 660.
                unsigned char* pixel = frame->pixels() + (std::size_t(y) * frame->width() + x) * 4;
                // B, G, R, A; the first row red and see-through at its first pixel.
                pixel[0] = y == 0 ? 0 : 255;
                pixel[1] = 0;
                pixel[2] = y == 0 ? 255 : 0;
                // One transparent pixel is enough to give the frame real transparency, which the
                // saved PNG must not keep.
                pixel[3] = (y == 0 && x == 0) ? 0 : 255;
            }
        return frame;
    }
    std::shared_ptr<ZuMediaLib::ZuProject const> project() const override { return nullptr; }

    // Holds the size of the latest request only; each new frame overwrites it.
    mutable VtEditor::Size asked;

private:
    VtEditor::Size m_canvas;
};

} // namespace

TEST(FrameImagesTest, AWideCanvasFitsALargestSquareAtItsOwnProportions) {
    AppObjectTest::app();
    SizedFrames frames(VtEditor::Size(1920, 1080));
    QImage const image =
        CocoaFrameUtil::createImageWithSize(0, QSizeF(160, 160), frames.canvasSize(), frames, false, false);
    // The width limits the fit: 160 / 1920 is one twelfth, and 1080 / 12 gives 90.
    EXPECT_EQ(image.size(), QSize(160, 90));
    // The generator is asked for the fitted size directly, so the frame is not rendered large and
    // scaled down afterwards.
    EXPECT_EQ(frames.asked.width(), 160);
    EXPECT_EQ(frames.asked.height(), 90);
    // Pixel 5 is sampled because the first pixel of this row is see-through. Unflipped, the first
    // stored row is the image's top row.
    EXPECT_EQ(QColor(image.pixel(5, 0)), QColor(255, 0, 0));
    // Flipped, the first stored row is at the bottom.
    QImage const flipped =
        CocoaFrameUtil::createImageWithSize(0, QSizeF(160, 160), frames.canvasSize(), frames, false, true);
    EXPECT_EQ(QColor(flipped.pixel(5, 89)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(flipped.pixel(5, 0)), QColor(0, 0, 255));
    // A tall canvas is fitted by its height.
    EXPECT_EQ(CocoaFrameUtil::fittedFrameSize(QSizeF(160, 160), VtEditor::Size(1080, 1920)), QSizeF(90, 160));
}

TEST(FrameImagesTest, ASavedFrameIsAskedAtTheNearestWholeSizeAndWrittenOpaque) {
    AppObjectTest::app();
    SizedFrames frames(VtEditor::Size(640, 480));
    std::string const path = (AppObjectTest::runFolder() / "frame.png").string();
    // Each side is rounded on its own: 639.5 goes up to 640 and 479.4 down to 479. Cutting the
    // fractions off would have given 639 for the width.
    ASSERT_TRUE(CocoaFrameUtil::saveFrameAsPNG(0, QSizeF(639.5, 479.4), frames, false, path));
    EXPECT_EQ(frames.asked.width(), 640);
    EXPECT_EQ(frames.asked.height(), 479);
    QImage const saved(QString::fromStdString(path));
    EXPECT_EQ(saved.size(), QSize(640, 479));
    EXPECT_FALSE(saved.hasAlphaChannel());
    // Upright: the first stored row, the frame's bottom, is the file's last.
    EXPECT_EQ(QColor(saved.pixel(3, 478)), QColor(255, 0, 0));
    // With 479 rows the last one is 478. The top is blue here, the opposite of the unflipped image
    // in the test above, so saving turns the frame over.
    EXPECT_EQ(QColor(saved.pixel(3, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(saved.pixel(3, 100)), QColor(0, 0, 255));
    // A folder that does not exist is not created; the failure is reported as false.
    EXPECT_FALSE(
        CocoaFrameUtil::saveFrameAsPNG(0, QSizeF(10, 10), frames, false, "/no/such/folder/frame.png"));
}

TEST(FrameImagesTest, APrintersColourSpaceGivesNoImage) {
    // The pixel format is the one the frames above use, so it is the colour space alone that makes
    // the conversion refuse the bitmap.
    auto const cmyk =
        std::make_shared<CPBitmap>(4, 4, 4, CPBitmap::kPixelFormatBGRA, CPBitmap::_ColorSpaceModel(4));
    EXPECT_TRUE(CocoaFrameUtil::createImageFromCPBitmap(cmyk, false).isNull());
    // A null bitmap is accepted and answered with a null image, the same result as for a bitmap
    // that cannot be converted.
    EXPECT_TRUE(CocoaFrameUtil::createImageFromCPBitmap(nullptr, false).isNull());
}

TEST(FrameImagesTest, DragImagesKeepSmallPicturesAndFitLargeOnesAtSeventyPercent) {
    QImage square(50, 50, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    QImage const kept = VtEditor::draggableImageWithSize(square, QSize(100, 100));
    // The picture is smaller than the limit in both directions and is not enlarged to fill it.
    EXPECT_EQ(kept.size(), QSize(50, 50));
    // Seventy percent of 255 is 178.5, so the tolerance of 1 allows for rounding either way.
    EXPECT_NEAR(qAlpha(kept.pixel(25, 25)), 178, 1);
    // The tighter side decides: the width must shrink from 50 to 40, and the height follows by the
    // same factor although 100 would be allowed.
    EXPECT_EQ(VtEditor::draggableImageWithSize(square, QSize(40, 100)).size(), QSize(40, 40));
}

TEST(FrameImagesTest, AModelColourComesBackWithItsFourValues) {
    // 128 is the telling value here. 0 and 255 survive a rough conversion between number ranges,
    // while a middle value can come back one off.
    VtMediaLib::Color const orange(255, 128, 0, 255);
    VtMediaLib::Color const back =
        VtEditor::colorToVtMediaLibColor(VtEditor::colorWithVtMediaLibColor(orange));
    EXPECT_EQ(back.red(), 255);
    EXPECT_EQ(back.green(), 128);
    EXPECT_EQ(back.blue(), 0);
    EXPECT_EQ(back.alpha(), 255);
    EXPECT_TRUE(VtEditor::isEqualToColor(QColor(10, 20, 30), QColor(10, 20, 30)));
    // One step in one channel already makes two colours different, so there is no tolerance in the
    // comparison.
    EXPECT_FALSE(VtEditor::isEqualToColor(QColor(10, 20, 30), QColor(10, 20, 31)));
    // The same colour written in two models is two colours.
    EXPECT_FALSE(VtEditor::isEqualToColor(QColor(10, 20, 30), QColor(10, 20, 30).toCmyk()));
}

TEST(FileUtilitiesTest, AFoldersSizeIsTheSumOfTheFilesAtAnyDepth) {
    std::filesystem::path const folder = AppObjectTest::runFolder() / "sizes";
    std::filesystem::create_directories(folder / "inner");
    // The temporary stream is closed at the end of the statement, so its bytes are in the file
    // before the sizes are taken.
    std::ofstream(folder / "ten") << std::string(10, 'a');
    std::ofstream(folder / "inner" / "twenty") << std::string(20, 'b');
    // 10 and 20 bytes add up to 30, so the folders themselves count for nothing.
    EXPECT_EQ(VtEditor::kryCalcPathSize(folder.string()), 30u);
    EXPECT_EQ(VtEditor::kryCalcPathSize((folder / "ten").string()), 10u);
    // A path that does not exist has size 0 and raises no error, so the result alone does not tell
    // it from an empty file.
    EXPECT_EQ(VtEditor::kryCalcPathSize((folder / "nothing").string()), 0u);
}

TEST(FileUtilitiesTest, TemporaryFilesAreNewPrivateFilesWithTheirExtension) {
    QString const first = VtEditor::tempFilePathWithTemplate("MetaDataXXXX", "xmp");
    QString const second = VtEditor::tempFilePathWithTemplate("MetaDataXXXX", "xmp");
    ASSERT_FALSE(first.isEmpty());
    // The same template and extension are used twice, so the difference has to come from what
    // replaces the X characters.
    EXPECT_NE(first, second);
    QFileInfo const made(first);
    // The file is already there when the path comes back, so the name is taken and not merely
    // proposed.
    EXPECT_TRUE(made.exists());
    EXPECT_TRUE(made.fileName().startsWith("MetaData"));
    EXPECT_TRUE(made.fileName().endsWith(".xmp"));
    EXPECT_FALSE(made.fileName().contains("XXXX"));
    // Only this user may enter the folder it lies in.
    EXPECT_EQ(QFileInfo(made.absolutePath()).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              0);
}

TEST(FileUtilitiesTest, DescendantsComeInPreOrderAndADashIsASeparator) {
    AppObjectTest::app();
    QWidget root;
    auto* first = new QWidget(&root);
    first->setObjectName("first");
    auto* inner = new QWidget(first);
    inner->setObjectName("inner");
    auto* second = new QWidget(&root);
    second->setObjectName("second");
    QStringList names;
    for (QWidget* each : VtEditor::allSubviews(root))
        names.push_back(each->objectName());
    // A walk level by level would give first, second, inner. The root itself is not part of the
    // list.
    EXPECT_EQ(names, (QStringList{"first", "inner", "second"}));

    VtEditor::NSMenuAddsSeparatorsForDash menu;
    menu.addItemWithTitle("Open");
    menu.addItemWithTitle("Close");
    // The dash is inserted after both items exist, so this also checks that the position is
    // respected for separators.
    menu.insertItemWithTitle("-", 1);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[0]->text(), "Open");
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    EXPECT_EQ(menu.actions()[2]->text(), "Close");

    int object = 0;
    // The item carries the address of the object, not its value, as an untyped pointer.
    menu.actions()[2]->setData(QVariant::fromValue(static_cast<void*>(&object)));
    EXPECT_EQ(VtEditor::itemWithRepresentedObject(menu, &object), menu.actions()[2]);
    // Holds the same value as the first object, so a search that compared values instead of
    // addresses would wrongly find the item.
    int other = 0;
    EXPECT_EQ(VtEditor::itemWithRepresentedObject(menu, &other), nullptr);
}

TEST(AttributedStringsTest, TextWithoutRtfKeepsEveryCharacter) {
    AppObjectTest::app();
    // Braces and backslashes are markup in RTF, so they survive only if text without an RTF header
    // is taken literally. The doubled backslash is one in the text.
    std::string const plain = "a {b} \\c";
    EXPECT_EQ(VtEditor::attributedStringFromRTFString(plain)->toPlainText().toStdString(), plain);
}

TEST(AttributedStringsTest, ACaptionKeepsBoldAndUnderlineInTheNamedFontWhite) {
    AppObjectTest::app();
    // The source asks for Helvetica at 12 points, since RTF counts font sizes in half points. Both
    // give way to the font and size passed in, while bold and underline are kept.
    std::string const rtf = "{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\fs24\\b Bold {\\ul word}}";
    std::unique_ptr<QTextDocument> const caption = VtEditor::captionTextFromStdString(rtf, 30, "Arial");
    EXPECT_EQ(caption->toPlainText(), "Bold word");
    QTextCursor cursor(caption.get());
    // A cursor's format is that of the character before it, so position 7 in "Bold word" reads the
    // "o" of "word". Position 2 below reads the "o" of "Bold", outside the underlined group.
    cursor.setPosition(7);
    QTextCharFormat const format = cursor.charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(format.fontPointSize(), 30);
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontUnderline());
    // The RTF names no colour, so the white is put in by the conversion.
    EXPECT_EQ(format.foreground().color(), QColor(Qt::white));
    cursor.setPosition(2);
    EXPECT_FALSE(cursor.charFormat().fontUnderline());
}

TEST(AttributedStringsTest, StyledTextWrittenAsRtfReadsBackWithItsStyles) {
    AppObjectTest::app();
    std::unique_ptr<QTextDocument> const styled = VtEditor::captionTextFromStdString(
        "{\\rtf1{\\fonttbl\\f0 Helvetica;}\\f0\\b Caf\\u233? {\\ul x}}", 18, "Arial");
    // Read back with the rendering library's reader, so the text written here has to suit the code
    // that will draw it.
    std::optional<VtRenderLib::RtfDocument> const read =
        VtRenderLib::RtfReader::read(VtEditor::stdStringWithRTF(*styled));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "Caf\xC3\xA9 x");
    // front() and back() are undefined on an empty list, so the test has to stop here if there are
    // no runs.
    ASSERT_FALSE(read->runs.empty());
    EXPECT_EQ(read->runs.front().fontFamily, "Arial");
    EXPECT_EQ(read->runs.front().pointSize, 18.0f);
    EXPECT_TRUE(read->runs.front().bold);
    // A change of style starts a new run, so the underline is looked for in the last one, which
    // holds the "x".
    EXPECT_TRUE(read->runs.back().underline);
    // The colour is optional in a run and must be present before it is read; its red part of 255
    // comes from the caption's white.
    ASSERT_TRUE(read->runs.front().foreground);
    EXPECT_EQ(read->runs.front().foreground->red, 255);

    std::unique_ptr<QTextDocument> const link =
        VtEditor::hyperlinkFromString("site", QUrl("http://example.org/a"));
    QTextCursor cursor(link.get());
    // Position 1 reads the format of the link's first letter, by the same rule as in the caption
    // test.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().anchorHref(), "http://example.org/a");
    EXPECT_TRUE(cursor.charFormat().fontUnderline());
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::blue));
}
