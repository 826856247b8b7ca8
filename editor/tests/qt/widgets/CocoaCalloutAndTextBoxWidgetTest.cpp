// The clip widgets of a real callout and a real text box. The callout asks for a new picture at every change
// anywhere in its drawing, moves its watch when the drawing is replaced, and has no name area.
#include "editor/core/widgets/MediaWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaCalloutWidget.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeFactory.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <gtest/gtest.h>

using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

// Counts the pictures asked for after it was made.
class CountingCalloutWidget : public VtEditor::CocoaCalloutWidget {
public:
    using VtEditor::CocoaCalloutWidget::CocoaCalloutWidget;
    // A virtual call made while the base constructor runs still reaches the base version, so a
    // picture asked for during construction leaves asks at 0. Handing on to the base keeps the
    // real thumbnail work going.
    void updateThumbnail() override {
        ++asks;
        VtEditor::CocoaCalloutWidget::updateThumbnail();
    }
    int asks = 0;
};

class CocoaCalloutWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before any QWidget is built, so this comes ahead of the
        // widget.
        VtEditorCocoaTest::qtApplication();
        callout = std::dynamic_pointer_cast<VtMediaLib::Callout>(p.kinds.detached(ClipKind::Callout, 60));
        // A kind that is not a callout casts to null; the fatal assertion then leaves SetUp before
        // the widget is built on it, and gtest skips the test body.
        ASSERT_TRUE(callout);
        widget = new CountingCalloutWidget(Rect(0, 0, 200, 50), nullptr, callout, nullptr, nullptr, false);
    }
    void TearDown() override {
        // Deleted here, while callout and p still exist: the fixture's members go only after
        // TearDown.
        VtEditor::Widget::deleteWidget(widget);
        VtEditorCocoaTest::settle();
    }
    VtMediaLib::VectorNode* root() const {
        // The parameter hands out its tree as const. The cast lets a test change nodes in place,
        // without setValue, which would replace the whole drawing.
        return const_cast<VtMediaLib::VectorNode*>(callout->vectorNode()->value().get());
    }

    VtEditorTest::EditorProject p;
    // Reads p in its initialiser, so it must stay declared after p.
    std::weak_ptr<VtMediaLib::ThreadSafe const> lock = p.kinds.project;
    std::shared_ptr<VtMediaLib::Callout> callout;
    CountingCalloutWidget* widget = nullptr;
};

TEST_F(CocoaCalloutWidgetTest, AChangeDeepInsideTheDrawingAsksForOnePicture) {
    VtMediaLib::VectorNode* child = VtMediaLib::VectorNode::create(lock, "g", root());
    EXPECT_EQ(widget->asks, 1);
    VtMediaLib::VectorNode* grandchild = VtMediaLib::VectorNode::create(lock, "point", child);
    // The count runs on through the test, so each step may add just one. The parent here was
    // itself made after the widget, so nodes added later must be watched too.
    EXPECT_EQ(widget->asks, 2);
    grandchild->addValue<double>(lock, "point-x", 4.0);
    EXPECT_EQ(widget->asks, 3);
    // No value changes here; a bare notification must ask for a picture as well.
    grandchild->parameter<double>("point-x")->notify();
    EXPECT_EQ(widget->asks, 4);
}

TEST_F(CocoaCalloutWidgetTest, AReplacedDrawingAsksOnceAndTheWatchMovesToTheNewTree) {
    // This reference keeps the old tree alive once setValue drops it; without it the later change
    // to the old tree would use a freed node.
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const old = callout->vectorNode()->value();
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const replacement(
        VtMediaLib::VectorNodeFactory::createRect(lock, 0, 0, 20, 20, 2, 2, nullptr));
    callout->vectorNode()->setValue(replacement);
    EXPECT_EQ(widget->asks, 1);
    // The old tree is not watched any more.
    VtMediaLib::VectorNode::create(lock, "point", const_cast<VtMediaLib::VectorNode*>(old.get()));
    EXPECT_EQ(widget->asks, 1);
    // Changed through the test's own pointer: the count reaches 2 only if the callout holds this
    // very tree and the watch has moved to it.
    VtMediaLib::VectorNode::create(lock, "point", const_cast<VtMediaLib::VectorNode*>(replacement.get()));
    EXPECT_EQ(widget->asks, 2);
}

TEST_F(CocoaCalloutWidgetTest, ACalloutHasNoNameAreaAndShowsNoThumbnailFlag) {
    EXPECT_EQ(widget->nameRect(), Rect(0, 0, 0, 0));
    EXPECT_FALSE(widget->isThumbnailVisible());
    // The setter must have no effect on a callout: the flag reads false before and after.
    widget->setThumbnailVisible(true);
    EXPECT_FALSE(widget->isThumbnailVisible());
}

} // namespace

namespace {

// A text box's clip is labelled with its text's plain characters, lines joined by single blanks.
TEST(CocoaTextBoxWidgetTest, ATextBoxIsLabelledWithItsTextsLinesJoinedByBlanks) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::EditorProject p;
    std::weak_ptr<VtMediaLib::ThreadSafe const> lock = p.kinds.project;
    auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project);
    struct Case {
        std::string text;
        std::string label;
    };
    // In RTF the blank after a control word ends that word and is not text. So "line\par Second"
    // holds no blank of its own and the one in the label comes from the joining, while "Bold {\b
    // words}" keeps just the blank before the brace. The last case has no RTF header and is taken
    // as it stands.
    Case const cases[] = {
        {R"({\rtf1\ansi{\fonttbl\f0 DejaVu Sans;}\f0\fs24 First line\par Second\par third})",
         "First line Second third"},
        {R"({\rtf1\ansi Bold {\b words}})", "Bold words"},
        {"Pasted text", "Pasted text"},
    };
    for (Case const& c : cases) {
        auto const textBox = std::make_shared<VtMediaLib::TextBox>(c.text, 60, 120.0f, 40.0f, lock);
        VtEditor::MediaWidget* widget = VtEditor::CocoaWidgetFactory::instance().createTextBoxWidget(
            Rect(0, 0, 200, 50), nullptr, textBox, editRate, nullptr, false);
        EXPECT_EQ(widget->label(), c.label) << c.text;
        // Each pass deletes its widget before its text box leaves scope.
        VtEditor::Widget::deleteWidget(widget);
        VtEditorCocoaTest::settle();
    }
}

} // namespace
