/*
 * Tests the links between clips, first through the clips and then on a bare collection. A link
 * refers to its partner without owning it, so an entry can outlive the clip it names: it still
 * counts, but is skipped when writing XML. Removing a link checks the partner first and throws,
 * with the link intact, when the check fails.
 */
#include "timeline/MediaLinkCollection.h"

#include "ClipTestSupport.h"
#include "datatypes/XMLOptions.h"
#include "exceptions/ValueException.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace VtClipTest;

class MediaLinkCollectionTest : public testing::Test {
protected:
    std::shared_ptr<TestClip> clip(long long mediaStart = 0)
    {
        return TestClip::create(lock, Range<long long>(mediaStart, 40), 0, 100);
    }
    std::shared_ptr<VtTest::TestLockOwner> lock = VtTest::TestLockOwner::create();
};

TEST_F(MediaLinkCollectionTest, RemoveLinkRefusesWhatItCannotRemove)
{
    auto a = clip();
    auto b = clip();
    auto c = clip();
    a->link(b);
    struct Case {
        std::shared_ptr<Media> other;
        char const* message;
    } const cases[] = {
        {a, "unable to remove media link with itself"},
        {c, "unable to remove media link where none exists"},
    };
    for (Case const& k : cases) {
        try {
            a->removeLink(k.other);
            FAIL() << k.message;
        } catch (ValueException<std::shared_ptr<Media>> const& e) {
            EXPECT_STREQ(e.what(), k.message);
            EXPECT_EQ(e.getValue(), k.other);
        }
    }
    // A moved clip keeps its link, but its track range now starts at 3 and a's at 0, so removal is
    // refused.
    b->move(3);
    try {
        a->removeLink(b);
        FAIL();
    } catch (ValueException<std::shared_ptr<Media>> const& e) {
        EXPECT_STREQ(e.what(), "unable to remove media link, somehow the track ranges aren't equal");
    }
    EXPECT_TRUE(a->isLinkedWith(b));
}

TEST_F(MediaLinkCollectionTest, CountsDeadLinksButWritesOnlyLiveOnes)
{
    MediaLinkCollection links;
    auto self = clip();
    auto live = clip();
    {
        // Dies at the end of this block and leaves a dead entry behind.
        auto gone = clip();
        links.link(self, gone);
    }
    links.link(self, live);
    // Includes the dead entry, so the count can be larger than the number of partners that can be
    // reached.
    EXPECT_EQ(links.numLinks(), 2);
    EXPECT_TRUE(links.isLinkedWith(live));

    std::stringstream out;
    XMLOptions options(out);
    links.toXML(options, 1);
    std::string const xml = out.str();
    EXPECT_EQ(xml.find(" <LinkedMedia>\n  <MediaLink link=\""), 0u) << xml;
    // The second search starts one character past the first match, so npos means that exactly one
    // link was written.
    EXPECT_EQ(xml.find("<MediaLink", xml.find("<MediaLink") + 1), std::string::npos) << xml;
    EXPECT_NE(xml.find("\"/>\n </LinkedMedia>\n"), std::string::npos) << xml;
}

} // namespace
