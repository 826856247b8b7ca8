/*
 * Checks the rectangle that VisualMediaUnionizer::unionize finds around the clips visible at a
 * given time. Each visible clip's 640 x 480 picture, centred on the origin, goes through the
 * clip's own transform and then the caller's matrix, and the results are joined into one upright
 * rectangle. Clips without a picture or outside the time add nothing, and with none left the
 * result is empty. The fixture builds the moved and turned clips the tests use.
 */
#include "medialib/timeline/VisualMediaUnionizer.h"

#include "ClipTestSupport.h"
#include "KindTestSupport.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace VtClipTest;
using Clips = std::vector<std::shared_ptr<Media const>>;

class VisualMediaUnionizerTest : public testing::Test {
protected:
    // A 640 x 480 video of 50 ticks at the given track start, moved by (x, y) and turned about z.
    std::shared_ptr<VideoFileClip> video(long long start = 0, double x = 0, double y = 0, double turn = 0) {
        auto clip = std::make_shared<VideoFileClip>(lock, Range<long long>(0, 50));
        clip->setTrackStart(start);
        clip->nonConstTranslation()->at(0)->changeKeyFrame(RationalTime(0), x);
        clip->nonConstTranslation()->at(1)->changeKeyFrame(RationalTime(0), y);
        clip->nonConstRotation()->at(2)->changeKeyFrame(RationalTime(0), turn);
        return clip;
    }
    static void expectRect(Rect<double> const& r, double x, double y, double w, double h) {
        // Compared with a tolerance because turned clips bring in sines and cosines, whose results
        // are not exact.
        EXPECT_NEAR(r.x(), x, 1e-9);
        EXPECT_NEAR(r.y(), y, 1e-9);
        EXPECT_NEAR(r.width(), w, 1e-9);
        EXPECT_NEAR(r.height(), h, 1e-9);
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    TransformMatrix const identity;
};

TEST_F(VisualMediaUnionizerTest, NothingVisibleGivesTheEmptyRectangle) {
    Range<long long> const range(0, 50);
    expectRect(VisualMediaUnionizer::unionize(identity, SafeRational(0), {}), 0, 0, 0, 0);
    Clips const silent = {std::make_shared<AudioFileClip>(lock, range),
                          std::make_shared<AudioTransitionClip>(lock, range),
                          std::make_shared<DispatchingAs<TestClip, Caption>>(lock, range, 0, 100)};
    expectRect(VisualMediaUnionizer::unionize(identity, SafeRational(0), silent), 0, 0, 0, 0);
}

TEST_F(VisualMediaUnionizerTest, AClipCountsFromItsStartUpToButNotIncludingItsEnd) {
    Clips const clips = {video(100)};
    struct Case {
        SafeRational time;
        bool visible;
    };
    // The clip covers 100 to 150, with 150 itself excluded. The half tick 199/2 = 99.5 already
    // counts as visible although 99 does not.
    Case const cases[] = {{SafeRational(99), false},  {SafeRational(199, 2), true},
                          {SafeRational(100), true},  {SafeRational(149), true},
                          {SafeRational(150), false}, {SafeRational(400), false}};
    for (Case const& c : cases) {
        Rect<double> const r = VisualMediaUnionizer::unionize(identity, c.time, clips);
        EXPECT_EQ(r.width() > 0, c.visible) << c.time;
    }
}

TEST_F(VisualMediaUnionizerTest, BoundsFollowEachClipsTransformAndThenTheCallersMatrix) {
    expectRect(VisualMediaUnionizer::unionize(identity, SafeRational(0), {video()}), -320, -240, 640, 480);

    // Lies wholly on the negative side, with its far edges at -680 and -760. A union that started
    // from an empty rectangle at the origin would stretch to 0 and fail.
    Rect<double> const negative =
        VisualMediaUnionizer::unionize(identity, SafeRational(0), {video(0, -1000, -1000)});
    expectRect(negative, -1320, -1240, 640, 480);
    EXPECT_LT(negative.maxX(), 0);
    EXPECT_LT(negative.maxY(), 0);

    // An eighth of a full turn, in radians. The upright box around a w x h picture turned that far
    // has sides of (w + h) / sqrt(2), about 792 here, so half is about 396.
    double const quarter = std::acos(-1.0) / 4;
    double const half = (640 + 480) / std::sqrt(2.0) / 2;
    expectRect(VisualMediaUnionizer::unionize(identity, SafeRational(0), {video(0, 0, 0, quarter)}), -half,
               -half, 2 * half, 2 * half);

    // Doubles both axes and then shifts x by 10: x = 2 * -320 + 10 = -630, y = 2 * -240 = -480,
    // and the size becomes 1280 x 960. The shift itself isn't doubled.
    TransformMatrix doubled;
    doubled.at(0, 0) = 2;
    doubled.at(1, 1) = 2;
    doubled.at(0, 3) = 10;
    expectRect(VisualMediaUnionizer::unionize(doubled, SafeRational(0), {video()}), -630, -480, 1280, 960);
}

TEST_F(VisualMediaUnionizerTest, SeveralClipsGiveOneRectangleSpanningThemAll) {
    auto const joined = std::make_shared<UnifiedMedia>(
        std::make_shared<AudioFileClip>(lock, Range<long long>(0, 50)), video(0, 1000, 500), lock, true);
    Clips const clips = {video(), std::make_shared<AudioFileClip>(lock, Range<long long>(0, 50)), joined,
                         video(60, 5000, 5000)};
    // The first video spans -320 to 320 by -240 to 240, the joined clip's video 680 to 1320 by 260
    // to 740. Together that is 1320 + 320 = 1640 wide and 740 + 240 = 980 high; the video starting
    // at 60 isn't visible at time 10.
    expectRect(VisualMediaUnionizer::unionize(identity, SafeRational(10), clips), -320, -240, 1640, 980);
}

} // namespace
