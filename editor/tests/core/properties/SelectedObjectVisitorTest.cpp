// The inspector's walk over the selection on real projects: what the analysis counts, the order of the
// hooks, the comparison of two analyses, and the walk through the clips linked with an action's clip.
#include "editor/core/properties/SelectedObjectVisitor.h"

#include "actionlib/ZuProject.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// Writes down the walk's hooks in order.
class RecordingVisitor : public SelectedObjectAnalysisVisitor {
public:
    bool willVisitSelectedObjects(ZuSelectedObjects const& selection) override {
        calls.push_back("will");
        return SelectedObjectAnalysisVisitor::willVisitSelectedObjects(selection);
    }
    void didVisitSelectedObjects() override { calls.push_back("did"); }
    void associateEffectWithMedia(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                                  MediaPtr const&) override {
        calls.push_back(effect->name());
    }
    void associateClipSpeedEffectWithMedia(MediaPtr const&) override { calls.push_back("clip speed"); }

    std::vector<std::string> calls;
};

} // namespace

TEST(SelectedObjectVisitorTest, AnEmptySelectionCountsNothing) {
    EditorProject p;
    RecordingVisitor first;
    SelectedObjectAnalysisVisitor second;
    first.visitSelectedObjects(*p.selection);
    second.visitSelectedObjects(*p.selection);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"will", "did"}));
    EXPECT_EQ(first.objectsVisited(), 0);
    EXPECT_EQ(first.numVisualMediaSelected(), 0);
    EXPECT_TRUE(first == second);
}

// A clip's effects are associated last first, after its clip speed; a selected effect brings its clip
// without association and is counted by name.
TEST(SelectedObjectVisitorTest, EffectsOfAClipAndASelectedEffect) {
    EditorProject p;
    MediaPtr clip = p.kinds.place(ClipKind::Image, 0, 0, 100);
    p.addEffect(clip, "Glow");
    p.addEffect(clip, "DropShadow");
    auto const third = p.addEffect(clip, "Glow");
    p.selection->selectMedia(clip);
    RecordingVisitor whole;
    whole.visitSelectedObjects(*p.selection);
    EXPECT_EQ(whole.calls,
              (std::vector<std::string>{"will", "clip speed", "Glow", "DropShadow", "Glow", "did"}));
    EXPECT_EQ(whole.effectsAndNodes(), 3);
    EXPECT_EQ(whole.imageFiles, 1);

    p.selection->deselectAll();
    p.selection->selectObject(third);
    RecordingVisitor effect;
    effect.visitSelectedObjects(*p.selection);
    EXPECT_EQ(effect.calls, (std::vector<std::string>{"will", "did"}));
    EXPECT_EQ(effect.effectsAndNodes(), 0);
    EXPECT_EQ(effect.selectedEffects, 1);
    EXPECT_EQ(effect.effectNames, (std::map<std::string, int>{{"Glow", 1}}));
    EXPECT_EQ(effect.visualEffects, 1);
    EXPECT_TRUE(whole != effect);
}

TEST(SelectedObjectVisitorTest, AJoinedClipIsOneVideoAndOneSoundFile) {
    EditorProject p;
    p.selection->selectMedia(p.kinds.place(ClipKind::Unified, 0, 0, 100, 0));
    SelectedObjectAnalysisVisitor analysis;
    analysis.visitSelectedObjects(*p.selection);
    EXPECT_EQ(analysis.videoFiles, 1);
    EXPECT_EQ(analysis.audioFiles, 1);
    EXPECT_EQ(analysis.numVisualMediaSelected(), 1);
}

// A group has no name of its own: the walk counts it and leaves the name empty, as the panels' timer
// walks the selection again and again (before, the namer's error failed every walk).
TEST(SelectedObjectVisitorTest, AGroupIsCountedWithoutAName) {
    EditorProject p;
    MediaPtr const picture = p.kinds.place(ClipKind::Image, 0, 0, 100);
    p.selection->selectMedia(picture);
    SelectedObjectAnalysisVisitor named;
    named.visitSelectedObjects(*p.selection);
    ASSERT_FALSE(named.mediaName.empty());

    MediaPtr const group = p.kinds.place(ClipKind::Group, 0, 300, 30);
    p.selection->selectMedia(group);
    SelectedObjectAnalysisVisitor both;
    EXPECT_NO_THROW(both.visitSelectedObjects(*p.selection));
    EXPECT_EQ(both.groups, 1);
    EXPECT_EQ(both.imageFiles, 1);
    EXPECT_EQ(both.objectsVisited(), 2);

    p.selection->setSelectedMedia({group});
    SelectedObjectAnalysisVisitor alone;
    EXPECT_NO_THROW(alone.visitSelectedObjects(*p.selection));
    EXPECT_EQ(alone.groups, 1);
    EXPECT_EQ(alone.mediaName, "");
}

// An action brings its clip and the clips linked with it; the clip selected itself brings only itself.
// Two linked video files list each other: each is dispatched once and the walk ends (before, it
// recursed without end).
TEST(SelectedObjectVisitorTest, AnActionBringsItsLinkGroupOnce) {
    struct Case {
        char const* what;
        bool twoMovies;
        bool throughAction;
        int videoFiles;
        int audioFiles;
    } const cases[] = {
        {"movie with sound, its action", false, true, 1, 1},
        {"movie with sound, the clip", false, false, 1, 0},
        {"two linked movies, an action", true, true, 2, 0},
        {"two linked movies, the clip", true, false, 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EditorProject p;
        MediaPtr movie;
        if (c.twoMovies) {
            movie = p.kinds.place(ClipKind::Video, 0, 0, 100, 0);
            MediaPtr camera = p.kinds.place(ClipKind::Video, 1, 0, 100, 0);
            p.zu->execute(VtMediaLib::LinkCmd::create(movie, camera));
        } else {
            movie = p.kinds.placeMovieWithSound(0, 0, 100, 0).first;
        }
        if (c.throughAction)
            p.selection->selectObject(p.addAction(movie, 10, 20));
        else
            p.selection->selectObject(movie);
        SelectedObjectAnalysisVisitor analysis;
        analysis.visitSelectedObjects(*p.selection);
        EXPECT_EQ(analysis.videoFiles, c.videoFiles);
        EXPECT_EQ(analysis.audioFiles, c.audioFiles);
        EXPECT_EQ(analysis.objectsVisited(), 1);
    }
}

// A second clip of the same kind changes the makeup; walking the same selection again does not.
TEST(SelectedObjectVisitorTest, AnalysesDifferWhenTheMakeupChanges) {
    EditorProject p;
    MediaPtr first = p.kinds.place(ClipKind::Image, 0, 0, 100);
    MediaPtr second = p.kinds.place(ClipKind::Image, 1, 0, 100);
    p.selection->selectMedia(first);
    SelectedObjectAnalysisVisitor before, again, after;
    before.visitSelectedObjects(*p.selection);
    again.visitSelectedObjects(*p.selection);
    EXPECT_TRUE(before == again);
    p.selection->selectMedia(second);
    after.visitSelectedObjects(*p.selection);
    EXPECT_TRUE(before != after);
    EXPECT_EQ(after.imageFiles, 2);
}
