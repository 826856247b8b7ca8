/*
 * Checks clips made from the still tracks of a source: their one-tick media range, the XML they
 * write, their trim sum, copying, hold on the source and dispatch. Each test builds its source
 * with stills() and keeps it in a local, because a clip made straight from a source does not keep
 * that source alive. image() then makes a clip on one track, and the expectations read the clip's
 * getters or search the XML text.
 */
#include "medialib/timeline/IMFile.h"

#include "FileClipTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ScreenMetaData.h"

namespace {

using namespace VtFileClipTest;

class IMFileTest : public FileClipTest {
protected:
    // Tests rely on this order: track 0 is a 320 by 200 still, track 1 a 64 by 48 still and track
    // 2 audio, which makes 3 the first unknown number.
    std::shared_ptr<Source> stills() {
        return sourceOf(
            {stillTrack(Rect<int>(0, 0, 320, 200)), stillTrack(Rect<int>(0, 0, 64, 48)), audioTrack()},
            "/media/pictures.tiff");
    }
    // Calls the constructor directly, so a test can pass a track or a null source that it refuses.
    // The clip starts at track time 0 and is owned by a shared pointer, which dispatching needs.
    std::shared_ptr<IMFile> image(std::shared_ptr<Source> const& source, unsigned track = 0,
                                  long long duration = 90) {
        return std::make_shared<IMFile>(0, duration, project, source, track);
    }
};

TEST_F(IMFileTest, ImportedStillIsOneTickOfMediaTickZero) {
    auto const source = stills();
    auto const clip = std::dynamic_pointer_cast<IMFile const>(source->mediaForTrackNumber(0));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->source(), source);
    EXPECT_EQ(clip->trackNumber(), 0u);
    EXPECT_EQ(clip->fileName(), "/media/pictures.tiff");
    std::string const xml = xmlOf(*clip);
    // A match at position 0 means the text opens with this element and has its attributes in
    // exactly this order. The match stops before the value of src.
    EXPECT_EQ(xml.find("<IMFile id=\"1\" start=\"0\" duration=\"1\" scalar=\"1/1\" mediaStart=\"0/1\" "
                       "mediaDuration=\"1/1\" trackNumber=\"0\" src=\""),
              0u)
        << xml;
    EXPECT_EQ(attributeOf(xml, "trimStartSum"), "0/1");
    EXPECT_EQ(clip->visualMediaRange(), Range<double>(0.0, 1.0));
    EXPECT_DOUBLE_EQ(clip->minMediaStart(), 0.0);
    EXPECT_DOUBLE_EQ(clip->maxMediaEnd(), 1.0);
}

TEST_F(IMFileTest, ImageOfAnAudioTrackIsRefusedAndAnUnknownTrackRaisesTheIndexError) {
    auto const source = stills();
    // A try block is used instead of EXPECT_THROW because the message is compared too. Track 2
    // exists but holds audio, so it fails differently from track 3, which is not in the source at
    // all.
    try {
        image(source, 2);
        FAIL();
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "trying to make an AbstractIMFile with an invalid source track");
    }
    EXPECT_THROW(image(source, 3), IndexException);
    EXPECT_THROW(image(nullptr, 0), VtMediaLibException);
}

TEST_F(IMFileTest, StartTrimsAddToTheTrimStartSumBySpeed) {
    auto const source = stills();
    struct Case {
        SafeRational speed;
        char const* sum;
    };
    // Ten ticks cut from the track count as 10 divided by the speed: 10/1 at speed 1 and 10/2 = 5
    // at speed 2. The stretch comes first so that the trim is measured at the new speed.
    for (Case const& c : {Case{SafeRational(1), "10/1"}, Case{SafeRational(2), "5/1"}}) {
        auto const clip = image(source);
        clip->rationalStretch(c.speed);
        clip->trimStart(10);
        EXPECT_EQ(attributeOf(xmlOf(*clip), "trimStartSum"), c.sum);
        // The media range does not move with the trim as the still has just one tick; the sum
        // alone records the cut.
        EXPECT_EQ(clip->rationalMediaRange().start(), SafeRational(0));
        // Keyframes stay with the picture: clip time 0 is now the sum in parameter time.
        EXPECT_EQ(clip->toParameterTime(ParameterPtr(clip->opacity()), SafeRational(0)),
                  clip->rationalTrimStartSum());
    }
}

TEST_F(IMFileTest, SizeIsTheTracksAtEveryTime) {
    auto const source = stills();
    auto const clip = image(source, 1);
    // Time 100000 lies far beyond the 90 ticks of the clip and still gives a size, since the size
    // depends on the track and not on the time.
    for (long long t : {0LL, 45LL, 100000LL}) {
        EXPECT_FLOAT_EQ(clip->width(SafeRational(t)), 64.0f);
        EXPECT_FLOAT_EQ(clip->height(SafeRational(t)), 48.0f);
    }
}

TEST_F(IMFileTest, ElementWritesTheTableOfContentsOnlyWithKeyframesAndOnlyTheIdentAttribute) {
    auto const source = stills();
    auto const clip = image(source);
    // The metadata is given a value so that its absence from the XML below shows it is left out on
    // purpose, not just because it is unset.
    clip->screenMetaData()->setValue(std::shared_ptr<ScreenMetaData const>(ScreenMetaData::create(
        project, std::weak_ptr<ProjectEditRate const>(project), std::weak_ptr<Parametric const>())));
    std::string xml = xmlOf(*clip);
    EXPECT_EQ(xml.find("name=\"toc\""), std::string::npos);
    EXPECT_NE(xml.find("name=\"ident\""), std::string::npos);
    // The search starts inside the ident element, after its own opening tag, so a hit would be a
    // further attribute element.
    EXPECT_EQ(xml.find("<Attribute", xml.find("name=\"ident\"")), std::string::npos);
    EXPECT_EQ(xml.find("ScreenMetaData"), std::string::npos);

    clip->toc()->addKeyFrame(RationalTime(0), "Title", RationalTime(0));
    xml = xmlOf(*clip);
    ASSERT_NE(xml.find("name=\"toc\""), std::string::npos);
    // If opacity were missing, find would return npos, the largest value, and the comparison would
    // fail as well.
    EXPECT_LT(xml.find("name=\"opacity\""), xml.find("name=\"toc\""));
    // The count stays 1 although the clip also holds the screen metadata set above.
    EXPECT_EQ(clip->numAttributes(), 1);
    EXPECT_EQ(clip->description(), "");
}

TEST_F(IMFileTest, CopySharesTheMetadataAttributeButNotTheRecord) {
    auto const source = stills();
    auto clip = image(source);
    // The modification refers to this clip's own opacity. The copy's modification must refer to
    // the copy's opacity, or a fade on the copy would act on the original's parameter.
    clip->addRightEdgeModification("Video", EdgeModification(clip->opacity(), FadeInFunc()));
    clip->setRightEdgeModificationLength("Video", SafeRational(20));
    std::shared_ptr<IMFile> const copy(clip->clone());
    EXPECT_EQ(copy->screenMetaData(), clip->screenMetaData());
    EXPECT_NE(copy->visualFileMedia(), clip->visualFileMedia());
    auto const mods = copy->rightEdgeModifications("Video");
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods.front().parameter(), std::shared_ptr<Parameter<double> const>(copy->opacity()));
    EXPECT_EQ(copy->rightEdgeModificationLength("Video"), SafeRational(20));

    // With the original gone, the copy has to answer from what it holds itself.
    clip.reset();
    EXPECT_EQ(copy->fileName(), "/media/pictures.tiff");
    EXPECT_EQ(copy->source(), source);
}

TEST_F(IMFileTest, InstanceOfOnlyItsOwnSourceObject) {
    auto const source = stills();
    // The twin has the same path and the same tracks but is another object, so the comparison must
    // go by identity and not by content.
    auto const twin = stills();
    auto const clip = image(source);
    EXPECT_TRUE(clip->isInstanceOf(source));
    EXPECT_FALSE(clip->isInstanceOf(twin));
    EXPECT_FALSE(clip->isInstanceOf(nullptr));
}

TEST_F(IMFileTest, ClipMadeFromASourceDoesNotKeepItAliveButItsCopiesDo) {
    auto source = stills();
    std::weak_ptr<Source const> const watch = source;
    auto const clip = image(source);
    std::shared_ptr<IMFile> const copy(clip->clone());
    source.reset();
    // The copy was made before the reset and is what keeps the source alive now. The test stops
    // here if it has expired, as watch.lock() would then give null and the comparisons below would
    // mean nothing.
    ASSERT_FALSE(watch.expired()) << "the copy keeps the source";
    EXPECT_EQ(copy->source(), watch.lock());
    EXPECT_EQ(clip->source(), watch.lock());
}

TEST_F(IMFileTest, ParameterListAndDispatch) {
    auto const source = stills();
    auto const clip = image(source);
    auto const list = clip->parameterVector();
    // This must stop the test on a short list, because size() - 2 is unsigned and would wrap round
    // to a huge index.
    ASSERT_GE(list->size(), 2u);
    EXPECT_EQ((*list)[list->size() - 2], ParameterPtr(clip->opacity()));
    EXPECT_EQ(list->back(), ParameterPtr(clip->toc()));
    // The count is 1 even though the list has at least two entries, so it can't be used as the
    // list's length.
    EXPECT_EQ(clip->numParameters(), 1);

    DispatchLog log;
    EXPECT_EQ(DispatchLog::of(clip, log), "IMFile const;IMFile;");
    EXPECT_EQ(log.clip, static_cast<void const*>(clip.get()));
    EXPECT_EQ(clip->mediaKind(), MediaKind::IMFile);
    // A clip on the stack has no shared pointer to hand to the visitor, so dispatching it throws.
    // The cast picks the const overload of receiveDispatcher.
    IMFile unowned(0, 1, project, source, 0u);
    EXPECT_THROW(unowned.receiveDispatcher(static_cast<ConstMediaDispatcher*>(&log)), VtMediaLibException);
}

} // namespace
