// The callout clip an annotation of the library makes for a real project window: its length from
// "CalloutDuration", its scale fitted into a third of the canvas, the drop shadow of arrows,
// callouts and shapes with its softer defaults, the drag object that carries it, and the clip landing
// on the timeline at the playhead as one undo step. An unreadable annotation makes no clip.
#include "AssetBinWindow.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/platform/AttributedString.h"
#include "rendering/text/TextRender.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using VtEditor::VectorNodeAnnotationDescriptor;
using VtMediaLib::Callout;
using VtMediaLib::EffectDef;
using VtMediaLib::VectorNode;

// Sets up a real project window with a 1280 × 720 canvas and gives each test the means to build a
// callout clip and look inside it. A test usually asks annotation() for a descriptor whose drawing
// has a known size, turns that into a clip through mediaForProject(), a drag object or the bin,
// and then reads scale and shadow back with the static helpers. The expected numbers depend on
// both the canvas and the drawing's size, so the two have to change together. The project, its
// undo history and the "CalloutDuration" preference are shared state, which is why tests compare
// counts taken before and after.
class AnnotationDescriptorClipTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    // The base class opens the window first, because project() is needed here. When it skipped or
    // failed there may be no project to touch, so the canvas is left alone.
    void SetUp() override {
        AssetBinWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The project hands out its timeline as const; the cast lets the fixture write the canvas
        // size directly, without going through a command.
        auto const timeline = std::const_pointer_cast<VtMediaLib::Timeline>(project()->timeline());
        timeline->attributeWidth()->setValue(1280);
        timeline->attributeHeight()->setValue(720);
    }
    // Removes the preference even when a test failed halfway, so that a length of 2.5 does not
    // carry over into the next test. It does so before the base class takes the window down.
    void TearDown() override {
        VtEditor::VeltranoZuPrefs::sharedPrefs().defaults().removeObject("CalloutDuration");
        AssetBinWindow::TearDown();
    }

    // A copy of a shipped annotation (its folder is the type's name) whose drawing measures
    // width × height; the descriptor reads it from the copy's file.
    std::shared_ptr<VectorNodeAnnotationDescriptor> annotation(std::string const& shipped, int type,
                                                               double width, double height) {
        // The optional is dereferenced unchecked, so the type passed in must be one that
        // nameForType() knows.
        std::string const typeName = *VtEditor::AnnotationDescriptor::nameForType(type);
        VectorNodeAnnotationDescriptor original(
            type, VtEditor::SharedAnnotationProvider::pathForAnnotationsBinInBundle() + "/" + typeName + "/" +
                      shipped + ".xml");
        // A failed load is recorded without stopping; the null check below then returns an empty
        // pointer, and callers that assert on the descriptor end there.
        EXPECT_TRUE(original.loadMedia()) << shipped;
        if (!original.vectorNode())
            return nullptr;
        auto const lock = VectorNodeAnnotationDescriptor::theThreadSafe();
        // Works on a clone, so the drawing held by the loaded descriptor keeps its own size.
        VtMediaLib::refcount_ptr<VectorNode> const root(original.vectorNode()->clone());
        for (auto const& [name, value] :
             {std::pair<std::string, double>{"width", width}, {"height", height}}) {
            // A drawing that already has the parameter gets its value at time 0 changed; one
            // without it gets the parameter added. Either way the saved copy states both width and
            // height.
            if (auto const parameter = root->parameter<double>(name))
                parameter->changeKeyFrame(VtMediaLib::RationalTime(0), value);
            else
                root->addValue<double>(lock, name, value);
        }
        std::string const path = folder.file(shipped + ".xml");
        VectorNodeAnnotationDescriptor saver(VectorNodeAnnotationDescriptor::ConstNodePtr(root), type, path,
                                             0);
        EXPECT_TRUE(saver.writeToFilePath());
        // Returns a fresh descriptor that knows only the path, so its drawing has to come from the
        // saved file and not from the node in memory.
        return std::make_shared<VectorNodeAnnotationDescriptor>(type, saver.filePath());
    }
    VtEditor::VeltranoProject* platformProject() const { return bin().project(); }

    // Component 0 is the horizontal scale and 1 the vertical one, both read at time 0.
    static double scaleOf(Callout const& clip, int component) {
        return clip.scale()->at(component)->valueAtTime(VtMediaLib::RationalTime(0));
    }
    // Returns the clip's drop shadow, or null when it has none. The shared pointer built from an
    // empty owner only borrows the clip: it neither keeps it alive nor deletes it, so the clip
    // must outlive the call.
    static std::shared_ptr<VtMediaLib::GenericEffect const> shadowOf(Callout const& clip) {
        auto const* media = static_cast<VtMediaLib::Media const*>(&clip);
        for (auto const& effect : VtEditor::EffectUtil::effectsOfMedia(
                 std::shared_ptr<VtMediaLib::Media const>(std::shared_ptr<void>(), media)))
            if (effect->name() == EffectDef::dropShadowEffectName)
                return std::dynamic_pointer_cast<VtMediaLib::GenericEffect const>(effect);
        return nullptr;
    }
    // A missing parameter yields NaN, which equals nothing, so a comparison with it fails.
    // Returning 0 instead would let the checks for a black shadow pass on a parameter that isn't
    // there.
    static double valueOf(VtMediaLib::GenericEffect const& effect, std::string const& name) {
        auto const parameter =
            std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(effect.parameterWithName(name));
        return parameter ? parameter->valueAtTime(VtMediaLib::RationalTime(0)) : std::nan("");
    }
    int undoEntries() const { return static_cast<int>(project()->commandHistory()->numUndoCommands()); }
};

// Runs one annotation of each type through mediaForProject() and checks scale and shadow together.
// The fit takes the smaller of the two ratios, here about 1.0667 for the width against 2.4 for the
// height, and applies it to both components so the drawing keeps its proportions.
TEST_F(AnnotationDescriptorClipTest, EachStyleIsScaledAndShadowedAsItsKindAsks) {
    struct Case {
        std::string shipped;
        int type;
        double scale;
        bool shadow;
    };
    // 1280 ÷ 3 ÷ 400 against 720 ÷ 3 ÷ 100: the width decides.
    double const fitted = 1280.0 / 3.0 / 400.0;
    // Plain text is the one row that keeps scale 1.0. The last two rows are scaled like the arrows
    // but carry no shadow, so the two rules are tested independently.
    Case const cases[] = {
        {"Block Arrow", 15, fitted, true}, {"Ellipse", 16, fitted, true}, {"Thought", 14, fitted, true},
        {"Plain Text", 13, 1.0, false},    {"Yellow", 17, fitted, false}, {"Blur", 18, fitted, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shipped);
        auto const descriptor = annotation(c.shipped, c.type, 400, 100);
        ASSERT_TRUE(descriptor);
        auto const clip =
            std::dynamic_pointer_cast<Callout const>(descriptor->mediaForProject(platformProject()));
        ASSERT_TRUE(clip);
        EXPECT_NEAR(scaleOf(*clip, 0), c.scale, 1e-9);
        EXPECT_NEAR(scaleOf(*clip, 1), c.scale, 1e-9);
        // Pins the fitted scale to a written-out number as well, so an error in the formula above
        // would show.
        if (c.scale != 1.0)
            EXPECT_NEAR(scaleOf(*clip, 0), 1.0667, 1e-4);
        auto const shadow = shadowOf(*clip);
        // Stops the test on a mismatch, so past this line a null shadow means that none was
        // expected.
        ASSERT_EQ(static_cast<bool>(shadow), c.shadow);
        if (!shadow)
            continue;
        EXPECT_EQ(valueOf(*shadow, EffectDef::dropShadow_colorParameterRedComponent), 0);
        EXPECT_EQ(valueOf(*shadow, EffectDef::dropShadow_colorParameterGreenComponent), 0);
        EXPECT_EQ(valueOf(*shadow, EffectDef::dropShadow_colorParameterBlueComponent), 0);
        EXPECT_DOUBLE_EQ(valueOf(*shadow, EffectDef::dropShadow_opacityParameterName), 0.4);
        EXPECT_DOUBLE_EQ(valueOf(*shadow, EffectDef::dropShadow_angleParameterName), -std::numbers::pi / 4);
        EXPECT_DOUBLE_EQ(valueOf(*shadow, EffectDef::dropShadow_offsetParameterName), 8);
        EXPECT_DOUBLE_EQ(valueOf(*shadow, EffectDef::dropShadow_blurParameterName), 25);
        EXPECT_EQ(shadow->parameterRange(), VtMediaLib::s_defaultEffectRange);
    }
}

// Every speech and thought bubble of the library, dropped on a wide and on a small canvas, holds its
// text: the area the renderer lays the text into (its rectangle less the 5-point inset) lies inside
// the inner edge of the bubble's outline, and the text laid out at the area's width fits its height,
// so the renderer draws it at its own size.
TEST_F(AnnotationDescriptorClipTest, ADroppedBubbleHoldsItsTextInsideItsOutline) {
    using VtMediaLib::RationalTime;
    using VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn;
    auto const timeline = std::const_pointer_cast<VtMediaLib::Timeline>(project()->timeline());
    for (auto const& [canvasWidth, canvasHeight] : {std::pair(1280, 720), std::pair(422, 285)}) {
        timeline->attributeWidth()->setValue(float(canvasWidth));
        timeline->attributeHeight()->setValue(float(canvasHeight));
        for (char const* shipped : {"Speech Bubble", "Blue Bubble", "Thought", "Note"}) {
            SCOPED_TRACE(std::string(shipped) + " on " + std::to_string(canvasWidth));
            // Reads the shipped file directly instead of going through annotation(), since the
            // bubble's own proportions are what is being tested.
            VectorNodeAnnotationDescriptor descriptor(
                14, VtEditor::SharedAnnotationProvider::pathForAnnotationsBinInBundle() + "/Callout/" +
                        shipped + ".xml");
            auto const clip =
                std::dynamic_pointer_cast<Callout const>(descriptor.mediaForProject(platformProject()));
            ASSERT_TRUE(clip);
            auto const root = clip->vectorNode()->value();
            auto const number = [&](char const* name) {
                return vectorNodeFindParameterIn<double>(root, name)->valueAtTime(RationalTime(0));
            };
            // A stroke is centred on its outline, so half its width lies inside. With a stroke of
            // 4, a radius of 100 leaves 98 for the text.
            double const inner = number("stroke-width") / 2;
            double const rx = number("radius-x") - inner;
            double const ry = number("radius-y") - inner;
            double const cx = number("center-x");
            double const cy = number("center-y");
            VtMediaLib::Rect<double> const rect =
                VtMediaLib::VectorNodeUtil::calcTextRect(root, RationalTime(0));
            // The inset moves the left and top edges by 5 and shortens the sides by the same 5, so
            // the right and bottom edges stay on the rectangle: x 10 and width 100 give an area
            // from 15 to 110.
            double const areaLeft = rect.x() + 5;
            double const areaTop = rect.y() + 5;
            double const areaWidth = rect.width() - 5;
            double const areaHeight = rect.height() - 5;
            // An ellipse is convex, so when all four corners lie inside it the whole area does.
            for (double const x : {areaLeft, areaLeft + areaWidth})
                for (double const y : {areaTop, areaTop + areaHeight}) {
                    // The ellipse equation: below 1 is inside, 1 is on the edge. For radii 100 and
                    // 50, a corner 60 across and 40 down from the centre gives 0.36 + 0.64 = 1 and
                    // just passes.
                    double const reach = std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2);
                    EXPECT_LE(reach, 1.0)
                        << "the text area's corner (" << x << ", " << y << ") lies outside the outline";
                }
            std::string const text =
                vectorNodeFindParameterIn<std::string>(root, "text")->valueAtTime(RationalTime(0));
            auto const string = VtRenderLib::AttributedString::createWithRTFOrText(text);
            EXPECT_LE(
                VtRenderLib::TextRender::instance().rectForStringAndWidth(string, float(areaWidth)).height,
                areaHeight);
        }
    }
}

TEST_F(AnnotationDescriptorClipTest, TheClipLastsThePreferenceInTicksWithItsFractionAndCopiesTheDrawing) {
    VtEditor::VeltranoZuPrefs::sharedPrefs().defaults().setObject("CalloutDuration", 2.5);
    auto const descriptor = annotation("Block Arrow", 15, 400, 100);
    auto const clip =
        std::dynamic_pointer_cast<Callout const>(descriptor->mediaForProject(platformProject()));
    ASSERT_TRUE(clip);
    auto const rate = project()->editRate();
    // The cast drops the fraction of a tick after the multiplication, not before: at 30000/1001,
    // 2.5 seconds are 74.925 ticks and become 74, while 2 whole seconds would give only 59.
    long long const expected = static_cast<long long>(2.5 * static_cast<double>(rate.numerator()) /
                                                      static_cast<double>(rate.denominator()));
    EXPECT_EQ(clip->trackRange().duration(), expected);
    if (rate.numerator() == 30 && rate.denominator() == 1)
        EXPECT_EQ(expected, 75);
    // The clip holds its own copy of the drawing.
    ASSERT_TRUE(clip->vectorNode()->value());
    // Different pointers but the same kind: a copy, so editing the clip cannot change the
    // library's drawing.
    EXPECT_NE(clip->vectorNode()->value().get(), descriptor->vectorNode().get());
    EXPECT_EQ(clip->vectorNode()->value()->kind(), descriptor->vectorNode()->kind());
    // A zero-sized drawing keeps its scale instead of dividing by zero.
    auto const flat = annotation("Ellipse", 16, 0, 100);
    // Only the width is zero. The height alone would still give a ratio of 2.4, yet both
    // components stay at 1.
    auto const flatClip = std::dynamic_pointer_cast<Callout const>(flat->mediaForProject(platformProject()));
    ASSERT_TRUE(flatClip);
    EXPECT_EQ(scaleOf(*flatClip, 0), 1.0);
    EXPECT_EQ(scaleOf(*flatClip, 1), 1.0);
}

TEST_F(AnnotationDescriptorClipTest, TheDragObjectCarriesTheClipAndTheAssetAnswersAsAnAnnotation) {
    auto const descriptor = annotation("Block Arrow", 15, 400, 100);
    ASSERT_TRUE(descriptor);
    // The checks go through the base interface, so they exercise the overrides a caller holding
    // any asset would reach.
    VtEditor::AssetProtocol& asset = *descriptor;
    EXPECT_EQ(asset.name(), "Block Arrow");
    EXPECT_EQ(asset.type(), 15);
    EXPECT_EQ(asset.previewType(), "image");
    EXPECT_EQ(asset.previewObject().value<QImage>().size(), QSize(157, 100));
    EXPECT_EQ(asset.image().size(), QSize(64, 55));
    EXPECT_TRUE(asset.binBackgroundTile().isNull());
    EXPECT_FALSE(asset.canBeAppliedToMultipleTimeLineObjects());
    EXPECT_TRUE(asset.answersObjectForProject());

    auto const drag =
        std::dynamic_pointer_cast<VtEditor::MediaDragObject>(asset.dragObjectFromProject(platformProject()));
    ASSERT_TRUE(drag);
    ASSERT_EQ(drag->numberOfMedia(), 1);
    auto const clip = std::dynamic_pointer_cast<Callout const>(drag->media(0)->media);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(scaleOf(*clip, 0), 1.0667, 1e-4);
    // Building the drag object must not alter the project's selection.
    EXPECT_EQ(platformProject()->numSelectedObjects(), 0);
}

TEST_F(AnnotationDescriptorClipTest, AddedAtThePlayheadTheClipLandsOnTheTimelineAsOneUndoStep) {
    auto const descriptor = annotation("Block Arrow", 15, 400, 100);
    // Counts are compared with their values before the drop, so whatever the project already holds
    // doesn't matter.
    int const before = undoEntries();
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project());
    auto const clipsOnTimeline = [&] {
        std::size_t count = 0;
        for (int i = 0; i < mixer->numTracks(); ++i)
            count += mixer->trackAtIndex(i)->allMedias().size();
        return count;
    };
    std::size_t const clipsBefore = clipsOnTimeline();
    bin().addAssetsToTimelineAtPlayhead({descriptor});
    VtEditorCocoaTest::settle();
    EXPECT_EQ(undoEntries(), before + 1);
    ASSERT_EQ(clipsOnTimeline(), clipsBefore + 1);
    std::shared_ptr<Callout const> landed;
    // The search ends with the first track that holds a callout and takes the last one on it. It
    // finds the new clip as long as the project starts without callouts.
    for (int i = 0; i < mixer->numTracks() && !landed; ++i)
        for (auto const& media : mixer->trackAtIndex(i)->allMedias())
            if (auto const callout = std::dynamic_pointer_cast<Callout const>(media))
                landed = callout;
    ASSERT_TRUE(landed);
    EXPECT_NEAR(scaleOf(*landed, 1), 1.0667, 1e-4);
    EXPECT_TRUE(shadowOf(*landed));
    // A single undo must remove the clip and bring the history back to its earlier length; a
    // second command behind the drop would leave one of the two counts off.
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clipsOnTimeline(), clipsBefore);
    EXPECT_EQ(undoEntries(), before);
}

TEST_F(AnnotationDescriptorClipTest, AnUnreadableAnnotationMakesNoClipAndShowsAPlaceholder) {
    std::string const path = folder.file("broken.xml");
    { std::ofstream(path) << "<not-a-drawing"; }
    VectorNodeAnnotationDescriptor broken(15, path);
    // The same failure shows in two ways: the drag object throws, while objectForProject() returns
    // an empty result.
    EXPECT_THROW(broken.dragObjectFromProject(platformProject()), std::runtime_error);
    EXPECT_FALSE(broken.objectForProject(platformProject()));
    EXPECT_EQ(broken.image().size(), QSize(64, 55));
    // A drawing that lacks what its measurement needs shows the same placeholder instead of throwing.
    auto const lock = VectorNodeAnnotationDescriptor::theThreadSafe();
    VtMediaLib::refcount_ptr<VectorNode> const bare(VectorNode::create(lock, "arrow", nullptr));
    // This descriptor gets its node from memory; nothing here writes the path it is given.
    VectorNodeAnnotationDescriptor unmeasurable(VectorNodeAnnotationDescriptor::ConstNodePtr(bare), 15,
                                                folder.file("bare.xml"), 0);
    // Declared outside the macro so that the image is still there for the comparison, which is by
    // content.
    QImage shown;
    EXPECT_NO_THROW(shown = unmeasurable.image());
    EXPECT_EQ(shown, broken.image());
    // Adding it at the playhead changes nothing.
    int const before = undoEntries();
    EXPECT_NO_THROW(
        bin().addAssetsToTimelineAtPlayhead({std::make_shared<VectorNodeAnnotationDescriptor>(15, path)}));
    EXPECT_EQ(undoEntries(), before);
}

} // namespace
