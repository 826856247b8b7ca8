/*
 * Checks audio file clips in two groups: clips that know their file by name, and clips tied to a
 * source the fixture builds from track descriptions. The first group goes through byName, whose
 * clips agree in track, range and file name unless a test asks otherwise, so each test can vary
 * the one property it is about. Splitting and merging are treated as opposite operations: a split
 * gives one clip per channel, a merge joins channel sets again after comparing source, track and
 * media range. Refusals are told apart by their exact message, because the different checks throw
 * the same exception type.
 */
#include "medialib/timeline/AMFile.h"

#include "FileClipTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/Blur.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParameterInstances.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using namespace VtFileClipTest;
using Channels = AMFile::ChannelSet;

class AMFileTest : public FileClipTest {
protected:
    // A clip of a file known by name only: media (start, 300), limits 0 and 1000.
    std::shared_ptr<AMFile> byName(Channels const& channels = {0, 1}, long long mediaStart = 0,
                                   std::string const& name = "/media/voice.wav") {
        // Track 3 and duration 300 are the same for each clip made here. That agreement is what
        // lets the merging tests combine two of them: with another track number or media start the
        // merge would be refused.
        return std::make_shared<AMFile>(Range<long long>(mediaStart, 300), 48000u, 24u, lock, name, 1000.0,
                                        0.0, 3u, channels);
    }
    // A second handle on the fixture's project, copied while the test object is constructed, so it
    // needs the base class to have set project by then. Clips made by name and clips made from a
    // source therefore share one mutex.
    std::shared_ptr<VtTest::TestLockOwner> lock = project;
};

TEST_F(AMFileTest, ClipMadeFromAFileNameKeepsWhatItWasGiven) {
    // The last argument is a bare channel number here, not a set. It selects the overload for one
    // channel, and the clip then reports the set {1} and a channel count of 1.
    auto const clip = std::make_shared<AMFile>(Range<long long>(10, 300), 48000u, 24u, lock,
                                               "/media/voice.wav", 1000.0, 5.0, 3u, 1u);
    EXPECT_EQ(clip->source(), nullptr);
    EXPECT_EQ(clip->trackNumber(), 3u);
    EXPECT_EQ(clip->fileName(), "/media/voice.wav");
    EXPECT_EQ(clip->channels(), (Channels{1}));
    EXPECT_EQ(clip->numChannels(), 1);
    EXPECT_EQ(clip->attributeSampleRate()->value(), 48000u);
    EXPECT_EQ(clip->attributeBitDepth()->value(), 24u);
    // The upper limit comes first among the two doubles.
    EXPECT_DOUBLE_EQ(clip->maxMediaEnd(), 1000.0);
    EXPECT_DOUBLE_EQ(clip->minMediaStart(), 5.0);
    EXPECT_EQ(clip->trackRange().start(), 0);
    EXPECT_EQ(clip->trackRange().duration(), 300);
    EXPECT_EQ(clip->rationalMediaRange().start(), SafeRational(10));
    EXPECT_EQ(clip->description(), "amfile");
    // The clip's own source is null as well, yet asking about null gives false: having no source
    // does not count as sharing one.
    EXPECT_FALSE(clip->isInstanceOf(nullptr));
}

TEST_F(AMFileTest, ChannelTextIsAscendingAndCommaSeparated) {
    struct Case {
        Channels channels;
        char const* text;
    };
    // The set orders its members, so {2, 0, 5} is written as 0,2,5. An empty set writes nothing at
    // all.
    for (Case const& c : {Case{{0, 1}, "0,1"}, Case{{3}, "3"}, Case{{2, 0, 5}, "0,2,5"}, Case{{}, ""}}) {
        std::ostringstream out;
        AMFile::writeChannels(out, c.channels);
        EXPECT_EQ(out.str(), c.text);
    }
}

TEST_F(AMFileTest, ReadingChannelsStopsAtTheFirstCharacterAfterANumberThatIsNoComma) {
    struct Case {
        char const* text;
        Channels channels;
        char const* rest;
    };
    // A blank after the comma is skipped, so "0, 1" gives {0, 1}. A blank before the comma ends
    // the list: "0 ,1" gives {0} and leaves " ,1" in the stream. The repeated channel in "1,1"
    // collapses into one. A comma with no number behind it, as in "1,x", keeps what was read so
    // far.
    for (Case const& c :
         {Case{"3", {3}, ""}, Case{"1,1", {1}, ""}, Case{"0, 1", {0, 1}, ""}, Case{"0 ,1", {0}, " ,1"},
          Case{"4,2\"", {2, 4}, "\""}, Case{"", {}, ""}, Case{"x", {}, ""}, Case{"1,x", {1}, ""}}) {
        std::istringstream in(c.text);
        EXPECT_EQ(AMFile::readChannels(in), c.channels) << c.text;
        // The remainder is compared just for the cases that name one. An empty rest means
        // unchecked, so "x" and "1,x" say nothing about what is left in the stream.
        if (*c.rest) {
            std::string rest;
            std::getline(in, rest);
            EXPECT_EQ(rest, c.rest) << c.text;
        }
    }
}

TEST_F(AMFileTest, ParameterTimeIsMediaStartPlusClipTimeOverSpeed) {
    auto const clip = byName({0}, 10);
    auto const volume = ParameterPtr(clip->volume());
    // At speed 1 the clip time is added unchanged to the media start: 10 + 6 = 16.
    EXPECT_EQ(clip->toParameterTime(volume, SafeRational(6)), RationalTime(16));
    clip->rationalStretch(SafeRational(2));
    ASSERT_EQ(clip->rationalScalar(), SafeRational(2));
    // Twice the speed halves the clip time before the media start is added: 10 + 6/2 = 13. The way
    // back is (13 - 10) * 2 = 6. The media start itself is not scaled.
    EXPECT_EQ(clip->toParameterTime(volume, SafeRational(6)), RationalTime(13));
    EXPECT_EQ(clip->fromParameterTime(volume, RationalTime(13)), SafeRational(6));
    // The rule is the same for every parameter.
    EXPECT_EQ(clip->toParameterTime(ParameterPtr(clip->toc()), SafeRational(6)), RationalTime(13));

    auto const slow = byName({0}, 10);
    slow->rationalStretch(SafeRational(1, 2));
    // At half speed the division doubles the clip time: 10 + 6/(1/2) = 22. The volume passed in
    // belongs to the other clip, which makes no difference, since the conversion uses the start
    // and speed of the clip it is called on.
    EXPECT_EQ(slow->toParameterTime(volume, SafeRational(6)), RationalTime(22));
    EXPECT_EQ(slow->fromParameterTime(volume, RationalTime(22)), SafeRational(6));
}

TEST_F(AMFileTest, ParameterListIsTableOfContentsVolumeAndCaptions) {
    auto const clip = byName();
    auto const list = clip->parameterVector();
    ASSERT_EQ(list->size(), 3u);
    // Compares pointers, not contents: the list must hand out the clip's own parameter objects, so
    // that an edit through the list reaches the clip. The order is part of the expectation.
    EXPECT_EQ((*list)[0], ParameterPtr(clip->toc()));
    EXPECT_EQ((*list)[1], ParameterPtr(clip->volume()));
    EXPECT_EQ((*list)[2], ParameterPtr(clip->captions()));
}

TEST_F(AMFileTest, ElementNamesTrackSourceAndChannelsAfterTheAudioAttributes) {
    auto const clip = byName({0, 1});
    std::string const xml = xmlOf(*clip);
    // A find result of 0 means the element opens the document with exactly this text, including
    // the order of its attributes. A clip without a source writes -1 as src.
    EXPECT_EQ(xml.find("<AMFile id=\"1\" start=\"0\" duration=\"300\" scalar=\"1/1\" mediaStart=\"0/1\" "
                       "mediaDuration=\"300/1\" trackNumber=\"3\" src=\"-1\" channelNumber=\"0,1\" >"),
              0u)
        << xml;
    EXPECT_NE(xml.find("name=\"sampleRate\""), std::string::npos);
    EXPECT_NE(xml.find("</AMFile>"), std::string::npos);

    // The written text goes back through the reader, so the two channel functions are held to one
    // format.
    std::istringstream back(attributeOf(xml, "channelNumber"));
    EXPECT_EQ(AMFile::readChannels(back), (Channels{0, 1}));
    EXPECT_EQ(attributeOf(xmlOf(*byName({})), "channelNumber"), "");
}

TEST_F(AMFileTest, CopyHasItsOwnEditorsAndKeepsTheFileTie) {
    auto const clip = byName({0, 2});
    clip->addEffect(std::make_shared<Blur>(lock));
    // clone() returns a bare pointer that the caller owns, so it is put into a shared pointer at
    // once.
    std::shared_ptr<AMFile> const copy(clip->clone());
    EXPECT_EQ(copy->fileName(), "/media/voice.wav");
    EXPECT_EQ(copy->trackNumber(), 3u);
    EXPECT_EQ(copy->channels(), (Channels{0, 2}));
    EXPECT_EQ(copy->numEffects(), 1);
    // An editor works on one particular clip. If the copy shared the original's editor, trimming
    // the copy below would change the original.
    EXPECT_NE(copy->mediaEditor(), clip->mediaEditor());
    EXPECT_NE(copy->rationalMediaEditor(), clip->rationalMediaEditor());

    // Trimming 20 off the start moves the track start and the media start together, both from 0 to
    // 20, while the original stays at 0.
    copy->trimStart(20);
    EXPECT_EQ(copy->trackRange().start(), 20);
    EXPECT_EQ(clip->trackRange().start(), 0);
    EXPECT_EQ(copy->rationalMediaRange().start(), SafeRational(20));
}

TEST_F(AMFileTest, CloneRemakesEdgeModificationsOnItsOwnVolume) {
    auto const clip = byName();
    // An edge modification names the parameter it acts on, here the volume of this very clip.
    // Copying that reference as it stands would leave the copy's fade attached to the original's
    // volume.
    clip->addLeftEdgeModification("Audio", EdgeModification(clip->volume(), FadeInFunc()));
    clip->setLeftEdgeModificationLength("Audio", SafeRational(15));
    std::shared_ptr<AMFile> const copy(clip->clone());

    auto const mods = copy->leftEdgeModifications("Audio");
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods.front().parameter(), std::shared_ptr<Parameter<double> const>(copy->volume()));
    EXPECT_EQ(mods.front().func().ident(), "FadeInFunc");
    EXPECT_EQ(copy->leftEdgeModificationLength("Audio"), SafeRational(15));
    // The original must still point at its own volume, so cloning may not rebind the modification
    // in place.
    EXPECT_EQ(clip->leftEdgeModifications("Audio").front().parameter(),
              std::shared_ptr<Parameter<double> const>(clip->volume()));
}

TEST_F(AMFileTest, DispatchReachesTheAudioFileOverloadWithTheClipItself) {
    auto const clip = byName();
    DispatchLog log;
    // The log shows the const dispatcher's call first and the mutable one's second. Both have to
    // land in the AMFile overload rather than in one for a more general kind of clip.
    EXPECT_EQ(DispatchLog::of(clip, log), "AMFile const;AMFile;");
    // Addresses are compared as seen through AMFile. With several base classes, a pointer to a
    // base part of the same clip can hold a different address.
    EXPECT_EQ(log.clip, static_cast<void const*>(clip.get()));
    EXPECT_EQ(clip->mediaKind(), MediaKind::AMFile);
}

TEST_F(AMFileTest, SplittingGivesOneIndependentClipPerChannelInOrder) {
    auto const clip = byName({0, 1}, 30);
    clip->addEffect(std::make_shared<Blur>(lock));
    clip->rationalStretch(SafeRational(2));
    clip->addLeftEdgeModification("Audio", EdgeModification(clip->volume(), FadeInFunc()));

    // The clip gets an effect, a speed, a media start other than 0 and a fade beforehand, so the
    // loop can tell what a split carries over from what it drops.
    auto const parts = clip->splitChannels();
    ASSERT_EQ(parts.size(), 2u);
    for (unsigned channel : {0u, 1u}) {
        // The parts come back as general audio clips, hence the cast. Indexing by channel number
        // works because the channels are exactly 0 and 1 and the parts follow their ascending
        // order.
        auto const part = std::dynamic_pointer_cast<AMFile>(parts[channel]);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->channels(), (Channels{channel}));
        EXPECT_EQ(part->fileName(), "/media/voice.wav");
        EXPECT_EQ(part->trackNumber(), 3u);
        EXPECT_EQ(part->rationalMediaRange(), clip->rationalMediaRange());
        EXPECT_EQ(part->trackRange(), clip->trackRange());
        EXPECT_EQ(part->rationalScalar(), SafeRational(2));
        EXPECT_EQ(part->numEffects(), 1);
        // Speed and effects are carried over, but edge modifications are not, and a part belongs
        // to no track until it is put on one.
        EXPECT_TRUE(part->leftEdgeModifications("Audio").empty());
        EXPECT_TRUE(part->parentTrack().expired());
        EXPECT_NE(part->mediaEditor(), clip->mediaEditor());
        // Moving each part to 5 while the original must remain at 0 shows that the parts do not
        // share its track range.
        part->move(5);
        EXPECT_EQ(part->trackRange().start(), 5);
    }
    EXPECT_EQ(clip->trackRange().start(), 0);
    EXPECT_EQ(byName({1})->splitChannels().size(), 1u);
    // No channels means no parts: the result is empty, not an error and not a clip without
    // channels.
    EXPECT_TRUE(byName({})->splitChannels().empty());
}

TEST_F(AMFileTest, OneChannelCopyRefusesAChannelTheClipDoesNotPlay) {
    std::shared_ptr<AMFile const> const clip = byName({0, 1});
    try {
        AMFile copy(clip, 2u);
        FAIL() << "copied channel 2";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "trying to copy a channel that doesn't exist in this amfile");
    }
    EXPECT_EQ(AMFile(clip, 1u).channels(), (Channels{1}));
}

TEST_F(AMFileTest, SplittingAClipThatNoSharedPointerOwnsIsRefused) {
    // The clip lives on the stack, so no shared pointer to it can be obtained. The refusal must
    // arrive as the library's own exception type.
    AMFile clip(Range<long long>(0, 300), 48000u, 24u, lock, "/media/voice.wav", 1000.0, 0.0, 3u,
                Channels{0});
    EXPECT_THROW(clip.splitChannels(), VtMediaLibException);
}

TEST_F(AMFileTest, MergingJoinsTheChannelsOfOneTrackAndRange) {
    struct Case {
        Channels first;
        Channels second;
        Channels merged;
    };
    // Merging forms the union of the channel sets: {0, 1} with {1} stays {0, 1}, and two clips
    // that both play channel 2 give {2} rather than an error.
    for (Case const& c : {Case{{0}, {1}, {0, 1}}, Case{{0, 1}, {1}, {0, 1}}, Case{{2}, {2}, {2}}}) {
        AMFile const merged(AMFile::AMFileSet{byName(c.first), byName(c.second)});
        EXPECT_EQ(merged.channels(), c.merged);
        EXPECT_EQ(merged.fileName(), "/media/voice.wav");
    }
    auto const single = byName({0, 3});
    AMFile const alone(AMFile::AMFileSet{single});
    EXPECT_EQ(alone.channels(), (Channels{0, 3}));
    EXPECT_EQ(alone.rationalMediaRange(), single->rationalMediaRange());
}

TEST_F(AMFileTest, MergingTakesTheTemplatesSpeedAndDropsTheOthers) {
    auto const a = byName({0});
    auto const b = byName({1});
    b->rationalStretch(SafeRational(3));
    AMFile::AMFileSet const clips{a, b};
    // The set decides which clip comes first, not the order in the braces. The speed to expect may
    // therefore be 1 or 3, so the test asks the set instead of assuming a.
    std::shared_ptr<AMFile const> const first = *clips.begin();
    AMFile const merged(clips);
    EXPECT_EQ(merged.rationalScalar(), first->rationalScalar());
    EXPECT_EQ(merged.channels(), (Channels{0, 1}));
}

TEST_F(AMFileTest, MergingRefusesClipsOfAnotherTrackOrRange) {
    auto const base = byName({0});
    // This clip differs from base in track and in range, yet the expected message speaks of
    // tracks: the track is compared before the range. The next clip keeps track 3, so the range is
    // its sole obstacle.
    auto const otherTrack = std::make_shared<AMFile>(Range<long long>(30, 270), 48000u, 24u, lock,
                                                     "/media/voice.wav", 1000.0, 0.0, 4u, Channels{1});
    auto const otherRange = std::make_shared<AMFile>(Range<long long>(30, 270), 48000u, 24u, lock,
                                                     "/media/voice.wav", 1000.0, 0.0, 3u, Channels{1});
    struct Case {
        std::shared_ptr<AMFile> other;
        char const* message;
    };
    for (Case const& c : {Case{otherTrack, "trying to merge amfiles with different tracks"},
                          Case{otherRange, "trying to merge amfiles with different media ranges"}}) {
        try {
            AMFile merged(AMFile::AMFileSet{base, c.other});
            FAIL() << c.message;
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(AMFileTest, MergingNothingIsRefused) {
    // With an empty set there is no first clip to take file, range and speed from.
    EXPECT_THROW(AMFile(AMFile::AMFileSet{}), VtMediaLibException);
}

// --- clips of a source ---

TEST_F(AMFileTest, ImportedStereoTrackBecomesAClipWithBothChannels) {
    auto const source = sourceOf({audioTrack(1), audioTrack(2)});
    // Tracks are numbered from 0, so number 1 is the second one listed, the one with two channels.
    // The imported clip plays all of them: {0, 1}.
    auto const clip = std::dynamic_pointer_cast<AMFile const>(source->mediaForTrackNumber(1));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->trackNumber(), 1u);
    EXPECT_EQ(clip->channels(), (Channels{0, 1}));
    EXPECT_EQ(clip->source(), source);
    EXPECT_TRUE(clip->isInstanceOf(source));
    EXPECT_EQ(clip->attributeSampleRate()->value(), 44100u);
    EXPECT_EQ(clip->attributeBitDepth()->value(), 16u);
    EXPECT_DOUBLE_EQ(clip->minMediaStart(), 0.0);
    EXPECT_DOUBLE_EQ(clip->maxMediaEnd(), 300.0);
    EXPECT_EQ(attributeOf(xmlOf(*clip), "channelNumber"), "0,1");
}

TEST_F(AMFileTest, FileNameIsTheTracksOwnFileOrTheMainFile) {
    auto const source = sourceOf({audioTrack(2, "/media/bundle/mic.wav"), audioTrack(1)}, "/media/bundle");
    // Track 0 names a file of its own and reports it, while track 1 names none and falls back to
    // the source's main file. Copying the clip keeps the track's own name.
    AMFile const own(source->timeRange(), project, source, 0u, Channels{0});
    AMFile const inside(source->timeRange(), project, source, 1u, Channels{0});
    EXPECT_EQ(own.fileName(), "/media/bundle/mic.wav");
    EXPECT_EQ(inside.fileName(), "/media/bundle");
    EXPECT_EQ(AMFile(own).fileName(), "/media/bundle/mic.wav");
}

TEST_F(AMFileTest, SourceFormsRefuseChannelsAndTracksTheFileDoesNotHave) {
    auto const source = sourceOf({stillTrack(), audioTrack(2)});
    Range<long long> const range = source->timeRange();
    struct Case {
        std::function<void()> make;
        char const* message;
    };
    // Track 0 is the still and track 1 has channels 0 and 1. One bad member is enough to refuse
    // the whole set {0, 2}. The singular and plural messages show which constructor did the
    // refusing.
    std::vector<Case> const cases{
        {[&] {
             AMFile(range, project, source, 1u, Channels{0, 2});
         },
         "trying to make a amfile with an invalid channels"},
        {[&] { AMFile(range, project, source, 1u, 2u); }, "trying to make a amfile with an invalid channel"},
        {[&] { AMFile(range, project, source, 0u, 0u); },
         "trying to make a amfile with an invalid source track"},
    };
    for (Case const& c : cases) {
        try {
            c.make();
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A track number past the end is reported as IndexException, unlike a track that exists but
    // does not fit.
    EXPECT_THROW(AMFile(range, project, source, 2u, Channels{0}), IndexException);
    EXPECT_EQ(AMFile(range, project, source, 1u, 1u).channels(), (Channels{1}));
}

TEST_F(AMFileTest, ChannelSetFormLooksOnlyAtTheChannelCountOfTheTrack) {
    MediaFileStats::TrackStats still = stillTrack();
    // With one channel, the still track satisfies the set constructor, since channel 0 is below 1.
    // The constructor for a single channel refuses a still by its kind, as the test before this
    // one shows.
    still.numChannels = 1;
    auto const source = sourceOf({still, audioTrack(2)});
    EXPECT_EQ(AMFile(source->timeRange(), project, source, 0u, Channels{0}).channels(), (Channels{0}));
}

TEST_F(AMFileTest, MergingClipsOfTwoSourcesIsRefused) {
    auto const first = sourceOf({audioTrack(2)});
    auto const second = sourceOf({audioTrack(2)});
    // Both clips use track 0 and ranges of equally described files, so the source is what
    // separates them. Sources are told apart as objects, not by what they describe.
    auto const a = std::make_shared<AMFile>(first->timeRange(), project, first, 0u, 0u);
    auto const b = std::make_shared<AMFile>(second->timeRange(), project, second, 0u, 1u);
    try {
        AMFile merged(AMFile::AMFileSet{a, b});
        FAIL();
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "trying to merge amfiles with different sources");
    }
    EXPECT_FALSE(a->isInstanceOf(second));
}

TEST_F(AMFileTest, SourceIdInTheSameWriteIsTheSourcesElementId) {
    auto const source = sourceOf({audioTrack(2)});
    std::stringstream out;
    // Element ids belong to one XMLOptions. The source and its clip have to be written through the
    // same one, or the clip's src could not refer to the source's id.
    XMLOptions options(out);
    source->toXML(options, 0, std::string());
    unsigned const sourceId = source->xmlIdent(options);
    std::dynamic_pointer_cast<XMLable const>(source->mediaForTrackNumber(0))
        ->toXML(options, 0, std::string());
    std::string const xml = out.str();
    // The search starts at the clip's element, so that no src attribute written earlier can be
    // taken for the clip's.
    EXPECT_EQ(attributeOf(xml.substr(xml.find("<AMFile")), "src"), std::to_string(sourceId));
}

} // namespace
