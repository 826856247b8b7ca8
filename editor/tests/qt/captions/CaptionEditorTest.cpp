// The caption editor on real caption clips: it opens on the selected caption with the text selected
// and the duration in its label, steps with Tab and Shift-Tab (writing typed text first, one undo step
// of the project; the editor's own Undo steps back), plays the caption and repeats it, changes the
// duration by the Edit menu's shortcut and by a slider drag (one undo step each, swallowed captions
// restored within a drag), splits and merges from its gear menu, limits its slider by the clip's end
// and the next clip's caption, and closes on Escape, on deselection and when another window becomes
// active, leaving the Edit menu as it was.
#include "CaptionEditorFixture.h"
#include "editor/qt/util/AttributedStrings.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/parameters/KeyFrame.h"

#include <QLabel>
#include <QTextCursor>
#include <QToolButton>
#include <cmath>

using CaptionEditorTest::CaptionEditorFixture;
using VtEditor::CaptionSlider;
using VtTest::ClipKind;

namespace {

// The caption's text at the clip tick as the user reads it.
std::string plainTextAt(std::shared_ptr<VtMediaLib::Media const> const& clip, long long tick) {
    auto const key = VtEditorTest::captionAt(clip, tick);
    if (!key)
        return "<none>";
    auto const text = VtEditor::attributedStringFromRTFString(key->value().text());
    return text ? text->toPlainText().toStdString() : "<unreadable>";
}

std::vector<std::string> titlesOf(QMenu const* menu) {
    std::vector<std::string> titles;
    for (QAction* action : menu->actions())
        titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return titles;
}

QAction* gearItem(VtEditor::CaptionEditorController* editor, char const* action) {
    for (QAction* item : editor->gearMenu()->actions())
        if (item->objectName() == QLatin1String(action))
            return item;
    return nullptr;
}

} // namespace

TEST_F(CaptionEditorFixture, ItOpensOnTheCaptionWithItsTextSelectedAndStepsWithTab) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "First"}, {120, "Second"}, {300, "Third"}});
    auto* e = open(clip, 0);
    EXPECT_EQ(e->textView()->toPlainText(), "First");
    EXPECT_EQ(e->textView()->textCursor().selectionStart(), 0);
    EXPECT_EQ(e->textView()->textCursor().selectionEnd(), 5);
    EXPECT_EQ(e->durationLabel()->text(), "4.0s");
    EXPECT_FALSE(e->previousButton()->isEnabled());
    EXPECT_TRUE(e->nextButton()->isEnabled());
    // Centred on the point, its bottom edge 52 pixels below it.
    EXPECT_EQ(e->window()->x() + e->window()->width() / 2, 500);
    EXPECT_EQ(e->window()->y() + e->window()->height(), 552);
    // The panel shows through around the text.
    QImage const image = e->window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(CaptionEditorTest::isPanel(image.pixelColor(image.width() - 6, 40)))
        << image.pixelColor(image.width() - 6, 40).name(QColor::HexArgb).toStdString();
    EXPECT_EQ(image.pixelColor(3, image.height() - 3).alpha(), 0);

    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(e->captionIndex(), 2);
    EXPECT_EQ(e->textView()->toPlainText(), "Third");
    EXPECT_EQ(e->durationLabel()->text(), "10.0s");
    EXPECT_TRUE(e->previousButton()->isEnabled());
    EXPECT_FALSE(e->nextButton()->isEnabled());
    // Each step selects the caption and plays it from its start.
    EXPECT_EQ(p.selection->selectedCaptionKeyFrame(), VtEditorTest::captionAt(clip, 300));
    EXPECT_TRUE(playState->isPlaying());
    EXPECT_EQ(playhead->playheadTime(), 300);
    // Past the last caption: it stays.
    key(Qt::Key_Tab);
    EXPECT_EQ(e->captionIndex(), 2);
    QTest::keyClick(e->textView(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(e->captionIndex(), 1);
    EXPECT_EQ(e->textView()->toPlainText(), "Second");
}

TEST_F(CaptionEditorFixture, TypedTextIsWrittenOnTabAsOneUndoStepAndUndoStepsBack) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "First"}, {120, "Second"}});
    auto* e = open(clip, 0);
    int const entries = p.undoEntries();
    QTest::keyClicks(e->textView(), "Hello");
    EXPECT_EQ(plainTextAt(clip, 0), "First");
    key(Qt::Key_Tab);
    EXPECT_EQ(plainTextAt(clip, 0), "Hello");
    EXPECT_EQ(VtEditorTest::captionAt(clip, 0)->value().text().rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(p.undoEntries(), entries + 1);
    EXPECT_EQ(e->textView()->toPlainText(), "Second");
    // The editor's Undo steps back to the caption left, which shows the written text.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->captionIndex(), 0);
    EXPECT_EQ(e->textView()->toPlainText(), "Hello");
    key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(e->captionIndex(), 1);
    // The project's undo takes the text back.
    p.zu->undo();
    EXPECT_EQ(plainTextAt(clip, 0), "First");
}

TEST_F(CaptionEditorFixture, ReturnPlaysTheCaptionAndThePlayButtonRepeatsIt) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 30, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "First"}, {120, "Second"}, {300, "Third"}});
    auto* e = open(clip, 120);
    key(Qt::Key_Return);
    EXPECT_TRUE(playState->isPlaying());
    // The caption's stretch of the timeline: the clip starts at 30.
    EXPECT_EQ(playhead->playheadTime(), 150);
    EXPECT_EQ(e->playheadObserver()->stopTime(), 330);
    playhead->setPlayheadTime(328);
    EXPECT_TRUE(playState->isPlaying());
    // At the caption's last tick it stops and goes back to its start.
    playhead->setPlayheadTime(329);
    EXPECT_FALSE(playState->isPlaying());
    EXPECT_EQ(playhead->playheadTime(), 150);
    // With the play button on it plays again from the start instead.
    QTest::mouseClick(e->playButton(), Qt::LeftButton);
    EXPECT_TRUE(e->playButton()->isChecked());
    EXPECT_TRUE(playState->isPlaying());
    playhead->setPlayheadTime(331);
    EXPECT_TRUE(playState->isPlaying());
    EXPECT_EQ(playhead->playheadTime(), 150);
    // The observer does not look at the play state: stopped, a move to the end starts the caption.
    playState->setIsPlaying(false);
    playhead->setPlayheadTime(340);
    EXPECT_TRUE(playState->isPlaying());
    EXPECT_EQ(playhead->playheadTime(), 150);
}

TEST_F(CaptionEditorFixture, TheDurationShortcutsMoveTheNextCaptionHalfASecondAsOneUndoStepEach) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "First"}, {120, "Second"}, {300, "Third"}});
    auto* e = open(clip, 0);
    int const entries = p.undoEntries();
    std::string const before = p.document();
    // Ctrl+] is the Edit menu's "Extend Duration": 4.5 s at 30 ticks a second is 135 ticks.
    key(Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(VtEditorTest::captionsOf(*clip), "0:First 135:Second 300:Third");
    EXPECT_EQ(e->durationLabel()->text(), "4.5s");
    EXPECT_EQ(p.undoEntries(), entries + 1);
    std::string const extended = p.document();
    // The same duration again changes nothing and starts no undo step.
    e->setDuration(4.5);
    EXPECT_EQ(p.undoEntries(), entries + 1);
    key(Qt::Key_BracketLeft, Qt::ControlModifier);
    key(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(VtEditorTest::captionsOf(*clip), "0:First 105:Second 300:Third");
    EXPECT_EQ(p.undoEntries(), entries + 3);
    p.zu->undo();
    p.zu->undo();
    EXPECT_EQ(p.document(), extended);
    p.zu->undo();
    EXPECT_EQ(p.document(), before);
    p.zu->redo();
    EXPECT_EQ(p.document(), extended);
}

TEST_F(CaptionEditorFixture, ASliderDragIsOneUndoStepAndDraggingBackRestoresSwallowedCaptions) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "A"}, {60, "B"}, {120, "C"}, {400, "D"}});
    auto* e = open(clip, 0);
    CaptionSlider* const slider = e->durationSlider();
    ASSERT_TRUE(slider->isEnabled());
    EXPECT_DOUBLE_EQ(slider->minValue(), 2.0);
    EXPECT_DOUBLE_EQ(slider->maxValue(), 10.0);
    std::string const original = VtEditorTest::captionsOf(*clip);
    int const entries = p.undoEntries();
    auto const xFor = [&](double seconds) {
        double const span = slider->width() - slider->knobRect().width();
        return int(
            std::lround((seconds - slider->minValue()) / (slider->maxValue() - slider->minValue()) * span +
                        slider->knobRect().width() / 2.0));
    };
    int const y = slider->height() / 2;
    // The knob taken where it is, out past B and C, then back to the start (the pointer past the
    // bar's left end): both come back within the one drag.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(xFor(2.0), y));
    EXPECT_EQ(VtEditorTest::captionsOf(*clip), original);
    QTest::mouseMove(slider, QPoint(xFor(5.2), y));
    EXPECT_EQ(VtEditorTest::captionsOf(*clip).find("60:"), std::string::npos);
    EXPECT_EQ(VtEditorTest::captionsOf(*clip).find("120:"), std::string::npos);
    QTest::mouseMove(slider, QPoint(-20, y));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(-20, y));
    EXPECT_EQ(VtEditorTest::captionsOf(*clip), original);

    // A drag out that stays: one undo step of the project and one of the editor.
    int const afterFirst = p.undoEntries();
    EXPECT_EQ(afterFirst, entries + 1);
    QTest::mousePress(slider, Qt::LeftButton, {}, slider->knobRect().center().toPoint());
    QTest::mouseMove(slider, QPoint(xFor(3.0), y));
    QTest::mouseMove(slider, QPoint(xFor(5.2), y));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(xFor(5.2), y));
    EXPECT_EQ(p.undoEntries(), afterFirst + 1);
    std::string const dragged = VtEditorTest::captionsOf(*clip);
    EXPECT_EQ(dragged.rfind("0:", 0), 0u);
    EXPECT_EQ(dragged.find("60:"), std::string::npos);
    EXPECT_NE(dragged.find("400:D"), std::string::npos);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(VtEditorTest::captionsOf(*clip), original);
}

// The slider's range in seconds for a caption, from its own duration, the clip's end and the next
// caption of another clip.
TEST(CaptionEditorRangeTest, TheSliderRangeFollowsTheCaptionTheClipEndAndTheNextClip) {
    VT_REQUIRE_CAPTION_DISPLAY();
    struct Clip {
        int track;
        long long start;
        long long duration;
        std::vector<VtEditorTest::TimedCaption> captions;
    };
    struct Case {
        char const* name;
        std::vector<Clip> clips;
        long long selected; // of the first clip
        double minimum;
        double maximum;
        double value;
        bool enabled;
    };
    std::vector<Case> const cases = {
        {"1.5 s", {{0, 0, 600, {{0, "a"}, {45, "b"}}}}, 0, 1.5, 9.5, 1.5, true},
        {"4 s in a long clip", {{0, 0, 600, {{0, "a"}, {120, "b"}}}}, 0, 2.0, 12.0, 4.0, true},
        {"4 s, 8 s to the clip's end", {{0, 0, 240, {{0, "a"}, {120, "b"}}}}, 0, 2.0, 8.0, 4.0, true},
        {"0.5 s", {{0, 0, 600, {{0, "a"}, {15, "b"}}}}, 0, 0.5, 8.5, 0.5, true},
        {"the last caption", {{0, 0, 600, {{0, "a"}, {120, "b"}}}}, 120, 2.0, 16.0, 16.0, false},
        {"another clip's caption 3 s on",
         {{0, 0, 600, {{0, "a"}, {300, "b"}}}, {1, 90, 300, {{0, "other"}}}},
         0,
         2.0,
         3.0,
         3.0,
         false},
        {"a later caption of the same clip",
         {{0, 0, 600, {{0, "a"}, {90, "b"}, {150, "c"}}}},
         0,
         2.0,
         11.0,
         3.0,
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        struct Fixture : CaptionEditorFixture {
            void TestBody() override {}
        } f;
        f.SetUp();
        std::shared_ptr<VtMediaLib::Media const> first;
        for (Clip const& clip : c.clips) {
            auto const made = f.p.placeOnUnified(ClipKind::Caption, clip.track, clip.start, clip.duration);
            VtEditorTest::setCaptions(f.p, made, clip.captions);
            if (!first)
                first = made;
        }
        auto* e = f.open(first, c.selected);
        EXPECT_DOUBLE_EQ(e->durationSlider()->minValue(), c.minimum);
        EXPECT_DOUBLE_EQ(e->durationSlider()->maxValue(), c.maximum);
        EXPECT_DOUBLE_EQ(e->durationSlider()->doubleValue(), c.value);
        EXPECT_EQ(e->durationSlider()->isEnabled(), c.enabled);
        EXPECT_EQ(e->validateMenuItem("extendDuration:"), c.enabled && c.maximum > c.value);
        EXPECT_EQ(e->textView()->extendItem()->isEnabled(), c.enabled && c.maximum > c.value);
        EXPECT_EQ(e->validateMenuItem("shortenDuration:"), c.enabled && c.minimum < c.value);
        f.TearDown();
    }
}

TEST_F(CaptionEditorFixture, TheGearMenuSplitsAndMergesCaptionsAsOneUndoStepEach) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "A"}, {120, "B"}, {130, "C"}});
    auto* e = open(clip, 0);
    std::vector<std::string> titles;
    for (QAction* item : e->gearMenu()->actions())
        titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Split Current Caption", "Merge With Next Caption", "-",
                                        "Extend Duration", "Shorten Duration", "-", "Caption Settings..."}));
    int const entries = p.undoEntries();
    ASSERT_TRUE(e->validateMenuItem("splitCaption:"));
    gearItem(e, "splitCaption:")->trigger();
    EXPECT_EQ(VtEditorTest::captionsOf(*clip), "0:A 60:A 120:B 130:C");
    EXPECT_EQ(p.undoEntries(), entries + 1);
    // The change of the captions showed the shorter caption.
    EXPECT_EQ(e->durationLabel()->text(), "2.0s");
    gearItem(e, "mergeCaptions:")->trigger();
    EXPECT_EQ(VtEditorTest::captionsOf(*clip).find("60:"), std::string::npos);
    EXPECT_EQ(p.undoEntries(), entries + 2);
    EXPECT_EQ(e->textView()->toPlainText().toStdString(), plainTextAt(clip, 0));
    EXPECT_NE(plainTextAt(clip, 0).find('A'), std::string::npos);
    // B lasts 10 ticks: its first half is too short to split; C is the last one and has no next.
    key(Qt::Key_Tab);
    EXPECT_FALSE(e->validateMenuItem("splitCaption:"));
    EXPECT_TRUE(e->validateMenuItem("mergeCaptions:"));
    key(Qt::Key_Tab);
    EXPECT_FALSE(e->validateMenuItem("mergeCaptions:"));
    EXPECT_TRUE(e->validateMenuItem("captionSettings:"));
    // Without a document, the document's commands are off.
    EXPECT_FALSE(e->validateMenuItem("saveDocument:"));
}

TEST_F(CaptionEditorFixture, EscapeWritesTheTextClosesTheEditorAndLeavesTheEditMenuAsItWas) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "First"}, {120, "Second"}});
    std::vector<std::string> const before = titlesOf(editMenu());
    auto* e = open(clip, 0);
    std::vector<std::string> withEditor = before;
    for (char const* added : {"-", "Extend Duration", "Shorten Duration"})
        withEditor.emplace_back(added);
    EXPECT_EQ(titlesOf(editMenu()), withEditor);
    // Playing when closed: it stops.
    playState->setIsPlaying(true);
    QTest::keyClicks(e->textView(), "Bye");
    key(Qt::Key_Escape);
    EXPECT_TRUE(editorGone());
    EXPECT_EQ(plainTextAt(clip, 0), "Bye");
    EXPECT_FALSE(playState->isPlaying());
    EXPECT_EQ(titlesOf(editMenu()), before);
}

TEST_F(CaptionEditorFixture, DeselectingTheCaptionClosesTheEditor) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "First"}});
    open(clip, 0);
    p.selection->deselectCaption();
    EXPECT_TRUE(editorGone());
}

TEST_F(CaptionEditorFixture, AnotherWindowBecomingActiveClosesTheEditorAndTurnsThePreviewOnAgain) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "First"}, {120, "Second"}});
    auto* e = open(clip, 0);
    EXPECT_FALSE(preview->value);
    QTest::keyClicks(e->textView(), "Kept");
    // The project window asks the window manager for the keyboard until it has it.
    ASSERT_TRUE(CaptionEditorTest::waitFor([&] {
        if (QGuiApplication::focusWindow() != window->windowHandle())
            window->activateWindow();
        return editorGone();
    }));
    EXPECT_TRUE(preview->value);
    EXPECT_EQ(plainTextAt(clip, 0), "Kept");
}
