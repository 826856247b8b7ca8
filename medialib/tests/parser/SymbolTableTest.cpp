// The table of a document's object numbers, over the real clip kinds, tracks, sources, effects,
// drawings and parameters of a project.
#include "medialib/parser/SymbolTable.h"

#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"
#include "support/RealClipKinds.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <map>

using namespace VtMediaLib;
using VtTest::ClipKind;
using VtTest::RealKindsProject;
using VtTest::TrackFamily;

namespace {

// Expects the lookup to be refused as a number the table does not hold.
template <class Lookup> void expectNotFound(Lookup lookup, SymbolTable::Ident id) {
    // A lookup that returns reaches ADD_FAILURE, which records the failure without leaving the
    // helper, so callers that loop over several numbers carry on. Only this exception type is
    // caught; any other escapes and fails the calling test.
    try {
        lookup();
        ADD_FAILURE() << "found " << id;
    } catch (ValueException<unsigned int> const& error) {
        EXPECT_STREQ(error.what(), "ident not found in source table");
        // The error carries the refused number itself, so a lookup that searched for a different
        // number than it was asked for is noticed too.
        EXPECT_EQ(error.getValue(), id);
    }
}

// Registers the clip under its static kind, as the clip's state does.
void registerClip(SymbolTable& table, SymbolTable::Ident id, ClipKind kind,
                  std::shared_ptr<Media> const& clip) {
    // Each case casts down first so that addSymbol sees the concrete pointer type rather than
    // Media. There is no default branch: a new ClipKind without a case registers nothing, and the
    // first lookup after it throws.
    switch (kind) {
    case ClipKind::Audio:
        table.addSymbol(id, std::dynamic_pointer_cast<AMFile>(clip));
        break;
    case ClipKind::Video:
    // Recordings and plain videos share VMFile here, which is why the VMFile check in the clip
    // test accepts both kinds.
    case ClipKind::ScreenRecording:
        table.addSymbol(id, std::dynamic_pointer_cast<VMFile>(clip));
        break;
    case ClipKind::Image:
        table.addSymbol(id, std::dynamic_pointer_cast<AbstractIMFile>(clip));
        break;
    case ClipKind::Callout:
        table.addSymbol(id, std::dynamic_pointer_cast<Callout>(clip));
        break;
    case ClipKind::Caption:
        table.addSymbol(id, std::dynamic_pointer_cast<Caption>(clip));
        break;
    case ClipKind::TextBox:
        table.addSymbol(id, std::dynamic_pointer_cast<TextBox>(clip));
        break;
    case ClipKind::Group:
        table.addSymbol(id, std::dynamic_pointer_cast<Group>(clip));
        break;
    case ClipKind::Unified:
        table.addSymbol(id, std::dynamic_pointer_cast<UnifiedMedia>(clip));
        break;
    case ClipKind::ImageTransition:
        table.addSymbol(id, std::dynamic_pointer_cast<ImageTransition>(clip));
        break;
    case ClipKind::AudioTransition:
        table.addSymbol(id, std::dynamic_pointer_cast<AudioTransition>(clip));
        break;
    }
}

// Turns a null result into false. That covers a number held by another kind of clip; a number the
// table does not hold as a clip still throws out of this helper instead of giving false.
template <class T> bool foundAs(SymbolTable const& table, SymbolTable::Ident id) {
    return table.symbolForIdent<T>(id) != nullptr;
}

// An empty table throws for each kind of lookup instead of returning null. The numbers include 0
// and the largest 32-bit value because both are ordinary numbers that later tests register.
TEST(SymbolTableTest, ANewTableHoldsNothing) {
    SymbolTable table;
    for (SymbolTable::Ident id : {0u, 1u, 4294967295u}) {
        EXPECT_FALSE(table.hasSymbolForIdent(id));
        expectNotFound([&] { table.symbolForIdent<Source>(id); }, id);
        expectNotFound([&] { table.symbolForIdent<Media>(id); }, id);
        expectNotFound([&] { table.symbolForIdent<VisualTrack>(id); }, id);
        expectNotFound([&] { table.symbolForIdent<Parameter<double>>(id); }, id);
        expectNotFound([&] { table.symbolForIdent<Effect>(id); }, id);
        expectNotFound([&] { table.symbolForIdent<ScreenMetaData>(id); }, id);
        expectNotFound([&] { table.symbolForIdent<Parametric>(id); }, id);
        // Reference-counted nodes have a lookup function of their own, which must refuse unknown
        // numbers with the same error.
        expectNotFound([&] { table.refCountSymbolForIdent<VectorNode>(id); }, id);
    }
}

TEST(SymbolTableTest, EveryClipKindIsFoundAsMediaAsOwnerAndAsItsOwnKindOnly) {
    RealKindsProject project;
    SymbolTable table;
    SymbolTable::Ident id = 10;
    for (ClipKind kind : VtTest::allClipKinds()) {
        SCOPED_TRACE(VtTest::kindName(kind));
        // Raised before use, so the first clip gets 11 and is placed with 1100, the next gets 12
        // and 1200. No two clips share a number, so no registration replaces another.
        ++id;
        std::shared_ptr<Media> clip = project.place(kind, 0, 100 * id, 60);
        registerClip(table, id, kind, clip);
        EXPECT_EQ(table.symbolForIdent<Media>(id).get(), clip.get());
        // One registration has to answer under two base types, Media above and Parametric here,
        // both leading to the same object.
        EXPECT_EQ(table.symbolForIdent<Parametric>(id), std::dynamic_pointer_cast<Parametric const>(clip));
        EXPECT_TRUE(table.hasSymbolForIdent(id));
        // The down-casting lookups answer for the object's own kind and give nothing otherwise.
        EXPECT_EQ(foundAs<AMFile>(table, id), kind == ClipKind::Audio);
        EXPECT_EQ(foundAs<VMFile>(table, id), kind == ClipKind::Video || kind == ClipKind::ScreenRecording);
        EXPECT_EQ(foundAs<AbstractIMFile>(table, id), kind == ClipKind::Image);
        // A text box is registered through its own case and must not answer as a Callout, just as
        // a unified clip must not answer as a Group two lines below.
        EXPECT_EQ(foundAs<Callout>(table, id), kind == ClipKind::Callout);
        EXPECT_EQ(foundAs<Caption>(table, id), kind == ClipKind::Caption);
        EXPECT_EQ(foundAs<Group>(table, id), kind == ClipKind::Group);
        EXPECT_EQ(foundAs<ImageTransition>(table, id), kind == ClipKind::ImageTransition);
        // Clips are not tracks, sources or effects.
        expectNotFound([&] { table.symbolForIdent<VisualTrack>(id); }, id);
        // Two kinds of miss differ here. A wrong clip class gives null, as foundAs relies on,
        // while asking for a track, source or effect under a clip's number throws as if the number
        // were unknown.
        expectNotFound([&] { table.symbolForIdent<Source>(id); }, id);
        expectNotFound([&] { table.symbolForIdent<Effect>(id); }, id);
    }
}

// Both track kinds behave as one family: asking for the other kind under a held number gives null,
// while asking for Media throws.
TEST(SymbolTableTest, TracksAreFoundAsTheirKindAndAsOwners) {
    RealKindsProject project;
    SymbolTable table;
    auto visual = std::dynamic_pointer_cast<VisualTrack const>(project.track(TrackFamily::Visual, 0));
    auto audio = std::dynamic_pointer_cast<AudioTrack const>(project.track(TrackFamily::Audio, 0));
    // Stops the test if either cast failed, so that no null pointer is registered and then
    // compared equal to a null lookup result.
    ASSERT_TRUE(visual && audio);
    table.addSymbol(1, visual);
    table.addSymbol(2, audio);
    EXPECT_EQ(table.symbolForIdent<VisualTrack>(1), visual);
    EXPECT_EQ(table.symbolForIdent<AudioTrack>(1), nullptr);
    EXPECT_EQ(table.symbolForIdent<AudioTrack>(2), audio);
    EXPECT_EQ(table.symbolForIdent<VisualTrack>(2), nullptr);
    EXPECT_EQ(table.symbolForIdent<Parametric>(1), std::dynamic_pointer_cast<Parametric const>(visual));
    EXPECT_TRUE(table.hasSymbolForIdent(2));
    expectNotFound([&] { table.symbolForIdent<Media>(1); }, 1);
}

TEST(SymbolTableTest, ASourceIsNoOwnerAndSharesItsNumberWithAClip) {
    RealKindsProject project;
    SymbolTable table;
    // Takes the first source of the bin without checking for an end, so the test project must come
    // with at least one source.
    std::shared_ptr<Source const> source = *project.project->sourceBin()->begin();
    auto clip = std::dynamic_pointer_cast<Group>(project.place(ClipKind::Group, 0, 0, 60));
    table.addSymbol(5, source);
    EXPECT_TRUE(table.hasSymbolForIdent(5));
    // Run before the clip is added: the number is held, yet not as an owner. After the next
    // registration the same lookup would find the group.
    expectNotFound([&] { table.symbolForIdent<Parametric>(5); }, 5);
    table.addSymbol(5, clip);
    // The source survives the clip's registration under 5, so the two are held apart. Within one
    // family the later object would replace the earlier, as the next test shows.
    EXPECT_EQ(table.symbolForIdent<Source>(5), source);
    EXPECT_EQ(table.symbolForIdent<Media>(5), clip);
}

TEST(SymbolTableTest, ALaterRegistrationReplacesAndReleasesTheEarlier) {
    auto lock = VtTest::TestLockOwner::create();
    SymbolTable table;
    auto first = std::make_shared<GenericEffect>("Glow", lock);
    // The weak pointer observes the first effect without keeping it alive.
    std::weak_ptr<GenericEffect> watch = first;
    auto second = std::make_shared<GenericEffect>("Sepia", lock);
    // Moving hands over the test's only strong reference. With a copy, the local variable would
    // keep the effect alive and the expiry check below could not succeed.
    table.addSymbol(0, std::move(first));
    table.addSymbol(0, second);
    // An effect answers as Effect and as Parametric, so both answers have to switch to the new
    // object. If either still held the first one, it would not have expired.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(table.symbolForIdent<Effect>(0), second);
    EXPECT_EQ(table.symbolForIdent<Parametric>(0), std::dynamic_pointer_cast<Parametric const>(second));
}

TEST(SymbolTableTest, ScreenMetaDataIsFoundAsItselfAndAsOwner) {
    auto lock = VtTest::TestLockOwner::create();
    SymbolTable table;
    std::shared_ptr<ScreenMetaData> metaData(ScreenMetaData::create(
        lock, std::weak_ptr<ProjectEditRate const>(), std::weak_ptr<Parametric const>()));
    // The largest 32-bit number is registered like any other, so it cannot serve as a marker for
    // "no number".
    table.addSymbol(4294967295u, metaData);
    EXPECT_EQ(table.symbolForIdent<ScreenMetaData>(4294967295u), metaData);
    EXPECT_EQ(table.symbolForIdent<Parametric>(4294967295u),
              std::dynamic_pointer_cast<Parametric const>(metaData));
    expectNotFound([&] { table.symbolForIdent<Effect>(4294967295u); }, 4294967295u);
}

TEST(SymbolTableTest, AVectorNodeIsFoundOnlyByItsOwnLookup) {
    auto lock = VtTest::TestLockOwner::create();
    SymbolTable table;
    refcount_ptr<VectorNode> node(VectorNode::create(lock, "rect", "frame"));
    table.addSymbol<VectorNode>(3, node);
    // A false answer here does not mean the number is unused: hasSymbolForIdent leaves vector
    // nodes out, and code that needs one has to ask refCountSymbolForIdent.
    EXPECT_FALSE(table.hasSymbolForIdent(3));
    EXPECT_EQ(table.refCountSymbolForIdent<VectorNode>(3).get(), node.get());
    expectNotFound([&] { table.symbolForIdent<Parametric>(3); }, 3);
}

TEST(SymbolTableTest, OnlyDoubleParametersAreKept) {
    auto lock = VtTest::TestLockOwner::create();
    SymbolTable table;
    auto ints = std::make_shared<InterpolatingParam<int> const>(lock, "cursor", nullptr);
    // An int parameter is dropped without an exception, so a caller gets no sign that nothing was
    // stored. The number stays free, and the double parameter below takes it.
    table.addParameterSymbol(7, ints);
    EXPECT_FALSE(table.hasSymbolForIdent(7));
    expectNotFound([&] { table.symbolForIdent<Parameter<double>>(7); }, 7);

    auto doubles = std::make_shared<InterpolatingParam<double> const>(lock, "opacity", nullptr);
    table.addParameterSymbol(7, doubles);
    EXPECT_TRUE(table.hasSymbolForIdent(7));
    EXPECT_EQ(table.symbolForIdent<Parameter<double>>(7), doubles);
    // The same object again, now through its base type: addParameterSymbol must accept both static
    // types and keep the double in either case.
    std::shared_ptr<Parameter<double> const> plain = doubles;
    table.addParameterSymbol(8, plain);
    EXPECT_EQ(table.symbolForIdent<Parameter<double>>(8), doubles);
}

// A document's numbers mostly rise, but a table answers for any order: numbers entered falling,
// rising with gaps and in between, some entered again, are each found as the last object entered
// under them, and the numbers around them are not found.
TEST(SymbolTableTest, NumbersEnteredInAnyOrderAreEachFoundAsTheirLastObject) {
    auto lock = VtTest::TestLockOwner::create();
    SymbolTable table;
    // The map is the expected picture of the table: assigning to an existing number overwrites it,
    // just as a repeated registration should.
    std::map<SymbolTable::Ident, std::shared_ptr<InterpolatingParam<double> const>> entered;
    auto const enter = [&](SymbolTable::Ident id) {
        // All parameters share the name "p", so the later comparisons tell them apart by pointer
        // alone.
        auto parameter = std::make_shared<InterpolatingParam<double> const>(lock, "p", nullptr);
        table.addParameterSymbol(id, parameter);
        entered[id] = parameter;
    };
    for (SymbolTable::Ident id = 100; id < 200; id += 2) // rising, every second number
        enter(id);
    // Enters 99, 96, down to 3. The counter is unsigned, so the start must be a multiple of 3:
    // from 99 it lands exactly on 0 and stops, while from 100 it would go from 1 to 4294967294 and
    // run on.
    for (SymbolTable::Ident id = 99; id > 0; id -= 3) // falling, below all of them
        enter(id);
    // Enters 101, 105, up to 197 and leaves 103, 107, up to 199 empty, so held and unheld odd
    // numbers alternate between the even ones.
    for (SymbolTable::Ident id = 101; id < 200; id += 4) // into the gaps
        enter(id);
    // The first four numbers are already held and get a new object; the last two are new and lie
    // at both ends of the range.
    for (SymbolTable::Ident id : {150u, 99u, 101u, 198u, 4294967295u, 0u}) // again, and at the ends
        enter(id);
    // Runs past the last dense entry, 198, so that 199, 200 and 201 are checked as not found.
    for (SymbolTable::Ident id = 0; id < 202; ++id) {
        auto const found = entered.find(id);
        if (found == entered.end()) {
            EXPECT_FALSE(table.hasSymbolForIdent(id)) << id;
            expectNotFound([&] { table.symbolForIdent<Parameter<double>>(id); }, id);
        } else {
            EXPECT_TRUE(table.hasSymbolForIdent(id)) << id;
            EXPECT_EQ(table.symbolForIdent<Parameter<double>>(id), found->second) << id;
        }
    }
    EXPECT_EQ(table.symbolForIdent<Parameter<double>>(4294967295u), entered.at(4294967295u));
    // The direct neighbour below a held number must be refused; a search that settled for the next
    // higher entry would wrongly return the object of 4294967295.
    expectNotFound([&] { table.symbolForIdent<Parameter<double>>(4294967294u); }, 4294967294u);
}

// The table exists before anything is parsed, and repeated calls give the same one. The timeline
// tests depend on this when they look up tracks through the parser after a parse.
TEST(SymbolTableTest, TheParserOwnsOneTable) {
    Parser parser(nullptr, nullptr);
    ASSERT_NE(parser.symbolTable(), nullptr);
    EXPECT_EQ(parser.symbolTable(), parser.symbolTable());
}

} // namespace
