// The text panel's size box on a speech bubble dropped from the annotation library, in the real
// inspector: a size typed into the box grows the bubble until its text, laid out by the renderer,
// fits its text area, and a smaller size shrinks it again to fit, never below the size it was dropped
// with; each change is one undo step. The box first shows the dropped text's size on the canvas.
#include "InspectorFixture.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "editor/core/properties/PropertyPanelType.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "rendering/platform/AttributedString.h"
#include "rendering/text/TextRender.h"

#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>
#include <string>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;

namespace {

// A callout of the library (its folder and name) dropped on a canvas of the size, selected, its
// text panel showing.
struct DroppedBubble {
    DroppedBubble(std::string const& annotation, double canvasWidth, double canvasHeight) {
        auto const timeline = std::const_pointer_cast<VtMediaLib::Timeline>(inspector.p.zu->timeline());
        timeline->attributeWidth()->setValue(float(canvasWidth));
        timeline->attributeHeight()->setValue(float(canvasHeight));
        VectorNodeAnnotationDescriptor const descriptor(
            14, SharedAnnotationProvider::pathForAnnotationsBinInBundle() + "/" + annotation + ".xml");
        callout = descriptor.calloutForProject(inspector.p.zu);
        auto const track = inspector.p.kinds.track(VtTest::TrackFamily::Visual, 0);
        inspector.p.kinds.edit([&](VtMediaLib::CommandHandler& h) { h.addMedia(track, callout, 0); });
        inspector.select(callout);
        if (auto* tab = inspector.inspector()->tabButton(e_PanelTypeText); tab && !tab->isChecked()) {
            QTest::mouseClick(tab, Qt::LeftButton);
            inspector.tick();
        }
        box = inspector.control<QComboBox>("fontSizeProperty");
    }
    // The text area at the clip's time 0, as the renderer lays the text into it.
    Size area() const {
        MediaTextSizeDispatcher measure(VtMediaLib::SafeRational(0), nullptr);
        callout->receiveDispatcher(&measure);
        return measure.size();
    }
    std::string text() const {
        return VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(
                   callout->vectorNode()->value(), "text")
            ->valueAtTime(VtMediaLib::RationalTime(0));
    }
    // The height the stored text takes laid out at the width.
    double neededHeight(double width) const {
        return VtRenderLib::TextRender::instance()
            .rectForStringAndWidth(VtRenderLib::AttributedString::createWithRTFOrText(text()), float(width))
            .height;
    }
    bool fits() const { return neededHeight(area().width()) <= area().height(); }

    Inspector inspector;
    std::shared_ptr<VtMediaLib::Callout> callout;
    QComboBox* box = nullptr;
};

} // namespace

TEST(CocoaFontSizePropertyTest, ADroppedBubbleGrowsWithItsTextAndShrinksBackToFitIt) {
    struct Case {
        std::string annotation;
        double canvasWidth;
        double canvasHeight;
        // The dropped text's 36 points times the bubble's scale, min(W ÷ 3 ÷ 400, H ÷ 3 ÷ 320).
        char const* shownAtFirst;
    };
    Case const cases[] = {
        {"Callout/Speech Bubble", 1280, 720, "27"},
        {"Callout/Speech Bubble", 422, 285, "10.7"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.annotation + " on " + std::to_string(c.canvasWidth));
        DroppedBubble bubble(c.annotation, c.canvasWidth, c.canvasHeight);
        ASSERT_NE(bubble.box, nullptr);
        EXPECT_EQ(bubble.box->currentText().toStdString(), c.shownAtFirst);
        Size const dropped = bubble.area();
        ASSERT_GT(dropped.width(), 0.0);
        EXPECT_TRUE(bubble.fits());

        enum class Then { Grows, ShrinksAboveTheDroppedSize, IsTheDroppedSize };
        struct Step {
            char const* typed;
            Then then;
        };
        Step const steps[] = {
            {"288", Then::Grows},           {"144", Then::ShrinksAboveTheDroppedSize},
            {"24", Then::IsTheDroppedSize}, {"288", Then::Grows},
            {"24", Then::IsTheDroppedSize},
        };
        Size before = dropped;
        for (Step const& step : steps) {
            SCOPED_TRACE(step.typed);
            bubble.inspector.type(bubble.box, step.typed);
            EXPECT_EQ(bubble.box->currentText().toStdString(), step.typed);
            Size const now = bubble.area();
            EXPECT_TRUE(bubble.fits())
                << now.width() << " x " << now.height() << " holds " << bubble.neededHeight(now.width());
            switch (step.then) {
            case Then::Grows:
                EXPECT_GT(now.width(), before.width() * 1.5);
                EXPECT_GT(now.height(), before.height() * 1.5);
                break;
            case Then::ShrinksAboveTheDroppedSize:
                EXPECT_LT(now.width(), before.width() * 0.9);
                EXPECT_GT(now.width(), dropped.width() * 1.1);
                // No more room than the text needs: a tenth less and it no longer fits.
                EXPECT_GT(bubble.neededHeight(now.width() * 0.9), now.height() * 0.9);
                break;
            case Then::IsTheDroppedSize:
                EXPECT_NEAR(now.width(), dropped.width(), 0.5);
                EXPECT_NEAR(now.height(), dropped.height(), 0.5);
                break;
            }
            before = now;
        }

        // The last shrink is one undo step: the bubble is as large as the text of 288 points needed.
        Size const shrunk = bubble.area();
        bubble.inspector.p.zu->undo();
        bubble.inspector.tick();
        EXPECT_GT(bubble.area().width(), shrunk.width() * 1.5);
        EXPECT_TRUE(bubble.fits());
        bubble.inspector.p.zu->redo();
        bubble.inspector.tick();
        EXPECT_NEAR(bubble.area().width(), dropped.width(), 0.5);
    }
}
