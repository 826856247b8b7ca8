// Copies, links and held frames over every real clip kind: clone-add, clone-insert, clone-add with
// links, linking and unlinking, and holding a clip's first or last frame as a still. Each kind lies at
// 300..360 of the first track of its family with another clip of its kind at 400..460.
#include "RealKindsTable.h"
#include "medialib/commands/CloneAddLinkMediasCmd.h"
#include "medialib/commands/CloneAddMediasCmd.h"
#include "medialib/commands/CloneInsertMediasCmd.h"
#include "medialib/commands/ExtendFrameCmd.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/UnlinkCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using namespace VtKindsTest;

namespace {

// A joined clip's media range is that of neither of its parts, so no other clip is linkable with it.
bool linkable(ClipKind kind) {
    return kind != ClipKind::Unified;
}

std::shared_ptr<Media const> at(KindsProject& p, ClipKind kind, int index, long long tick) {
    return p.track(kind, index)->mediaAtTime(tick).second;
}

// The kind's clip at 300..360 and one of its kind over the same ticks of the second track, linked.
std::pair<std::shared_ptr<Media>, std::shared_ptr<Media>> linkedPair(KindsProject& p, ClipKind kind) {
    auto const clip = scene(p, kind);
    auto const partner = p.place(kind, 1, 300, 60);
    p.execute(LinkCmd::create(clip, partner));
    return {clip, partner};
}

// Only clips of a source file can hold a frame.
Outcome holding(ClipKind kind, std::string layout) {
    switch (kind) {
    case ClipKind::Video:
    case ClipKind::Image:
    case ClipKind::ScreenRecording:
    case ClipKind::Unified:
        return {std::move(layout), std::string()};
    default:
        return Outcome::refused("ExtendFrameCmd: only a clip of a source file can hold a frame");
    }
}

bool isVisual(ClipKind kind) {
    return kind != ClipKind::Audio && kind != ClipKind::Caption && kind != ClipKind::AudioTransition;
}

std::shared_ptr<VisualMedia const> visual(std::shared_ptr<Media> const& clip) {
    return std::dynamic_pointer_cast<VisualMedia const>(clip);
}

std::vector<KindRow> const kRealKindsCloneRows = {
    {"CloneAdd",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto command = CloneAddMediasCmd::create(600);
         command->addMapping(p.track(k, 2), scene(p, k));
         return command;
     },
     always("[300..360 400..460 ][][600..660 ]")},
    // The copy of a clip starting at 330 opens its own room on the first track, splitting the clip there.
    {"CloneInsert",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         scene(p, k);
         auto command = CloneInsertMediasCmd::create(330);
         command->addMapping(p.track(k, 0), p.place(k, 2, 330, 60));
         return command;
     },
     [](ClipKind k) {
         return isTransition(k)
                    ? Outcome::refused("clip without parameters cannot place its effects")
                    : Outcome{"[300..330 330..390 390..420 460..520 ][][330..390 ]", std::string()};
     }},
    {"CloneAddALinkedPair",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         auto const [clip, partner] = linkedPair(p, k);
         auto command = CloneAddLinkMediasCmd::create(600);
         command->addMapping(p.track(k, 0), clip);
         command->addMapping(p.track(k, 1), partner);
         return command;
     },
     always("[300..360 400..460 600..660 ][300..360 600..660 ][]"), linkable,
     [](KindsProject& p, ClipKind k) {
         auto const copy = at(p, k, 0, 600);
         auto const partnerCopy = at(p, k, 1, 600);
         EXPECT_TRUE(copy->isLinkedWith(partnerCopy));
         EXPECT_TRUE(partnerCopy->isLinkedWith(copy));
         EXPECT_FALSE(copy->isLinkedWith(at(p, k, 1, 300)));
     }},
    {"Link",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return LinkCmd::create(scene(p, k), p.place(k, 1, 300, 60));
     },
     [](ClipKind k) {
         return linkable(k) ? Outcome{"[300..360 400..460 ][300..360 ][]", std::string()}
                            : Outcome::refused("unable to link media");
     },
     {},
     [](KindsProject& p, ClipKind k) {
         if (linkable(k))
             EXPECT_TRUE(at(p, k, 0, 300)->isLinkedWith(at(p, k, 1, 300)));
     }},
    {"Unlink",
     [](KindsProject& p, ClipKind k) -> CommandPtr { return UnlinkCmd::create(linkedPair(p, k).first); },
     always("[300..360 400..460 ][300..360 ][]"), linkable,
     [](KindsProject& p, ClipKind k) {
         EXPECT_FALSE(at(p, k, 0, 300)->isLinkedWith(at(p, k, 1, 300)));
         EXPECT_FALSE(at(p, k, 1, 300)->isLinkedWith(at(p, k, 0, 300)));
     }},
    {"HoldTheLastFrame",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return ExtendFrameCmd::create(visual(scene(p, k)), 360, 20);
     },
     [](ClipKind k) { return holding(k, "[300..360 360..380 400..460 ][][]"); }, isVisual},
    {"HoldTheFirstFrameInTheClipsPlace",
     [](KindsProject& p, ClipKind k) -> CommandPtr {
         return ExtendFrameCmd::create(visual(scene(p, k)), 300, 20);
     },
     [](ClipKind k) { return holding(k, "[300..320 320..380 400..460 ][][]"); }, isVisual},
};

class RealKindsClone : public ::testing::TestWithParam<KindCase> {};

TEST_P(RealKindsClone, ChangesTheTracksAndUndoRedoGiveBackTheDocuments) {
    runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RealKindsClone, ::testing::ValuesIn(casesOf(kRealKindsCloneRows)), caseName);

} // namespace
