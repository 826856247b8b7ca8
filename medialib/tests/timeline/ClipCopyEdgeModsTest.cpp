// Copies of clips made through sharedClone carry the source's edge modifications, bound to the
// copy's own parameters, with every group's lengths.
#include "KindTestSupport.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/MixerXSlideFuncUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/MediaImpl.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <gtest/gtest.h>

namespace {

using namespace VtClipTest;

// A kind whose own copy already rebuilds the modifications, as the catalogue effects do.
class SelfCopyingVideo : public VideoFileClip {
public:
    using VideoFileClip::VideoFileClip;
    // Media is a virtual base, so the most derived class has to initialise it; the initialiser
    // inside VideoFileClip's copy constructor is skipped here. Without Media(other) the copy would
    // not start from the source's Media state.
    SelfCopyingVideo(SelfCopyingVideo const& other) : Media(other), VideoFileClip(other) {}
    SelfCopyingVideo* clone() const override {
        auto* copy = new SelfCopyingVideo(*this);
        // Both sides are rebuilt before the copy is returned, so sharedClone receives an object
        // that already has its groups.
        EdgeModCloneUtil::setupLeftMods(copy, copy, this);
        EdgeModCloneUtil::setupRightMods(copy, copy, this);
        return copy;
    }
};

class ClipCopyEdgeModsTest : public testing::Test {
protected:
    // Hands sharedClone a pointer to const, so the copy is made from a source that cannot be
    // altered through it, and returns a modifiable clip of the same static type.
    template <class Clip> static std::shared_ptr<Clip> copyOf(std::shared_ptr<Clip> const& clip) {
        return sharedClone(std::shared_ptr<Clip const>(clip));
    }
    // The const reference selects the const overload of opacity(). The tests compare the returned
    // pointers, so they check which parameter object a modification drives, not what value it has.
    static std::shared_ptr<Parameter<double> const> opacityOf(VisualMedia const& clip) {
        return clip.opacity();
    }

    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
    // Start 0, duration 30. The length test depends on this number: two lengths of 20 do not fit
    // into it.
    Range<long long> const range{0, 30};
};

TEST_F(ClipCopyEdgeModsTest, CopyOfAPlainClipHasNoModifications) {
    auto const copy = copyOf(std::make_shared<VideoFileClip>(lock, range));
    EXPECT_TRUE(copy->edgeModGroupNames()->empty());
}

TEST_F(ClipCopyEdgeModsTest, CopysModificationsDriveTheCopysParameters) {
    auto const source = std::make_shared<VideoFileClip>(lock, range);
    source->addLeftEdgeModification("fade", EdgeModification(opacityOf(*source), FadeInFunc()));
    source->addRightEdgeModification("fade", EdgeModification(opacityOf(*source), FadeOutFunc()));
    auto const copy = copyOf(source);
    // Guards the checks below: if the copy shared its opacity with the source, comparing against
    // the copy's parameter would prove nothing.
    ASSERT_NE(opacityOf(*copy), opacityOf(*source));
    auto const left = copy->leftEdgeModifications("fade");
    auto const right = copy->rightEdgeModifications("fade");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left.front().parameter(), opacityOf(*copy));
    EXPECT_EQ(right.front().parameter(), opacityOf(*copy));

    // Removing the source's entry afterwards shows that the copy holds its own list and not a view
    // of the source's.
    source->removeLeftEdgeModification("fade", opacityOf(*source));
    EXPECT_EQ(copy->leftEdgeModifications("fade").size(), 1u);

    // Repeats the check for a sound clip, whose modification is bound to volume instead of
    // opacity. as_const picks the const overload, so both sides of the comparison are pointers to
    // const.
    auto const sound = std::make_shared<AudioFileClip>(lock, range);
    std::shared_ptr<Parameter<double> const> const volume = std::as_const(*sound).volume();
    sound->addLeftEdgeModification("fade", EdgeModification(volume, FadeInFunc()));
    auto const soundCopy = copyOf(sound);
    ASSERT_EQ(soundCopy->leftEdgeModifications("fade").size(), 1u);
    EXPECT_EQ(soundCopy->leftEdgeModifications("fade").front().parameter(),
              std::as_const(*soundCopy).volume());
}

TEST_F(ClipCopyEdgeModsTest, CopyStoresTheLengthsTheSourceAnswers) {
    auto const source = std::make_shared<VideoFileClip>(lock, range);
    // 20 + 20 = 40 exceeds the duration of 30, so the source answers 15 for each side. The copy
    // has to store that 15; had it stored the 20 that was set, the longer copy would have room to
    // show it.
    source->setLeftEdgeModificationLength("slide", SafeRational(20));
    source->setRightEdgeModificationLength("slide", SafeRational(20));
    // This group has a length but no modification, so it would be lost if copying went through the
    // modifications alone.
    source->setLeftEdgeModificationLength("lengthOnly", SafeRational(4));
    auto const copy = copyOf(source);
    // Lengthened, the copy shows what it stored rather than a share of its duration.
    copy->trimEnd(-30);
    EXPECT_EQ(copy->leftEdgeModificationLength("slide"), SafeRational(15));
    EXPECT_EQ(copy->rightEdgeModificationLength("slide"), SafeRational(15));
    EXPECT_EQ(copy->leftEdgeModificationLength("lengthOnly"), SafeRational(4));
}

TEST_F(ClipCopyEdgeModsTest, AKindThatCopiesItsModificationsItselfIsLeftAlone) {
    auto const source = std::make_shared<SelfCopyingVideo>(lock, range);
    source->addLeftEdgeModification("fade", EdgeModification(opacityOf(*source), FadeInFunc()));
    // Declared outside the assertion because ASSERT_NO_THROW runs its statement in a block of its
    // own. The count of one below then shows that the group was neither dropped nor added a second
    // time on top of the clip's own rebuilding.
    std::shared_ptr<SelfCopyingVideo> copy;
    ASSERT_NO_THROW(copy = copyOf(source));
    EXPECT_EQ(copy->leftEdgeModifications("fade").size(), 1u);
}

TEST_F(ClipCopyEdgeModsTest, InnerClipsOfACopiedJoinedClipKeepTheirModifications) {
    auto const video = std::make_shared<VideoFileClip>(lock, range);
    auto const joined =
        std::make_shared<UnifiedMedia>(std::make_shared<AudioFileClip>(lock, range), video, lock, true);
    // The modification is added to the joined clip but drives the opacity of the video inside it.
    // Copying therefore has to bind it to the opacity of the copied inner video, which the copy of
    // the joined clip answers as its own.
    joined->addLeftEdgeModification("fade", EdgeModification(opacityOf(*video), FadeInFunc()));
    auto const copy = copyOf(joined);
    auto const mods = copy->leftEdgeModifications("fade");
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods.front().parameter(), opacityOf(*copy));
    EXPECT_NE(mods.front().parameter(), opacityOf(*video));
}

TEST_F(ClipCopyEdgeModsTest, PictureClipsShowTheSlidesTheirPlacement) {
    auto const picture = std::make_shared<VideoFileClip>(lock, range);
    // The cast checks that the clip offers its geometry through this interface at run time; the
    // assertion after it is needed because the pointer is dereferenced next.
    auto const* geometry = dynamic_cast<VisualMediaGeometrySource const*>(picture.get());
    ASSERT_NE(geometry, nullptr);
    EXPECT_FLOAT_EQ(geometry->width(SafeRational(0)), 640.0f);
    EXPECT_EQ(geometry->scale(), picture->scale());
    EXPECT_DOUBLE_EQ(MixerXSlideFuncUtil::calcMediaBeginWidth(picture), 640.0);
    EXPECT_DOUBLE_EQ(MixerXSlideFuncUtil::calcMediaBeginHeight(picture), 480.0);

    // Wrapped in a joined clip, the same picture must give the slide the same starting width as it
    // does alone.
    auto const joined =
        std::make_shared<UnifiedMedia>(std::make_shared<AudioFileClip>(lock, range), picture, lock, true);
    EXPECT_DOUBLE_EQ(MixerXSlideFuncUtil::calcMediaBeginWidth(joined), 640.0);
}

} // namespace
