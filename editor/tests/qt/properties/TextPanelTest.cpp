// The text panel in the real inspector over real text boxes and callouts: chosen through the panel's
// own controls by keyboard and mouse (face chooser, size box, swatches, style buttons), each change is
// one undo step in the written project, and the text the renderer draws from the stored text shows the
// new face, size and colour as pixels.
#include "editor/qt/properties/Text/TextPanel.h"

#include "InspectorFixture.h"
#include "editor/core/properties/PropertyPanelType.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/properties/CocoaCalloutProperty.h"
#include "editor/qt/properties/Text/AttributedTextPropertyProxy.h"
#include "editor/qt/properties/Text/CocoaFontSizeProperty.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "qt/support/ControlsTestSupport.h"
#include "rendering/core/CGUtil.h"
#include "rendering/text/RtfWriter.h"
#include "rendering/text/TextRender.h"
#include "support/CalloutShapes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;
using VtRenderLib::RtfDocument;
using VtRenderLib::RtfRun;
using VtTest::ClipKind;

namespace {

std::string const kHello = "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu "
                           "Sans;}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs48\\cf1 Hello}";

// The text as the renderer draws it into a transparent picture of the size: its pixels, R G B A.
struct DrawnText {
    DrawnText(std::string const& rtf, int w, int h) : width(w), height(h), pixels(std::size_t(w) * h * 4, 0) {
        auto context = VtRenderLib::CGUtil::createCGBitmapContext(pixels.data(), w, h);
        VtRenderLib::TextRender::instance().drawRTFText(rtf, float(w), float(h), "top", context.get(),
                                                        VtRenderLib::TextSelRange{0, 0}, nullptr);
    }
    int ink() const {
        int count = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            count += pixels[i] > 128 ? 1 : 0;
        return count;
    }
    // Rows with ink.
    int inkRows() const {
        int rows = 0;
        for (int y = 0; y < height; ++y) {
            bool any = false;
            for (int x = 0; x < width && !any; ++x)
                any = pixels[(std::size_t(y) * width + x) * 4 + 3] > 128;
            rows += any ? 1 : 0;
        }
        return rows;
    }
    bool shows(int r, int g, int b) const {
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i + 3] == 255 && std::abs(pixels[i] - r) < 8 && std::abs(pixels[i + 1] - g) < 8 &&
                std::abs(pixels[i + 2] - b) < 8)
                return true;
        return false;
    }
    int width;
    int height;
    std::vector<unsigned char> pixels;
};

struct TextPanelWindow {
    TextPanelWindow() {
        box = std::dynamic_pointer_cast<VtMediaLib::TextBox>(
            inspector.p.kinds.place(ClipKind::TextBox, 0, 0, 100));
        inspector.p.kinds.edit([&](auto&) {
            box->text()->changeKeyFrame(VtMediaLib::RationalTime(0), kHello);
            // Room for the larger text, so the renderer does not shrink it.
            box->widthAttr()->setValue(400.0f);
            box->heightAttr()->setValue(200.0f);
        });
        inspector.select(box);
        if (auto* tab = inspector.inspector()->tabButton(e_PanelTypeText); tab && !tab->isChecked()) {
            QTest::mouseClick(tab, Qt::LeftButton);
            inspector.tick();
        }
        panel = dynamic_cast<TextPanel*>(inspector.panel("TextPropertiesPanel"));
    }
    std::string text() const { return box->text()->valueAtTime(VtMediaLib::RationalTime(0)); }
    RtfRun firstRun() const {
        RtfDocument const document =
            AttributedTextPropertyProxy::attributedStringFromText(QString::fromStdString(text()));
        return document.runs.empty() ? RtfRun{} : document.runs.front();
    }
    DrawnText drawn() const { return DrawnText(text(), 400, 200); }
    // The first change of a text records it as it was; the tests of one undo step start after that.
    void recordDefaults() {
        panel->textProperty()->setValues(panel->textProperty()->values());
        CocoaProperty::userActionInitiated();
    }
    template <typename T = QWidget> T* control(QString const& name) const {
        return inspector.control<T>(name);
    }

    Inspector inspector;
    std::shared_ptr<VtMediaLib::TextBox> box;
    TextPanel* panel = nullptr;
};

} // namespace

// A text box brings the text panel under the text tab; its controls show the text's font, face and
// size.
TEST(TextPanelTest, ATextBoxShowsTheTextPanel) {
    TextPanelWindow w;
    ASSERT_NE(w.panel, nullptr);
    std::vector<QString> names;
    for (QWidget* shown : w.inspector.inspector()->panelsOnCanvas())
        names.push_back(shown->objectName());
    EXPECT_NE(std::find(names.begin(), names.end(), "TextPropertiesPanel"), names.end());
    EXPECT_EQ(w.panel->panelType(), 2);
    EXPECT_EQ(w.control<QComboBox>("fontPopup")->currentText(), "DejaVu Sans");
    EXPECT_EQ(w.control<QComboBox>("familyMemberPopup")->currentData().toString(), "DejaVuSans");
    EXPECT_EQ(w.control<QComboBox>("fontSizeProperty")->currentText(), "24");
    auto* sizes = w.control<QComboBox>("fontSizeProperty");
    QStringList listed;
    for (int i = 0; i < sizes->count(); ++i)
        listed.append(sizes->itemText(i));
    EXPECT_EQ(listed.join(' '), "6 8 9 10 11 12 13 14 18 24 36 48 64 72 96 144 288");
}

// The bold face chosen with the keyboard and 48 typed into the size box: each one undo step; the
// drawn text gains ink with the bold face and grows with the size.
TEST(TextPanelTest, BoldAndASizeShowInTheDrawnText) {
    TextPanelWindow w;
    ASSERT_NE(w.panel, nullptr);
    int const regularInk = w.drawn().ink();
    int const regularRows = w.drawn().inkRows();
    auto* faces = w.control<QComboBox>("familyMemberPopup");
    int const bold = faces->findText("Bold", Qt::MatchExactly);
    ASSERT_GT(bold, 0);
    faces->setCurrentIndex(bold - 1);
    w.recordDefaults();
    auto before = w.inspector.p.snapshot();
    faces->setFocus();
    QTest::keyClick(faces, Qt::Key_Down);
    w.inspector.tick();
    EXPECT_TRUE(w.firstRun().bold);
    EXPECT_EQ(w.firstRun().fontFamily, "DejaVu Sans");
    int const boldInk = w.drawn().ink();
    EXPECT_GT(boldInk, regularInk * 11 / 10);
    w.inspector.p.expectReplays(before);

    before = w.inspector.p.snapshot();
    w.inspector.type(w.control<QComboBox>("fontSizeProperty"), "48");
    EXPECT_EQ(w.firstRun().pointSize, 48.0f);
    EXPECT_TRUE(w.firstRun().bold);
    EXPECT_EQ(w.control<QComboBox>("fontSizeProperty")->currentText(), "48");
    EXPECT_GT(w.drawn().inkRows(), regularRows * 3 / 2);
    EXPECT_GT(w.drawn().ink(), boldInk * 3);
    w.inspector.p.expectReplays(before);

    // Letters in the size box change nothing and the size comes back.
    auto const typed = w.inspector.p.snapshot();
    w.inspector.type(w.control<QComboBox>("fontSizeProperty"), "big");
    w.inspector.p.expectUnchanged(typed);
    EXPECT_EQ(w.control<QComboBox>("fontSizeProperty")->currentText(), "48");
}

// A click on the red swatch colours the text red, drawn red; the underline and strikethrough buttons
// set their styles on the stored text.
TEST(TextPanelTest, SwatchAndStyleButtons) {
    TextPanelWindow w;
    ASSERT_NE(w.panel, nullptr);
    auto* grid = w.control<ColorSwatchGrid>("textColorGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(w.drawn().shows(255, 0, 0));
    w.recordDefaults();
    auto const before = w.inspector.p.snapshot();
    QTest::mouseClick(grid->swatches()[7], Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(w.firstRun().foreground.has_value());
    EXPECT_EQ(*w.firstRun().foreground, (VtRenderLib::RtfColor{255, 0, 0}));
    EXPECT_TRUE(w.drawn().shows(255, 0, 0));
    w.inspector.p.expectReplays(before);

    QTest::mouseClick(w.control<QToolButton>("underlineAttribute"), Qt::LeftButton);
    EXPECT_TRUE(w.firstRun().underline);
    EXPECT_TRUE(w.control<QToolButton>("underlineAttribute")->isChecked());
    QTest::mouseClick(w.control<QToolButton>("strikethruAttribute"), Qt::LeftButton);
    EXPECT_TRUE(w.firstRun().strikethrough);
    QTest::mouseClick(w.control<QToolButton>("alignCenterButton"), Qt::LeftButton);
    EXPECT_EQ(
        AttributedTextPropertyProxy::attributedStringFromText(QString::fromStdString(w.text())).alignment,
        VtRenderLib::RtfAlignment::Center);
    EXPECT_TRUE(w.control<QToolButton>("alignCenterButton")->isChecked());
    EXPECT_FALSE(w.control<QToolButton>("alignLeftButton")->isChecked());
}

// The panel can be reset only for its text, the vertical alignment and the rotation: a scaled callout
// reads a new font size but is not resettable; a new vertical alignment makes it so.
TEST(TextPanelTest, ResetCountsTextAlignmentAndRotation) {
    Inspector inspector;
    auto const callout =
        std::dynamic_pointer_cast<VtMediaLib::Callout>(inspector.p.kinds.place(ClipKind::Callout, 0, 0, 100));
    inspector.p.kinds.edit([&](auto&) {
        VtEditorTest::Lock const lock(inspector.p.kinds.project);
        auto const drawing = VtEditorTest::textCalloutDrawing(lock, "text-rectangle", 0, 0, 200, 80);
        auto* node = const_cast<VtMediaLib::VectorNode*>(drawing.get());
        node->addValue<std::string>(lock, "vertical-alignment", "top");
        VtEditorTest::showDrawing(*callout, drawing);
    });
    inspector.select(callout);
    if (auto* tab = inspector.inspector()->tabButton(e_PanelTypeText); tab && !tab->isChecked()) {
        QTest::mouseClick(tab, Qt::LeftButton);
        inspector.tick();
    }
    auto* panel = dynamic_cast<TextPanel*>(inspector.panel("TextPropertiesPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->canBeReset());
    double const size = panel->fontSizeProperty()->value().toDouble();
    inspector.setValue(callout, "scale0", 2.0);
    inspector.setValue(callout, "scale1", 2.0);
    inspector.tick();
    EXPECT_NEAR(panel->fontSizeProperty()->value().toDouble(), size * 2, 1e-6);
    EXPECT_FALSE(panel->canBeReset());
    auto* vertical = inspector.control<QComboBox>("verticalAlignment");
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->currentIndex(), 0);
    vertical->setFocus();
    QTest::keyClick(vertical, Qt::Key_Down); // "bottom"
    EXPECT_EQ(panel->verticalAlignment()->value().toString(), "bottom");
    EXPECT_TRUE(panel->canBeReset());
}

// A size typed into a text callout's Size box shows as typed, whatever the callout's scale: the
// stored text keeps half points, and the canvas size the box shows comes from them.
TEST(TextPanelTest, ATextCalloutsSizeBoxShowsTheSizeTyped) {
    for (double const scale : {1.0, 0.83, 0.5, 1.37}) {
        SCOPED_TRACE(scale);
        Inspector inspector;
        auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout>(
            inspector.p.kinds.place(ClipKind::Callout, 0, 0, 100));
        inspector.p.kinds.edit([&](auto&) {
            VtEditorTest::Lock const lock(inspector.p.kinds.project);
            VtEditorTest::showDrawing(
                *callout, VtEditorTest::textCalloutDrawing(lock, "text-rectangle", 0, 0, 400, 200));
        });
        inspector.setValue(callout, "scale0", scale);
        inspector.setValue(callout, "scale1", scale);
        inspector.select(callout);
        if (auto* tab = inspector.inspector()->tabButton(e_PanelTypeText); tab && !tab->isChecked()) {
            QTest::mouseClick(tab, Qt::LeftButton);
            inspector.tick();
        }
        auto* box = inspector.control<QComboBox>("fontSizeProperty");
        ASSERT_NE(box, nullptr);
        for (char const* typed : {"24", "31", "18", "24"}) {
            inspector.type(box, typed);
            EXPECT_EQ(box->currentText(), typed);
        }
    }
}

// The size shown for a stored size: the last typed one, else the plainest number within the half
// point the stored text can be off, else the exact size.
TEST(TextPanelTest, TheShownSizeIsThePlainestWithinTheStoredTextsHalfPoint) {
    struct Case {
        double exact;
        double scale;
        std::optional<double> typed;
        double shown;
    };
    for (Case const c :
         {Case{23.95, 0.83, std::nullopt, 24.0}, Case{24.07, 0.83, std::nullopt, 24.0},
          Case{24.07, 0.83, 24.1, 24.1}, Case{26.0, 4.0, 25.0, 25.0}, Case{24.5, 1.0, std::nullopt, 24.5},
          Case{24.5, 1.0, 30.0, 24.5}, Case{12.131, 0.01, std::nullopt, 12.13},
          Case{48.0, 2.0, std::nullopt, 48.0}, Case{10.0, 0.0, 11.0, 10.0}}) {
        SCOPED_TRACE(::testing::Message() << c.exact << " at " << c.scale);
        EXPECT_NEAR(CocoaFontSizeProperty::shownSize(c.exact, c.scale, c.typed), c.shown, 1e-9);
    }
}

// The inspector refreshes while the user types into the size box (the playhead moves, as in playback,
// or the refresh for the last change comes late on a busy machine): what the user selected and typed
// stays, so the size committed with Return is the one typed, the text takes it and the box shows it.
TEST(TextPanelTest, ARefreshWhileASizeIsTypedKeepsWhatTheUserTyped) {
    struct Case {
        char const* before; // typed over the selected size before the refresh
        char const* after;  // typed after it
    };
    for (Case const c : {Case{"", "36"}, Case{"3", "6"}, Case{"36", ""}}) {
        SCOPED_TRACE(::testing::Message() << '"' << c.before << "\" then \"" << c.after << '"');
        TextPanelWindow w;
        ASSERT_NE(w.panel, nullptr);
        auto* sizes = w.control<QComboBox>("fontSizeProperty");
        ASSERT_NE(sizes, nullptr);
        ASSERT_EQ(sizes->currentText(), "24");
        QTest::mouseClick(sizes->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(sizes->lineEdit()->hasFocus());
        int refreshes = 0;
        w.panel->fontSizeProperty()->onValueChanged(sizes, [&refreshes] { ++refreshes; });
        QTest::keyClick(sizes, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sizes, c.before);
        w.inspector.playhead->setPlayheadTime(10);
        w.inspector.tick();
        ASSERT_GT(refreshes, 0) << "the inspector did not refresh";
        QTest::keyClicks(sizes, c.after);
        EXPECT_EQ(sizes->currentText().toStdString(), "36");
        QTest::keyClick(sizes, Qt::Key_Return);
        w.inspector.tick();
        EXPECT_EQ(w.firstRun().pointSize, 36.0f);
        EXPECT_EQ(sizes->currentText().toStdString(), "36");
    }
}

// A size the box shows while it has the focus, untouched, follows the text: an undo of the size just
// typed shows the size before it, still all selected when it was, so that the next size typed replaces
// it.
TEST(TextPanelTest, TheFocusedSizeBoxFollowsAnUndo) {
    TextPanelWindow w;
    ASSERT_NE(w.panel, nullptr);
    auto* sizes = w.control<QComboBox>("fontSizeProperty");
    ASSERT_NE(sizes, nullptr);
    w.recordDefaults();
    w.inspector.type(sizes, "48");
    ASSERT_EQ(w.firstRun().pointSize, 48.0f);
    ASSERT_TRUE(sizes->lineEdit()->hasFocus());
    QTest::keyClick(sizes, Qt::Key_A, Qt::ControlModifier);
    w.inspector.p.zu->undo();
    w.inspector.tick();
    EXPECT_EQ(w.firstRun().pointSize, 24.0f);
    EXPECT_EQ(sizes->currentText().toStdString(), "24");
    QTest::keyClicks(sizes, "36");
    QTest::keyClick(sizes, Qt::Key_Return);
    w.inspector.tick();
    EXPECT_EQ(w.firstRun().pointSize, 36.0f);
    EXPECT_EQ(sizes->currentText().toStdString(), "36");
}
