// The drop feedback of an effect: its category text, and the clip's "effectApplied" entry the clip's
// widget watches, set only on a clip that carries it.
#include "editor/core/dragndrop/DragNDropUtil.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/timeline/Media.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>

using VtEditor::DragNDropUtil;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

TEST(DragNDropUtilTest, CategoryNames) {
    struct Case {
        char const* effect;
        char const* category;
    } const cases[] = {{"CursorHilight", "Cursor FX"},
                       {"Glow", "Video FX"},
                       {"NoiseReduction", "Audio FX"},
                       {"NoSuchEffect", "Effect"}};
    for (Case const& c : cases)
        EXPECT_EQ(DragNDropUtil::categoryNameForEffectName(c.effect), c.category) << c.effect;
}

// The entry changes through a command, only on clips that carry it; the caller's undo step takes it
// back with the edit.
TEST(DragNDropUtilTest, TheAppliedEntryIsSetOnlyWhereItExists) {
    EditorProject p;
    auto const watched = p.kinds.place(ClipKind::Image, 0, 0, 100);
    auto const plain = p.kinds.place(ClipKind::Image, 1, 0, 100);
    auto const entry = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(watched)->addMetaData(
        "effectApplied", "none");
    std::string const before = p.document();
    int const entries = p.undoEntries();

    DragNDropUtil::showEffectAppliedAnimation(p.zu, {watched, plain}, "Glow");

    EXPECT_EQ(entry->value(), "Glow");
    EXPECT_EQ(p.undoEntries(), entries + 1);
    auto const plainMetadata = std::dynamic_pointer_cast<VtMediaLib::SubProject const>(plain);
    EXPECT_FALSE(plainMetadata->metaDataPtr());
    EXPECT_EQ(DragNDropUtil::effectAppliedCmd(plain, "Glow"), nullptr);

    p.zu->undo();
    EXPECT_EQ(entry->value(), "none");
    EXPECT_EQ(p.document(), before);
}
