// A clip's faces found by its kind: for real clips of every kind, asked in turns so that each kind's
// remembered place is used for other clips of that kind, each face is the very object dynamic_cast
// finds, and none where the kind has none.
#include "editor/core/timeline/ClipKindCast.h"

#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/SubTimeline.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace VtEditor;
using VtTest::ClipKind;

namespace {

template <typename Face> void expectSameFace(VtMediaLib::Media const& clip, char const* face) {
    SCOPED_TRACE(face);
    EXPECT_EQ(clipFace<Face>(clip), dynamic_cast<Face const*>(&clip));
}

void expectSameFaces(VtMediaLib::Media const& clip) {
    expectSameFace<VtMediaLib::SubTimeline>(clip, "timeline object");
    expectSameFace<VtMediaLib::SubProject>(clip, "metadata");
    expectSameFace<VtMediaLib::Effectable>(clip, "effects");
    expectSameFace<VtMediaLib::Observable>(clip, "observable");
    expectSameFace<VtMediaLib::UnifiedMedia>(clip, "joined clip");
    expectSameFace<VtMediaLib::AudioMedia>(clip, "sound");
    expectSameFace<VtMediaLib::VisualMedia>(clip, "pictures");
}

} // namespace

TEST(ClipKindCastTest, EachFaceIsTheOneTheClipsOwnCastFinds) {
    VtEditorTest::EditorProject p;
    struct Kind {
        char const* name;
        ClipKind kind;
    };
    Kind const kinds[] = {
        {"sound", ClipKind::Audio},
        {"movie", ClipKind::Video},
        {"picture", ClipKind::Image},
        {"screen recording", ClipKind::ScreenRecording},
        {"callout", ClipKind::Callout},
        {"caption", ClipKind::Caption},
        {"text box", ClipKind::TextBox},
        {"joined", ClipKind::Unified},
        {"picture transition", ClipKind::ImageTransition},
        {"sound transition", ClipKind::AudioTransition},
    };
    // Two clips of each kind, of other lengths, so that the second of a kind lies elsewhere in memory.
    std::vector<std::shared_ptr<VtMediaLib::Media>> clips;
    for (int round = 0; round < 2; ++round)
        for (Kind const& kind : kinds)
            clips.push_back(p.kinds.detached(kind.kind, 20 + 10 * round));
    // Asked twice over: first each kind's first clip teaches its kind, then every clip is found by it.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            SCOPED_TRACE(std::string(kinds[i % std::size(kinds)].name) + " #" +
                         std::to_string(i / std::size(kinds)) + " pass " + std::to_string(pass));
            ASSERT_TRUE(clips[i]);
            expectSameFaces(*clips[i]);
        }
    }
    // The kinds differ where they should: a joined clip is one, a movie is not.
    EXPECT_NE(clipFace<VtMediaLib::UnifiedMedia>(*clips[7]), nullptr);
    EXPECT_EQ(clipFace<VtMediaLib::UnifiedMedia>(*clips[1]), nullptr);
    EXPECT_NE(clipFace<VtMediaLib::SubTimeline>(*clips[1]), nullptr);
}
