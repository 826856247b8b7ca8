// Which real clips a caption drag can give captions to: captionable ones without caption keyframes.
#include "editor/core/mediafilters/CaptionableFilter.h"

#include "support/CaptionClips.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

TEST(CaptionableFilterTest, AcceptsCaptionableClipsWithoutCaptions) {
    EditorProject p;
    p.addUnifiedMixer(1);
    VtEditor::CaptionableFilter const filter;
    struct Case {
        ClipKind kind;
        bool accepted;
    } const cases[] = {{ClipKind::Audio, true},  {ClipKind::Unified, true},  {ClipKind::Image, false},
                       {ClipKind::Video, false}, {ClipKind::Callout, false}, {ClipKind::Caption, false}};
    // The clips are detached, so the answer rests on their kind and not on a place in the
    // timeline. A joined clip is accepted, while a plain movie clip is refused.
    for (auto const& c : cases) {
        auto const clip = p.kinds.detached(c.kind, 60);
        EXPECT_EQ(filter.acceptsMedia(clip), c.accepted) << VtTest::kindName(c.kind);
    }
    // An uncaptioned sound clip was accepted above, so here the one caption alone causes the
    // refusal.
    auto const captioned = p.placeOnUnified(ClipKind::Audio, 0, 0, 60);
    VtEditorTest::setCaptions(p, captioned, {{0, "already"}});
    EXPECT_FALSE(filter.acceptsMedia(captioned));
    // Null is answered with a refusal, so callers may pass it.
    EXPECT_FALSE(filter.acceptsMedia(nullptr));
}

} // namespace
