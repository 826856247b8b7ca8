// Automatic zoom and pan on recordings as the recorder leaves them: a bundle with its screen movie,
// its sound and its side files, placed as the editor places an import (the screen joined with its
// sound into one clip), the effect dropped on it with the real engine. The plan zooms into each
// clicked place and back out, for a full-screen recording on a smaller canvas, a region recorded at
// the canvas size and a recording placed after another clip; a clip the engine cannot plan for says why.
#include "DragTimeline.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AutoframeActionCmds.h"
#include "actionlib/parser/ZuParser.h"
#include "autoframe/AutoframeWorker.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/dragndrop/AutoframeDragObject.h"
#include "editor/core/operations/SelectedObjectActionAdder.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "krystreamdata/StreamDataWriter.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessErrorDialog.h"
#include "support/RecordingBundle.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VtEditor::AutoframeDragObject;
using VtEditor::Point;
using VtEditorTest::DragTimeline;
using VtEditorTest::HeadlessErrorDialog;
using VtEditorTest::HeadlessProgressWidget;
using VtEditorTest::MediaPtr;
using VtEditorTest::RecordingBundle;

namespace {

constexpr int kW = RecordingBundle::kWidth;
constexpr int kH = RecordingBundle::kHeight;
constexpr int kSeconds = 16;

struct Click {
    double seconds;
    float x, y; // in the picture
};
// Three places the pointer rests at and clicks, far apart in place and time.
std::vector<Click> const kClicks = {{1.5, 20, 15}, {4.5, 140, 105}, {7.5, 30, 100}};

template <typename T>
void writeStream(std::string const& path, std::vector<std::pair<double, T>> const& records) {
    KryStreamData::StreamDataWriter<T> writer;
    ASSERT_TRUE(writer.open(path, 1000.0)) << path;
    for (auto const& [time, value] : records)
        writer.append(time, value);
    writer.close();
}

// The bundle with its sound, its pointer resting at each click's place and clicking there, recorded
// at (regionX, regionY) of the screen.
RecordingBundle recording(std::string const& name, float regionX, float regionY) {
    RecordingBundle bundle(name, RecordingBundle::Takes{.systemAudio = true, .ticks = kSeconds * 30});
    std::string const in = bundle.path + "/";
    EXPECT_TRUE(KryStreamData::writeRecordingRegionFile(in + "recordingregion.dat",
                                                        {regionX, regionY, float(kW), float(kH)}));
    std::vector<std::pair<double, KryStreamData::CGPoint>> places{{1000.0, {regionX + 80, regionY + 60}}};
    std::vector<std::pair<double, std::int32_t>> actions;
    for (Click const& c : kClicks) {
        places.push_back({1000.0 + c.seconds - 0.3, {regionX + c.x, regionY + c.y}});
        actions.push_back({1000.0 + c.seconds, 1});
        actions.push_back({1000.0 + c.seconds + 0.1, 2});
    }
    writeStream(in + "cursorlocation.dat", places);
    writeStream(in + "cursoraction.dat", actions);
    writeStream<KryStreamData::CGRect>(in + "frontmost.dat", {{1000.0, {regionX, regionY, 100, 80}}});
    return bundle;
}

struct Placed {
    Placed(RecordingBundle const& bundle, float canvasWidth, float canvasHeight, long long start) {
        auto const timeline = t.p.zu->timeline();
        t.p.zu->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), canvasWidth));
        t.p.zu->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), canvasHeight));
        if (start > 0)
            t.p.placeOnUnified(VtTest::ClipKind::Video, 0, 0, start);
        // As an import places it: fitted to the canvas, the screen joined with its sound.
        auto const add = VtEditor::AddUnifiedMediasFromSourceCmd::create(
            bundle.load(t.p), start, t.p.unifiedMixer(), 0, 150, VtEditor::Size(canvasWidth, canvasHeight));
        t.p.zu->execute(add);
        for (auto const& clip : add->addedMedia())
            if (std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip))
                joined = clip;
        dialogs = HeadlessErrorDialog::shown().size();
        HeadlessProgressWidget::cancelOnRun() = false;
    }

    bool drop() {
        long long const start = joined->trackRange().start();
        Point const at =
            t.pointAt(start + 30, t.p.unifiedMixer()->indexForTrack(joined->parentTrack().lock()));
        auto const object = std::make_shared<AutoframeDragObject>(&t.drags, 15, t.p.zu);
        t.drags.startDrag(nullptr, object, nullptr);
        t.moveTo(at);
        t.release(at);
        auto const actions = t.p.zu->actionBin()->mediasActions(joined);
        return actions && !actions->empty();
    }
    std::vector<HeadlessErrorDialog::Shown> newDialogs() const {
        auto const& all = HeadlessErrorDialog::shown();
        return {all.begin() + static_cast<long>(dialogs), all.end()};
    }
    // The clip's horizontal scale at a second of the recording.
    double scaleAt(double seconds) const {
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(joined);
        return visual->scale()->at(0)->valueAtTime(VtMediaLib::RationalTime(std::llround(seconds * 30)));
    }

    DragTimeline t;
    MediaPtr joined;
    std::size_t dialogs = 0;
};

struct Case {
    char const* name;
    float regionX, regionY;
    float canvasWidth, canvasHeight;
    long long start;
};

class AutoframeRecordingTest : public testing::TestWithParam<Case> {};

TEST_P(AutoframeRecordingTest, TheZoomGoesIntoEachClickedPlaceAndBackOut) {
    Case const& c = GetParam();
    RecordingBundle const bundle = recording(c.name, c.regionX, c.regionY);
    Placed placed(bundle, c.canvasWidth, c.canvasHeight, c.start);
    ASSERT_TRUE(placed.joined) << "the recording is joined with its sound";
    double const fitted = placed.scaleAt(0.2);
    EXPECT_NEAR(fitted, std::min(c.canvasWidth / kW, c.canvasHeight / kH), 1e-6);

    ASSERT_TRUE(placed.drop());
    for (auto const& shown : placed.newDialogs())
        ADD_FAILURE() << shown.message << ": " << shown.informativeText;
    for (Click const& click : kClicks) {
        SCOPED_TRACE(click.seconds);
        EXPECT_GT(placed.scaleAt(click.seconds + 0.05), fitted * 1.3) << "zoomed in at the click";
    }
    // Five quiet seconds after the last click the whole picture is in view again.
    EXPECT_NEAR(placed.scaleAt(kSeconds - 0.5), fitted, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Recordings, AutoframeRecordingTest,
                         testing::Values(Case{"FullScreenOnASmallerCanvas", 0, 0, kW / 2, kH / 2, 0},
                                         Case{"RegionAtTheCanvasSize", 100, 50, kW, kH, 0},
                                         Case{"AfterAnotherClip", 0, 0, kW / 2, kH / 2, 90}),
                         [](testing::TestParamInfo<Case> const& info) { return info.param.name; });

// A canvas larger than the recording leaves no room to zoom: the sheet says so in the user's words.
TEST(AutoframeRecordingErrorTest, ACanvasLargerThanTheRecordingIsNamedAsTheReason) {
    RecordingBundle const bundle = recording("LargerCanvas", 0, 0);
    Placed placed(bundle, kW * 2, kH * 2, 0);
    ASSERT_TRUE(placed.joined);
    EXPECT_FALSE(placed.drop());
    auto const dialogs = placed.newDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Autoframe Error");
    EXPECT_EQ(dialogs[0].informativeText,
              "Autoframe was unable to generate any animations because your canvas size is too big. Try "
              "decreasing the size of your canvas and apply Autoframe again.");
}

// One zoom-and-pan action dropped on the joined recording: the placeholder becomes the view the
// engine gives for that time, here the first clicked place.
TEST(AutoframeRecordingAddTest, OneActionDroppedOnTheJoinedRecordingIsComputed) {
    RecordingBundle const bundle = recording("OneActionDropped", 0, 0);
    Placed placed(bundle, kW / 2, kH / 2, 0);
    ASSERT_TRUE(placed.joined);
    double const fitted = placed.scaleAt(0.2);
    auto const object =
        std::make_shared<VtEditor::AutoframeActionDragObject>(&placed.t.drags, 30, placed.t.p.zu);
    placed.t.drags.startDrag(nullptr, object, nullptr);
    Point const at = placed.t.pointAt(75, 0);
    EXPECT_TRUE(placed.t.moveTo(at));
    placed.t.release(at);
    auto const actions = placed.t.p.zu->actionBin()->mediasActions(placed.joined);
    ASSERT_TRUE(actions && actions->size() == 1u);
    EXPECT_TRUE(placed.newDialogs().empty());
    EXPECT_GT(placed.scaleAt(2.6), fitted * 1.3);
}

// Effects > Add Zoom and Pan on the joined recording, as the editor adds it to the selected clip at
// the playhead; and on the same clip read back from the saved document, as a reopened project has it.
TEST(AutoframeRecordingAddTest, OneZoomIsAddedAtThePlayheadAlsoAfterTheDocumentIsReadBack) {
    RecordingBundle const bundle = recording("AddedAtThePlayhead", 0, 0);
    Placed placed(bundle, kW / 2, kH / 2, 0);
    ASSERT_TRUE(placed.joined);
    double const fitted = placed.scaleAt(0.2);
    long long const playhead = std::llround(kClicks[0].seconds * 30) + 5;
    placed.t.p.selection->selectMedia(placed.joined);
    VtEditor::SelectedObjectAutoframeActionAdderTester fits(placed.t.p.zu, playhead, 30);
    EXPECT_TRUE(placed.t.p.selection->testSelectedObjects(fits));
    VtEditor::SelectedObjectAutoframeActionAdder adder(placed.t.p.zu, playhead, 30);
    placed.t.p.selection->applyOperatorToSelectedObjects(adder);
    auto const actions = placed.t.p.zu->actionBin()->mediasActions(placed.joined);
    ASSERT_TRUE(actions && actions->size() == 1u);
    EXPECT_GT(placed.scaleAt(kClicks[0].seconds + 0.2), fitted * 1.3) << "zoomed in towards the click";

    // Read back, the joined clip still has the recording's side data for the engine.
    ZuMediaLib::ZuParser parser(nullptr, nullptr);
    std::istringstream document(placed.t.p.document());
    auto const reopened = parser.parseProject(document);
    ASSERT_TRUE(reopened);
    auto const track = VtEditor::Veltrano::unifiedMixer(reopened)->trackAtIndex(0);
    std::shared_ptr<VtMediaLib::VisualMedia const> joined;
    for (auto const& clip : track->allMedias())
        if (auto const found = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip))
            joined = found;
    ASSERT_TRUE(joined);
    auto const timeline = reopened->timeline();
    EXPECT_NO_THROW(reopened->zuExecute(ZuMediaLib::AutoframeAddActionAtTimeCmd::create(
        joined, std::make_shared<AutoframeNS::AutoframeWorker>(), VtMediaLib::SafeRational(120),
        VtMediaLib::SafeRational(30), reopened->actionBin(),
        static_cast<std::int32_t>(timeline->attributeWidth()->value()),
        static_cast<std::int32_t>(timeline->attributeHeight()->value()))));
    auto const added = reopened->actionBin()->mediasActions(joined);
    EXPECT_TRUE(added && added->size() == 2u);
}

} // namespace
