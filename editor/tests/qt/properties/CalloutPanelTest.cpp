// The callout panels in the real inspector over real callouts whose drawings are the editor's own
// templates and default annotations: the style chooser follows the first selected callout and
// restyles its family as one undo step, the colour controls show the drawing's colours as pixels, the
// arrow ends reset together, and each layout holds only its own controls.
#include "InspectorFixture.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/Callout/CalloutController.h"
#include "editor/qt/properties/CocoaCalloutProperty.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "support/CalloutShapes.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

namespace {

using VtEditor::CalloutController;
using VtEditor::CocoaProperty;
using VtEditor::MaskedColorWell;
using VtEditorCocoaTest::Inspector;
using VtMediaLib::VectorNode;
namespace fs = std::filesystem;

class CalloutPanelTest : public ::testing::Test {
protected:
    // A drawing the editor ships: a style template ("callout-speechbubble.xml") or a default annotation
    // ("Arrow/Red Line.xml"), read with the project's lock.
    VtEditorTest::Drawing shipped(std::string const& name) const {
        fs::path const templates(
            VtEditor::SharedAnnotationProvider::pathForAnnotationsBinTemplatesInBundle());
        fs::path const library(VtEditor::SharedAnnotationProvider::pathForAnnotationsBinInBundle());
        std::ifstream in(fs::exists(templates / name) ? templates / name : library / name);
        return VtEditorTest::Drawing(VtMediaLib::VectorNodeParser::create()->parse(in, lock()));
    }
    VtEditorTest::Lock lock() const { return VtEditorTest::Lock(inspector.p.kinds.project); }
    // On the next of the three visual tracks, or after the others on the last one.
    std::shared_ptr<VtMediaLib::Callout const> callout(VtEditorTest::Drawing const& drawing) {
        int const track = std::min(tracks++, 2);
        auto clip = std::dynamic_pointer_cast<VtMediaLib::Callout>(inspector.p.kinds.place(
            VtTest::ClipKind::Callout, track, track < tracks - 1 ? 200 * tracks : 0, 100));
        inspector.p.kinds.edit([&](auto&) { VtEditorTest::showDrawing(*clip, drawing); });
        return clip;
    }
    // Of the clips, the one the selection lists first: the selection is a set of clips, not a
    // sequence, and the chooser shows the template of the first callout it lists.
    std::shared_ptr<VtMediaLib::Media const>
    firstListedOf(std::vector<std::shared_ptr<VtMediaLib::Callout const>> const& clips) const {
        for (auto const& clip : inspector.p.selection->selectedMediaList(true))
            if (std::find(clips.begin(), clips.end(), clip) != clips.end())
                return clip;
        return nullptr;
    }
    CalloutController* panel(QString const& name) const {
        return dynamic_cast<CalloutController*>(inspector.panel(name));
    }
    static std::string kindOf(std::shared_ptr<VtMediaLib::Callout const> const& clip) {
        return clip->vectorNode()->value()->kind();
    }
    // The clips alone, in this order.
    void select(std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips) {
        inspector.p.selection->deselectAll();
        inspector.p.selection->selectMedias(clips);
        inspector.tick();
    }
    static QColor pixel(QWidget* widget, QPoint point) { return widget->grab().toImage().pixelColor(point); }
    bool installed(QWidget* panel) const {
        auto const panels = inspector.inspector()->installedPanels();
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
    static bool near(QColor const& a, QColor const& b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
               std::abs(a.blue() - b.blue()) <= 8;
    }

    Inspector inspector;
    int tracks = 0;
};

TEST_F(CalloutPanelTest, TheChooserShowsTheFirstSelectedCalloutsTemplate) {
    auto const movie = inspector.p.movie(tracks++, 0, 100);
    auto const thought = callout(shipped("callout-thoughtbubble.xml"));
    auto const bubble = callout(shipped("callout-speechbubble.xml"));
    select({movie, thought, bubble});
    CalloutController* const calloutPanel = panel("CalloutPanel");
    ASSERT_NE(calloutPanel, nullptr);
    EXPECT_EQ(calloutPanel->panelType(), 3);
    EXPECT_TRUE(installed(calloutPanel));
    QComboBox* const chooser = calloutPanel->fillStylePopUpButton();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->currentData().toInt(), firstListedOf({thought, bubble}) == thought ? 2 : 0)
        << chooser->currentText().toStdString();
    for (auto const& [alone, index] : {std::pair{thought, 2}, std::pair{bubble, 0}}) {
        select({movie, alone});
        EXPECT_EQ(chooser->currentData().toInt(), index) << chooser->currentText().toStdString();
    }

    // A kind without an entry in the template index selects nothing.
    VtEditorTest::Drawing const plain = shipped("callout-speechbubble.xml");
    VtMediaLib::refcount_ptr<VectorNode> const unknown(VectorNode::create(lock(), "speech-bubble", nullptr));
    for (auto const& child : plain->children())
        unknown->addChild(VtMediaLib::refcount_ptr<VectorNode>(child->clone()));
    auto const old = callout(VtEditorTest::Drawing(unknown));
    select({old});
    calloutPanel->updateCalloutStyle();
    EXPECT_EQ(chooser->currentIndex(), -1);
}

TEST_F(CalloutPanelTest, ChoosingAShapeRestylesEveryShapeAndLeavesTheCalloutsInOneStep) {
    auto const first = callout(shipped("Shape/Red Outline.xml"));
    auto const second = callout(shipped("Shape/Green Rounded.xml"));
    auto const bubble = callout(shipped("callout-speechbubble.xml"));
    select({first, second, bubble});
    CalloutController* const shapes = panel("ShapePanel");
    ASSERT_NE(shapes, nullptr);
    ASSERT_TRUE(installed(shapes));
    QComboBox* const chooser = shapes->fillStylePopUpButton();
    ASSERT_NE(chooser, nullptr);
    // The rectangle, the rounded rectangle, or the speech bubble's entry: whichever the selection
    // lists first.
    auto const listed = firstListedOf({first, second, bubble});
    EXPECT_EQ(chooser->currentData().toInt(), listed == second ? 1 : 0);
    auto const before = inspector.p.snapshot();

    // The user picks the ellipse with the keyboard.
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_End);
    inspector.tick();
    EXPECT_EQ(kindOf(first), "shape-ellipse");
    EXPECT_EQ(kindOf(second), "shape-ellipse");
    EXPECT_EQ(kindOf(bubble), "callout-speechbubble");
    // The chooser shows the ellipse, or the speech bubble's entry when the selection lists it first.
    EXPECT_EQ(chooser->currentData().toInt(), firstListedOf({first, second, bubble}) == bubble ? 0 : 2);
    inspector.p.expectOneUndoStep(before);
}

// A template the index names but the resources lack: the shapes stay as they are and no step is
// recorded.
TEST_F(CalloutPanelTest, AMissingTemplateChangesNothing) {
    auto const shape = callout(shipped("Shape/Red Outline.xml"));
    select({shape});
    QComboBox* const chooser = panel("ShapePanel")->fillStylePopUpButton();
    VtMediaLibTest::ScratchFolder resources;
    fs::path const shipped = VtBase::platform::resourcesDirectory();
    fs::copy_file(shipped / "calloutindices.plist", resources.path() / "calloutindices.plist");
    fs::copy(shipped / "AnnotationsBinTemplates", resources.path() / "AnnotationsBinTemplates");
    fs::remove(resources.path() / "AnnotationsBinTemplates" / "shape-ellipse.xml");
    ::setenv("VELTRANO_RESOURCES", resources.path().c_str(), 1);
    auto const before = inspector.p.snapshot();
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_End);
    inspector.tick();
    ::unsetenv("VELTRANO_RESOURCES");
    EXPECT_EQ(kindOf(shape), "shape-rectangle");
    inspector.p.expectUnchanged(before);
}

TEST_F(CalloutPanelTest, ChoosingACalloutStyleRestylesTheCallouts) {
    auto const bubble = callout(shipped("callout-speechbubble.xml"));
    select({bubble});
    QComboBox* const chooser = panel("CalloutPanel")->fillStylePopUpButton();
    auto const before = inspector.p.snapshot();
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);
    inspector.tick();
    EXPECT_EQ(kindOf(bubble), "callout-rectangle");
    inspector.p.expectOneUndoStep(before);
}

TEST_F(CalloutPanelTest, TheColourControlsShowTheDrawingsColoursAndItsGradient) {
    VtEditorTest::Drawing const drawing = shipped("Shape/Green Rounded.xml");
    auto const shape = callout(drawing);
    select({shape});
    CalloutController* const shapes = panel("ShapePanel");
    ASSERT_NE(shapes->maskedFillWell(), nullptr);
    ASSERT_NE(shapes->fillColorGrid(), nullptr);
    shapes->adjustUserInterfaceToPlayheadPropertyMessage({});
    // The default "Green Rounded" is filled (0.3, 0.75, 0.3) with a gradient.
    EXPECT_TRUE(shapes->fillColorGrid()->hasGradient());
    QColor const green(77, 191, 77);
    MaskedColorWell* const well = shapes->maskedFillWell();
    QColor const shown = pixel(well, QPoint(well->width() / 2, well->height() / 2));
    EXPECT_GT(shown.green(), shown.red() + 60) << shown.name().toStdString();

    // The user picks solid: the swatches lose their gradient; the well shows the colour itself.
    auto* const kind = shapes->findChild<QComboBox*>("fillColorStyleProperty");
    ASSERT_NE(kind, nullptr);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Home);
    inspector.tick();
    EXPECT_EQ(VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(shape->vectorNode()->value(),
                                                                                 "fill-style")
                  ->valueAtTime(VtMediaLib::RationalTime(0)),
              "solid");
    EXPECT_FALSE(shapes->fillColorGrid()->hasGradient());
    EXPECT_TRUE(near(pixel(well, QPoint(well->width() / 2, well->height() / 2)), green))
        << pixel(well, QPoint(well->width() / 2, well->height() / 2)).name().toStdString();

    // Back to the gradient: one undo step (the first change also kept the value it replaced).
    CocoaProperty::userActionInitiated();
    auto const before = inspector.p.snapshot();
    QTest::keyClick(kind, Qt::Key_End);
    inspector.tick();
    EXPECT_TRUE(shapes->fillColorGrid()->hasGradient());
    inspector.p.expectOneUndoStep(before);
}

TEST_F(CalloutPanelTest, TheArrowEndsAndDashResetTogether) {
    auto const arrow = callout(shipped("Arrow/Red Line.xml"));
    select({arrow});
    CalloutController* const arrows = panel("ArrowPanel");
    ASSERT_NE(arrows, nullptr);
    ASSERT_TRUE(installed(arrows));
    EXPECT_FALSE(arrows->canResetArrowStyle());
    auto* const head = arrows->findChild<QComboBox*>("headStyleProperty");
    ASSERT_NE(head, nullptr);
    auto const anchor = [&] {
        return VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(
                   arrow->vectorNode()->value(), "shape-anchor")
            ->valueAtTime(VtMediaLib::RationalTime(0));
    };
    EXPECT_EQ(anchor(), "triangle");
    EXPECT_EQ(head->currentIndex(), 1);
    head->setFocus();
    QTest::keyClick(head, Qt::Key_Down);
    inspector.tick();
    EXPECT_EQ(anchor(), "circle");
    EXPECT_TRUE(arrows->canResetArrowStyle());
    auto* const reset = arrows->findChild<QPushButton*>("resetHeadStrokeTail");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isEnabled());
    QTest::mouseClick(reset, Qt::LeftButton);
    inspector.tick();
    EXPECT_EQ(anchor(), "triangle");
    EXPECT_FALSE(arrows->canResetArrowStyle());
    EXPECT_FALSE(reset->isEnabled());

    // The head row's own reset settles the arrow style reset as well.
    QTest::keyClick(head, Qt::Key_Down);
    inspector.tick();
    ASSERT_TRUE(arrows->canResetArrowStyle());
    auto* const headReset = arrows->findChild<QAbstractButton*>("headStylePropertyReset");
    ASSERT_NE(headReset, nullptr);
    EXPECT_FALSE(headReset->isHidden());
    QTest::mouseClick(headReset, Qt::LeftButton);
    inspector.tick();
    EXPECT_EQ(anchor(), "triangle");
    EXPECT_FALSE(arrows->canResetArrowStyle());
}

TEST_F(CalloutPanelTest, EachLayoutHoldsOnlyItsControls) {
    struct Case {
        char const* layout;
        bool chooser;
        bool fill;
        bool outline;
        bool head;
    };
    for (Case const c :
         {Case{"CalloutPanel", true, true, true, false}, Case{"ShapePanel", true, true, true, false},
          Case{"ArrowPanel", false, true, true, true}, Case{"HighlightPanel", false, true, false, false},
          Case{"BlurPanel", false, false, false, false}}) {
        CalloutController* const layout = panel(c.layout);
        ASSERT_NE(layout, nullptr) << c.layout;
        EXPECT_EQ(layout->fillStylePopUpButton() != nullptr, c.chooser) << c.layout;
        EXPECT_EQ(layout->fillColorGrid() != nullptr, c.fill) << c.layout;
        EXPECT_EQ(layout->maskedFillWell() != nullptr, c.fill) << c.layout;
        EXPECT_EQ(layout->outlineColorGrid() != nullptr, c.outline) << c.layout;
        EXPECT_EQ(layout->findChild<QComboBox*>("headStyleProperty") != nullptr, c.head) << c.layout;
        EXPECT_NE(layout->findChild<QWidget*>("opacityProperty"), nullptr) << c.layout;
    }
}

} // namespace
