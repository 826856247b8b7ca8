// The caption editor's text on real captions: rich text pasted from the clipboard becomes caption
// text in the project's caption font at the editor's size, white, with bold kept, one step of the
// editor's Undo (which gives the old text back) and Redo; plain text pastes as it is; the context
// menu has no submenus and no separator at its end; the style commands are refused; an empty text
// gets Arial at the size.
#include "CaptionEditorFixture.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/timeline/Timeline.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <functional>
#include <vector>

using CaptionEditorTest::CaptionEditorFixture;
using VtEditor::CaptionEditorTextView;
using VtTest::ClipKind;

namespace {

// Offers data under the given format and, when text is not empty, a plain text flavour beside it,
// so a paste has both to choose from. With text left out, only the one format is on offer.
void putOnClipboard(char const* format, QByteArray const& data, QString const& text = QString()) {
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(format), data);
    if (!text.isEmpty())
        mime->setText(text);
    // The clipboard takes ownership of mime, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

} // namespace

TEST_F(CaptionEditorFixture, PastedRichTextTakesTheCaptionFontAndUndoGivesTheOldTextBack) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "Old"}, {120, "Next"}});
    auto* e = open(clip, 0);
    // The expected font is read from the project's own caption attributes, so the test holds for
    // whatever font they name.
    QString const font =
        QString::fromStdString(p.zu->timeline()->captionAttributes()->fontNameAttr()->value());
    putOnClipboard("text/rtf",
                   "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Courier;}{\\colortbl;\\red255\\green0\\blue0;}"
                   "\\f0\\fs60\\cf1\\b Bold\\b0  plain}",
                   "Bold plain");
    // The whole text is selected: the paste replaces it.
    key(Qt::Key_V, Qt::ControlModifier);
    CaptionEditorTextView* const text = e->textView();
    EXPECT_EQ(text->toPlainText(), "Bold plain");
    QTextCursor at(text->document());
    // charFormat() describes the character before the cursor: position 2 reads the "o" of "Bold",
    // and position 8 below reads the "a" of "plain".
    at.setPosition(2);
    QTextCharFormat const bold = at.charFormat();
    // value(0) gives an empty string when no family is set, so a missing font fails the comparison
    // instead of crashing.
    EXPECT_EQ(bold.fontFamilies().toStringList().value(0), font);
    // The RTF asks for Courier, \fs60 (half points, so 30 pt) and red from its colour table.
    // Finding 18 pt and white shows that the pasted values were replaced, while the weight below
    // was kept.
    EXPECT_DOUBLE_EQ(bold.fontPointSize(), 18.0);
    EXPECT_EQ(bold.foreground().color(), QColor(Qt::white));
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    at.setPosition(8);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(e->dirty());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "Old");
    key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "Bold plain");
}

TEST_F(CaptionEditorFixture, AFontTraitGoesOnTheSelectedWordsAsOneStepAndOnWhatIsTypedNext) {
    // Pairs a trait with the check that reads it back from a format, so the same steps run for
    // both traits.
    struct Case {
        CaptionEditorTextView::FontTrait trait;
        std::function<bool(QTextCharFormat const&)> has;
    };
    std::vector<Case> const cases = {
        {CaptionEditorTextView::FontTrait::Bold,
         [](QTextCharFormat const& f) { return f.fontWeight() == QFont::Bold; }},
        {CaptionEditorTextView::FontTrait::Italic, [](QTextCharFormat const& f) { return f.fontItalic(); }},
    };
    // The index is also the track number, which gives each pass's clip a track of its own although
    // they all cover 0 to 600.
    for (std::size_t track = 0; track < cases.size(); ++track) {
        Case const& each = cases[track];
        auto const clip = p.placeOnUnified(ClipKind::Caption, int(track), 0, 600);
        VtEditorTest::setCaptions(p, clip, {{0, "One two"}});
        auto* e = open(clip, 0);
        CaptionEditorTextView* const text = e->textView();
        QTextCursor selection(text->document());
        selection.setPosition(4);
        // KeepAnchor leaves the anchor at 4, so 4 to 7 selects "two" and leaves "One " outside.
        selection.setPosition(7, QTextCursor::KeepAnchor);
        text->setTextCursor(selection);
        text->addFontTrait(each.trait);
        // Gives the format of the character before position: in "One two", 6 reads the "w" inside
        // the selection and 2 reads the "n" outside it.
        auto const formatAt = [&](int position) {
            QTextCursor at(text->document());
            at.setPosition(position);
            return at.charFormat();
        };
        EXPECT_TRUE(each.has(formatAt(6)));
        EXPECT_FALSE(each.has(formatAt(2)));
        EXPECT_EQ(text->toPlainText(), "One two");
        EXPECT_TRUE(e->dirty());
        // A single Undo has to take the trait off again and leave the characters alone.
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(each.has(formatAt(6)));
        EXPECT_EQ(text->toPlainText(), "One two");

        // Nothing selected: the next characters typed take it.
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        text->setTextCursor(end);
        text->addFontTrait(each.trait);
        key(Qt::Key_X);
        EXPECT_EQ(text->toPlainText(), "One twox");
        // The typed "x" is the eighth character, so position 8 reads it. Position 6 still reads
        // the "w", which must not pick up the trait.
        EXPECT_TRUE(each.has(formatAt(8)));
        EXPECT_FALSE(each.has(formatAt(6)));
        // The next pass opens an editor of its own, so this one goes first; its text view must not
        // be used after this.
        delete editor.data();
        VtEditorCocoaTest::settle();
    }
}

TEST_F(CaptionEditorFixture, PlainTextPastesAsItIs) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "Old"}});
    auto* e = open(clip, 0);
    // setText() offers plain text only. The leading brace resembles the start of RTF, yet it must
    // arrive as an ordinary character.
    QApplication::clipboard()->setText("{not rtf} plain");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->textView()->toPlainText(), "{not rtf} plain");
}

TEST_F(CaptionEditorFixture, TheContextMenuHasNoSubmenusOrEndingSeparatorAndStyleCommandsAreRefused) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "Words"}});
    auto* e = open(clip, 0);
    std::unique_ptr<QMenu> const menu(e->textView()->menuForEvent(QPoint(5, 5)));
    // This has to stop the test when it fails, because last() below needs a list that is not
    // empty.
    ASSERT_FALSE(menu->actions().isEmpty());
    for (QAction* item : menu->actions())
        EXPECT_EQ(item->menu(), nullptr) << item->text().toStdString();
    EXPECT_FALSE(menu->actions().last()->isSeparator());
    // The check is called on the class, without a view, so the answer depends on the command name
    // alone and not on a selection.
    for (char const* refused : {"makeTextLarger:", "outline:", "copyFont:", "pasteFont:"})
        EXPECT_FALSE(CaptionEditorTextView::validateMenuItem(refused)) << refused;
    EXPECT_TRUE(CaptionEditorTextView::validateMenuItem("addFontTrait:"));
    EXPECT_TRUE(CaptionEditorTextView::validateMenuItem("copy:"));
}

TEST_F(CaptionEditorFixture, AnEmptyCaptionGetsArialAtTheEditorsSize) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, ""}, {120, "Next"}});
    auto* e = open(clip, 0);
    EXPECT_EQ(e->textView()->fontSize(), 18);
    // An empty caption has no character to read a format from, so this looks at the format the
    // next typed character will take.
    QTextCharFormat const typing = e->textView()->currentCharFormat();
    EXPECT_EQ(typing.fontFamilies().toStringList().value(0), "Arial");
    EXPECT_DOUBLE_EQ(typing.fontPointSize(), 18.0);
    EXPECT_FALSE(typing.fontUnderline());
    QTest::keyClicks(e->textView(), "Typed");
    QTextCursor at(e->textView()->document());
    // Position 2 reads the "y" of "Typed", which shows the colour on text really entered and not
    // just on the typing format.
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::white));
}
