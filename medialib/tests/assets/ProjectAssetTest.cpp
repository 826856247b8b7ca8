/*
 * Checks how a ProjectAsset is built and what it reports: empty, from a list of clips, or from a
 * time range of a timeline with chosen tracks. The fixture creates a project with a visual mixer
 * and five tracks, and tests change it through commands before building an asset. They then look
 * at the asset's own timeline, its duration, its XML, its source bin and its dispatch. Expected
 * positions follow from where the clips were placed. A parameterised suite at the end sends
 * awkward display names through the XML and back.
 */
#include "medialib/assets/ProjectAsset.h"

#include "medialib/assets/AssetDispatcher.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/Command.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"
#include "support/SoundFileStats.h"
#include "support/XmlReadBack.h"
#include "timeline/TimelineTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;

namespace {

using VtTest::FunctionCommand;

// The fallback text makes a missing exception show up as an ordinary string mismatch. Exceptions
// of other types are not caught and fail the test by themselves.
template <class F> std::string messageOf(F&& run) {
    try {
        run();
    } catch (VtMediaLibException const& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

std::string xmlOf(XMLable const& object) {
    std::stringstream out;
    object.toXML(out);
    return out.str();
}

// The clips on a track of a mixer as (start tick, clip) pairs.
std::vector<std::pair<long long, std::shared_ptr<Media const>>>
clipsOn(std::shared_ptr<Track const> const& track) {
    // Copying into a vector lets the tests count and index the clips, which the track offers
    // through iterators.
    std::vector<std::pair<long long, std::shared_ptr<Media const>>> clips;
    for (auto it = track->mediaBegin(); it != track->mediaEnd(); ++it)
        clips.emplace_back(it->first, it->second);
    return clips;
}

// Members are initialised in the order they are declared, and the constructor body runs after all
// of them. The project therefore has to stay ahead of the two weak pointers made from it.
class ProjectAssetTest : public ::testing::Test {
protected:
    ProjectAssetTest() {
        edit([&](CommandHandler& h) {
            h.newVisualMixer(640, 480);
            // The handles are kept in creation order, so a test's track number is an index into
            // this vector.
            for (int i = 0; i < 5; ++i)
                tracks.push_back(h.newVisualTrack(-1));
        });
    }
    // Tests capture locals by reference and read the results on the next line, so they rely on the
    // command having run when execute returns.
    void edit(std::function<void(CommandHandler&)> run) {
        project->execute(std::make_shared<FunctionCommand>(std::move(run)));
    }
    // Returns the original clip so that a test can compare it with what ends up in the asset.
    std::shared_ptr<Media> placed(int track, long long start, long long duration) {
        std::shared_ptr<Media> const clip = VtTimelineTest::KindImage::create(clipLock, duration);
        edit([&](CommandHandler& h) { h.addMedia(tracks[static_cast<std::size_t>(track)], clip, start); });
        return clip;
    }
    // Takes the first mixer name, so the asset's timeline needs at least one mixer. The clip-list
    // tests use it, where the asset has a single one.
    std::shared_ptr<Mixer const> contentOf(ProjectAsset const& asset) {
        auto const timeline = asset.timeline();
        return timeline->mixer(timeline->mixerNames().front());
    }

    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    // Two weak views of the same project, one as lock owner and one as edit rate; the shared
    // pointer above is what keeps it alive.
    std::weak_ptr<ThreadSafe> lock = project;
    std::weak_ptr<ProjectEditRate> rate = project;
    std::shared_ptr<VtTest::TestLockOwner> clipLock = VtTest::TestLockOwner::create();
    std::vector<std::shared_ptr<Track>> tracks;
};

TEST_F(ProjectAssetTest, AnEmptyAssetHasANominalDurationOfZero) {
    auto const asset = ProjectAsset::create(lock, rate);
    ASSERT_TRUE(asset->durationAttr());
    EXPECT_EQ(asset->durationAttr()->value(), 0);
    // The attribute exists but holds zero, so the reported duration comes from the timeline.
    EXPECT_EQ(asset->duration(), asset->timeline()->duration());
    std::string const xml = xmlOf(*asset);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "begins with" test.
    EXPECT_EQ(xml.rfind("<ProjectAsset id=\"1\" version=\"1.0\" displayName=\"\" duration=\"0\" >\n "
                        "<SourceBin id=\"2\"  />\n "
                        "<Timeline id=\"3\"  >\n",
                        0),
              0u)
        << xml;
    // The expected tail is 29 characters long, 13 for the first line and 16 for the second,
    // newlines included; a changed tail needs a changed count.
    EXPECT_EQ(xml.substr(xml.size() - 29), " </Timeline>\n</ProjectAsset>\n");
}

TEST_F(ProjectAssetTest, ClipsKeepTheirDistancesFromTheTopmostTrackAndEarliestStart) {
    // Tracks 2 and 4 become 0 and 2, with the unused track 3 kept as an empty track 1. The
    // earliest start, 40, becomes 0, so the clip at 100 lands at 60.
    auto const upper = placed(2, 100, 30);
    auto const lower = placed(4, 40, 30);
    auto const asset = ProjectAsset::create(lock, rate, {upper, lower});

    // An asset made from clips has no nominal duration attribute at all; its XML shows this as -1,
    // checked further down.
    EXPECT_FALSE(asset->durationAttr());
    EXPECT_EQ(asset->timeline()->mixerNames(), (std::list<std::string>{"GenericMixer"}));
    auto const mixer = contentOf(*asset);
    ASSERT_EQ(mixer->numTracks(), 3);
    auto const first = clipsOn(mixer->trackAtIndex(0));
    auto const third = clipsOn(mixer->trackAtIndex(2));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(first[0].first, 60);
    EXPECT_EQ(third[0].first, 0);
    // The asset holds a copy of the clip, not the clip itself.
    EXPECT_NE(first[0].second, upper);
    EXPECT_TRUE(clipsOn(mixer->trackAtIndex(1)).empty());
    // The size matches the one the fixture gave its visual mixer.
    EXPECT_EQ(asset->timeline()->attributeWidth()->value(), 640.0f);
    EXPECT_EQ(asset->timeline()->attributeHeight()->value(), 480.0f);
    EXPECT_EQ(asset->duration(), asset->timeline()->duration());
    EXPECT_NE(xmlOf(*asset).find("duration=\"-1\""), std::string::npos);
    // The clips themselves stay where they were.
    EXPECT_EQ(upper->trackRange().start(), 100);
}

TEST_F(ProjectAssetTest, ASingleClipOnNoTrackLandsAtTheStartOfTheOneTrack) {
    // Without a track there is no distance to keep, and a lone clip is still accepted. The same
    // kind of clip next to a placed one is refused in the test after this.
    std::shared_ptr<Media const> const loose = VtTimelineTest::KindImage::create(clipLock, 20);
    auto const asset = ProjectAsset::create(lock, rate, {loose});
    auto const mixer = contentOf(*asset);
    ASSERT_EQ(mixer->numTracks(), 1);
    ASSERT_EQ(clipsOn(mixer->trackAtIndex(0)).size(), 1u);
    EXPECT_EQ(clipsOn(mixer->trackAtIndex(0))[0].first, 0);
    // The clip belongs to no mixer that could supply a picture size, so the width stays 0.
    EXPECT_EQ(asset->timeline()->attributeWidth()->value(), 0.0f);
}

TEST_F(ProjectAssetTest, ClipListsThatCannotBePlacedAreRefused) {
    std::shared_ptr<Track> audioTrack;
    edit([&](CommandHandler& h) {
        h.newAudioMixer(48000, 16, 2);
        audioTrack = h.newAudioTrack(-1);
    });
    auto const a = placed(0, 0, 10);
    auto const loose = VtTimelineTest::KindImage::create(clipLock, 10);
    // Built directly instead of through a command, but on the project's mutex. Its clip does have
    // a parent track, so it gets past the check for loose clips and is refused for the second
    // mixer.
    auto other = std::make_shared<GenericMixer>(project->timeline()->projectMutex());
    auto otherTrack = std::make_shared<GenericTrack>(project->timeline()->projectMutex());
    other->addTrack(otherTrack, -1);
    auto const elsewhere = VtTimelineTest::KindImage::create(clipLock, 10);
    otherTrack->addMedia(elsewhere, 0);

    struct Case {
        std::vector<std::shared_ptr<Media const>> medias;
        char const* message;
    };
    // The placed clip comes first in both mixed lists, so it is the second entry that causes the
    // refusal.
    Case const cases[] = {
        {{}, "Cannot create ProjectAsset form empty media list"},
        {{a, loose}, "Media has no parent track, cannot build up MediaInfo"},
        {{a, elsewhere}, "Cannot create ProjectAssetImpl from media list across multiple mixers"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(messageOf([&] { ProjectAsset::create(lock, rate, c.medias); }), c.message);
}

TEST_F(ProjectAssetTest, ARangeGivesTheNominalDurationAndTheFilterDropsClipsOfTheFirstNamedMixer) {
    placed(0, 100, 30);
    std::shared_ptr<Track> named;
    // These clips start at 120 and 200, both within the range that begins at 100 and is 300 long.
    edit([&](CommandHandler& h) {
        named = h.newTrack(h.newMixer("content"), -1);
        h.addMedia(named, VtTimelineTest::KindImage::create(clipLock, 30), 120);
        h.addMedia(named, VtTimelineTest::KindImage::create(clipLock, 30), 200);
    });
    std::set<std::shared_ptr<Track const>> const chosen{tracks[0], named};
    auto const timeline = project->timeline();

    auto const kept = ProjectAsset::create(lock, rate, timeline, Range<long long>(100, 300), chosen, nullptr);
    // The duration is the length of the range, not the extent of the clips: the last one ends at
    // 230, just 130 after the start of the range.
    EXPECT_EQ(kept->duration(), 300);
    EXPECT_NE(xmlOf(*kept).find("duration=\"300\""), std::string::npos);
    EXPECT_EQ(kept->timeline()->mixer("content")->trackAtIndex(0)->numMedias(), 2);

    // The second value of the range is its length. Zero is refused, and the check after this shows
    // that 1 is already enough.
    EXPECT_EQ(messageOf([&] {
                  ProjectAsset::create(lock, rate, timeline, Range<long long>(100, 0), chosen, nullptr);
              }),
              "Cannot create ProjectAsset, TimeRange is invalid");
    EXPECT_NO_THROW(ProjectAsset::create(lock, rate, timeline, Range<long long>(100, 1), chosen, nullptr));

    int offered = 0;
    // Returning true drops a clip. The filter is offered the two clips of "content" but not the
    // one in the visual mixer, which therefore survives although everything offered is dropped.
    auto const filtered = ProjectAsset::create(lock, rate, timeline, Range<long long>(100, 300), chosen,
                                               [&](std::shared_ptr<Media const>) {
                                                   ++offered;
                                                   return true;
                                               });
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(filtered->duration(), 300);
    auto const copy = filtered->timeline();
    // Dropping its clips leaves the track itself in place, only empty.
    EXPECT_EQ(copy->mixer("content")->numTracks(), 1);
    EXPECT_EQ(copy->mixer("content")->trackAtIndex(0)->numMedias(), 0);
    EXPECT_EQ(copy->visualMixer()->trackAtIndex(0)->numMedias(), 1);
}

TEST_F(ProjectAssetTest, ANominalDurationOfZeroOrLessFallsBackToTheTimeline) {
    auto const asset = ProjectAsset::create(lock, rate);
    // One asset takes the three values in turn. For 0 and -5 the timeline's duration is reported,
    // for 12 the attribute's value. It has to be an empty asset, as one built from clips has no
    // such attribute to set.
    for (long long nominal : {0LL, -5LL, 12LL}) {
        edit([&](CommandHandler& h) { h.setAttributeValue(asset->durationAttr(), nominal); });
        EXPECT_EQ(asset->duration(), nominal > 0 ? nominal : asset->timeline()->duration());
    }
}

TEST_F(ProjectAssetTest, TheDisplayNameIsWrittenEscaped) {
    auto const asset = ProjectAsset::create(lock, rate);
    edit([&](CommandHandler& h) {
        h.setAttributeValue(asset->displayName(), std::string("a \"b\" & <c>\nd"));
    });
    // The line break has to become a character reference: an XML parser turns a literal one inside
    // an attribute into a space, and the name would not read back the same.
    EXPECT_NE(xmlOf(*asset).find("displayName=\"a &quot;b&quot; &amp; &lt;c&gt;&#xa;d\""), std::string::npos)
        << xmlOf(*asset);
}

TEST_F(ProjectAssetTest, ManyClipsOfOneSourceGiveOneBinEntry) {
    // The statistics are handed in ready-made, so the path does not have to name a real file.
    auto stats = VtTest::soundFileStats("/nonexistent/sound.wav");
    auto const source = VtMediaLib::Source::create(project, project, stats);

    std::shared_ptr<Track> audioTrack;
    edit([&](CommandHandler& h) {
        h.newAudioMixer(44100, 16, 2);
        audioTrack = h.newAudioTrack(-1);
        h.loadSource(source);
        // Places a separate copy for each start, giving three distinct clips that share one
        // source.
        for (long long start : {0, 100, 200})
            h.addMedia(audioTrack, TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)), start);
    });
    std::vector<std::shared_ptr<Media const>> medias;
    for (auto const& [start, media] : clipsOn(audioTrack))
        medias.push_back(media);
    auto const asset = ProjectAsset::create(lock, rate, medias);
    EXPECT_TRUE(asset->sourceBin()->containsSource(source));
    int entries = 0;
    {
        auto const bin = asset->sourceBin();
        // Entries are counted by walking the bin, because containsSource alone would also hold if
        // the source were listed three times.
        for (auto it = bin->begin(); it != bin->end(); ++it)
            ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(ProjectAssetTest, DispatchHandsOutTheOwningPointerOnce) {
    // Keeps what it is given in a list, so the test can tell a single call from a repeated one.
    struct Recorder : ConstAssetDispatcher {
        std::vector<std::shared_ptr<ProjectAsset const>> seen;
        void dispatchAsset(std::shared_ptr<ProjectAsset const> asset) override { seen.push_back(asset); }
    } recorder;
    auto const asset = ProjectAsset::create(lock, rate);
    std::as_const(*asset).receiveDispatcher(&recorder);
    ASSERT_EQ(recorder.seen.size(), 1u);
    // Comparing shared pointers compares addresses, so this requires the asset itself and not a
    // copy.
    EXPECT_EQ(recorder.seen[0], asset);
}

// Inherits the whole fixture, so each text is tried on a fresh project.
class ProjectAssetEscapingTest : public ProjectAssetTest,
                                 public ::testing::WithParamInterface<VtTest::NastyText> {};

TEST_P(ProjectAssetEscapingTest, DisplayNameReadsBackUnchanged) {
    std::string const& nasty = GetParam().text;
    auto const asset = ProjectAsset::create(lock, rate);
    edit([&](CommandHandler& h) { h.setAttributeValue(asset->displayName(), nasty); });
    // Parsing the output back tests the round trip without spelling out the escaped form of each
    // text.
    VtTest::XmlElement const document = VtTest::parseXml(xmlOf(*asset));
    EXPECT_EQ(document.name, "ProjectAsset");
    EXPECT_EQ(document.attribute("displayName"), nasty);
}

// The last argument names the instances, so a failure shows which text caused it.
INSTANTIATE_TEST_SUITE_P(NastyTexts, ProjectAssetEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
