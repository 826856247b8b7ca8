/*
 * Checks how GraphicsUtil::calcModelMatrix multiplies the transforms of a clip and its containers,
 * and at which time it asks for each. The fakes return fixed matrices and record the time and
 * Parametric of the last request, so a test computes one matrix, compares the product and then
 * reads the recorders. The timeline form combines timeline and clip; the mixer form combines
 * mixer, track and clip, with the outermost factor on the left.
 */
#include "medialib/datatypes/GraphicsUtil.h"
#include "support/FakeTimelineModel.h"

#include <gtest/gtest.h>

using namespace VtMediaLibTest;
using VtMediaLib::GraphicsUtil;

namespace {

class GraphicsUtilModelMatrixTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A translation does not commute with the scale or the rotation, so a container matrix
        // multiplied from the wrong side changes the result. Timeline and mixer get different
        // translations, which tells the two forms apart.
        m_media->transformRecorder.transform = TransformMatrix::scale(2, 2, 1);
        m_track->transformRecorder.transform = TransformMatrix::rotateAroundZ(0.5);
        m_mixer->transformRecorder.transform = TransformMatrix::translate(10, 20, 0);
        m_timeline->transformRecorder.transform = TransformMatrix::translate(-3, 4, 0);
    }

    std::shared_ptr<FakeProject> m_project = std::make_shared<FakeProject>();
    std::shared_ptr<FakeMedia> m_media = std::make_shared<FakeMedia>(m_project, 100, 50);
    std::shared_ptr<FakeTrack> m_track = FakeTrack::create();
    std::shared_ptr<FakeVisualMixer> m_mixer = std::make_shared<FakeVisualMixer>(m_project);
    std::shared_ptr<FakeTimeline> m_timeline = std::make_shared<FakeTimeline>();
};

} // namespace

TEST_F(GraphicsUtilModelMatrixTest, TimelineFormChainsTimelineAndClipAtClipRelativeTime) {
    // The clip starts at 100, so its transform is asked for at 130 - 100 = 30, while the timeline
    // is asked at 130 itself.
    TransformMatrix const result = GraphicsUtil::calcModelMatrix(
        std::shared_ptr<Timeline const>(m_timeline), std::shared_ptr<Track const>(m_track),
        std::shared_ptr<VisualMedia const>(m_media), 130);

    EXPECT_EQ(result, TransformMatrix::translate(-3, 4, 0) * TransformMatrix::scale(2, 2, 1));
    EXPECT_EQ(m_media->transformRecorder.lastTime, SafeRational(30));
    EXPECT_EQ(m_media->transformRecorder.lastParametric, static_cast<Parametric const*>(m_media.get()));
    EXPECT_EQ(m_timeline->transformRecorder.lastTime, SafeRational(130));
    EXPECT_EQ(m_timeline->transformRecorder.lastParametric, static_cast<Parametric const*>(m_timeline.get()));
    // The track takes no part, so any track (or none) gives the same matrix.
    EXPECT_EQ(m_track->transformRecorder.lastParametric, nullptr);
    EXPECT_EQ(GraphicsUtil::calcModelMatrix(std::shared_ptr<Timeline const>(m_timeline), nullptr,
                                            std::shared_ptr<VisualMedia const>(m_media), 130),
              result);
}

TEST_F(GraphicsUtilModelMatrixTest, MixerFormChainsMixerTrackAndClip) {
    TransformMatrix const result = GraphicsUtil::calcModelMatrix(
        std::shared_ptr<VisualMixer const>(m_mixer), std::shared_ptr<AbstractVisualTrack const>(m_track),
        std::shared_ptr<VisualMedia const>(m_media), 90);

    TransformMatrix const expected = TransformMatrix::translate(10, 20, 0) *
                                     TransformMatrix::rotateAroundZ(0.5) * TransformMatrix::scale(2, 2, 1);
    // The rotation brings in sines and cosines, and three factors can round differently depending
    // on how they are grouped, so the elements are compared with a tolerance.
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            EXPECT_NEAR(result(r, c), expected(r, c), 1e-12);
    // Before the clip's start the clip-relative time is negative.
    EXPECT_EQ(m_media->transformRecorder.lastTime, SafeRational(-10));
    // Track and mixer are asked at the unshifted 90; the clip alone gets a relative time, 90 - 100
    // = -10.
    EXPECT_EQ(m_track->transformRecorder.lastTime, SafeRational(90));
    EXPECT_EQ(m_track->transformRecorder.lastParametric, static_cast<Parametric const*>(m_track.get()));
    EXPECT_EQ(m_mixer->transformRecorder.lastTime, SafeRational(90));
    EXPECT_EQ(m_mixer->transformRecorder.lastParametric, static_cast<Parametric const*>(m_mixer.get()));
}
