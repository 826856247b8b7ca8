// The text panel's attribute objects over real callouts and text boxes: the attributed text proxy
// reading and rewriting fonts, colours, alignment, underline and strikethrough of the selected texts
// as one undo step, also while a text is edited on the canvas (the real canvas text editor in the
// inspector's window), and the font menus following it with their recent families.
#include "InspectorFixture.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "editor/qt/preview/CocoaPreviewTextEditor.h"
#include "editor/qt/properties/CocoaParameterProperty.h"
#include "editor/qt/properties/Text/AttributedTextPropertyProxy.h"
#include "editor/qt/properties/Text/CocoaFontSizeProperty.h"
#include "editor/qt/properties/Text/FontFaces.h"
#include "editor/qt/properties/Text/FontMenuController.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "rendering/text/RtfReader.h"
#include "rendering/text/RtfWriter.h"
#include "support/CalloutShapes.h"
#include "support/TestPreviewMedia.h"

#include <QComboBox>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;
using VtRenderLib::RtfDocument;
using VtRenderLib::RtfRun;
using VtTest::ClipKind;

namespace {

// RTF of runs given as (text, family, size, bold, italic, underline).
struct Piece {
    std::string text;
    std::string family = "DejaVu Sans";
    float size = 24.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

std::string rtfOf(std::vector<Piece> const& pieces) {
    RtfDocument document;
    for (Piece const& piece : pieces) {
        RtfRun run;
        run.begin = document.text.size();
        document.text += piece.text;
        run.end = document.text.size();
        run.fontFamily = piece.family;
        run.pointSize = piece.size;
        run.bold = piece.bold;
        run.italic = piece.italic;
        run.underline = piece.underline;
        document.runs.push_back(run);
    }
    return VtRenderLib::RtfWriter::write(document);
}

struct TextProject {
    TextProject() {
        panel.setParent(inspector.container.get());
        proxy = std::make_unique<AttributedTextPropertyProxy>(&panel, text);
        fontSize = new CocoaFontSizeProperty(&panel, proxy.get());
        panel.addPropertyObject(fontSize);
        panel.activatePanel();
    }
    ~TextProject() { proxy.reset(); }

    // A callout whose drawing holds the text, on a track of its own.
    std::shared_ptr<VtMediaLib::Callout> callout(std::string const& rtf) {
        auto clip = std::dynamic_pointer_cast<VtMediaLib::Callout>(
            inspector.p.kinds.place(ClipKind::Callout, ++tracks, 0, 100));
        inspector.p.kinds.edit([&](auto&) {
            auto const drawing = VtEditorTest::textCalloutDrawing(
                VtEditorTest::Lock(inspector.p.kinds.project), "callout-rounded-rectangle", 0, 0, 200, 80);
            std::const_pointer_cast<VtMediaLib::Parameter<std::string>>(
                VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(drawing, "text"))
                ->changeKeyFrame(VtMediaLib::RationalTime(0), rtf);
            VtEditorTest::showDrawing(*clip, drawing);
        });
        return clip;
    }
    static std::string textOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        if (auto const box = std::dynamic_pointer_cast<VtMediaLib::TextBox const>(clip))
            return box->text()->valueAtTime(VtMediaLib::RationalTime(0));
        auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip);
        return VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(
                   callout->vectorNode()->value(), "text")
            ->valueAtTime(VtMediaLib::RationalTime(0));
    }
    static RtfDocument documentOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return AttributedTextPropertyProxy::attributedStringFromText(QString::fromStdString(textOf(clip)));
    }
    // The run over the byte of the clip's text.
    static RtfRun runAt(std::shared_ptr<VtMediaLib::Media const> const& clip, std::size_t byte) {
        RtfDocument const document = documentOf(clip);
        for (RtfRun const& run : document.runs)
            if (run.begin <= byte && byte < run.end)
                return run;
        ADD_FAILURE() << "no run at " << byte;
        return {};
    }
    // Selects exactly those clips.
    void select(std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips) {
        inspector.p.selection->deselectAll();
        inspector.p.selection->selectMedias(clips);
        inspector.tick();
        // The refresh the inspector sends its shown panels' objects.
        text->adjustUserInterfaceToPlayheadPropertyMessage({});
        fontSize->adjustUserInterfaceToPlayheadPropertyMessage({});
        proxy->adjustUserInterfaceToPlayheadPropertyMessage({});
    }
    // A callout with the drawing the maker gives, its text set to the RTF.
    std::shared_ptr<VtMediaLib::Callout>
    calloutWith(std::function<VtEditorTest::Drawing(VtEditorTest::Lock const&)> const& maker,
                std::string const& rtf) {
        auto clip = std::dynamic_pointer_cast<VtMediaLib::Callout>(
            inspector.p.kinds.place(ClipKind::Callout, ++tracks, 0, 100));
        inspector.p.kinds.edit([&](auto&) {
            auto const drawing = maker(VtEditorTest::Lock(inspector.p.kinds.project));
            std::const_pointer_cast<VtMediaLib::Parameter<std::string>>(
                VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(drawing, "text"))
                ->changeKeyFrame(VtMediaLib::RationalTime(0), rtf);
            VtEditorTest::showDrawing(*clip, drawing);
        });
        return clip;
    }
    static double drawingNumber(std::shared_ptr<VtMediaLib::Callout const> const& clip,
                                std::string const& name) {
        return VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<double>(clip->vectorNode()->value(),
                                                                             name)
            ->valueAtTime(VtMediaLib::RationalTime(0));
    }
    static Size textArea(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        Size size;
        MediaTextSizeDispatcher measure(VtMediaLib::SafeRational(0), &size);
        clip->receiveDispatcher(&measure);
        return measure.size();
    }
    // The first change of a clip's text records its text as it was (kept, not undone); a test of one
    // undo step starts after that, with a new gesture.
    void recordDefaults() {
        text->setValues(text->values());
        CocoaProperty::userActionInitiated();
    }
    // The canvas text editor of this window, editing the clip's text.
    std::unique_ptr<CocoaPreviewTextEditor> editOnCanvas(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                         QWidget* parent = nullptr) {
        auto editor = std::make_unique<CocoaPreviewTextEditor>(parent ? parent : inspector.container.get());
        editor->setup(inspector.p.zu, nullptr, VtEditorTest::TestPreviewMedia::create(clip),
                      inspector.playhead, nullptr, nullptr);
        editor->beginEditing(false);
        return editor;
    }

    Inspector inspector;
    PropertyPanelController panel{inspector.controller, "TextAttributesTestPanel"};
    CocoaProperty* text = [this] {
        auto* property =
            new VisualMediaProperty(&panel, "text", CocoaProperty::e_PropertyTypeAttributedString);
        panel.addPropertyObject(property);
        return property;
    }();
    std::unique_ptr<AttributedTextPropertyProxy> proxy;
    CocoaFontSizeProperty* fontSize = nullptr;
    int tracks = -1;
};

} // namespace

// Nothing selected: every key reads as the no-selection marker, and writing one changes nothing.
TEST(TextAttributesTest, NothingSelected) {
    TextProject t;
    t.select({});
    for (QString const& key : AttributedTextPropertyProxy::keys())
        EXPECT_TRUE(CocoaProperty::isNoSelection(t.proxy->valueForKey(key))) << key.toStdString();
    auto const before = t.inspector.p.snapshot();
    t.proxy->setUnderlineAttribute(1);
    t.inspector.p.expectUnchanged(before);
}

// Two callouts in different fonts read "Multiple Values" for the font name and agree on the size;
// choosing the bold face gives both texts that face at their own sizes, as one undo step.
TEST(TextAttributesTest, FontNameOverTwoCallouts) {
    TextProject t;
    auto const sans = t.callout(rtfOf({{"Hello", "DejaVu Sans", 24}}));
    auto const serif = t.callout(rtfOf({{"World", "DejaVu Serif", 24}}));
    t.select({sans});
    EXPECT_EQ(t.proxy->fontName().toString(), "DejaVuSans");
    EXPECT_DOUBLE_EQ(t.proxy->fontSize().toDouble(), 24.0);
    t.select({sans, serif});
    EXPECT_TRUE(CocoaProperty::isMultipleValues(t.proxy->fontName()));
    EXPECT_DOUBLE_EQ(t.proxy->fontSize().toDouble(), 24.0);

    t.recordDefaults();
    auto const before = t.inspector.p.snapshot();
    t.proxy->setFontName(QString("DejaVuSerif-Bold"));
    for (auto const& clip : {sans, serif}) {
        RtfRun const run = TextProject::runAt(clip, 0);
        EXPECT_EQ(run.fontFamily, "DejaVu Serif");
        EXPECT_TRUE(run.bold);
        EXPECT_FALSE(run.italic);
        EXPECT_EQ(run.pointSize, 24.0f);
    }
    EXPECT_EQ(t.proxy->fontName().toString(), "DejaVuSerif-Bold");
    t.inspector.p.expectReplays(before);
}

// One underlined word reads as underlined; setting 0 removes every underline; the text and its other
// attributes stay. Strikethrough is set over the whole text the same way.
TEST(TextAttributesTest, UnderlineAndStrikethroughOverTheWholeText) {
    TextProject t;
    auto const clip =
        t.callout(rtfOf({{"one "}, {"two", "DejaVu Sans", 24, false, false, true}, {" three"}}));
    t.select({clip});
    EXPECT_DOUBLE_EQ(t.proxy->underlineAttribute().toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(t.proxy->strikethruAttribute().toDouble(), 0.0);
    t.recordDefaults();
    auto const before = t.inspector.p.snapshot();
    t.proxy->setUnderlineAttribute(0);
    RtfDocument const after = TextProject::documentOf(clip);
    EXPECT_EQ(after.text, "one two three");
    for (RtfRun const& run : after.runs) {
        EXPECT_FALSE(run.underline);
        EXPECT_EQ(run.fontFamily, "DejaVu Sans");
    }
    EXPECT_DOUBLE_EQ(t.proxy->underlineAttribute().toDouble(), 0.0);
    t.inspector.p.expectReplays(before);

    CocoaProperty::userActionInitiated();
    t.proxy->setStrikethruAttribute(true);
    for (std::size_t byte : {0u, 5u, 12u})
        EXPECT_TRUE(TextProject::runAt(clip, byte).strikethrough) << byte;
    EXPECT_DOUBLE_EQ(t.proxy->strikethruAttribute().toDouble(), 1.0);
}

// The alignment is the text's: set while one word is selected on the canvas it aligns all of it; the
// text box and the callout read their alignment codes (left 0, right 1, centre 2).
TEST(TextAttributesTest, AlignmentOfTheWholeText) {
    TextProject t;
    auto const clip = t.callout(rtfOf({{"first line\nsecond line"}}));
    t.select({clip});
    EXPECT_EQ(t.proxy->alignmentAttribute().toInt(), 0);
    auto editor = t.editOnCanvas(clip);
    EXPECT_EQ(t.proxy->currentTextView(), editor.get());
    editor->setSelectedRange({6, 4});
    t.proxy->setAlignmentAttribute(2);
    editor->endEditing(false);
    EXPECT_EQ(t.proxy->currentTextView(), nullptr);
    EXPECT_EQ(TextProject::documentOf(clip).alignment, VtRenderLib::RtfAlignment::Center);
    EXPECT_EQ(t.proxy->alignmentAttribute().toInt(), 2);
    t.proxy->setAlignmentAttribute(1);
    EXPECT_EQ(TextProject::documentOf(clip).alignment, VtRenderLib::RtfAlignment::Right);
    EXPECT_EQ(t.proxy->alignmentAttribute().toInt(), 1);
}

// An empty text reads its font from the cached font (the interface's font at 28 points before any
// other was read), black, and is written back unchanged: no step at all.
TEST(TextAttributesTest, EmptyTextUsesTheCachedFont) {
    TextProject t;
    auto const clip = t.callout("");
    t.select({clip});
    EXPECT_DOUBLE_EQ(t.proxy->fontSize().toDouble(), 28.0);
    EXPECT_EQ(t.proxy->fontName().toString(),
              FontFaces::fontNameOf({FontFaces::systemFontFamily(), 28.0, false, false}));
    EXPECT_EQ(t.proxy->textColor().value<QColor>(), QColor(Qt::black));
    auto const before = t.inspector.p.snapshot();
    t.proxy->setFontSize(40.0);
    t.proxy->setUnderlineAttribute(1);
    t.inspector.p.expectUnchanged(before);
    EXPECT_EQ(TextProject::textOf(clip), "");
}

// The colour of a text box and a callout: set to (200, 30, 40) in one step, read back; setting the
// colour they already have writes nothing.
TEST(TextAttributesTest, TextColourOverABoxAndACallout) {
    TextProject t;
    auto const callout = t.callout(rtfOf({{"Hello"}}));
    auto const box = t.inspector.p.kinds.place(ClipKind::TextBox, ++t.tracks, 0, 100);
    t.select({box, callout});
    EXPECT_EQ(t.proxy->textColor().value<QColor>(), QColor(Qt::black));
    t.proxy->setTextColor(QColor(10, 10, 10)); // records the texts as they were
    CocoaProperty::userActionInitiated();
    auto const before = t.inspector.p.snapshot();
    t.proxy->setTextColor(QColor(200, 30, 40));
    for (auto const& clip :
         {std::shared_ptr<VtMediaLib::Media const>(box), std::shared_ptr<VtMediaLib::Media const>(callout)}) {
        RtfDocument const document = TextProject::documentOf(clip);
        ASSERT_FALSE(document.runs.empty());
        for (RtfRun const& run : document.runs)
            EXPECT_EQ(run.foreground, (VtRenderLib::RtfColor{200, 30, 40}));
    }
    EXPECT_EQ(t.proxy->textColor().value<QColor>(), QColor(200, 30, 40));
    t.inspector.p.expectOneUndoStep(before);
    CocoaProperty::userActionInitiated();
    auto const same = t.inspector.p.snapshot();
    t.proxy->setTextColor(QColor(200, 30, 40));
    t.inspector.p.expectUnchanged(same);
}

// Canvas editing with a caret: the keys show the editor's typing attributes; underline on changes no
// character of the stored text, only the typing attributes, and the next typed characters come
// underlined. With characters 2 to 6 selected, exactly those are underlined.
TEST(TextAttributesTest, CanvasEditingFollowsTheTextView) {
    TextProject t;
    auto const clip = t.callout(rtfOf({{"abcdefghij"}}));
    t.select({clip});
    auto editor = t.editOnCanvas(clip);
    editor->setSelectedRange({3, 0});
    std::string const stored = TextProject::textOf(clip);
    EXPECT_DOUBLE_EQ(t.proxy->underlineAttribute().toDouble(), 0.0);
    t.proxy->setUnderlineAttribute(1);
    EXPECT_EQ(TextProject::textOf(clip), stored);
    EXPECT_TRUE(editor->typingAttributes().underline);
    EXPECT_DOUBLE_EQ(t.proxy->underlineAttribute().toDouble(), 1.0);
    editor->setFocus();
    QTest::keyClicks(editor.get(), "XY");
    RtfDocument const typed = TextProject::documentOf(clip);
    EXPECT_EQ(typed.text, "abcXYdefghij");
    EXPECT_FALSE(TextProject::runAt(clip, 2).underline);
    EXPECT_TRUE(TextProject::runAt(clip, 3).underline);
    EXPECT_TRUE(TextProject::runAt(clip, 4).underline);
    EXPECT_FALSE(TextProject::runAt(clip, 5).underline);

    editor->setSelectedRange({2, 4});
    EXPECT_FALSE(editor->typingAttributes().underline); // a moved selection types as its text
    t.proxy->setStrikethruAttribute(1);
    for (std::size_t byte = 0; byte < typed.text.size(); ++byte)
        EXPECT_EQ(TextProject::runAt(clip, byte).strikethrough, byte >= 2 && byte < 6) << byte;
    EXPECT_TRUE(editor->typingAttributes().strikethrough);
    editor->endEditing(false);
}

// Notifications from a canvas editor in another window are not followed; a notification without
// object or from another kind of object is a programming error.
TEST(TextAttributesTest, OtherWindowsAreIgnored) {
    TextProject t;
    auto const clip = t.callout(rtfOf({{"Hello"}}));
    t.select({clip});
    QWidget otherWindow;
    auto editor = t.editOnCanvas(clip, &otherWindow);
    EXPECT_EQ(t.proxy->currentTextView(), nullptr);
    editor->setSelectedRange({1, 2});
    EXPECT_DOUBLE_EQ(t.proxy->fontSize().toDouble(), 24.0);
    editor->endEditing(false);
    EXPECT_THROW(t.proxy->textSelectionChangeNotification(nullptr), std::invalid_argument);
    QTextEdit plain;
    EXPECT_THROW(t.proxy->textEditingModeBeginNotification(static_cast<QObject const*>(&plain)),
                 std::invalid_argument);
}

// --- font menus
// ---------------------------------------------------------------------------------------------

namespace {

struct FontMenus : TextProject {
    FontMenus() {
        families = new QComboBox(&panel);
        faces = new QComboBox(&panel);
        menu = std::make_unique<FontMenuController>(families, faces, proxy.get());
    }
    ~FontMenus() { menu.reset(); }
    QStringList itemTitles() const {
        QStringList titles;
        for (int i = 0; i < families->count(); ++i)
            titles.append(families->itemText(i));
        return titles;
    }

    QComboBox* families = nullptr;
    QComboBox* faces = nullptr;
    std::unique_ptr<FontMenuController> menu;
};

} // namespace

// Texts in DejaVu Sans, then DejaVu Serif, then DejaVu Sans Mono selected: the recent list is Mono,
// Serif, Sans above a separator and every family; the face chooser shows the text's face, each item
// drawn in its own font.
TEST(TextAttributesTest, FontMenusFollowTheSelection) {
    FontMenus m;
    int const all = m.families->count();
    ASSERT_GT(all, 3);
    auto const sans = m.callout(rtfOf({{"a", "DejaVu Sans"}}));
    auto const serif = m.callout(rtfOf({{"b", "DejaVu Serif", 24, true, true}}));
    auto const mono = m.callout(rtfOf({{"c", "DejaVu Sans Mono", 24, true}}));
    for (auto const& clip : {sans, serif, mono})
        m.select({clip});
    EXPECT_EQ(m.menu->recentItems(), (QStringList{"DejaVu Sans Mono", "DejaVu Serif", "DejaVu Sans"}));
    EXPECT_EQ(m.families->count(), all + 4);
    EXPECT_EQ(m.families->itemData(3, Qt::AccessibleDescriptionRole).toString(), "separator");
    EXPECT_EQ(m.families->currentIndex(), 0);
    EXPECT_EQ(m.faces->currentText(), "Bold");
    EXPECT_EQ(m.faces->currentData().toString(), "DejaVuSansMono-Bold");
    EXPECT_TRUE(m.faces->itemData(m.faces->currentIndex(), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.families->itemData(0, Qt::FontRole).value<QFont>().family(), "DejaVu Sans Mono");

    // A family already in the list moves to the top, nothing is added.
    m.select({sans});
    EXPECT_EQ(m.menu->recentItems(), (QStringList{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}));
    EXPECT_EQ(m.faces->currentData().toString(), "DejaVuSans");

    // Two texts in different fonts: the interface font's family and regular face.
    m.select({sans, serif});
    EXPECT_EQ(m.menu->recentItems().front(), FontFaces::systemFontFamily());
    EXPECT_EQ(m.families->currentText(), FontFaces::systemFontFamily());
}

// The recent list keeps five families: a sixth drops the oldest.
TEST(TextAttributesTest, RecentFamiliesKeepFive) {
    FontMenus m;
    QStringList const families = FontFaces::availableFontFamilies();
    ASSERT_GE(families.size(), 6);
    for (int i = 0; i < 6; ++i)
        m.menu->maintainRecentItemsWithLastSelectedFamily(families[i]);
    EXPECT_EQ(m.menu->recentItems(),
              (QStringList{families[5], families[4], families[3], families[2], families[1]}));
    EXPECT_EQ(m.menu->numRecentFonts(), 5);
    EXPECT_EQ(m.families->count(), families.size() + 6);
}

// Choosing a family with the keyboard in the chooser applies that family's first face to the text, as
// one undo step.
TEST(TextAttributesTest, ChoosingAFamilyAppliesItsFirstFace) {
    FontMenus m;
    auto const clip = m.callout(rtfOf({{"Hello", "DejaVu Sans", 30}}));
    m.select({clip});
    int const serif = m.families->findText("DejaVu Serif", Qt::MatchExactly);
    ASSERT_GE(serif, 0);
    m.families->setCurrentIndex(serif - 1);
    m.recordDefaults();
    auto const before = m.inspector.p.snapshot();
    m.families->setFocus();
    QTest::keyClick(m.families, Qt::Key_Down);
    RtfRun const run = TextProject::runAt(clip, 0);
    EXPECT_EQ(run.fontFamily, "DejaVu Serif");
    EXPECT_EQ(run.pointSize, 30.0f);
    std::vector<FontFace> const faces = FontFaces::availableMembersOfFontFamily("DejaVu Serif");
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(run.bold, faces.front().bold);
    EXPECT_EQ(run.italic, faces.front().italic);
    EXPECT_EQ(m.faces->currentData().toString(), faces.front().fontName);
    m.inspector.p.expectOneUndoStep(before);
}

// --- the font size property
// ----------------------------------------------------------------------------------

// 24-point text in a callout scaled by 2 across and 1 up reads 36; setting 36 writes 24-point fonts,
// and 48 writes 32: the text fits, so the drawing keeps its size. One undo step.
TEST(TextAttributesTest, FontSizeIsTheScaledPointSize) {
    TextProject t;
    auto const clip = t.callout(rtfOf({{"Hi", "DejaVu Sans", 24}}));
    t.inspector.setValue(clip, "scale0", 2.0);
    t.select({clip});
    EXPECT_DOUBLE_EQ(t.fontSize->value().toDouble(), 36.0);
    double const radius = TextProject::drawingNumber(clip, "radius-x");
    t.fontSize->setValue(36.0);
    EXPECT_EQ(TextProject::runAt(clip, 0).pointSize, 24.0f);
    EXPECT_EQ(TextProject::runAt(clip, 0).fontFamily, "DejaVu Sans");
    CocoaProperty::userActionInitiated();
    auto const before = t.inspector.p.snapshot();
    t.fontSize->setValue(48.0);
    EXPECT_EQ(TextProject::runAt(clip, 0).pointSize, 32.0f);
    EXPECT_DOUBLE_EQ(TextProject::drawingNumber(clip, "radius-x"), radius);
    EXPECT_DOUBLE_EQ(t.fontSize->value().toDouble(), 48.0);
    t.inspector.p.expectReplays(before);
}

// The size is shown and set with the clip's scale at the playhead, not at the clip's start: with the
// scale animated, what is shown is what was set.
TEST(TextAttributesTest, FontSizeUsesTheScaleAtThePlayhead) {
    TextProject t;
    auto const clip = t.callout(rtfOf({{"Hi", "DejaVu Sans", 20}}));
    t.inspector.p.addAction(clip, 0, 50, "scale0");
    double const early = t.inspector.valueOf(clip, "scale0", 0);
    double const late = t.inspector.valueOf(clip, "scale0", 80);
    ASSERT_NE(early, late);
    t.inspector.playhead->setPlayheadTime(80);
    t.select({clip});
    double const average = (std::abs(late) + 1.0) / 2.0;
    EXPECT_NEAR(t.fontSize->value().toDouble(), 20.0 * average, 1e-4);
    t.fontSize->setValue(30.0);
    EXPECT_NEAR(TextProject::runAt(clip, 0).pointSize, 30.0 / average, 1e-3);
    EXPECT_NEAR(t.fontSize->value().toDouble(), 30.0, 1e-3);
}

// Text that no longer fits grows a plain callout's text area by one factor both ways, found by the
// doubling and the bisection; the drawing's old sizes are recorded, and a reset brings them back
// (the text keeps its new size). A callout never changed resets nothing.
TEST(TextAttributesTest, FontSizeGrowsTheCalloutToFit) {
    TextProject t;
    auto const clip = t.callout(rtfOf({{"Hello world", "DejaVu Sans", 24}}));
    auto const other = t.callout(rtfOf({{"Other", "DejaVu Sans", 24}}));
    t.select({clip});
    Size const area = TextProject::textArea(clip);
    double const radiusX = TextProject::drawingNumber(clip, "radius-x");
    double const radiusY = TextProject::drawingNumber(clip, "radius-y");
    t.fontSize->setValue(24.0); // the same size: records the callout's sizes, grows nothing
    EXPECT_NEAR(TextProject::textArea(clip).width(), area.width(), 1e-9);
    CocoaProperty::userActionInitiated();
    auto const before = t.inspector.p.snapshot();
    t.fontSize->setValue(48.0);
    EXPECT_EQ(TextProject::runAt(clip, 0).pointSize, 48.0f);
    double const d =
        CocoaFontSizeProperty::growthToFit(TextProject::textOf(clip), area.width(), area.height());
    EXPECT_GT(d, 1.0);
    EXPECT_LE(d, 4.0);
    Size const grown = TextProject::textArea(clip);
    EXPECT_NEAR(grown.width(), area.width() * d, 0.01);
    EXPECT_NEAR(grown.height(), area.height() * d, 0.01);
    EXPECT_EQ(
        CocoaProperty::defaultValueStored(clip, "default-text-radius-x", CocoaProperty::e_PropertyTypeDouble)
            .toDouble(),
        radiusX);
    t.inspector.p.expectReplays(before);

    CocoaProperty::userActionInitiated();
    t.fontSize->resetValue();
    EXPECT_DOUBLE_EQ(TextProject::drawingNumber(clip, "radius-x"), radiusX);
    EXPECT_DOUBLE_EQ(TextProject::drawingNumber(clip, "radius-y"), radiusY);
    EXPECT_EQ(TextProject::runAt(clip, 0).pointSize, 48.0f);

    t.select({other});
    auto const untouched = t.inspector.p.document();
    CocoaProperty::userActionInitiated();
    t.fontSize->resetValue();
    EXPECT_EQ(t.inspector.p.document(), untouched);
}

// An arrow callout grows by its scale and moves along its horizontal axis by half its growth in
// width, keeping its anchored end: at scale 1 and no rotation, x moves by -(w d - w) / 2.
TEST(TextAttributesTest, FontSizeGrowsAnArrowFromItsAnchor) {
    TextProject t;
    auto const arrow = t.calloutWith(
        [](auto const& lock) { return VtEditorTest::arrowDrawing(lock, "callout-arrow", 100, 40, 60, 20); },
        rtfOf({{"Go", "DejaVu Sans", 12}}));
    t.select({arrow});
    double const width = arrow->width(VtMediaLib::SafeRational(0));
    double const x = t.inspector.valueOf(arrow, "translation0", 0);
    double const y = t.inspector.valueOf(arrow, "translation1", 0);
    t.fontSize->setValue(60.0);
    double const d = TextProject::drawingNumber(arrow, "scale-x");
    EXPECT_GT(d, 1.0);
    EXPECT_DOUBLE_EQ(TextProject::drawingNumber(arrow, "scale-y"), d);
    EXPECT_NEAR(t.inspector.valueOf(arrow, "translation0", 0), x - 0.5 * (width * d - width), 1e-6);
    EXPECT_NEAR(t.inspector.valueOf(arrow, "translation1", 0), y, 1e-9);
}

// A smaller size shrinks a grown arrow back by its scale to the size recorded before its first
// change, moving it back along its axis, so that its anchored end stays where it was.
TEST(TextAttributesTest, FontSizeShrinksAnArrowBackToItsAnchor) {
    TextProject t;
    auto const arrow = t.calloutWith(
        [](auto const& lock) { return VtEditorTest::arrowDrawing(lock, "callout-arrow", 100, 40, 60, 20); },
        rtfOf({{"Go", "DejaVu Sans", 12}}));
    t.select({arrow});
    double const x = t.inspector.valueOf(arrow, "translation0", 0);
    t.fontSize->setValue(60.0);
    ASSERT_GT(TextProject::drawingNumber(arrow, "scale-x"), 1.0);
    ASSERT_LT(t.inspector.valueOf(arrow, "translation0", 0), x);
    CocoaProperty::userActionInitiated();
    t.fontSize->setValue(12.0);
    EXPECT_NEAR(TextProject::drawingNumber(arrow, "scale-x"), 1.0, 1e-9);
    EXPECT_NEAR(TextProject::drawingNumber(arrow, "scale-y"), 1.0, 1e-9);
    EXPECT_NEAR(t.inspector.valueOf(arrow, "translation0", 0), x, 1e-6);
}

// During canvas editing with a caret no font changes (the selection is empty), but the text is
// still written, in one step. An empty text reads 48 times the clip's scale and setting a size
// changes no font.
TEST(TextAttributesTest, FontSizeWithACaretAndOnEmptyText) {
    TextProject t;
    auto const clip = t.callout(rtfOf({{"abc", "DejaVu Sans", 24}}));
    auto const empty = t.callout("");
    t.inspector.setValue(empty, "scale0", 3.0);
    t.inspector.setValue(empty, "scale1", 3.0);
    t.select({empty});
    EXPECT_DOUBLE_EQ(t.fontSize->value().toDouble(), 144.0);
    t.fontSize->setValue(12.0);
    EXPECT_TRUE(TextProject::documentOf(empty).runs.empty());

    t.select({clip});
    auto editor = t.editOnCanvas(clip);
    editor->setSelectedRange({1, 0});
    EXPECT_DOUBLE_EQ(t.fontSize->value().toDouble(), 24.0);
    CocoaProperty::userActionInitiated(); // the click in the size box
    t.fontSize->setValue(40.0);
    EXPECT_EQ(TextProject::runAt(clip, 0).pointSize, 24.0f);
    EXPECT_EQ(TextProject::runAt(clip, 2).pointSize, 24.0f);
    editor->endEditing(false);
}

// A text area without height never fits any text: the search for the growth stops at a bound instead
// of doubling for ever; a text that fits needs no growth.
TEST(TextAttributesTest, GrowthToFitIsBounded) {
    TextProject t;
    std::string const rtf = rtfOf({{"Hello world", "DejaVu Sans", 24}});
    double const growth = CocoaFontSizeProperty::growthToFit(rtf, 100.0, 0.0);
    EXPECT_GE(growth, 512.0);
    EXPECT_LE(growth, 1024.0);
    EXPECT_EQ(CocoaFontSizeProperty::growthToFit(rtf, 1000.0, 500.0), 1.0);
}
