/*
 * Checks a bin of sources: adding, removing and finding them, loading through sentries, refusing
 * clashing paths, and writing XML. Most sources are built from hand-made stats with paths that
 * need not exist, so real files appear only where paths are compared on disk. The fixture attaches
 * one observer to the bin for the whole test. Its update count is how the tests tell a real change
 * from a lookup or a refused call.
 */
#include "medialib/clipbin/SourceBin.h"

#include "SourceTestSupport.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/RefusedPaths.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBinSentry.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/ValueException.h"
#include "support/RecordingObserver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace VtMediaLib {
namespace {

using Rate = MediaFileStats::Rate;
using VtMediaLibTest::statsFor;
using VtMediaLibTest::TestProject;
using VtMediaLibTest::trackStats;

constexpr int kOtherKind = 9;

// Refuses every file and counts how often it was asked.
class RefusingSentry : public SourceBinSentry {
public:
    std::string name() const override { return "refuser"; }
    bool doesAllowEntry(MediaFileStats const*) const override {
        ++asked;
        return false;
    }
    // Mutable because the const doesAllowEntry has to count its calls.
    mutable int asked = 0;
};

class SourceBinTest : public ::testing::Test {
protected:
    void SetUp() override { m_bin->attach(&m_observer); }
    // m_observer is declared after m_bin and so is destroyed first; detaching here keeps the bin
    // from pointing at a dead observer.
    void TearDown() override { m_bin->detach(&m_observer); }

    // A source of a file that does not exist (yet): made offline, with no clips.
    std::shared_ptr<Source> offlineSource(std::string const& path) {
        return Source::create(m_project, m_project,
                              statsFor(path, {trackStats(kOtherKind, {0, 600}, Rate(600, 1))}));
    }

    std::shared_ptr<TestProject> m_project = TestProject::create();
    // The project fills two roles: the second argument is the edit rate, which
    // LoadingNeedsTheEditRate swaps for another project.
    std::shared_ptr<SourceBin> m_bin = std::make_shared<SourceBin>(m_project, m_project);
    VtTest::RecordingObserver m_observer;
    VtMediaLibTest::ScratchFolder m_folder;
};

TEST_F(SourceBinTest, SourcesKeepTheirOrderAndMayStandTwice) {
    auto const a = offlineSource("/media/a.mov");
    auto const b = offlineSource("/media/b.mov");
    m_bin->addSource(a);
    m_bin->addSource(b);
    m_bin->addSource(a);
    EXPECT_EQ(3, m_observer.updates);

    std::vector<std::shared_ptr<Source const>> walked;
    // The iterators hold the project's read lock while they live. Since `it` belongs to the for
    // statement, the count is back at zero after the loop.
    for (auto it = std::as_const(*m_bin).begin(); it != std::as_const(*m_bin).end(); ++it) {
        EXPECT_GT(m_project->readHolds(), 0);
        walked.push_back(*it);
    }
    EXPECT_EQ((std::vector<std::shared_ptr<Source const>>{a, b, a}), walked);
    EXPECT_EQ(0, m_project->readHolds());

    // One call takes out one of the two entries of a, so a is still found until the second call.
    // Three adds and two removals make five updates.
    m_bin->removeSource(a);
    EXPECT_TRUE(m_bin->containsSource(a));
    m_bin->removeSource(a);
    EXPECT_FALSE(m_bin->containsSource(a));
    EXPECT_TRUE(m_bin->containsSource(b));
    EXPECT_EQ(5, m_observer.updates);
}

TEST_F(SourceBinTest, RemovingASourceNotInTheBinChangesNothing) {
    auto const a = offlineSource("/media/a.mov");
    m_bin->addSource(a);
    // This source has the same path as a but is another object, and removal goes by the object,
    // not by the file name.
    auto const stranger = offlineSource("/media/a.mov");
    try {
        m_bin->removeSource(stranger);
        FAIL() << "expected a ValueException";
    } catch (ValueException<std::shared_ptr<Source const>> const& e) {
        EXPECT_STREQ("unable to remove clip", e.what());
        EXPECT_EQ(stranger, e.getValue());
    }
    EXPECT_TRUE(m_bin->containsSource(a));
    // The one update comes from addSource; the failed removal sends none.
    EXPECT_EQ(1, m_observer.updates);
}

TEST_F(SourceBinTest, FindingASourceByFile) {
    EXPECT_EQ(nullptr, m_bin->sourceForFile("/nowhere/at/all.mov"));

    std::string const path = m_folder.file("a.mov");
    auto const source = offlineSource(path);
    m_bin->addSource(source);

    // "./" pieces do not matter; the same file under another name is found on disk.
    std::string const dotted = m_folder.path().string() + "/./a.mov";
    // Neither path exists on disk yet, so this match can come only from the path text.
    EXPECT_EQ(source, m_bin->sourceForFile(dotted));
    EXPECT_TRUE(m_bin->isFileLoaded(dotted));
    VtMediaLibTest::writeText(path, "now the file exists");
    // The link's text differs from the source's path, so only a comparison on disk can show that
    // both are one file.
    std::filesystem::create_symlink(path, m_folder.file("link.mov"));
    EXPECT_EQ(source, m_bin->sourceForFile(m_folder.file("link.mov")));
    VtMediaLibTest::writeText(m_folder.file("other.mov"), "another file");
    EXPECT_FALSE(m_bin->isFileLoaded(m_folder.file("other.mov")));

    // Neither the asked path nor the source's file exists, or the file system refuses to look at one
    // of them: it cannot compare them, and they are not taken for one file.
    std::filesystem::remove(path);
    EXPECT_FALSE(m_bin->isFileLoaded(m_folder.file("missing.mov")));
    std::string const overlong = m_folder.file(VtMediaLibTest::overlongName(".mov"));
    EXPECT_FALSE(m_bin->isFileLoaded(overlong));
    // Now the path that cannot be examined belongs to a source in the bin, while the asked
    // other.mov does exist. The lookup still has to answer without throwing.
    m_bin->addSource(offlineSource(overlong));
    EXPECT_EQ(nullptr, m_bin->sourceForFile(m_folder.file("other.mov")));
    EXPECT_FALSE(m_bin->isFileLoaded(m_folder.file("missing.mov")));
}

TEST_F(SourceBinTest, LoadingAPathOfASourceReturnsItWithoutAskingSentries) {
    auto const sentry = std::make_shared<RefusingSentry>();
    m_bin->addSentry(sentry);
    auto const source = offlineSource("/media/a.mov");
    m_bin->addSource(source);

    EXPECT_EQ(source, m_bin->loadFile("/media/a.mov"));
    EXPECT_EQ(0, sentry->asked);
    EXPECT_EQ(1, m_observer.updates);

    // Exact text only: the dotted path is another file to load, and it cannot be read.
    EXPECT_THROW(m_bin->loadFile("/media/./a.mov"), IOException);
    // sourceForFile would accept the dotted path, but loadFile goes on to read it. The failed load
    // adds no source and sends no update.
    EXPECT_EQ(1, m_observer.updates);
}

TEST_F(SourceBinTest, LoadingNeedsTheEditRate) {
    auto project = TestProject::create();
    // The bin keeps its edit rate weakly. Resetting project ends that object while m_project lives
    // on, so the edit rate is the one thing lacking when loadFile runs.
    SourceBin orphan(m_project, std::weak_ptr<ProjectEditRate const>(project));
    project.reset();
    EXPECT_THROW(orphan.loadFile("/media/a.mov"), DanglingWeakPtrException<ProjectEditRate const>);
}

TEST_F(SourceBinTest, ChangingOrRenamingToALoadedPathIsRefused) {
    std::string const pathA = m_folder.file("a.mov");
    std::string const pathB = m_folder.file("b.mov");
    auto const a = offlineSource(pathA);
    auto const b = offlineSource(pathB);
    m_bin->addSource(a);
    m_bin->addSource(b);
    // The files appear once the sources exist, so that the bin can compare them on disk.
    VtMediaLibTest::writeText(pathA, "a");
    VtMediaLibTest::writeText(pathB, "b");
    // The first pair asks for the file of another source, the second for the file a already has.
    // Both are refused, because a itself counts as a loaded source too.
    for (auto const& [source, path] : {std::pair{a, pathB}, std::pair{a, pathA}}) {
        try {
            m_bin->renameSourcesFile(source, path);
            ADD_FAILURE() << "expected a refusal";
        } catch (VtMediaLibException const& e) {
            EXPECT_STREQ(
                "attempt to change sources filename with a source that is already loaded in the sourcebin.",
                e.what());
        }
        EXPECT_THROW(m_bin->changeSourcesFile(source, path), VtMediaLibException);
    }
    EXPECT_EQ(pathA, a->mediaFileStats()->filename());
}

TEST_F(SourceBinTest, WritesItsSourcesThenItsMetadata) {
    std::ostringstream empty;
    m_bin->toXML(empty);
    EXPECT_EQ("<SourceBin id=\"1\"  />\n", empty.str());

    m_bin->addSource(offlineSource("/media/a.mov"));
    m_bin->addMetaData(std::string("note"), std::string("kept"));
    std::ostringstream out;
    m_bin->toXML(out);
    std::string const text = out.str();
    // Finding the text at 0 means that the output starts with it. Ids begin at 1 again for each
    // document: the bin takes 1 here as before, and its first source takes 2.
    EXPECT_EQ(0u, text.find("<SourceBin id=\"1\"  >\n  <Source id=\"2\" src=\"/media/a.mov\"")) << text;
    EXPECT_LT(text.find("</Source>"), text.find("<MetaData"));
}

} // namespace
} // namespace VtMediaLib
