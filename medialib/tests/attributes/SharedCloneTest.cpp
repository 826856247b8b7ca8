/*
 * Exercises sharedClone, which turns the bare pointer from clone() into a shared pointer of the
 * source's type and then calls setupSharedClone on the source with the result. The small classes
 * differ in the return type of clone() and in what it really creates, which covers the direct
 * case, the downcast and the failed downcast. The last part puts a decorator behind the same hook
 * and follows its ownership through a counter of destructor calls.
 */
#include "medialib/attributes/SharedClone.h"

#include "medialib/attributes/DecoratedCloneable.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;

namespace {

// clone() declared on the class itself.
struct Plain : Cloneable {
    int value = 0;
    // The hook is const, so what it records has to be mutable. This pointer shares ownership of
    // the copy until it is reset.
    mutable std::shared_ptr<Plain> hookSaw;
    mutable int hookCalls = 0;
    Plain* clone() const override { return new Plain(*this); }
    void setupSharedClone(std::shared_ptr<Plain> const& clone) const {
        ++hookCalls;
        hookSaw = clone;
    }
};

// clone() declared on a base, as with the clips: the result needs a downcast.
struct Base : Cloneable {
    mutable int hookCalls = 0;
    mutable bool hookSawEmpty = false;
    // Takes the base type, so one hook serves the derived classes; an empty pointer tells the
    // source that the copy was not of its own type.
    virtual void setupSharedClone(std::shared_ptr<Base> const& clone) const {
        ++hookCalls;
        hookSawEmpty = !clone;
    }
};
struct Derived : Base {
    int value = 7;
    Cloneable* clone() const override { return new Derived(*this); }
};
struct Other : Base {
    Cloneable* clone() const override { return new Other(*this); }
};
struct Impostor : Base {
    // Other and Impostor are siblings under Base, so the result is a valid Base but the cast to
    // Impostor fails.
    Cloneable* clone() const override { return new Other(); }
};

} // namespace

TEST(SharedCloneTest, DeclaredTypeIsUsedAsItIsAndTheSourceFinishesTheCopy) {
    auto original = std::make_shared<Plain>();
    original->value = 3;
    std::shared_ptr<Plain> copy = sharedClone(original);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->value, 3);
    EXPECT_EQ(original->hookCalls, 1);
    EXPECT_EQ(original->hookSaw, copy);
    // The hook runs on the source, after the copy was made, so the copy still carries the count of
    // 0 from before the call.
    EXPECT_EQ(copy->hookCalls, 0);
    // Gives up the hook's share in the copy. The copy constructor copies this pointer too, so the
    // next clone would otherwise hold on to the first.
    original->hookSaw.reset();

    std::shared_ptr<Plain const> constOriginal = original;
    std::shared_ptr<Plain> fromConst = sharedClone(constOriginal);
    EXPECT_EQ(fromConst->value, 3);
    std::shared_ptr<Plain> fromRaw = sharedClone(static_cast<Plain const*>(original.get()));
    EXPECT_EQ(fromRaw->value, 3);
    original->hookSaw.reset();
}

TEST(SharedCloneTest, DowncastGivesTheTypedCopyOrEmptyAfterTheHook) {
    auto derived = std::make_shared<Derived>();
    std::shared_ptr<Derived> copy = sharedClone(derived);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(derived->hookCalls, 1);
    EXPECT_FALSE(derived->hookSawEmpty);

    // A clone of another kind: empty result, hook still told, nothing leaked.
    std::shared_ptr<Impostor const> impostor = std::make_shared<Impostor>();
    std::shared_ptr<Impostor> none = sharedClone(impostor);
    EXPECT_FALSE(none);
    EXPECT_EQ(impostor->hookCalls, 1);
    EXPECT_TRUE(impostor->hookSawEmpty);
}

namespace {

struct Clip;
// Writes through pointers into the test's local variables, so that the results can still be read
// after the decorator is gone.
struct RecordingDecorator : CloneDecorator<Clip> {
    int* destroyed;
    Clip const** original;
    std::shared_ptr<Clip const>* clone;
    RecordingDecorator(int* d, Clip const** o, std::shared_ptr<Clip const>* c)
        : destroyed(d), original(o), clone(c) {}
    ~RecordingDecorator() override { ++*destroyed; }
    void decorateClone(Clip const* o, std::shared_ptr<Clip const> const& c) override {
        *original = o;
        *clone = c;
    }
};

struct Clip : DecoratedCloneable<Clip> {
    Clip* clone() const override { return new Clip(*this); }
};

} // namespace

TEST(SharedCloneTest, DecoratedCloneableRunsItsDecoratorWithOriginalAndCopy) {
    int destroyed = 0;
    Clip const* seenOriginal = nullptr;
    std::shared_ptr<Clip const> seenClone;
    {
        auto clip = std::make_shared<Clip>();
        // No decorator: the hook does nothing.
        EXPECT_TRUE(sharedClone(clip));

        // Handing over a unique pointer makes the clip the owner; the plain pointer passed further
        // down is only borrowed.
        clip->setCloneDecorator(std::make_unique<RecordingDecorator>(&destroyed, &seenOriginal, &seenClone));
        std::shared_ptr<Clip> copy = sharedClone(clip);
        EXPECT_EQ(seenOriginal, clip.get());
        EXPECT_EQ(seenClone, copy);

        // The copy has no decorator of its own.
        seenOriginal = nullptr;
        sharedClone(copy);
        EXPECT_EQ(seenOriginal, nullptr);

        // A borrowed decorator is not deleted by the clip.
        RecordingDecorator borrowed(&destroyed, &seenOriginal, &seenClone);
        copy->setCloneDecorator(&borrowed);
        EXPECT_EQ(destroyed, 0);
        // Also replaces the pointer in seenClone, which until now shared ownership of copy. Only
        // after this does copy.reset() really destroy that clip.
        sharedClone(copy);
        EXPECT_EQ(seenOriginal, copy.get());
        // The borrowed decorator was declared after copy and would be destroyed before it, so the
        // clip is dropped first, while its decorator still exists.
        copy.reset();
        EXPECT_EQ(destroyed, 0);
        seenClone.reset();
    }
    // The owned decorator died with its clip, the borrowed one on its own.
    EXPECT_EQ(destroyed, 2);
}
