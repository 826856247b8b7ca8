// Reading project-asset documents: the asset made under the receiving project's lock, its duration,
// its timeline and sources, sources the receiving project already holds shared rather than read,
// the refusals of the root element, and the round trip of an asset written by the model.
#include "medialib/parser/AssetParser.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/assets/ProjectAsset.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;

namespace {

// The tests share no state, because the framework builds a new fixture for each one, with its own
// m_folder and m_host. Within one test read() and failure() go through the same m_host, so a
// source loaded into it beforehand can be found by a later read.
class AssetParserTest : public ::testing::Test {
protected:
    // A new parser per call keeps one document's state out of the next. The two null pointers
    // leave the parser without handlers. The cast gives null when the result is not a
    // ProjectAsset, which is why tests assert on the pointer before using it.
    std::shared_ptr<ProjectAsset> read(std::string const& text) {
        AssetParser parser(m_host, nullptr, nullptr);
        std::istringstream in(text);
        return std::dynamic_pointer_cast<ProjectAsset>(parser.parseAsset(in));
    }
    // Turns the outcome into text that can be compared. The lexical-cast clause has to stand
    // before the std::exception one, since it derives from it and would otherwise be caught there.
    // It is given a fixed word so the tests do not depend on Boost's own message.
    std::string failure(std::string const& text) {
        try {
            read(text);
        } catch (boost::bad_lexical_cast const&) {
            return "bad_lexical_cast";
        } catch (std::exception const& error) {
            return error.what();
        }
        return "no error";
    }
    // The picture has to exist on disk because LoadSourceCmd opens it by path. The returned path
    // is also what sourceForFile is asked with.
    std::string picture(char const* name) {
        std::string const path = m_folder.file(name);
        VtMediaLibTest::writePng(path, 16, 12);
        return path;
    }

    VtMediaLibTest::ScratchFolder m_folder;
    std::shared_ptr<Project> m_host = Project::create(30, 1);
};

// Holds one mixer named "m" with a single track, which is what the mixer("m") and numTracks()
// checks count on.
std::string const timeline =
    "<Timeline id=\"3\"><GenericMixer id=\"4\" name=\"m\"><Tracks><GenericTrack/></Tracks>"
    "</GenericMixer></Timeline>\n";

TEST_F(AssetParserTest, ReadsTheAssetsTimelineAndDurationUnderTheHostsLock) {
    // Either root name must give a ProjectAsset, so the same expectations run for both; the trace
    // tells which one failed.
    for (char const* root : {"ProjectAsset", "Project"}) {
        SCOPED_TRACE(root);
        auto const asset =
            read(std::string("<") + root +
                 " id=\"1\" version=\"1.0\" displayName=\"x\" editRate=\"25/1\" duration=\"90\">\n"
                 "<Author><Name/></Author>" +
                 timeline + "</" + root + ">\n");
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->durationAttr()->value(), 90);
        ASSERT_NE(asset->timeline()->mixer("m"), nullptr);
        EXPECT_EQ(asset->timeline()->mixer("m")->numTracks(), 1);
        // The host's own timeline is untouched.
        EXPECT_EQ(m_host->timeline()->mixer("m"), nullptr);
    }
    // A missing duration and a negative one both read as 0. The second text starts with a blank
    // because it is appended straight after the version attribute.
    for (char const* duration : {"", " duration=\"-1\""}) {
        auto const asset =
            read(std::string("<ProjectAsset id=\"1\" version=\"1.0\"") + duration + ">\n</ProjectAsset>\n");
        EXPECT_EQ(asset->durationAttr()->value(), 0) << duration;
    }
}

TEST_F(AssetParserTest, ASourceTheHostHoldsIsSharedAndItsElementSkipped) {
    std::string const path = picture("still.png");
    auto load = LoadSourceCmd::create(path);
    // The host must hold the source before the document is read, since the src path is matched
    // against the host's bin while parsing.
    m_host->execute(load);
    // The stored facts are wrong and the date is none: neither handler may be asked (there are none).
    auto const asset =
        read("<ProjectAsset id=\"1\" version=\"1.0\">\n<SourceBin id=\"2\"><Source id=\"7\" src=\"" + path +
             "\" lastMod=\"not-a-date-time\" rect=\"(0,0,1,1)\"><SourceTrack nonsense=\"1\"/>"
             "<MetaData><entry key=\"k\" val=\"v\"/></MetaData></Source></SourceBin>\n"
             "</ProjectAsset>\n");
    // Both checks are needed: the same pointer shows that no second source was made for the path,
    // and the missing "k" shows that the entry inside the element was not applied to the shared
    // source.
    auto const shared = asset->sourceBin()->sourceForFile(path);
    EXPECT_EQ(shared, load->source());
    EXPECT_EQ(shared->metaDataAttribute<std::string>("k"), nullptr);
}

TEST_F(AssetParserTest, AnAssetWrittenByTheModelReadsBackToTheSameBytes) {
    std::string const own = picture("own.png");
    std::string const shared = picture("shared.png");
    // Of the two pictures just this one goes into the host, so the asset ends up with one source
    // of its own and one shared with the host.
    m_host->execute(LoadSourceCmd::create(shared));
    auto const asset = ProjectAsset::create(m_host, m_host);
    // Commands run through this project act on the asset's timeline and source bin, not on the
    // host's. That is how "own.png" gets into the asset's XML without being loaded into the host.
    auto const parsing = m_host->parsingProject(asset->timeline(), asset->sourceBin());
    parsing->execute(LoadSourceCmd::create(own));
    // Passes the host's Source object instead of a path, so the asset refers to the same object
    // and does not load the file a second time.
    parsing->execute(LoadSourceCmd::create(m_host->sourceBin()->sourceForFile(shared)));
    auto side = NewMixerCmd::create("side");
    parsing->execute(side);
    // The mixer command must have been executed by now, because createdMixer() supplies the parent
    // of the new track.
    parsing->execute(NewTrackCmd<Mixer, Track>::create(side->createdMixer(), -1));
    std::ostringstream out;
    asset->toXML(out);
    std::string const written = out.str();
    EXPECT_NE(written.find("own.png"), std::string::npos);

    // The same m_host does the reading, so the shared path resolves to the host's source again
    // while the other one has to be made anew.
    auto const reread = read(written);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->sourceBin()->sourceForFile(shared), m_host->sourceBin()->sourceForFile(shared));
    EXPECT_NE(reread->sourceBin()->sourceForFile(own), nullptr);
    std::ostringstream again;
    reread->toXML(again);
    // Comparing whole texts also catches changes in order, ids or number formatting that the
    // pointer checks above would miss.
    EXPECT_EQ(again.str(), written);
}

TEST_F(AssetParserTest, RefusesWhatIsNoAsset) {
    EXPECT_EQ(failure("<Asset version=\"1.0\" id=\"1\">\n</Asset>\n").find("Unexpected name"),
              std::string::npos)
        << "a document without a Project line fails the version gate first";
    // rfind with position 0 can match at the start alone, so comparing with 0 is a prefix test and
    // whatever follows, such as a line number, stays free. The inner ProjectAsset line supplies a
    // version, so the refusal comes from the root element's name.
    std::string const other = failure("<Projects>\n<ProjectAsset id=\"1\" version=\"1.0\"/>\n</Projects>\n");
    EXPECT_EQ(other.rfind("Unexpected name \"Projects\" in AssetStartStateImpl", 0), 0u) << other;
    std::string const noId = failure("<ProjectAsset version=\"1.0\">\n</ProjectAsset>\n");
    EXPECT_EQ(noId.rfind("ProjectAsset missing attributes.", 0), 0u) << noId;
    std::string const extra =
        failure("<ProjectAsset id=\"1\" version=\"1.0\" name=\"n\">\n</ProjectAsset>\n");
    EXPECT_EQ(extra.rfind("Unexpected ProjectAsset attribute \"name\".", 0), 0u) << extra;
    // A fraction is refused, not rounded, unlike the negative duration that reads as 0.
    EXPECT_EQ(failure("<ProjectAsset id=\"1\" version=\"1.0\" duration=\"1.5\">\n</ProjectAsset>\n"),
              "bad_lexical_cast");
    // Project is accepted as a root name but not as a child of the asset.
    std::string const nested =
        failure("<ProjectAsset id=\"1\" version=\"1.0\">\n<Project/>\n</ProjectAsset>\n");
    EXPECT_EQ(nested.rfind("Unexpected name \"Project\" in ProjectAsset", 0), 0u) << nested;
    std::string const newer = failure("<ProjectAsset id=\"1\" version=\"2.1\">\n</ProjectAsset>\n");
    // Checks that version 2.1 is refused without fixing the wording.
    EXPECT_NE(newer, "no error");
}

} // namespace
