/*
 * Checks what the library's exception types hand back: the message text and the number, time,
 * range, pointer or list they were built with. Some pass on the text they are given, some compose
 * it from a number, a time or a position, and others have an empty or a fixed text. Most
 * exceptions are built and queried directly; one is thrown, to read its text through the base
 * type.
 */
#include "medialib/datatypes/SafeRational.h"
#include "medialib/exceptions/AddRemoveException.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/KeyFrameException.h"
#include "medialib/exceptions/LinkException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/exceptions/ValueException.h"

#include <gtest/gtest.h>
#include <string>

namespace VtMediaLib {
// A declaration is enough, since the test only passes an empty weak_ptr to this type.
class ProjectEditRate;
} // namespace VtMediaLib

using namespace VtMediaLib;

namespace {

// Distinct clip pointers that are never dereferenced: the exceptions only
// keep and hand back pointers, so the clip classes need not be complete here.
std::shared_ptr<Media> fakeClip() {
    auto owner = std::make_shared<int>(0);
    // The aliasing constructor shares ownership of the int but points at it as a Media. The
    // address is distinct for as long as the int lives, and the last owner to go deletes an int,
    // never a Media.
    return std::shared_ptr<Media>(owner, reinterpret_cast<Media*>(owner.get()));
}

} // namespace

TEST(ModelExceptions, MessagesPassedThrough) {
    EXPECT_STREQ(AddRemoveException("unable to add track to mixer we don't own").what(),
                 "unable to add track to mixer we don't own");
    EXPECT_STREQ(TypeException("Trying to add a Callout to an AudioTrack").what(),
                 "Trying to add a Callout to an AudioTrack");
    EXPECT_STREQ(ValueException<long long>("unable to split", 42).what(), "unable to split");
}

TEST(ModelExceptions, IndexMessageRunsTheNumberOn) {
    EXPECT_STREQ(IndexException(7).what(), "Invalid index:7");
    // The sign follows the colon directly, and a negative index is kept as it is.
    EXPECT_STREQ(IndexException(-1).what(), "Invalid index:-1");
    EXPECT_EQ(IndexException(-1).index(), -1);
}

TEST(ModelExceptions, KeyFrameMessageUsesTheTimeTextForm) {
    EXPECT_STREQ(KeyFrameException(RationalTime(1, 2)).what(), "Invalid KeyFrame operation at time 1/2");
    const KeyFrameException e(RationalTime(30));
    // A whole time keeps its denominator in the text, so 30 reads 30/1.
    EXPECT_STREQ(e.what(), "Invalid KeyFrame operation at time 30/1");
    EXPECT_EQ(e.time(), RationalTime(30));
}

TEST(ModelExceptions, ParserComposesPositionAndSurvivesCopies) {
    const ParserException e("unexpected element", 12, 5);
    EXPECT_STREQ(e.what(), "unexpected element line:12 col:5");
    char const* first = e.what();
    // This compares addresses, not text: a second call to what() returns the same buffer, so the
    // pointer taken first still holds.
    EXPECT_EQ(e.what(), first);
    const ParserException copy = e;
    EXPECT_STREQ(copy.what(), "unexpected element line:12 col:5");
    EXPECT_EQ(copy.line(), 12);
    EXPECT_EQ(copy.column(), 5);
    try {
        // Line and column go into the text as given, even a negative line, and a handler for the
        // base type reads the full composed text.
        throw ParserException("bad", -3, 0);
    } catch (VtMediaLibException const& caught) {
        EXPECT_STREQ(caught.what(), "bad line:-3 col:0");
    }
}

TEST(ModelExceptions, EmptyMessages) {
    const LinkException link(Range<long long>(0, 10), Range<long long>(5, 3));
    EXPECT_STREQ(link.what(), "");
    EXPECT_EQ(link.firstRange(), Range<long long>(0, 10));
    EXPECT_EQ(link.secondRange(), Range<long long>(5, 3));
    EXPECT_STREQ(DanglingWeakPtrException<ProjectEditRate>(std::weak_ptr<ProjectEditRate>()).what(), "");
    EXPECT_STREQ(ValueException<double>("", 0.5).what(), "");
}

TEST(ModelExceptions, ValueExceptionHandsOutACopy) {
    // The value type is itself const here, so the template has to accept a const-qualified type,
    // and getValue has to work on a const exception.
    ValueException<SafeRational const> const e("restored scalar is inconsistent with restored ranges",
                                               SafeRational(3, 4));
    EXPECT_EQ(e.getValue(), SafeRational(3, 4));
    ValueException<Range<long long>> const r("range for intramedia cut spans multiple medias",
                                             Range<long long>(1, 2));
    EXPECT_EQ(r.getValue(), Range<long long>(1, 2));
    auto clip = fakeClip();
    ValueException<std::shared_ptr<Media const>> const m("media not found in track", clip);
    EXPECT_EQ(m.getValue(), clip);
}

TEST(ModelExceptions, DanglingWeakPtrKeepsThePointer) {
    auto clip = fakeClip();
    // The braces matter: with parentheses this line would declare a function with a parameter
    // named clip instead of building an exception. The lock below succeeds because clip still owns
    // the object.
    DanglingWeakPtrException<Media const> const e{std::weak_ptr<Media const>(clip)};
    EXPECT_EQ(e.weakPtr().lock(), clip);
}

TEST(ModelExceptions, CollisionSharesAGivenListOrMakesOne) {
    auto a = fakeClip();
    auto b = fakeClip();
    auto list = std::make_shared<CollisionException::MediaList>();
    list->push_back(a);
    // The exception keeps the very list it is given, as the pointer comparison shows, so a later
    // change to that list is seen through the exception too.
    const CollisionException shared(list);
    EXPECT_STREQ(shared.what(), "Collision exception.");
    EXPECT_EQ(shared.collidingMedias(), list);

    // A single clip is wrapped in a list of one. The braces keep this from being read as a
    // function declaration.
    const CollisionException single{std::shared_ptr<Media const>(a)};
    ASSERT_EQ(single.collidingMedias()->size(), 1U);
    EXPECT_EQ(single.collidingMedias()->front(), a);

    // The same with a pointer to non-const Media, passed without a cast.
    const CollisionException nonConst(b);
    ASSERT_EQ(nonConst.collidingMedias()->size(), 1U);
    EXPECT_EQ(nonConst.collidingMedias()->front(), b);

    auto mutableList = std::make_shared<std::list<std::shared_ptr<Media>>>();
    mutableList->push_back(b);
    mutableList->push_back(a);
    // The pointers in this list are to non-const Media. Both entries have to arrive in the order
    // they were pushed, b before a.
    const CollisionException converted(mutableList);
    ASSERT_EQ(converted.collidingMedias()->size(), 2U);
    EXPECT_EQ(converted.collidingMedias()->front(), b);
    EXPECT_EQ(converted.collidingMedias()->back(), a);
    EXPECT_STREQ(converted.what(), "Collision exception.");
}
