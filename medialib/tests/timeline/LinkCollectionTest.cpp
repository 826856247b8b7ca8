/*
 * Checks how a clip's collection of links is changed, read and written as XML, using a small clip
 * that forwards its link calls to a collection of its own. link() joins whole groups on both
 * sides, while addLink and removeLink change one side, so undoing a pair takes a call on each
 * clip. Links are weak: a clip that dies leaves an entry behind that still counts. The clips share
 * the fixture's lock owner, which lets a test count the read locks that iterators hold.
 */
#include "medialib/timeline/LinkCollection.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/MediaUtil.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <sstream>
#include <utility>

namespace {

using namespace VtMediaLib;

// A clip reduced to what links need: ranges and a collection it forwards to.
class LinkedClip : public Media, public std::enable_shared_from_this<LinkedClip> {
public:
    // The media range starts at 0 and has the length of the track range, so clips of equal
    // duration also have equal media ranges.
    LinkedClip(std::shared_ptr<VtTest::TestLockOwner> lock, long long start, long long duration)
        : m_lock(std::move(lock)), m_range(start, duration), m_mediaRange(0.0, double(duration)) {}

    long long startTime() const override { return m_range.start(); }
    Range<long long> trackRange() const override { return m_range; }
    Range<double> mediaRange() const override { return m_mediaRange; }
    // Moves this clip alone and not the ones linked with it, so a test can make the ranges of
    // linked clips differ.
    void moveBy(long long offset) {
        m_range = Range<long long>(m_range.start() + offset, m_range.duration());
    }

    // The const iterators get the lock owner because they hold a read lock while they live. The
    // non-const pair below is handed none.
    LinkIterator linkBegin() const override { return links.linkBegin(m_lock); }
    LinkIterator linkEnd() const override { return links.linkEnd(m_lock); }
    LinkList::iterator linkBegin() override { return links.linkBegin(); }
    LinkList::iterator linkEnd() override { return links.linkEnd(); }
    bool isLinkedWith(std::shared_ptr<Media const> const& other) const override {
        return links.isLinkedWith(other);
    }
    // The other clip has to store a link back, so the collection needs a shared pointer to this
    // one, and the clip must be owned by a shared pointer. addLink and removeLink change only this
    // side and pass a plain pointer.
    void link(std::shared_ptr<Media> const& other) override { links.link(self(), other); }
    void addLink(std::shared_ptr<Media> const& other) override { links.addLink(this, other); }
    void removeLink(std::shared_ptr<Media> const& other) override { links.removeLink(this, other); }
    bool isLinkableWith(std::shared_ptr<Media const> const& other) const override {
        return MediaUtil::areLinkable(this, other);
    }
    std::weak_ptr<Track const> parentTrack() const override { return {}; }

    // No parameters, a scalar of 1 and conversions that return the time unchanged keep time
    // mapping out of these tests.
    int numParameters() const override { return 0; }
    std::unique_ptr<ParameterList> parameterVector() const override { return nullptr; }
    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override { return RationalTime(t); }
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override { return t.asRational(); }
    SafeRational fromGlobalToParametricTime(SafeRational t) const override { return t; }
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override { return t; }
    SafeRational rationalScalar() const override { return SafeRational(1); }
    // Numbered by the write like any written object.
    unsigned xmlIdent(XMLOptions& options) const override { return options.identFor(&m_identity); }

    // Public so that the tests can count, remove and write entries without going through the clip.
    LinkCollection links;

private:
    std::shared_ptr<Media> self() { return std::static_pointer_cast<Media>(shared_from_this()); }

    // Only an address to number by.
    class Identity : public XMLable {
        void xmlName(XMLOptions&) const override {}
        void xmlAttributes(XMLOptions&) const override {}
        void xmlBody(XMLOptions&, int) const override {}
    };

    std::shared_ptr<VtTest::TestLockOwner> m_lock;
    Range<long long> m_range;
    Range<double> m_mediaRange;
    // One per clip and living as long as it does, so clips alive together have different addresses
    // and get different numbers.
    Identity m_identity;
};

class LinkCollectionTest : public ::testing::Test {
protected:
    std::shared_ptr<LinkedClip> clip(long long start = 0, long long duration = 10) {
        return std::make_shared<LinkedClip>(m_lock, start, duration);
    }

    // Gives the addresses in link order, which the tests compare too. An expired link would show
    // up as null.
    static std::vector<Media const*> linked(LinkedClip const& clip) {
        std::vector<Media const*> result;
        for (auto it = clip.linkBegin(); it != clip.linkEnd(); ++it)
            result.push_back(it->lock().get());
        return result;
    }

    // Catches only E, so an exception of another type escapes and fails the test. If nothing is
    // thrown, the returned text matches none of the expected messages.
    template <class E, class F> static std::string messageOf(F&& f) {
        try {
            f();
        } catch (E const& e) {
            return e.what();
        }
        return "no exception";
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
};

using ConstMediaError = ValueException<std::shared_ptr<Media const>>;

TEST_F(LinkCollectionTest, LinkIsMadeOnBothSides) {
    auto p = clip(), q = clip();
    p->link(q);
    EXPECT_EQ(linked(*p), std::vector<Media const*>{q.get()});
    EXPECT_EQ(linked(*q), std::vector<Media const*>{p.get()});
    EXPECT_TRUE(p->isLinkedWith(q));
    EXPECT_TRUE(q->isLinkedWith(p));
}

TEST_F(LinkCollectionTest, LinkingSpreadsThroughTheWholeGroupOnce) {
    auto p = clip(), q = clip(), r = clip();
    p->link(q);
    // q is already linked with p, so r has to be linked with both. Each of the three clips ends up
    // with two links, and p lists q before r.
    q->link(r);
    EXPECT_EQ(linked(*p), (std::vector<Media const*>{q.get(), r.get()}));
    EXPECT_EQ(linked(*q), (std::vector<Media const*>{p.get(), r.get()}));
    EXPECT_EQ(linked(*r).size(), 2u);
    EXPECT_TRUE(r->isLinkedWith(p));
    EXPECT_TRUE(r->isLinkedWith(q));
}

TEST_F(LinkCollectionTest, LinkWithItselfOrAgainChangesNothing) {
    auto p = clip(), q = clip();
    // link() quietly ignores a clip given as its own partner, whereas addLink throws for it.
    p->link(p);
    EXPECT_EQ(p->links.numLinks(), 0);
    p->link(q);
    p->link(q);
    q->link(p);
    EXPECT_EQ(p->links.numLinks(), 1);
    EXPECT_EQ(q->links.numLinks(), 1);
}

TEST_F(LinkCollectionTest, AddLinkIsOneSidedAndRefusesUnlinkableClips) {
    auto p = clip(0, 10), q = clip(0, 10);
    p->addLink(q);
    EXPECT_TRUE(p->isLinkedWith(q));
    EXPECT_FALSE(q->isLinkedWith(p));

    // Four refusals share one message: a different start, a different duration, a clip already
    // linked and the clip itself. The count at the end shows that none of them left an entry.
    EXPECT_EQ(messageOf<ConstMediaError>([&] { p->addLink(clip(5, 10)); }), "unable to link media");
    EXPECT_EQ(messageOf<ConstMediaError>([&] { p->addLink(clip(0, 11)); }), "unable to link media");
    EXPECT_EQ(messageOf<ConstMediaError>([&] { p->addLink(q); }), "unable to link media");
    EXPECT_EQ(messageOf<ConstMediaError>([&] { p->addLink(p); }), "unable to link media");
    EXPECT_EQ(p->links.numLinks(), 1);
}

TEST_F(LinkCollectionTest, RemoveLinkTakesOneSideOnly) {
    auto p = clip(), q = clip();
    p->link(q);
    // Only p forgets the link. q keeps its entry until it is told to remove p as well.
    p->removeLink(q);
    EXPECT_FALSE(p->isLinkedWith(q));
    EXPECT_TRUE(q->isLinkedWith(p));
    q->removeLink(p);
    EXPECT_EQ(q->links.numLinks(), 0);
}

TEST_F(LinkCollectionTest, RemoveLinkRefusalsKeepTheLink) {
    auto p = clip(), q = clip(), stranger = clip();
    p->link(q);
    EXPECT_EQ(messageOf<ConstMediaError>([&] { p->removeLink(p); }),
              "unable to remove media link with itself");
    EXPECT_EQ(messageOf<ConstMediaError>([&] { p->removeLink(stranger); }),
              "unable to remove media link where none exists");
    // Only q moves, so its range starts at 3 while p's still starts at 0. The removal is then
    // refused and the link stays.
    q->moveBy(3);
    EXPECT_EQ(messageOf<ConstMediaError>([&] { p->removeLink(q); }),
              "unable to remove media link, somehow the track ranges aren't equal");
    EXPECT_TRUE(p->isLinkedWith(q));
}

TEST_F(LinkCollectionTest, RemoveFromListRefusesAnAbsentClip) {
    auto p = clip(), q = clip();
    // Calling the collection directly skips the checks of removeLink. The exception here carries a
    // pointer to a non-const clip, unlike the other refusals, so a handler for one type does not
    // catch the other.
    EXPECT_EQ(
        messageOf<ValueException<std::shared_ptr<Media>>>([&] { p->links.removeFromLinkedMediaList(q); }),
        "unable to remove linked media list");
}

TEST_F(LinkCollectionTest, ExpiredEntriesAreCountedButNeitherMatchedNorWritten) {
    auto p = clip();
    {
        // q dies at the end of this block, as p holds it only weakly.
        auto q = clip();
        p->link(q);
    }
    EXPECT_EQ(p->links.numLinks(), 1);
    // A living stranger must not match the expired entry.
    EXPECT_FALSE(p->isLinkedWith(clip()));

    std::ostringstream out;
    XMLOptions options(out);
    p->links.toXML(options, 2);
    // The outer element is still written, but an expired entry has no clip to take a number from
    // and gives no line.
    EXPECT_EQ(out.str(), "  <LinkedMedia>\n  </LinkedMedia>\n");
}

TEST_F(LinkCollectionTest, ElementListsTheLinkedClipsByTheirNumbers) {
    auto p = clip(), q = clip(), r = clip();
    p->link(q);
    p->link(r);

    std::ostringstream out;
    XMLOptions options(out);
    // Numbering r before the write shows that the element uses a number already given out. q gets
    // its number during the write and is asked for it afterwards.
    unsigned const rIdent = r->xmlIdent(options);
    p->links.toXML(options, 4);
    unsigned const qIdent = q->xmlIdent(options);
    // The element is indented by the 4 spaces asked for and its children by one more. The links
    // come in the order in which they were made, not by number.
    EXPECT_EQ(out.str(), "    <LinkedMedia>\n     <MediaLink link=\"" + std::to_string(qIdent) +
                             "\"/>\n     <MediaLink link=\"" + std::to_string(rIdent) +
                             "\"/>\n    </LinkedMedia>\n");
    EXPECT_NE(qIdent, rIdent);
}

TEST_F(LinkCollectionTest, ConstIteratorsHoldTheReadLock) {
    auto p = clip(), q = clip();
    p->link(q);
    {
        // as_const picks the const linkBegin, which takes the read lock. The hold must end with
        // the iterator, or the lock would stay taken after the loop that used it.
        auto it = std::as_const(*p).linkBegin();
        EXPECT_EQ(m_lock->readHolds(), 1);
    }
    EXPECT_EQ(m_lock->readHolds(), 0);
}

} // namespace
