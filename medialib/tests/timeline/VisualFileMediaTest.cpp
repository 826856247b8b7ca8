/*
 * Checks which file a VisualFileMedia names, both for a record made from a plain file name and for
 * one that points at a track of a source. The fixture supplies the project, the source builder and
 * the statistics, which a test may still change once the source is built. Names are worked out
 * when asked for, so a changed statistic, a track number out of range or a destroyed project shows
 * at the call and not at construction.
 */
#include "medialib/timeline/VisualFileMedia.h"

#include "FileClipTestSupport.h"
#include "medialib/exceptions/IndexException.h"

namespace {

using namespace VtFileClipTest;

using VisualFileMediaTest = FileClipTest;

MediaFileStats::TrackStats stillWithFile(std::string file) {
    MediaFileStats::TrackStats t = stillTrack();
    t.filename = std::move(file);
    return t;
}

TEST_F(VisualFileMediaTest, RecordMadeFromANameAnswersThatNameForBothQuestions) {
    VisualFileMedia const record(project, "/media/clip.mov", Rect<float>(0, 0, 800, 600), 2u);
    EXPECT_EQ(record.fileName(), "/media/clip.mov");
    EXPECT_EQ(record.containerFileName(), "/media/clip.mov");
    EXPECT_EQ(record.source(), nullptr);
    EXPECT_EQ(record.trackNumber(), 2u);
}

TEST_F(VisualFileMediaTest, TrackInAFileOfItsOwnReportsThatFileElseTheContainer) {
    auto const source = sourceOf({stillWithFile("/media/bundle/screen.mov"), stillTrack()}, "/media/bundle");
    VisualFileMedia const own(project, source, 0u);
    VisualFileMedia const inside(project, source, 1u);
    EXPECT_EQ(own.fileName(), "/media/bundle/screen.mov");
    EXPECT_EQ(own.containerFileName(), "/media/bundle");
    EXPECT_EQ(inside.fileName(), "/media/bundle");
    EXPECT_EQ(inside.fileName(), inside.containerFileName());
    EXPECT_EQ(inside.source(), source);
}

TEST_F(VisualFileMediaTest, TrackBeyondTheStatisticsFailsOnlyForItsOwnFileName) {
    auto const source = sourceOf({stillTrack()});
    // Construction accepts track 5 although the statistics hold a single track; only fileName
    // needs that track's entry, so the container name is still answered.
    VisualFileMedia const record(project, source, 5u);
    EXPECT_THROW(record.fileName(), IndexException);
    EXPECT_EQ(record.containerFileName(), "/media/movie.mov");
    EXPECT_EQ(record.trackNumber(), 5u);
    EXPECT_EQ(project->readHolds(), 0) << "the lock is released after the failure";
}

TEST_F(VisualFileMediaTest, CopySharesTheSourceAndFollowsItsStatistics) {
    auto const source = sourceOf({stillTrack()});
    VisualFileMedia const record(project, source, 0u);
    std::unique_ptr<VisualFileMedia> const copy(record.clone());
    EXPECT_NE(copy.get(), &record);
    EXPECT_EQ(copy->source(), source);
    EXPECT_EQ(copy->trackNumber(), 0u);
    // Changed after both records exist: a name stored at construction or at cloning would still
    // give the old file.
    stats->trackStats(0).filename = "/media/elsewhere.mov";
    EXPECT_EQ(copy->fileName(), "/media/elsewhere.mov");
    EXPECT_EQ(record.fileName(), "/media/elsewhere.mov");
}

TEST_F(VisualFileMediaTest, RecordOfAProjectThatIsGoneSaysSo) {
    auto gone = VtMediaLibTest::TestProject::create();
    VisualFileMedia const record(gone, "/media/clip.mov", Rect<float>(), 0u);
    // This destroys the project only because the record keeps no owning reference to it; with one,
    // fileName would not throw.
    gone.reset();
    EXPECT_THROW(record.fileName(), VtMediaLibException);
}

} // namespace
