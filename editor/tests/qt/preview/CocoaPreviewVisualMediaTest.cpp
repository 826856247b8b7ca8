/*
 * Checks the canvas view of a clip by comparing its answers with those of the clip it was made
 * from. Each test gets a fresh project with one movie clip and a view created over it, and some
 * tests first change the clip's parameters through project commands. Sizes, positions and factors
 * are compared exactly, while matrices go element by element through a shared helper. The last
 * test also takes the clip off its track and asks again.
 */
#include "editor/qt/preview/CocoaPreviewVisualMedia.h"

#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using VtEditor::CocoaPreviewVisualMedia;
using VtMediaLib::InterpolatingParam;

namespace {

// Not zero, so a view that answered a default start of 0 would fail the trackStartTime check.
constexpr long long kStart = 20;

// A movie clip of a real project on visual track 0 from tick 20, its canvas view made as the
// editor-object factory makes it.
class CocoaPreviewVisualMediaTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test runs with a null
    // clip.
    void SetUp() override {
        clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(project.movie(0, kStart, 60));
        ASSERT_NE(clip, nullptr);
        media = CocoaPreviewVisualMedia::create(clip);
    }

    // The value of one component of a parameter vector of the clip at time 0, through a command.
    void set(std::shared_ptr<VtMediaLib::VectorParam const> const& vector, int index, double value) {
        // A fatal failure leaves only this helper; the calling test goes on with the old value.
        ASSERT_TRUE(
            project.zu->execute(VtMediaLib::ChangeParameterKeyFrameCmd<InterpolatingParam<double>>::create(
                vector->at(index), VtMediaLib::RationalTime(0), value)));
    }

    std::shared_ptr<VtMediaLib::Timeline const> timeline() const { return project.zu->timeline(); }

    // Declared first and so destroyed last, after the view and the clip reference.
    VtEditorTest::EditorProject project;
    std::shared_ptr<VtMediaLib::VisualMedia const> clip;
    std::shared_ptr<CocoaPreviewVisualMedia> media;
};

// The element checks are not fatal, so one run reports all differing elements of the 16, each with
// its row and column.
void expectSameMatrix(VtMediaLib::TransformMatrix const& a, VtMediaLib::TransformMatrix const& b) {
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            EXPECT_DOUBLE_EQ(a(row, column), b(row, column)) << "at " << row << ", " << column;
}

TEST_F(CocoaPreviewVisualMediaTest, SizeAndRectangleAreTheClipsWhateverTimelineIsGiven) {
    auto const rect = clip->geometryCropRectAtTime(VtMediaLib::SafeRational(5));
    // The second round passes a null timeline and must give the same answers.
    for (auto const& given : {timeline(), std::shared_ptr<VtMediaLib::Timeline const>()}) {
        auto const answer = media->objectRectAtTime(5, given);
        EXPECT_EQ(answer.x(), rect.x());
        EXPECT_EQ(answer.y(), rect.y());
        EXPECT_EQ(answer.width(), rect.width());
        EXPECT_EQ(answer.height(), rect.height());
        // The test movie is 64 x 48.
        EXPECT_EQ(media->widthAtTime(5, given), 64.0);
        EXPECT_EQ(media->heightAtTime(5, given), 48.0);
    }
    EXPECT_TRUE(media->isVisuallyEditable());
}

TEST_F(CocoaPreviewVisualMediaTest, TheTrackPartsAreTheClipsPlace) {
    EXPECT_EQ(media->media(), clip);
    EXPECT_EQ(media->trackStartTime(), kStart);
    EXPECT_EQ(media->trackRange().duration(), 60);
    EXPECT_EQ(media->parentTrack(), project.kinds.track(VtTest::TrackFamily::Visual, 0));
}

// The six values differ from one another, so a swapped component shows. They are set at time 0 and
// read at 10.
TEST_F(CocoaPreviewVisualMediaTest, AnchorKeepsZAtZeroAndScaleHasAllThreeFactors) {
    set(clip->anchor(), 0, 3.0);
    set(clip->anchor(), 1, -4.0);
    set(clip->anchor(), 2, 7.0);
    set(clip->scale(), 0, 1.5);
    set(clip->scale(), 1, 0.5);
    set(clip->scale(), 2, 2.0);
    auto const anchor = media->anchorPtAtTime(10);
    EXPECT_EQ(anchor.x(), 3.0);
    EXPECT_EQ(anchor.y(), -4.0);
    EXPECT_EQ(anchor.z(), 0.0) << "the anchor's own z is 7";
    auto const scale = media->scaleAtTime(10);
    EXPECT_EQ(scale.x(), 1.5);
    EXPECT_EQ(scale.y(), 0.5);
    EXPECT_EQ(scale.z(), 2.0);
    expectSameMatrix(media->mediaTransformAtTime(10), clip->transformAtTime(VtMediaLib::SafeRational(10)));
}

TEST_F(CocoaPreviewVisualMediaTest, ModelMatrixIsTheCanvasOneAndNeedsNoTrack) {
    set(clip->scale(), 0, 2.0);
    auto const track = clip->parentTrack().lock();
    expectSameMatrix(media->mediaTransformAtTime(timeline(), 30),
                     VtMediaLib::GraphicsUtil::calcModelMatrix(timeline(), track, clip, 30));
    project.removeFromItsTrack(clip);
    EXPECT_EQ(media->parentTrack(), nullptr);
    VtMediaLib::TransformMatrix matrix;
    // The assertion macro puts its statement in a block of its own, so the matrix is declared
    // before it to be compared afterwards.
    ASSERT_NO_THROW(matrix = media->mediaTransformAtTime(timeline(), 30));
    expectSameMatrix(matrix, VtMediaLib::GraphicsUtil::calcModelMatrix(timeline(), nullptr, clip, 30));
}

} // namespace
