// Stretching a clip that is on no track, as a reader does with a group before it places it: every
// clip kind a user has stretches through the guard, and a clip on a track is refused unchanged.
#include "medialib/timeline/ParentlessMedia.h"

#include "medialib/exceptions/ValueException.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace VtMediaLib;
using VtTest::ClipKind;
using VtTest::RealKindsProject;

namespace {

// A clip of the kind lasting 60 ticks on no track. A group is made on its track, so it is taken off
// again, as a user would remove it.
std::shared_ptr<Media> clipOnNoTrack(RealKindsProject& p, ClipKind kind) {
    if (kind != ClipKind::Group)
        return p.detached(kind, 60);
    auto const group = p.place(kind, 0, 0, 60);
    auto const track = p.track(kind, 0);
    p.edit([&](CommandHandler& h) { h.removeMedia(track, group); });
    return group;
}

class ParentlessStretchTest : public testing::TestWithParam<ClipKind> {};

TEST_P(ParentlessStretchTest, StretchesTheClipAndAnswersItsScalar) {
    RealKindsProject p;
    auto const clip = clipOnNoTrack(p, GetParam());
    ASSERT_FALSE(clip->parentTrack().lock());
    long long const start = clip->trackRange().start();

    ParentlessMedia edit(clip);
    EXPECT_DOUBLE_EQ(2.0, edit.stretch(2.0));
    EXPECT_EQ(Range<long long>(start, 120), clip->trackRange());
    EXPECT_DOUBLE_EQ(2.0, clip->scalar());

    EXPECT_DOUBLE_EQ(0.5, edit.stretch(0.5));
    EXPECT_EQ(Range<long long>(start, 30), clip->trackRange());
}

TEST_P(ParentlessStretchTest, AClipPutOnATrackMeanwhileIsRefused) {
    RealKindsProject p;
    auto const clip = clipOnNoTrack(p, GetParam());
    ParentlessMedia edit(clip);
    auto const track = p.track(GetParam(), 1);
    p.edit([&](CommandHandler& h) { h.addMedia(track, clip, 300); });
    Range<long long> const placed = clip->trackRange();
    double const scalar = clip->scalar();

    try {
        edit.stretch(2.0);
        ADD_FAILURE() << "stretched a clip on a track";
    } catch (ValueException<std::shared_ptr<Media>> const& e) {
        EXPECT_STREQ("trying to edit parented media like a parentless media", e.what());
        EXPECT_EQ(clip, e.getValue());
    }
    EXPECT_EQ(placed, clip->trackRange());
    EXPECT_EQ(scalar, clip->scalar());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ParentlessStretchTest, testing::ValuesIn(VtTest::allClipKinds()),
                         [](testing::TestParamInfo<ClipKind> const& info) {
                             return VtTest::kindName(info.param);
                         });

} // namespace
