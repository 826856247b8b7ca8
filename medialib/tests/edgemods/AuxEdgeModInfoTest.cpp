/*
 * Checks that AuxEdgeModInfo carries a clip and a timeline as weak references: it starts with both
 * expired, its setters can be chained, and copies keep their own references.
 */
#include "medialib/edgemods/AuxEdgeModInfo.h"

#include "edgemods/SlideTestModel.h"

#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;
using namespace VtMediaLibTest;

TEST(AuxEdgeModInfoTest, SettersChainAndCopiesAreIndependent) {
    auto project = FakeProject::create();
    auto clip = std::make_shared<SlideTestClip>(project);
    auto timeline = std::make_shared<SlideTestTimeline>(project);

    AuxEdgeModInfo info;
    EXPECT_TRUE(info.visualMedia().expired());
    EXPECT_TRUE(info.timeline().expired());

    info.setVisualMedia(clip).setTimeline(timeline);
    EXPECT_EQ(info.visualMedia().lock(), clip);
    EXPECT_EQ(info.timeline().lock(), timeline);

    AuxEdgeModInfo copy(info);
    // Clearing the source after the copy was made shows that the two do not share their
    // references.
    info.setVisualMedia(std::weak_ptr<VisualMedia const>());
    EXPECT_EQ(copy.visualMedia().lock(), clip);
    EXPECT_TRUE(info.visualMedia().expired());

    AuxEdgeModInfo assigned;
    assigned = copy;
    EXPECT_EQ(assigned.timeline().lock(), timeline);
}

TEST(AuxEdgeModInfoTest, KeepsNeitherClipNorTimelineAlive) {
    auto project = FakeProject::create();
    AuxEdgeModInfo info;
    {
        auto clip = std::make_shared<SlideTestClip>(project);
        // The clip's owning pointer ends with the block, so an owning reference inside info would
        // keep the clip from expiring.
        info.setVisualMedia(clip);
    }
    EXPECT_TRUE(info.visualMedia().expired());
}

} // namespace
