// Labels, the slider, the progress dialog with its modal wait, the level meter and the rich-backed
// text view, on real widgets.
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaLabelWidget.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"
#include "editor/qt/widgets/CocoaSliderWidget.h"
#include "editor/qt/widgets/LevelIndicatorCell.h"
#include "editor/qt/widgets/RichBackedPlainTextView.h"
#include "medialib/datatypes/Color.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/ControlsTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::Rect;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// Drives the editor's indicator widgets and the rich-backed text view from the calling side and
// checks what they answer, paint and report. The fixture supplies the factory and the window, from
// which the label, slider and progress tests build their widgets; the meter and the text view are
// constructed directly. Input arrives through setters, synthetic mouse and key events, or worker
// threads, and results are read back from getters, grabbed images and small recorders that keep
// what they were told. Several tests depend on order: a listener is attached before the first
// value, and posted progress shows up after the main thread has handled its events.
class CocoaIndicatorsTest : public VtEditorCocoaTest::ControlsTestWindow {};

// --- labels

TEST_F(CocoaIndicatorsTest, ALabelDrawsItsTextInItsColourAndSizeAndMeasuresIt) {
    VtMediaLib::Color const white = VtMediaLib::Color::white();
    VtEditor::LabelWidget* label =
        factory.createLabelWidget(Rect(10, 10, 200, 30), window, "Zoom", white, 20);
    // The factory hands back the core interface; the Qt view needed for grabbing and for the
    // hidden state is reached through the concrete type.
    auto* cocoaLabel = dynamic_cast<VtEditor::CocoaLabelWidget*>(label);
    QFont font = QApplication::font();
    // The size of 20 is in pixels, not points, so the expected advance has to be measured with a
    // pixel-sized application font.
    font.setPixelSize(20);
    EXPECT_DOUBLE_EQ(label->textWidth(), QFontMetricsF(font).horizontalAdvance("Zoom"));
    QImage const drawn = cocoaLabel->view()->grab().toImage();
    int white_pixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            white_pixels += drawn.pixelColor(x, y) == QColor(Qt::white);
    // Pixels count when they are exactly white, so antialiased glyph edges are left out; the low
    // threshold allows for fonts with thin strokes.
    EXPECT_GT(white_pixels, 10);
    // Nothing right of the text.
    EXPECT_NE(drawn.pixelColor(static_cast<int>(label->textWidth()) + 20, 10), QColor(Qt::white));

    label->setText("Zoom level");
    EXPECT_DOUBLE_EQ(label->textWidth(), QFontMetricsF(font).horizontalAdvance("Zoom level"));
    label->hide();
    EXPECT_TRUE(cocoaLabel->view()->isHidden());
    label->show();
    EXPECT_FALSE(cocoaLabel->view()->isHidden());
}

// --- the slider

struct RecordingSliderListener : VtEditor::SliderListener {
    std::vector<double> values;
    void sliderValueChanged(VtEditor::SliderWidget*, double value) override { values.push_back(value); }
};

// The slider already stands at its minimum of 0.0, so the first setValue(0.0) changes nothing and
// is reported all the same, which gives a new listener a starting value. After that, equal values
// are dropped: 0.0, 0.0, 2.5, 2.5 reaches the listener as 0.0, 2.5.
TEST_F(CocoaIndicatorsTest, TheSlidersFirstChangeAfterAListenerIsAlwaysReportedAndRepeatsAreNot) {
    VtEditor::SliderWidget* slider =
        factory.createHorizontalSliderWidget(Rect(10, 100, 200, 20), window, 0.0, 10.0);
    EXPECT_EQ(slider->minimumValue(), 0.0);
    EXPECT_EQ(slider->maximumValue(), 10.0);
    RecordingSliderListener listener;
    slider->setListener(&listener);
    slider->setValue(0.0);
    EXPECT_EQ(listener.values, (std::vector<double>{0.0}));
    slider->setValue(0.0);
    EXPECT_EQ(listener.values.size(), 1u);
    slider->setValue(2.5);
    EXPECT_EQ(slider->value(), 2.5);
    EXPECT_EQ(listener.values, (std::vector<double>{0.0, 2.5}));
    slider->setValue(2.5);
    EXPECT_EQ(listener.values.size(), 2u);
}

TEST_F(CocoaIndicatorsTest, APressRecordsTheValueItStartsFromUnlessTheSliderIsAtItsMaximum) {
    auto* slider = dynamic_cast<VtEditor::CocoaSliderWidget*>(
        factory.createHorizontalSliderWidget(Rect(10, 100, 200, 20), window, 0.0, 10.0));
    RecordingSliderListener listener;
    slider->setListener(&listener);
    // Pending window events are handled first, so that the press positions below apply to the
    // control as it is laid out.
    QApplication::processEvents();
    QWidget* control = slider->slider();
    slider->setValue(4.0);
    VtEditorCocoaTest::press(control, QPoint(150, 10));
    VtEditorCocoaTest::release(control, QPoint(150, 10));
    // The recorded value is the one before the click took effect: 4.0, although the same press
    // moves the slider on.
    EXPECT_EQ(slider->previousMouseDownValue(), 4.0);
    // The click moved the slider, and the listener heard it.
    EXPECT_NE(slider->value(), 4.0);
    EXPECT_EQ(listener.values.back(), slider->value());

    // At the maximum of 10.0 a press leaves the record alone, so the 4.0 from the earlier press
    // must survive this click.
    slider->setValue(10.0);
    VtEditorCocoaTest::press(control, QPoint(20, 10));
    VtEditorCocoaTest::release(control, QPoint(20, 10));
    EXPECT_EQ(slider->previousMouseDownValue(), 4.0);
    slider->setPreviousMouseDownValue(7.0);
    EXPECT_EQ(slider->previousMouseDownValue(), 7.0);
}

TEST_F(CocoaIndicatorsTest, TheSliderDrawsItsKnobImage) {
    auto* slider = dynamic_cast<VtEditor::CocoaSliderWidget*>(
        factory.createHorizontalSliderWidget(Rect(10, 100, 200, 20), window, 0.0, 10.0));
    slider->setValue(0.0);
    QImage const left = slider->view()->grab().toImage();
    slider->setValue(10.0);
    QImage const right = slider->view()->grab().toImage();
    // The knob's dark rim is where the knob is.
    auto darkPixels = [](QImage const& image, int from, int to) {
        // Counts pixels with lightness under 128 in the columns from (included) to to (excluded),
        // over the full height.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = from; x < to; ++x)
                count += image.pixelColor(x, y).lightness() < 128;
        return count;
    };
    // The same columns are compared between the two grabs, so dark pixels that both images share
    // cancel out and the difference comes from the knob. The ranges are the outer 40 columns at
    // each end of the 200 wide slider.
    EXPECT_GT(darkPixels(left, 0, 40), darkPixels(right, 0, 40));
    EXPECT_GT(darkPixels(right, 160, 200), darkPixels(left, 160, 200));
}

// --- progress

struct CountingCancelHandler : VtEditor::ExporterCancelHandler {
    int cancels = 0;
    void exportCancelled() override { ++cancels; }
};

VtEditor::CocoaProgressWidget* makeProgress(CocoaWidgetFactory& factory, Widget* window) {
    // The concrete type is returned because the tests look inside the dialog through controller(),
    // which the factory's interface type does not have to offer.
    return dynamic_cast<VtEditor::CocoaProgressWidget*>(
        factory.createProgressWidget(Rect(0, 0, 300, 120), "ProgressWindow", window));
}

TEST_F(CocoaIndicatorsTest, ProgressShowsTheWholePercentBelowTheFraction) {
    auto* progress = makeProgress(factory, window);
    struct Case {
        double fraction;
        char const* text;
    };
    // The percent is cut off, not rounded: 0.456 gives 45 and 0.999 gives 99, so "100% complete"
    // cannot appear before the work is done.
    Case const cases[] = {
        {0.456, "45% complete"}, {0.999, "99% complete"}, {0.0, "0% complete"}, {1.0, "100% complete"}};
    for (Case const& c : cases) {
        progress->setProgress(c.fraction, "Rendering frames");
        EXPECT_EQ(progress->controller()->progressText()->text(), c.text);
        EXPECT_EQ(progress->controller()->progressStatus()->text(), "Rendering frames");
        // The bar, unlike the text, is rounded to the nearest of its kSteps steps, so the two can
        // differ slightly for the same fraction.
        EXPECT_EQ(progress->controller()->progressIndicator()->value(),
                  static_cast<int>(std::lround(c.fraction * VtEditor::CocoaProgressWindow::kSteps)));
    }
    progress->setAuxillaryText("Trial version");
    EXPECT_EQ(progress->controller()->watermarkText()->text(), "Trial version");
    EXPECT_EQ(progress->controller()->objectName(), "ProgressWindow");
}

TEST_F(CocoaIndicatorsTest, TheProgressDialogIsWindowModalOnTheMainWindowAndCancelTellsItsHandler) {
    auto* progress = makeProgress(factory, window);
    progress->show();
    VtEditor::CocoaProgressWindow* dialog = progress->controller();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // The dialog's parent is the top-level window that holds the view, not the view itself; window
    // modality blocks input to that parent window.
    EXPECT_EQ(dialog->parentWidget(), window->view()->window());

    CountingCancelHandler handler;
    int actions = 0;
    // The action refers to a local counter, so it has to be cleared before the test's locals go
    // out of scope.
    dialog->setCancelAction([&] { ++actions; });
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    // The handler joins the action instead of replacing it: the second click raises both counts,
    // to 1 cancel and 2 actions.
    progress->setCancelHandler(&handler);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(handler.cancels, 1);
    EXPECT_EQ(actions, 2);
    // With neither a handler nor an action set, a click still has to be harmless and leave the
    // count at 1.
    progress->setCancelHandler(nullptr);
    dialog->setCancelAction({});
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(handler.cancels, 1);

    progress->hide();
    EXPECT_FALSE(dialog->isVisible());
}

// The main thread sits in runModal while the worker reports progress and then stops the wait. The
// worker's sleep lets the wait begin first; the opposite order has its own test below.
TEST_F(CocoaIndicatorsTest, RunModalWaitsUntilAWorkerStopsItAndAnswersTheStopsResult) {
    auto* progress = makeProgress(factory, window);
    std::atomic<bool> sawDialog = false;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (int step = 1; step <= 4; ++step)
            progress->setProgress(step * 0.25, "step");
        progress->stopModal(true);
    });
    // This timer can fire only if runModal keeps handling events while it waits. The test never
    // calls show(), so a visible dialog also proves that runModal put it up.
    QTimer::singleShot(100, progress->controller(), [&] { sawDialog = progress->controller()->isVisible(); });
    QElapsedTimer clock;
    clock.start();
    bool const result = progress->runModal(0.05);
    // The join comes before the checks because the worker uses this function's locals, and
    // destroying a std::thread that is still joinable terminates the program.
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_TRUE(sawDialog);
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_FALSE(progress->controller()->isVisible());
    // The worker's progress reached the dialog through the main thread.
    QApplication::processEvents();
    // The worker's steps are 0.25, 0.5, 0.75 and 1.0; the last one decides the text.
    EXPECT_EQ(progress->controller()->progressText()->text(), "100% complete");
}

TEST_F(CocoaIndicatorsTest, AStopThatComesBeforeTheWaitEndsItAtOnceWithItsResult) {
    auto* progress = makeProgress(factory, window);
    // A quick worker finished before the wait began. A stop after ten seconds keeps a lost stop
    // from hanging the test.
    progress->stopModal(true);
    // The late stop answers false, so a lost stop fails the expectation below. With the controller
    // as context object, Qt drops the timer if the dialog is destroyed first.
    QTimer::singleShot(10000, progress->controller(), [progress] { progress->stopModal(false); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(progress->runModal(0.5));
    EXPECT_LT(clock.elapsed(), 400);
    // The stop is used up: the next wait waits for its own.
    QTimer::singleShot(300, progress->controller(), [progress] { progress->stopModal(false); });
    clock.restart();
    // The answer is false, from the new stop. A leftover first stop would have returned true at
    // once.
    EXPECT_FALSE(progress->runModal(0.0));
    EXPECT_GE(clock.elapsed(), 300);
}

TEST_F(CocoaIndicatorsTest, ProgressFromAWorkerThreadIsPostedToTheMainThread) {
    auto* progress = makeProgress(factory, window);
    std::thread worker([&] { progress->setProgress(0.5, "half"); });
    // The join returns while the main thread handles no events, so setProgress must post and
    // return; waiting for the main thread there would deadlock. It also makes the next check
    // certain: the update is queued but not yet applied.
    worker.join();
    // Nothing touched the dialog from the worker.
    EXPECT_EQ(progress->controller()->progressText()->text(), "");
    QApplication::processEvents();
    EXPECT_EQ(progress->controller()->progressText()->text(), "50% complete");
    EXPECT_EQ(progress->controller()->progressStatus()->text(), "half");
}

// --- the level meter

TEST_F(CocoaIndicatorsTest, AFullLevelLightsEverySecondPointAndTheClipMarkWhichThenFades) {
    // A level meter without a window: it is painted into an image, so the columns can be checked
    // one by one. The clip colour starts with alpha 0, which makes the mark invisible until a full
    // level lights it.
    VtEditor::LevelIndicatorCell meter;
    EXPECT_EQ(meter.segmentColor(), QColor(241, 241, 241));
    EXPECT_EQ(meter.clipIndicatorColor(), QColor(255, 60, 60, 0));
    meter.setMinValue(0.0);
    meter.setMaxValue(1.0);
    meter.setDoubleValue(1.0);
    QImage image(100, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        meter.drawWithFrame(painter, QRectF(0, 0, 100, 10));
    }
    // The frame is shifted by half a point in both directions, its size unchanged.
    EXPECT_EQ(meter.bounds(), QRectF(0.5, 0.5, 100, 10));
    // Segments stand two points apart, so a width of 100 at full level gives 50, and level 0.5
    // further down gives 25.
    EXPECT_EQ(meter.segmentCount(), 50);
    // A segment on every even column up to the clip mark; the odd columns show the background.
    for (int x = 0; x < 96; x += 2)
        EXPECT_EQ(image.pixelColor(x, 5), QColor(241, 241, 241)) << x;
    EXPECT_NE(image.pixelColor(1, 5), QColor(241, 241, 241));
    // The clip mark at full strength, then a little weaker after each draw.
    EXPECT_EQ(image.pixelColor(98, 5), QColor(255, 60, 60));
    // The mark is drawn first and weakened afterwards: the image has it at full strength while the
    // stored alpha is already 0.05 lower.
    EXPECT_NEAR(meter.clipIndicatorColor().alphaF(), 0.95, 0.002);
    // The level drops below full so that the following draws fade the mark instead of lighting it
    // again. Five draws take 0.95 down to 0.70.
    meter.setDoubleValue(0.5);
    for (int draw = 0; draw < 5; ++draw) {
        QPainter painter(&image);
        meter.drawWithFrame(painter, QRectF(0, 0, 100, 10));
    }
    EXPECT_EQ(meter.segmentCount(), 25);
    EXPECT_NEAR(meter.clipIndicatorColor().alphaF(), 0.70, 0.002);
    // At 0.05 a draw, 14 draws use up the remaining 0.70; the other six check that the alpha stays
    // at 0 and does not go below it.
    for (int draw = 0; draw < 20; ++draw) {
        QPainter painter(&image);
        meter.drawWithFrame(painter, QRectF(0, 0, 100, 10));
    }
    EXPECT_EQ(meter.clipIndicatorColor().alpha(), 0);
}

// --- the rich-backed text view

// A model value with a change signal: the observers it tells when it is set.
struct RichTextModel {
    VtRenderLib::RtfDocument value;
    std::vector<std::function<void(VtRenderLib::RtfDocument const&)>> observers;
    // Counts each call of set, whether it comes from a bound view or from the test itself.
    int writes = 0;
    // Set: the model keeps and announces this text instead of the one written (a model that
    // normalises what it is given).
    std::optional<std::string> answerWith;

    void set(VtRenderLib::RtfDocument const& document) {
        ++writes;
        // The value is stored, and replaced if answerWith is set, before anyone is told, so
        // observers and later readers see the same text.
        value = document;
        if (answerWith)
            value.text = *answerWith;
        // The loop runs over a copy, so an observer may subscribe or unsubscribe while it is told
        // without invalidating the iteration. Empty slots belong to ended observations.
        for (auto const& observer : std::vector(observers))
            if (observer)
                observer(value);
    }
    VtEditor::RichBackedPlainTextView::ChangeSignal changeSignal() {
        return [this](VtEditor::RichBackedPlainTextView::ChangeObserver observer) {
            observers.push_back(std::move(observer));
            std::size_t const index = observers.size() - 1;
            // Ending an observation empties its slot instead of erasing it, because erasing would
            // shift the indexes held by the other returned functions. The function keeps a pointer
            // to the model, so the model must outlive the views bound to it; the tests declare
            // models before views for that reason.
            return std::function<void()>([this, index] { observers[index] = nullptr; });
        };
    }
    void bindTo(VtEditor::RichBackedPlainTextView& view) {
        // The model's address is the key of the binding; unbind is later called with the same
        // address.
        view.bind(
            this, [this](VtRenderLib::RtfDocument const& document) { set(document); }, changeSignal());
    }
};

VtRenderLib::RtfDocument boldThenPlain() {
    // Reads as "Hello world" with bytes 0 to 5 bold and the rest plain. The tests below count
    // their run ends from that boundary at 5.
    return *VtRenderLib::RtfReader::read(R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}\f0\fs24 {\b Hello} world})");
}

TEST_F(CocoaIndicatorsTest, TypingWritesTheWholeRichCopyToEveryBindingAndTakesTheAttributesAround) {
    RichTextModel first;
    RichTextModel second;
    VtEditor::RichBackedPlainTextView view;
    view.resize(300, 100);
    first.bindTo(view);
    second.bindTo(view);
    first.set(boldThenPlain());
    EXPECT_EQ(view.toPlainText(), "Hello world");
    ASSERT_TRUE(view.richText());
    // The model's own write came back through the signal and showed; the other model was not told.
    EXPECT_EQ(second.writes, 0);

    QTextCursor cursor = view.textCursor();
    // Position 3 is inside the bold word, between "Hel" and "lo", so the typed letters have bold
    // text on both sides.
    cursor.setPosition(3);
    view.setTextCursor(cursor);
    QTest::keyClicks(&view, "ab");
    EXPECT_EQ(view.toPlainText(), "Helablo world");
    // One write per keystroke, each the whole copy, to both bindings.
    EXPECT_EQ(second.writes, 2);
    EXPECT_EQ(second.value.text, "Helablo world");
    EXPECT_EQ(first.value.text, "Helablo world");
    // The typed letters are bold like "Hel" around them.
    ASSERT_FALSE(second.value.runs.empty());
    EXPECT_TRUE(second.value.runs[0].bold);
    EXPECT_EQ(second.value.runs[0].begin, 0u);
    // The bold run grows from 5 to 7 bytes as one run: "Hel", "ab" and "lo" are not split into
    // separate runs.
    EXPECT_EQ(second.value.runs[0].end, 7u);
    EXPECT_EQ(view.richText()->text, "Helablo world");
}

TEST_F(CocoaIndicatorsTest, AChangeFromTheModelWhileTheViewWritesIsIgnored) {
    RichTextModel model;
    VtEditor::RichBackedPlainTextView view;
    // During the keystroke the model stores and announces "NORMALISED" from within the view's
    // write. Taking that in would replace the text under the user's cursor.
    model.answerWith = "NORMALISED";
    model.bindTo(view);
    QTest::keyClicks(&view, "x");
    // Exactly one write: binding alone writes nothing, and the ignored announcement does not set
    // off another.
    EXPECT_EQ(model.writes, 1);
    EXPECT_EQ(view.toPlainText(), "x");
    EXPECT_EQ(view.richText()->text, "x");
    // Outside the view's own write the model's change shows.
    model.set(model.value);
    EXPECT_EQ(view.toPlainText(), "NORMALISED");
}

TEST_F(CocoaIndicatorsTest, PastedRtfKeepsItsFormattingInTheRichCopy) {
    RichTextModel model;
    VtEditor::RichBackedPlainTextView view;
    model.bindTo(view);
    QTest::keyClicks(&view, "ab");
    auto* data = new QMimeData();
    // The RTF's colour table has red as entry 1, which \cf1 selects. The plain text set beside it
    // has the same letters but no colour, so a red run proves that the RTF was used.
    data->setData("text/rtf", R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 red})");
    data->setText("red");
    // The clipboard takes ownership of the mime data, so the test does not delete it.
    QApplication::clipboard()->setMimeData(data);
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(1);
    view.setTextCursor(cursor);
    view.paste();
    EXPECT_EQ(view.toPlainText(), "aredb");
    EXPECT_EQ(model.value.text, "aredb");
    // The paste at position 1 splits "ab" into three runs: "a" at 0 to 1, red "red" at 1 to 4, and
    // "b" at 4 to 5.
    ASSERT_EQ(model.value.runs.size(), 3u);
    EXPECT_FALSE(model.value.runs[0].foreground.has_value());
    ASSERT_TRUE(model.value.runs[1].foreground.has_value());
    EXPECT_EQ(model.value.runs[1].foreground->red, 255);
    EXPECT_EQ(model.value.runs[1].begin, 1u);
    EXPECT_EQ(model.value.runs[1].end, 4u);
    // setRichText shows other characters and leaves the copy.
    VtRenderLib::RtfDocument other;
    other.text = "shown only";
    view.setRichText(other);
    EXPECT_EQ(view.toPlainText(), "shown only");
    // The displayed characters and the rich copy can therefore differ after setRichText;
    // richText() still answers the last edited or bound content.
    EXPECT_EQ(view.richText()->text, "aredb");
}

TEST_F(CocoaIndicatorsTest, TheViewEndsItsObservationsWhenItGoesOrIsUnbound) {
    RichTextModel kept;
    RichTextModel dropped;
    {
        VtEditor::RichBackedPlainTextView view;
        kept.bindTo(view);
        dropped.bindTo(view);
        // Unbinding goes by key and ends one observation: the slot of dropped is emptied while
        // that of kept stays filled.
        view.unbind(&dropped);
        ASSERT_EQ(dropped.observers.size(), 1u);
        EXPECT_FALSE(dropped.observers[0]);
        EXPECT_TRUE(kept.observers[0]);
    }
    // The view's destructor has ended the remaining observation; the slot is still there but
    // empty.
    EXPECT_FALSE(kept.observers[0]);
    // A change after the view is gone must reach nobody. An observer left in the slot would call
    // into the destroyed view.
    kept.set(boldThenPlain());
}

TEST(RichTextRangeTest, AReplacementTakesTheAttributesOfWhatItReplacesOrOfTheByteBefore) {
    struct Case {
        std::size_t begin;
        std::size_t end;
        char const* text;
        char const* result;
        // Where the first run, bold in each case, has to end. Inserting one byte at 5 or at 0
        // moves it from 5 to 6, deleting bytes 2 to 4 moves it to 3, and replacing the plain
        // "world" leaves it at 5.
        std::size_t boldEnd;
    };
    // "Hello" bold, " world" plain.
    Case const cases[] = {
        {5, 5, "!", "Hello! world", 6}, // after the bold word: bold
        {0, 0, ">", ">Hello world", 6}, // at the start: the first byte's
        {6, 11, "all", "Hello all", 5}, // replacing plain: plain
        {2, 4, "", "Heo world", 3},     // a deletion
        {0, 11, "new", "new", 3},       // all of it: the first byte's
    };
    for (Case const& c : cases) {
        VtRenderLib::RtfDocument document = boldThenPlain();
        // The replacement carries text but no runs of its own, so the attributes it ends up with
        // can only come from the document.
        VtRenderLib::RtfDocument typed;
        typed.text = c.text;
        VtEditor::replaceRichTextRange(document, c.begin, c.end, typed, false);
        EXPECT_EQ(document.text, c.result);
        ASSERT_FALSE(document.runs.empty());
        EXPECT_TRUE(document.runs[0].bold);
        EXPECT_EQ(document.runs[0].begin, 0u);
        EXPECT_EQ(document.runs[0].end, c.boldEnd) << c.result;
        // The runs must still reach the end of the text after the edit, whether it grew, shrank or
        // was replaced whole.
        EXPECT_EQ(document.runs.back().end, document.text.size());
    }
}

} // namespace
