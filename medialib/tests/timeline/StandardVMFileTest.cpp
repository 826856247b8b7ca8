/*
 * Checks the clip made for an ordinary video track: which tracks it accepts, how it maps clip time
 * to media time, and what its copies, XML and type dispatch yield. The shared fixture supplies the
 * project and builds sources from track descriptions. Two helpers make the clips: clipOf() ties
 * one to a track of a source, while byName() knows only a file name, so behaviour that depends on
 * a source can be compared with and without one. Setting up metadata and grabbing a frame need a
 * clip owned by a shared pointer, so clips built directly on the stack are used to provoke those
 * failures.
 */
#include "medialib/timeline/StandardVMFile.h"

#include "FileClipTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/Timeline.h"

namespace {

using namespace VtFileClipTest;

class StandardVMFileTest : public FileClipTest {
protected:
    // The clip is put under shared ownership at once, because setupScreenMetaData() and
    // grabFrame() refuse a clip that no shared pointer owns.
    std::shared_ptr<StandardVMFile> clipOf(std::shared_ptr<Source> const& source, Range<long long> range,
                                           unsigned track = 0) {
        return std::shared_ptr<StandardVMFile>(StandardVMFile::create(range, project, source, track));
    }
    // This clip has no source, so source() is null. The last three arguments are the media end
    // 900, the media start 10 and track number 4, as the tests below read them back.
    std::shared_ptr<StandardVMFile> byName() {
        return std::shared_ptr<StandardVMFile>(StandardVMFile::create(Range<long long>(0, 300),
                                                                      Rect<float>(0, 0, 800, 600), project,
                                                                      "/media/clip.mov", 900.0, 10.0, 4u));
    }
};

TEST_F(StandardVMFileTest, ClipMadeForAVideoTrackCoversTheSourceAndHasNoMetadataYet) {
    auto const source = sourceOf({videoTrack(), audioTrack()});
    // Goes through the base class's factory, which picks the concrete clip class from the kind of
    // track.
    std::shared_ptr<VMFile> const clip(VMFile::create(source->timeRange(), project, source, 0u));
    ASSERT_NE(std::dynamic_pointer_cast<StandardVMFile>(clip), nullptr);
    EXPECT_EQ(clip->trackNumber(), 0u);
    EXPECT_EQ(clip->source(), source);
    EXPECT_EQ(clip->screenMetaData()->value(), nullptr);
    EXPECT_EQ(clip->rationalMediaRange().start(), SafeRational(source->timeRange().start()));
    EXPECT_EQ(clip->rationalMediaRange().duration(), SafeRational(source->timeRange().duration()));
    EXPECT_DOUBLE_EQ(clip->minMediaStart(), 0.0);
    EXPECT_DOUBLE_EQ(clip->maxMediaEnd(), 300.0);
    EXPECT_EQ(clip->description(), "StandardVMFile");
    EXPECT_EQ(clip->mediaKind(), MediaKind::StandardVMFile);
    // The clip refers to its lock owner weakly, hence the lock() before comparing.
    EXPECT_EQ(clip->threadsafe().lock(), project);
}

TEST_F(StandardVMFileTest, ClipForATrackThatIsNoVideoIsRefused) {
    auto const source = sourceOf({videoTrack(), audioTrack(), stillTrack()});
    // Track 1 is audio and track 2 a still image. Both exist, so it is their kind that is refused.
    for (unsigned track : {1u, 2u}) {
        try {
            clipOf(source, source->timeRange(), track);
            // Reached only when creation did not throw; the track number shows which case went
            // wrong.
            ADD_FAILURE() << track;
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ(e.what(), "trying to make a StandardVMFile with an invalid source track");
        }
    }
    // Three tracks end at index 2, so this fails in the lookup, before the kind of track matters.
    EXPECT_THROW(clipOf(source, source->timeRange(), 3u), IndexException);
    EXPECT_THROW(StandardVMFile(source->timeRange(), project, nullptr, 0u), VtMediaLibException);
}

TEST_F(StandardVMFileTest, ImportedSourceSetsUpItsVideoClipsMetadata) {
    auto const source = sourceOf({videoTrack(Rect<int>(0, 0, 1024, 768))});
    // Here the source made the clip itself on import; the test only fetches it.
    auto const clip = std::dynamic_pointer_cast<StandardVMFile const>(source->mediaForTrackNumber(0));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->screenMetaData()->value(), nullptr);
    // Metadata is set up even when no cursor file was named; the name is then simply empty.
    EXPECT_TRUE(clip->screenMetaData()->value()->cursorLocationFilename().empty());
}

TEST_F(StandardVMFileTest, SettingUpMetadataHandsTheSideFilesOverInListOrder) {
    auto const source = sourceOf({videoTrack()});
    auto const clip = clipOf(source, source->timeRange());
    // The list is changed after source and clip exist, so passing shows that the side files are
    // read when metadata is set up, not when the clip is made.
    stats->trackStats(0).metaData = {"/rec/a/cursorlocation.dat", "/rec/frontmost.dat",
                                     "/rec/b/cursorlocation.dat"};
    auto const metaData = clip->setupScreenMetaData(project);
    ASSERT_NE(metaData, nullptr);
    EXPECT_EQ(clip->screenMetaData()->value(), metaData);
    // Two entries share a file name in different folders. They are handed over in list order and
    // the later one replaces the earlier, so the path under /rec/b remains.
    EXPECT_EQ(metaData->cursorLocationFilename(), "/rec/b/cursorlocation.dat");
    EXPECT_EQ(metaData->topmostWindowCoordinatesFilename(), "/rec/frontmost.dat");
}

TEST_F(StandardVMFileTest, SettingUpMetadataNeedsASharedClipAndLeavesTheAttributeOnFailure) {
    auto const source = sourceOf({videoTrack()});
    // Lives on the stack with no shared owner, so it cannot hand out a shared pointer to itself.
    StandardVMFile unowned(source->timeRange(), project, source, 0u);
    EXPECT_THROW(unowned.setupScreenMetaData(project), VtMediaLibException);
    // This clip is shared but has no source, and so no track to take side files from.
    auto const clip = byName();
    EXPECT_THROW(clip->setupScreenMetaData(project), VtMediaLibException);
    // The attribute is set only after everything has succeeded; a failed attempt leaves it null.
    EXPECT_EQ(clip->screenMetaData()->value(), nullptr);
}

TEST_F(StandardVMFileTest, ParameterTimeIsMediaStartPlusClipTimeOverSpeed) {
    auto const source = sourceOf({videoTrack(Rect<int>(0, 0, 640, 480))});
    struct Case {
        SafeRational speed;
        SafeRational clipTime;
        RationalTime parameterTime;
    };
    // Media starts at 100. Speed 2 gives 100 + 30/2 = 115, and speed 1/2 gives 100 + 30/(1/2) =
    // 160. The last case, 100 - 5 = 95, lies before the clip and is not clamped.
    for (Case const& c : {Case{SafeRational(2), SafeRational(30), RationalTime(115)},
                          Case{SafeRational(1, 2), SafeRational(30), RationalTime(160)},
                          Case{SafeRational(1), SafeRational(-5), RationalTime(95)}}) {
        auto const clip = clipOf(source, Range<long long>(100, 100));
        clip->rationalStretch(c.speed);
        // The expected times hold only if the stretch was stored exactly, so the case stops here
        // if it was not.
        ASSERT_EQ(clip->rationalScalar(), c.speed);
        EXPECT_EQ(clip->toParameterTime(ParameterPtr(clip->opacity()), c.clipTime), c.parameterTime);
        EXPECT_EQ(clip->toParameterTime(ParameterPtr(clip->toc()), c.clipTime), c.parameterTime);
        // The reverse mapping must return the exact clip time, which works because both directions
        // use rational numbers.
        EXPECT_EQ(clip->fromParameterTime(ParameterPtr(clip->opacity()), c.parameterTime), c.clipTime);
    }
}

TEST_F(StandardVMFileTest, GrabbedFrameIsAnImageOfTheTruncatedMediaTick) {
    auto const source = sourceOf({videoTrack()});
    struct Case {
        SafeRational speed;
        double time;
        long long frame;
    };
    // The media tick is 100 + time/speed with the fraction cut off: 107.9 gives 107, 100 + 7.9/2 =
    // 103.95 gives 103 where rounding would give 104, and 100 + 3/(1/2) = 106 is exact.
    for (Case const& c : {Case{SafeRational(1), 7.9, 107}, Case{SafeRational(2), 7.9, 103},
                          Case{SafeRational(1, 2), 3.0, 106}}) {
        auto const clip = clipOf(source, Range<long long>(100, 100));
        clip->rationalStretch(c.speed);
        auto const image = std::dynamic_pointer_cast<IMFile>(clip->grabFrame(c.time));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->rationalMediaRange().start(), SafeRational(c.frame)) << c.time;
        // The still takes a single tick of media, and below a single tick on the track as well.
        EXPECT_EQ(image->rationalMediaRange().duration(), SafeRational(1));
        EXPECT_EQ(image->trackRange().duration(), 1);
        EXPECT_EQ(image->source(), source);
        EXPECT_EQ(image->trackNumber(), 0u);
        // The new image belongs to no track yet; placing it is left to the caller.
        EXPECT_TRUE(image->parentTrack().expired());
    }
    StandardVMFile unowned(Range<long long>(100, 100), project, source, 0u);
    EXPECT_THROW(unowned.grabFrame(1.0), VtMediaLibException);
}

TEST_F(StandardVMFileTest, SizeIsTheTracksAtEveryTime) {
    auto const source = sourceOf({videoTrack(Rect<int>(0, 0, 720, 405))});
    auto const clip = clipOf(source, source->timeRange());
    // Two of these times lie outside the clip, one past its end and one before its start, and the
    // size is the same there.
    for (long long t : {0LL, 150LL, 10000LL, -3LL}) {
        EXPECT_FLOAT_EQ(clip->width(SafeRational(t)), 720.0f);
        EXPECT_FLOAT_EQ(clip->height(SafeRational(t)), 405.0f);
    }
    // The clip was given an 800 by 600 rectangle, yet its width is 0: the size comes from the
    // source's track, and this clip has no source.
    EXPECT_FLOAT_EQ(byName()->width(SafeRational(0)), 0.0f);
}

TEST_F(StandardVMFileTest, FileNamesAndInstanceTest) {
    // The second track names a file of its own inside the bundle, while the first has none and
    // falls back to the container's name.
    auto const source = sourceOf(
        {videoTrack(), videoTrack(Rect<int>(0, 0, 640, 480), "/media/bundle/cam.mov")}, "/media/bundle");
    auto const screen = clipOf(source, source->timeRange(), 0);
    auto const camera = clipOf(source, source->timeRange(), 1);
    EXPECT_EQ(screen->fileName(), "/media/bundle");
    EXPECT_EQ(screen->fileName(), screen->containerFileName());
    EXPECT_EQ(camera->fileName(), "/media/bundle/cam.mov");
    EXPECT_EQ(camera->containerFileName(), "/media/bundle");

    // Same file name but a different source object: instances are matched by source identity, not
    // by path.
    auto const sameFile = sourceOf({videoTrack(), videoTrack()}, "/media/bundle");
    EXPECT_TRUE(screen->isInstanceOf(source));
    EXPECT_FALSE(screen->isInstanceOf(sameFile));

    auto const named = byName();
    EXPECT_EQ(named->fileName(), "/media/clip.mov");
    EXPECT_EQ(named->containerFileName(), "/media/clip.mov");
    EXPECT_EQ(named->source(), nullptr);
    // The clip's source is null too, but two nulls do not count as a match.
    EXPECT_FALSE(named->isInstanceOf(nullptr));
    EXPECT_DOUBLE_EQ(named->maxMediaEnd(), 900.0);
    EXPECT_DOUBLE_EQ(named->minMediaStart(), 10.0);
}

TEST_F(StandardVMFileTest, CopyOwnsItsRecordAndSharesTheMetadataAttribute) {
    auto const source = sourceOf({videoTrack()});
    auto clip = clipOf(source, source->timeRange());
    // The modification refers to this clip's opacity parameter, so a plain member-wise copy would
    // leave the clone fading the original.
    clip->addLeftEdgeModification("Video", EdgeModification(clip->opacity(), FadeInFunc()));
    clip->setLeftEdgeModificationLength("Video", SafeRational(12));
    std::shared_ptr<StandardVMFile> const copy(clip->clone());

    EXPECT_NE(copy->visualFileMedia(), clip->visualFileMedia());
    EXPECT_EQ(copy->screenMetaData(), clip->screenMetaData());
    std::shared_ptr<ScreenMetaData const> const metaData(ScreenMetaData::create(
        project, std::weak_ptr<ProjectEditRate const>(project), std::weak_ptr<Parametric const>()));
    // Set through the copy and read back through the original, because both hold the same
    // attribute object.
    copy->screenMetaData()->setValue(metaData);
    EXPECT_EQ(clip->screenMetaData()->value(), metaData);

    auto const mods = copy->leftEdgeModifications("Video");
    ASSERT_EQ(mods.size(), 1u);
    // The copied fade has been redirected to the copy's own opacity, and its length of 12 is kept.
    EXPECT_EQ(mods.front().parameter(), std::shared_ptr<Parameter<double> const>(copy->opacity()));
    EXPECT_EQ(copy->leftEdgeModificationLength("Video"), SafeRational(12));
    EXPECT_NE(copy->mediaEditor(), clip->mediaEditor());

    // Drops the original so that the calls below fail if the copy still leans on it.
    clip.reset();
    EXPECT_EQ(copy->trackNumber(), 0u);
    EXPECT_EQ(copy->fileName(), "/media/movie.mov");
    copy->trimStart(10);
    EXPECT_EQ(copy->trackRange().start(), 10);
}

TEST_F(StandardVMFileTest, ParameterListEndsWithOpacityAndTableOfContents) {
    auto const clip = byName();
    auto const list = clip->parameterVector();
    // Keeps the two indexes counted from the end from wrapping below zero.
    ASSERT_GE(list->size(), 2u);
    EXPECT_EQ((*list)[list->size() - 2], ParameterPtr(clip->opacity()));
    EXPECT_EQ((*list)[list->size() - 1], ParameterPtr(clip->toc()));
    EXPECT_EQ(list->front(), ParameterPtr(clip->translation()->at(0)));
}

TEST_F(StandardVMFileTest, ElementIsVMFileWithTrackAndSource) {
    auto const named = byName();
    std::string xml = VtFileClipTest::xmlOf(*named);
    // Finding the text at position 0 means the element opens the output. A clip without a source
    // writes -1 as src but keeps its track number 4.
    EXPECT_EQ(xml.find("<VMFile id=\"1\" start=\"0\" duration=\"300\" scalar=\"1/1\" mediaStart=\"0/1\" "
                       "mediaDuration=\"300/1\" trackNumber=\"4\" src=\"-1\" >"),
              0u)
        << xml;
    EXPECT_NE(xml.find("name=\"opacity\""), std::string::npos);
    // The table of contents has no keyframes yet and is left out, whereas opacity is written even
    // when untouched.
    EXPECT_EQ(xml.find("name=\"toc\""), std::string::npos);
    EXPECT_NE(xml.find("name=\"ident\""), std::string::npos);
    // Searches on from the ident attribute, so a second attribute after it would be found.
    EXPECT_EQ(xml.find("<Attribute", xml.find("name=\"ident\"")), std::string::npos)
        << "ident is the only attribute";

    // Gives the attribute a value first; the last check then shows that metadata stays out of the
    // XML even when it is present.
    named->screenMetaData()->setValue(std::shared_ptr<ScreenMetaData const>(ScreenMetaData::create(
        project, std::weak_ptr<ProjectEditRate const>(project), std::weak_ptr<Parametric const>())));
    named->toc()->addKeyFrame(RationalTime(5), "Chapter", RationalTime(0));
    xml = VtFileClipTest::xmlOf(*named);
    auto const opacity = xml.find("name=\"opacity\"");
    auto const toc = xml.find("name=\"toc\"");
    ASSERT_NE(toc, std::string::npos);
    EXPECT_LT(opacity, toc);
    EXPECT_EQ(xml.find("ScreenMetaData"), std::string::npos);
}

TEST_F(StandardVMFileTest, DispatchReachesTheStandardVideoOverload) {
    DispatchLog log;
    auto const clip = byName();
    // The clip is dispatched once as const and once as non-const, and both calls must land in the
    // overload for this class, not in one for a base.
    EXPECT_EQ(DispatchLog::of(clip, log), "StandardVMFile const;StandardVMFile;");
    // Comparing addresses shows that the overload received this very clip and not a copy.
    EXPECT_EQ(log.clip, static_cast<void const*>(clip.get()));
}

TEST_F(StandardVMFileTest, TimelinesFindTheClipsOfTheirSourceThroughEveryFileClipKind) {
    auto const source = sourceOf({videoTrack(), audioTrack()});
    // Built from the same kinds of track, so only the identity of the source can tell the two
    // apart.
    auto const other = sourceOf({videoTrack(), audioTrack()});
    EXPECT_TRUE(source->timeline()->hasInstanceOf(source));
    EXPECT_FALSE(source->timeline()->hasInstanceOf(other));
    EXPECT_FALSE(source->timeline()->hasInstanceOf(nullptr));

    // Repeats the check with a timeline made from a still image, so the search is not tied to
    // video and audio clips.
    auto const stills = sourceOf({stillTrack()});
    EXPECT_TRUE(stills->timeline()->hasInstanceOf(stills));
    EXPECT_FALSE(stills->timeline()->hasInstanceOf(source));
}

} // namespace
