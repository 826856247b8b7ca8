// What the timeline of a project with many clips costs the project as its window opens: the real
// timeline controller making the clip widgets of a real project on the headless half.
#include "ClipTimeline.h"
#include "actionlib/ZuProject.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/timeline/Media.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace VtEditorTest {
namespace {

using VtTest::ClipKind;

// Every clip widget watches its clip's "effectApplied" entry, which the clips placed here lack: the
// window adds them all, and takes the project's write lock a few times for that, not once a clip.
TEST(TimelineOpeningTest, ATimelineOfManyClipsTakesTheProjectsWriteLockAFewTimesNotOnceAClip) {
    constexpr int kCuts = 150;
    InstalledTestFactory services;
    EditorProject p;
    p.addUnifiedMixer(2);
    std::vector<std::shared_ptr<VtMediaLib::Media const>> clips;
    for (int cut = 0; cut < kCuts; ++cut) {
        clips.push_back(p.placeOnUnified(ClipKind::Video, 0, cut * 30LL, 30));
        clips.push_back(p.placeOnUnified(ClipKind::Audio, 1, cut * 30LL, 30));
    }
    VtMediaLib::ReadWriteMutex& lock = p.zu->mutex();
    std::uint64_t const before = lock.writeHolds();
    TimelineWindow window(p);
    std::uint64_t const holds = lock.writeHolds() - before;
    EXPECT_LT(holds, 10u) << "the window took the project's write lock " << holds << " times for "
                          << clips.size() << " clips";

    auto& made = *window.hub->mediaController();
    for (auto const& clip : clips) {
        auto const& faces = dynamic_cast<VtMediaLib::SubProject const&>(*clip);
        auto const applied = faces.metaDataAttribute("effectApplied");
        ASSERT_TRUE(applied);
        EXPECT_EQ(applied->value(), "none");
        EXPECT_TRUE(made.mediaWidgetForMedia(clip));
    }
}

} // namespace
} // namespace VtEditorTest
