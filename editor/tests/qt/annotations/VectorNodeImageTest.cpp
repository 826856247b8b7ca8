/*
 * Checks how a vector drawing is measured, scaled and painted into an image, and how an annotation
 * descriptor serves such images. The tests build small node trees in memory whose extents can be
 * worked out by hand, then probe single pixels just inside and just outside the expected edges.
 * Drawings that cannot be measured or read must give the shared placeholder. The later tests go
 * through files and descriptors, and the last one draws each built-in annotation.
 */
#include "editor/qt/annotations/VectorNodeImage.h"

#include "AnnotationLibraryFixture.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "medialib/vector/VectorNode.h"

#include <QColor>
#include <cmath>

namespace {

using VtEditor::VectorNodeAnnotationDescriptor;
using VtEditor::VectorNodeImage;
using VtMediaLib::VectorNode;
namespace Util = VtEditor::VectorNodeImageUtil;
using Node = VtMediaLib::refcount_ptr<VectorNode>;
namespace fs = std::filesystem;

class VectorNodeImageTest : public VtEditorCocoaTest::AnnotationLibraryTest {
protected:
    // Nodes and their values are created against this lock, the same one the descriptors use for
    // the drawings they hold.
    std::weak_ptr<VtMediaLib::ThreadSafe const> lock() const {
        return VectorNodeAnnotationDescriptor::theThreadSafe();
    }

    // A shape drawn by a filled rectangle of half sizes rx x ry around the origin, in the colour.
    Node rectangle(double rx, double ry, QColor const& fill,
                   std::optional<double> padding = std::nullopt) const {
        // The tree has three levels: the root carries the padding, the object the colours and the
        // stroke, and the ellipse node the geometry. Children are reached through the root, so the
        // caller has to hold the returned node for as long as it uses the drawing.
        Node root(VectorNode::create(lock(), "shape-rectangle", nullptr));
        if (padding)
            root->addValue<double>(lock(), "rect-padding", *padding);
        VectorNode* const object = VectorNode::create(lock(), "rectangle-object", root.get());
        object->addValue<double>(lock(), "fill-red", fill.redF());
        object->addValue<double>(lock(), "fill-green", fill.greenF());
        object->addValue<double>(lock(), "fill-blue", fill.blueF());
        object->addValue<double>(lock(), "fill-opacity", 1.0);
        // A stroke of no width and no opacity leaves the fill alone to decide which pixels are
        // painted, so the edges fall where the half sizes put them.
        for (char const* name :
             {"stroke-red", "stroke-green", "stroke-blue", "stroke-opacity", "stroke-width"})
            object->addValue<double>(lock(), name, 0.0);
        VectorNode* const ellipse = VectorNode::create(lock(), "ellipse", object);
        ellipse->addValue<double>(lock(), "center-x", 0.0);
        ellipse->addValue<double>(lock(), "center-y", 0.0);
        ellipse->addValue<double>(lock(), "radius-x", rx);
        ellipse->addValue<double>(lock(), "radius-y", ry);
        return root;
    }
    // An arrow from the origin to one point. The sign of x and y gives the direction, and the
    // anchor picks the head, which changes the margin.
    Node lineArrow(double x, double y, std::string const& anchor, bool withPadding = true) const {
        Node root(VectorNode::create(lock(), "arrow-1d", nullptr));
        if (withPadding)
            root->addValue<double>(lock(), "rect-padding", 10.0);
        VectorNode* const object = VectorNode::create(lock(), "1d-arrow-object", root.get());
        object->addValue<double>(lock(), "stroke-red", 1.0);
        object->addValue<double>(lock(), "stroke-green", 0.0);
        object->addValue<double>(lock(), "stroke-blue", 0.0);
        object->addValue<double>(lock(), "stroke-opacity", 1.0);
        object->addValue<double>(lock(), "stroke-width", 10.0);
        object->addValue<std::string>(lock(), "shape-anchor", anchor);
        VectorNode* const point = VectorNode::create(lock(), "point", object);
        point->addValue<double>(lock(), "point-x", x);
        point->addValue<double>(lock(), "point-y", y);
        return root;
    }
    static QColor at(QImage const& image, int x, int y) { return image.pixelColor(x, y); }
    // Compares each channel, alpha included, on the scale of 0 to 255; a difference equal to the
    // tolerance still passes. Exact colours are not asked for, since scaled drawing may round
    // them.
    static bool near(QColor const& a, QColor const& b, int tolerance = 6) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
    }
};

TEST_F(VectorNodeImageTest, TheMarginAndTheRoomOfADrawing) {
    // The tree measures 2 x 240 + 2 x 10 = 500 by 2 x 40 + 2 x 10 = 100; the room adds 10 + 5.
    Node const padded = rectangle(240, 40, Qt::blue, 10.0);
    EXPECT_DOUBLE_EQ(Util::calcRectPadding(padded, 0), 15.0);
    EXPECT_DOUBLE_EQ(Util::calcImageWidth(padded, 0), 515.0);
    EXPECT_DOUBLE_EQ(Util::calcImageHeight(padded, 0), 115.0);
    // The scale that fits 515 x 115 into 157 x 100: the height would allow 0.8696 and the width
    // 0.3049, so the width decides.
    EXPECT_NEAR(std::min(100.0 / 115.0, 157.0 / 515.0), 0.3049, 1e-4);
    EXPECT_DOUBLE_EQ(Util::calcRectPadding(rectangle(240, 40, Qt::blue), 0), 10.0);

    struct Case {
        char const* anchor;
        bool padding;
        double margin;
    };
    for (Case const c : {Case{"diamond", true, 40}, Case{"circle", true, 40}, Case{"triangle", true, 15},
                         Case{"diamond", false, 10}}) {
        // The extent is the distance from the origin whatever its sign. With padding, a diamond
        // gives 120 + 80 = 200 by 40 + 80 = 120 and a triangle 150 by 70; without padding the
        // diamond's margin falls to 10, which gives 140 by 60.
        Node const arrow = lineArrow(-120, 40, c.anchor, c.padding);
        EXPECT_DOUBLE_EQ(Util::calcRectPadding(arrow, 0), c.margin) << c.anchor;
        EXPECT_DOUBLE_EQ(Util::calcImageWidth(arrow, 0), 120 + 2 * c.margin) << c.anchor;
        EXPECT_DOUBLE_EQ(Util::calcImageHeight(arrow, 0), 40 + 2 * c.margin) << c.anchor;
    }
    // The points keep their signs, unlike the measured width and height.
    auto const points = Util::calcArrowPoint(lineArrow(-120, 40, "none"), 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.front(), std::make_pair(-120.0, 40.0));
}

TEST_F(VectorNodeImageTest, ADrawingSitsOnTheCentreAtTheLargestScaleThatFits) {
    // 160 x 60 with the room: 170 x 70. Into 157 x 100 the scale is 157 / 170, so the filled
    // rectangle spans 148 x 55 pixels around the centre.
    Node const drawing = rectangle(80, 30, QColor(40, 90, 220));
    QImage const wide = VectorNodeImage::flippedImageFromVectorNode(drawing, QSize(157, 100));
    ASSERT_EQ(wide.size(), QSize(157, 100));
    QColor const blue(40, 90, 220);
    EXPECT_TRUE(near(at(wide, 78, 50), blue));
    // The half width is 80 x 157 / 170 = 73.9 and the half height 30 x 157 / 170 = 27.7. So 71 and
    // 26 pixels from the centre are still filled, while 76 and 30 are already clear.
    EXPECT_TRUE(near(at(wide, 78 - 71, 50), blue));
    EXPECT_TRUE(near(at(wide, 78 + 71, 50), blue));
    EXPECT_TRUE(near(at(wide, 78, 50 - 26), blue));
    EXPECT_EQ(at(wide, 78 - 76, 50).alpha(), 0);
    EXPECT_EQ(at(wide, 78, 50 - 30).alpha(), 0);
    EXPECT_EQ(at(wide, 2, 2).alpha(), 0);

    // The bin's size is scaled on its own: 64 x 55 gives the scale 64 / 170, a rectangle of 60 x 23.
    QImage const small = VectorNodeImage::flippedImageFromVectorNode(drawing, QSize(64, 55));
    ASSERT_EQ(small.size(), QSize(64, 55));
    EXPECT_TRUE(near(at(small, 32, 27), blue));
    // At 64 / 170 the half sizes are 30.1 and 11.3, so 28 and 10 lie inside and 32 and 14 outside.
    EXPECT_TRUE(near(at(small, 32 - 28, 27), blue));
    EXPECT_TRUE(near(at(small, 32, 27 - 10), blue));
    EXPECT_EQ(at(small, 0, 27).alpha(), 0);
    EXPECT_EQ(at(small, 32, 27 - 14).alpha(), 0);
}

TEST_F(VectorNodeImageTest, ALineArrowHangsFromTheTopLeftAndIsDrawnWithYDownward) {
    // Room 10 + 5; (240, -120) measures 270 x 150, into 157 x 100 at s = 157 / 270. The arrow starts
    // at (7.5, 7.5) from the top left and ends at (7.5 + 240 s, 7.5 + 120 s).
    QImage const image =
        VectorNodeImage::flippedImageFromVectorNode(lineArrow(240, -120, "none"), QSize(157, 100));
    double const s = 157.0 / 270.0;
    // The middle of the shaft comes to pixel (77, 42). A negative y in the drawing therefore runs
    // down the image.
    int const midX = static_cast<int>(std::lround(7.5 + 120 * s));
    int const midY = static_cast<int>(std::lround(7.5 + 60 * s));
    EXPECT_TRUE(near(at(image, midX, midY), QColor(255, 0, 0), 12))
        << at(image, midX, midY).name().toStdString();
    // Mirrored top to bottom, nothing is there.
    EXPECT_EQ(at(image, midX, 99 - midY).alpha(), 0);
    // The shaft ends near the right edge but far down, so the top right corner must stay empty.
    EXPECT_EQ(at(image, 150, 8).alpha(), 0);
}

TEST_F(VectorNodeImageTest, ADrawingThatCannotBeMeasuredOrReadShowsThePlaceholder) {
    // The placeholder depends on the size, so it is made at the size the drawings below are asked
    // for.
    QImage const placeholder = VectorNodeImage::placeholderImage(QSize(64, 55));
    Node const noShapes(VectorNode::create(lock(), "shape-rectangle", nullptr));
    Node const noPoints(VectorNode::create(lock(), "arrow-1d", nullptr));
    // A padding of -5 leaves the room at 0 and the tree 10 narrower than nothing.
    for (Node const& drawing : {rectangle(0, 0, Qt::blue, -5.0), noShapes, noPoints, Node()})
        EXPECT_EQ(VectorNodeImage::flippedImageFromVectorNode(drawing, QSize(64, 55)), placeholder);
    EXPECT_EQ(at(placeholder, 32, 27), QColor(128, 128, 128));

    // An empty file and a file that is no drawing.
    start();
    fs::path const arrows = userFolder("Arrow");
    std::ofstream(arrows / "Empty.xml").close();
    // The stream is a temporary that closes at the end of the statement, so the cut-off text is on
    // disk before a descriptor reads it.
    std::ofstream(arrows / "Broken.xml") << "<QorvelVectorNode version=\"2.0\"><VectorNode kind=";
    for (char const* name : {"Empty.xml", "Broken.xml", "Missing.xml"}) {
        VectorNodeAnnotationDescriptor descriptor(15, (arrows / name).string());
        // Asking for the image is what makes the descriptor try the file. After the failure it
        // still holds no drawing, and "Missing.xml", which is not created here, ends the same way.
        EXPECT_EQ(descriptor.image(), placeholder) << name;
        EXPECT_FALSE(descriptor.vectorNode()) << name;
    }
}

TEST_F(VectorNodeImageTest, TheBinImageIsMadeOnceAndThePreviewAtItsOwnSize) {
    start();
    fs::path const file = userFolder("Shape") / "Blue.xml";
    VectorNodeAnnotationDescriptor written(rectangle(80, 30, QColor(40, 90, 220)), 16, file.string(), 0);
    ASSERT_TRUE(written.writeToFilePath());

    // A new descriptor knows only the path, so its image has to come from the file and not from
    // the tree built above.
    VectorNodeAnnotationDescriptor descriptor(16, file.string());
    QImage const first = descriptor.image();
    ASSERT_EQ(first.size(), QSize(64, 55));
    EXPECT_TRUE(near(at(first, 32, 27), QColor(40, 90, 220)));
    EXPECT_EQ(descriptor.previewImage().size(), QSize(157, 100));
    EXPECT_EQ(descriptor.previewType(), "image");
    EXPECT_EQ(descriptor.name(), "Blue");
    // Another drawing in the file later: the image stays the one made.
    fs::remove(file);
    // The old file had to be removed first: writeToFilePath() does not replace a file, so the red
    // drawing would have gone to "Blue 2.xml" and "Blue.xml" would have stayed blue.
    VectorNodeAnnotationDescriptor red(rectangle(80, 30, QColor(220, 20, 20)), 16, file.string(), 0);
    ASSERT_TRUE(red.writeToFilePath());
    // The image is kept from the first call, so a changed file shows only in a new descriptor.
    EXPECT_EQ(descriptor.image(), first);
}

TEST_F(VectorNodeImageTest, EveryDefaultAnnotationReadsAndDrawsSomething) {
    for (int type = 13; type <= 18; ++type) {
        std::string const name = *VtEditor::AnnotationDescriptor::nameForType(type);
        for (std::string const& file : filesIn(builtIn(name))) {
            // Read straight from the built-in folder, so this test needs no start() and no user
            // library.
            VectorNodeAnnotationDescriptor descriptor(type, (builtIn(name) / file).string());
            ASSERT_TRUE(descriptor.loadMedia()) << file;
            QImage const image = descriptor.previewImage();
            // A drawing that loads but cannot be measured would give the placeholder, which has
            // painted pixels too and could pass the count below.
            EXPECT_NE(image, VectorNodeImage::placeholderImage(QSize(157, 100))) << file;
            // Pixels with any opacity count, out of 157 x 100 = 15700.
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    drawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
            // A text alone covers little of its box.
            EXPECT_GT(drawn, type == 13 ? 50 : 200) << name << "/" << file;
        }
    }
}

} // namespace
