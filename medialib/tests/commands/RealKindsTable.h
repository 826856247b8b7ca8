// Tables of command cases run over every real clip kind a user has (support/RealClipKinds.h). A row
// lays its clips, makes its command and says what the tracks of the kind hold afterwards, or that the
// command refuses the kind; every case then runs the round trip of RoundTrip.h over the whole project
// document and the clip board, or checks that the refusal left both as they were. Case names read
// "<row>_<kind>". Test threads only.
#pragma once

#include "ClippingTestSupport.h"
#include "RoundTrip.h"
#include "support/RealClipKinds.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace VtKindsTest {

using VtTest::ClipKind;
using VtTest::TrackFamily;

// A real project whose commands also reach a clip board watch, so that the state a round trip
// compares holds the clip board's clippings after the project document.
struct KindsProject : VtTest::RealKindsProject {
    KindsProject() { project->setCommandHandler(&watch); }
    ~KindsProject() { project->setCommandHandler(project.get()); }

    std::string state() const { return document() + VtTest::writtenBoard(watch, *project); }
    // The clipping the last copy or cut put on the clip board.
    std::shared_ptr<VtMediaLib::Clipping> lastClipping() const {
        return watch.clippings().empty() ? nullptr : watch.clippings().back();
    }

    VtTest::ClipBoardWatch watch{*project};
};

using CommandPtr = std::shared_ptr<VtMediaLib::Command>;

// The scene most rows start from: the kind's clip at 300..360 of the first track of its family, which
// the row edits, and another clip of its kind at 400..460.
inline std::shared_ptr<VtMediaLib::Media> scene(KindsProject& p, ClipKind kind) {
    auto clip = p.place(kind, 0, 300, 60);
    p.place(kind, 0, 400, 60);
    return clip;
}

inline bool isTransition(ClipKind kind) {
    return kind == ClipKind::ImageTransition || kind == ClipKind::AudioTransition;
}

// What the tracks of the kind's family hold after the command ("[300..360 ][][]"), or the message of
// the command's refusal.
struct Outcome {
    std::string layout;
    std::string refusal = {};

    static Outcome refused(std::string message) { return {std::string(), std::move(message)}; }
};

struct KindRow {
    std::string name;
    // Lays the starting clips and makes the command.
    std::function<std::shared_ptr<VtMediaLib::Command>(KindsProject&, ClipKind)> make;
    std::function<Outcome(ClipKind)> outcome;
    // Kinds the command cannot be given at all (only a visual clip can hold a frame); empty: every kind.
    std::function<bool(ClipKind)> applies = {};
    // Checks of the row's own after the round trip; may be empty.
    std::function<void(KindsProject&, ClipKind)> check = {};
    // The tracks whose layout the outcome names; empty: those of the kind's own family.
    std::function<TrackFamily(ClipKind)> family = {};
};

// Every outcome the same.
inline std::function<Outcome(ClipKind)> always(std::string layout) {
    return [layout](ClipKind) { return Outcome{layout, std::string()}; };
}

struct KindCase {
    KindRow row;
    ClipKind kind;
};

inline void PrintTo(KindCase const& c, std::ostream* out) {
    *out << c.row.name << '_' << VtTest::kindName(c.kind);
}

// Each row with each kind it applies to.
inline std::vector<KindCase> casesOf(std::vector<KindRow> const& rows) {
    std::vector<KindCase> cases;
    for (auto const& row : rows)
        for (ClipKind const kind : VtTest::allClipKinds())
            if (!row.applies || row.applies(kind))
                cases.push_back({row, kind});
    return cases;
}

inline std::string caseName(::testing::TestParamInfo<KindCase> const& info) {
    return info.param.row.name + '_' + VtTest::kindName(info.param.kind);
}

inline void runCase(KindCase const& c) {
    KindsProject p;
    auto const command = c.row.make(p, c.kind);
    Outcome const expected = c.row.outcome(c.kind);
    if (!expected.refusal.empty()) {
        VtTest::expectRefusal(p, command, expected.refusal);
        return;
    }
    VtTest::roundTrip(p, command);
    EXPECT_EQ(p.layout(c.row.family ? c.row.family(c.kind) : VtTest::trackFamily(c.kind)), expected.layout);
    if (c.row.check)
        c.row.check(p, c.kind);
}

} // namespace VtKindsTest
