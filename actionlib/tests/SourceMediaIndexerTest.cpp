// The clips of an ordinary media file by track index, from a source the project loads from a movie
// written for the test.
#include "actionlib/SourceMediaIndexer.h"

#include "ZuProjectSupport.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <gtest/gtest.h>

using namespace ZuMediaLib;
using VtMediaLib::AudioMedia;
using VtMediaLib::VisualMedia;

TEST(SourceMediaIndexerTest, AnOrdinaryMovieGivesItsClipsOfEachKindInOrder) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const path = folder.file("two-sounds.mov");
    VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{}},
                               {VtMediaLibTest::AudioShape{}, VtMediaLibTest::AudioShape{}});
    ZuTest::ZuKinds p;
    std::shared_ptr<VtMediaLib::Source const> source;
    p.edit([&](InternalZuProject& zu) { source = zu.loadSource(path); });
    ASSERT_NE(source, nullptr);

    auto const video = SourceMediaIndexer::mediaOnTrackIndex<VisualMedia const>(source, 0);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video, *source->mediaBegin<VisualMedia const>());
    EXPECT_EQ(SourceMediaIndexer::mediaOnTrackIndex<VisualMedia const>(source, 1), nullptr);

    auto const first = SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(source, 0);
    auto const second = SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(source, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, *source->mediaBegin<AudioMedia const>());
    EXPECT_EQ(SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(source, 2), nullptr);
}
