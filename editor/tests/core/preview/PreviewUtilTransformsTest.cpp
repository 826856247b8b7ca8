// The canvas's coordinate transforms on a real project (a 640 x 480 canvas, a 64 x 48 movie clip at
// its centre, the camera at rest): the window quad of a clip through zoom and pan, the ray cast back
// to the clip, window and canvas coordinates with the viewport halved in integers, the rotation
// handle and the anchor, the viewport made even from the widget, and the clips under a time.
#include "core/preview/RealCanvas.h"
#include "editor/core/preview/PreviewUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"
#include "support/TestPreviewMedia.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::TestPreviewMedia;
using MPoint = VtMediaLib::Point;
using VtMediaLib::Quad;
using VtMediaLib::TransformMatrix;
using ViewRect = VtMediaLib::Rect<int>;

namespace {

// Projecting and casting back go through matrix arithmetic, so results are compared with a small
// tolerance.
constexpr double kNear = 1e-6;

// x and y may differ by the tolerance, but z must be exactly 0: the results have to lie in the
// plane itself.
void expectNear(MPoint const& expected, MPoint const& actual, char const* what) {
    EXPECT_NEAR(expected.x(), actual.x(), kNear) << what;
    EXPECT_NEAR(expected.y(), actual.y(), kNear) << what;
    EXPECT_EQ(0.0, actual.z()) << what;
}

// Corners are compared by index, so the same rectangle with its corners in another order fails.
void expectQuad(Quad const& expected, Quad const& actual, char const* what) {
    for (int corner = 0; corner < 4; ++corner)
        expectNear(expected.at(corner), actual.at(corner), what);
}

// Sets a vector parameter of the clip to one value for all its time.
void setVector(EditorProject& project, std::shared_ptr<VtMediaLib::VectorParam const> const& vector, double x,
               double y) {
    // The clip gives its parameters as const, so the constness is cast away inside the project's
    // edit. Only components 0 and 1 are written; the third keeps its value.
    project.kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const editable = std::const_pointer_cast<VtMediaLib::VectorParam>(vector);
        editable->at(0)->changeKeyFrame(VtMediaLib::RationalTime(0), x);
        editable->at(1)->changeKeyFrame(VtMediaLib::RationalTime(0), y);
    });
}

struct ClipOnCanvas : ::testing::Test {
    // The members are built in this order and need it: the clip comes from the project, and the
    // preview media wraps the clip.
    EditorProject project;
    // On track 0 from 30 to 90, so the timeline time 40 used below is 10 into the clip.
    std::shared_ptr<VtMediaLib::Media> clip = project.movie(0, 30, 60);
    std::shared_ptr<TestPreviewMedia> media = TestPreviewMedia::create(clip);
    std::shared_ptr<VtMediaLib::Timeline const> timeline = project.kinds.project->timeline();
    // As large as the canvas, so at zoom 1 one canvas unit is one window pixel.
    ViewRect const viewport{0, 0, 640, 480};
};

TEST_F(ClipOnCanvas, WindowQuadFollowsZoomAndPan) {
    // At zoom 2 a pan of (10, -5) moves the quad by (20, -10), from (256, 192) to (276, 182). At
    // zoom 0.5 a pan of 40 moves it by 20: 320 - 16 + 20 = 324.
    struct Case {
        double scale;
        int offsetX;
        int offsetY;
        Quad quad;
    };
    // Pan offsets act in canvas units before the zoom.
    for (Case const& entry : {Case{1, 0, 0, Quad(VtMediaLib::Rect<double>(288, 216, 64, 48))},
                              Case{2, 0, 0, Quad(VtMediaLib::Rect<double>(256, 192, 128, 96))},
                              Case{2, 10, -5, Quad(VtMediaLib::Rect<double>(276, 182, 128, 96))},
                              Case{0.5, 40, 0, Quad(VtMediaLib::Rect<double>(324, 228, 32, 24))}}) {
        // The empty last argument means no adjuster, and the clip's own rectangle is projected.
        Quad const window = PreviewUtil::windowQuadFromPreviewMedia(
            timeline, media, 40, viewport, entry.scale, entry.offsetX, entry.offsetY, {});
        expectQuad(entry.quad, window, "view");
    }
    // The adjuster's quad is projected instead of the clip's rectangle.
    Quad const adjusted =
        PreviewUtil::windowQuadFromPreviewMedia(timeline, media, 40, viewport, 1, 0, 0, [](Quad const&) {
            return Quad(VtMediaLib::Rect<double>(0, 0, 10, 5));
        });
    // The adjuster works in the clip's own units, whose origin is the clip's centre, so its corner
    // (0, 0) lands on the window centre.
    expectQuad(Quad(VtMediaLib::Rect<double>(320, 240, 10, 5)), adjusted, "adjusted");
}

TEST_F(ClipOnCanvas, TheRayCastInvertsTheProjection) {
    // Moves the clip off the centre, since an inverse that forgot the clip's translation would
    // still pass with the clip at rest.
    setVector(project, std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip)->translation(), 100,
              -50);
    for (auto [scale, offsetX, offsetY] :
         {std::tuple{1.0, 0, 0}, std::tuple{2.0, 10, -5}, std::tuple{0.5, -40, 3}}) {
        auto const toWindow = PreviewUtil::createWindowPtFromObjectPtFunc(40, timeline, media, viewport,
                                                                          scale, offsetX, offsetY);
        for (MPoint const& object : {MPoint(0, 0, 0), MPoint(-32, -24, 0), MPoint(20, 7, 0)}) {
            MPoint const window = toWindow(object);
            // The window point is cut down to two coordinates here, so the way back cannot reuse z
            // and has to find the point on the clip's plane.
            MPoint const back =
                PreviewUtil::objectPtFromWindowPtWithMedia(PreviewUtil::pointFromVtMPoint(window), media, 40,
                                                           timeline, viewport, scale, offsetX, offsetY);
            expectNear(object, back, "round trip");
        }
    }
    // The clip's centre lies 100 right and 50 down of the canvas centre.
    auto const toWindow = PreviewUtil::createWindowPtFromObjectPtFunc(40, timeline, media, viewport, 1, 0, 0);
    expectNear(MPoint(420, 190, 0), toWindow(MPoint(0, 0, 0)), "translated");
}

TEST_F(ClipOnCanvas, MatricesWithAGivenTranslationPlaceTheClipThereWithoutPan) {
    auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
    double const translation[3] = {100, -50, 0};
    for (double scale : {1.0, 2.0, 0.5}) {
        TransformMatrix projection;
        TransformMatrix modelView;
        // Takes no pan, so the zoom alone moves the centre: at zoom 2 it lies at 320 + 200 = 520
        // and 240 - 100 = 140.
        PreviewUtil::calculateMatricesWithMediaTranslation(40, timeline, visual, translation, scale, viewport,
                                                           projection, modelView);
        expectNear(MPoint(320 + 100 * scale, 240 - 50 * scale, 0),
                   PreviewUtil::windowPtFromObjectPt(MPoint(0, 0, 0), modelView, projection, viewport),
                   "centre");
        // The clip's corner adds half its size before the zoom: at zoom 2, 320 + 132 * 2 = 584 and
        // 240 - 26 * 2 = 188.
        expectNear(MPoint(320 + (100 + 32) * scale, 240 + (-50 + 24) * scale, 0),
                   PreviewUtil::windowPtFromObjectPt(MPoint(32, 24, 0), modelView, projection, viewport),
                   "corner");
    }
    // The clip's own translation is left out, and the result matches the clip moved there.
    setVector(project, visual->translation(), 7, 9);
    TransformMatrix projection;
    TransformMatrix modelView;
    // Computed while the clip stands at (7, 9). If that were added to the given translation, the
    // comparison below would be off by 14 and 18 pixels at zoom 2.
    PreviewUtil::calculateMatricesWithMediaTranslation(40, timeline, visual, translation, 2, viewport,
                                                       projection, modelView);
    // Now the clip really goes to the given place. The first pair of matrices is already filled
    // and does not follow.
    setVector(project, visual->translation(), 100, -50);
    TransformMatrix movedProjection;
    TransformMatrix movedModelView;
    // The usual calculation, with zero pan, is the reference for the moved clip.
    PreviewUtil::calculateMatrices(40, timeline, visual, viewport, 2, 0, 0, movedProjection, movedModelView);
    for (MPoint const& object : {MPoint(0, 0, 0), MPoint(-32, 24, 0), MPoint(10, -3, 0)})
        expectNear(PreviewUtil::windowPtFromObjectPt(object, movedModelView, movedProjection, viewport),
                   PreviewUtil::windowPtFromObjectPt(object, modelView, projection, viewport), "moved clip");
}

TEST_F(ClipOnCanvas, ConversionsTakenOnceKeepTheirView) {
    // The function returned carries its view with it. Making a second one for another viewport
    // must not disturb this one, so both are made before either is called.
    auto const world = PreviewUtil::createWindowPtFromWorldPtFunc(40, timeline, viewport, 1, 0, 0);
    ViewRect wide(0, 0, 1280, 960);
    auto const later = PreviewUtil::createWindowPtFromWorldPtFunc(40, timeline, wide, 1, 0, 0);
    expectNear(MPoint(320, 240, 0), world(MPoint(0, 0, 0)), "world origin");
    expectNear(MPoint(640, 480, 0), later(MPoint(0, 0, 0)), "wide");
    auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
    // The clip's transform is passed for its own time, 10, and the timeline time as 40, since the
    // clip starts at 30.
    auto const toObject = PreviewUtil::createObjectPtFromWindowPtFunc(
        visual, visual->transformAtTime(VtMediaLib::SafeRational(10)), 40, timeline, viewport, 2, 0, 0);
    // If the conversion read the clip again, the window centre would now give x = -100.
    setVector(project, visual->translation(), 100, 0);
    // Taken before the move: the window centre is still the clip's centre.
    expectNear(MPoint(0, 0, 0), toObject(MPoint(320, 240, 0)), "copied");
    // 10 pixels right of the centre at zoom 2 are 5 units.
    expectNear(MPoint(5, 0, 0), toObject(MPoint(330, 240, 0)), "zoomed");
}

TEST(PreviewUtilCanvas, WindowAndCanvasCoordinates) {
    ViewRect const viewport(0, 0, 640, 480);
    expectNear(MPoint(0, 0, 0),
               PreviewUtil::windowPtToCanvasCoordinates(MPoint(320, 240, 0), viewport, 1, 0, 0), "centre");
    expectNear(MPoint(320, 240, 0),
               PreviewUtil::windowPtFromCanvasCoordinates(MPoint(0, 0, 0), viewport, 1, 0, 0), "back");
    // A width of 641 still has its centre at 320.
    expectNear(
        MPoint(0, 0, 0),
        PreviewUtil::windowPtToCanvasCoordinates(MPoint(320, 240, 0), ViewRect(0, 0, 641, 481), 1, 0, 0),
        "odd");
    // A pan of 10 at zoom 2 puts canvas x = 0 at 320 + 20 = 340, and each unit adds 2 pixels: 12.5
    // lies at 365. Both directions are checked with the same pairs.
    for (double c : {-7.0, 0.0, 12.5}) {
        expectNear(MPoint(c, 0, 0),
                   PreviewUtil::windowPtToCanvasCoordinates(MPoint(340 + 2 * c, 240, 0), viewport, 2, 10, 0),
                   "zoom and pan");
        expectNear(MPoint(340 + 2 * c, 240, 0),
                   PreviewUtil::windowPtFromCanvasCoordinates(MPoint(c, 0, 0), viewport, 2, 10, 0),
                   "to window");
    }
}

TEST_F(ClipOnCanvas, RotationHandleAndAnchor) {
    auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
    // An anchor off the centre and a scale other than 1, so that leaving out either would show in
    // the numbers below.
    setVector(project, visual->anchor(), 5, 7);
    setVector(project, visual->scale(), 2, 2);
    // 50 window pixels along the clip's x axis whatever its scale and the zoom; y is 0.
    expectNear(MPoint(5 + 50.0 / 2 / 0.5, 0, 0), PreviewUtil::getModelRotationPoint(media, 40, 50, 0.5),
               "model");
    // The offsets come in as fractions and are truncated toward zero, 10.9 to 10 and -3.2 to -3,
    // so the result equals that for whole offsets.
    Point const rotation = PreviewUtil::getRotationPoint(media, 40, timeline, viewport, 50, 1, 10.9, -3.2);
    Point const truncated = PreviewUtil::getRotationPoint(media, 40, timeline, viewport, 50, 1, 10, -3);
    EXPECT_EQ(truncated, rotation);
    // Taken without pan; the checks below add the pan of (10, -3) by hand, which at zoom 1 is the
    // same in pixels.
    Point const anchor = PreviewUtil::getAnchorPoint(media, 40, timeline, viewport, 1, 0, 0);
    // The handle's y is the clip's axis, not the anchor's: 7 units of scale 2 below it.
    EXPECT_NEAR(50, rotation.x() - (anchor.x() + 10), kNear);
    EXPECT_NEAR(-14, rotation.y() - (anchor.y() - 3), kNear);
}

TEST_F(ClipOnCanvas, VisualClipsUnderATime) {
    // On track 1 from 0 to 40, so it shares the times from 30 up to 40 with the first clip.
    auto const second = project.movie(1, 0, 40);
    std::vector<std::shared_ptr<VtMediaLib::VisualMedia const>> list;
    auto const mixer = project.kinds.mixer(VtTest::TrackFamily::Visual);
    PreviewUtil::genVisualMediaListAtTime(mixer, 35, list);
    ASSERT_EQ(2u, list.size());
    // Track 0 comes first here, the reverse of orderedVisualMediaAtTime, which starts at the last
    // track.
    EXPECT_EQ(clip, list[0]);
    EXPECT_EQ(second, list[1]);
    // The function adds to the list it is given, so the old entries have to go before the next
    // count.
    list.clear();
    // At 30 the first clip starts, and at 40 the second has ended.
    PreviewUtil::genVisualMediaListAtTime(mixer, 40, list);
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(clip, list[0]);
    // Both clips have ended by 95, so nothing is added, and the one entry from before is still
    // there.
    PreviewUtil::genVisualMediaListAtTime(mixer, 95, list);
    EXPECT_EQ(1u, list.size()) << "appends";
}

TEST(PreviewUtilViewport, FollowsTheWidgetInEvenSizes) {
    EditorProject project;
    VtEditorTest::RealCanvas canvas(project.kinds.project, 801, 600);
    ASSERT_TRUE(canvas.renderer) << "no OpenGL context on this machine";
    // A size unlike the widget's, so that a sync which should do nothing can be told from one that
    // worked.
    canvas.renderer->setViewport(ViewRect(0, 0, 10, 10));
    PreviewUtil::syncViewportAndWidget(canvas.widget);
    EXPECT_EQ(ViewRect(0, 0, 10, 10), canvas.renderer->viewport()) << "no renderer yet";
    // A null widget has to be accepted without an error.
    PreviewUtil::syncViewportAndWidget(nullptr);
    // Until this call the widget had no renderer, and the sync left the viewport alone.
    canvas.connect();
    PreviewUtil::syncViewportAndWidget(canvas.widget);
    // The odd width 801 goes up to 802; the even height 600 stays.
    EXPECT_EQ(ViewRect(0, 0, 802, 600), canvas.renderer->viewport());
    // A fractional width and an odd height: both end at the next even number, 1024 and 768.
    canvas.widget->setGeometry(Rect(0, 0, 1023.6, 767));
    PreviewUtil::syncViewportAndWidget(canvas.widget);
    EXPECT_EQ(ViewRect(0, 0, 1024, 768), canvas.renderer->viewport());
}

} // namespace
