// Whole selections as a user makes them, on the private X server: the chooser started through the
// controller with the recorder window's options and a post-selection panel of the test's own, the
// pointer and keys through XTest, and what the screen shows checked in pictures of the root window.
#include "support/DesktopTest.h"
#include "support/PickerTestSupport.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/entry/ZonepickerController.h"
#include "zonepicker/layers/FrameworkImages.h"
#include "zonepicker/layers/TextLayer.h"
#include "zonepicker/platform/InputGrab.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace Zonepicker {
namespace {

using ZonecommonTest::ClientSpec;
using ZonepickerTest::Call;
using ZonepickerTest::grabScreen;
using ZonepickerTest::pointer;
using ZonepickerTest::polledLocationOf;
using ZonepickerTest::RecordingListener;
using ZonepickerTest::TestPostPanel;
using ZonepickerTest::waitFor;

QColor const green(0, 255, 0);
QRgb const greenRgb = 0x00ff00;

QRgb rgb(QImage const& image, int x, int y) {
    return image.pixel(x, y) & 0xffffffu;
}

// What the overlay makes of a frozen pixel outside the selection: grey at half brightness.
QRgb dimmed(QImage const& before, int x, int y) {
    QImage const single = before.copy(x, y, 1, 1).convertToFormat(QImage::Format_Grayscale8);
    int const value = single.constScanLine(0)[0] / 2;
    return qRgb(value, value, value) & 0xffffffu;
}

// The options the recorder window gives a selection.
std::shared_ptr<CaptureOptions> recorderOptions(std::shared_ptr<TestPostPanel> const& panel) {
    auto options = CaptureOptions::create();
    options->setShowMagnifier(true);
    options->setDoPostSelection(panel != nullptr);
    options->setSelectionColor(green);
    options->setCrosshairColor(green);
    options->setSelectionLineWidth(2.0f);
    options->setMagnifierImage(1);
    options->setVideoMode(true);
    options->setPostController(panel);
    return options;
}

class WholeSelectionTest : public ZonepickerTest::DesktopTest {
protected:
    Zonepicker* core() const { return dynamic_cast<Zonepicker*>(controller->selector()); }
    CGZonepickerView* overlay() const { return core()->view(0); }

    void start(std::shared_ptr<CaptureOptions> options, RecordingListener& listener) {
        controller = std::make_unique<ZonepickerController>(&listener, std::move(options));
        controller->startSelectingRegion();
        ASSERT_NE(core(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay()->window()));
        ASSERT_TRUE(waitFor([&] { return InputGrab::held(); }));
    }

    // Moves the pointer and waits until the selection's poll has seen it there.
    void moveTo(QPoint root) {
        pointer().moveTo(root.x(), root.y());
        ASSERT_TRUE(waitFor([&] { return core()->currentScreenLocation() == polledLocationOf(root); }))
            << root.x() << "," << root.y();
    }
    void press() {
        bool const before = core()->mouseIsDown();
        pointer().buttonDown(1);
        ASSERT_TRUE(waitFor([&] { return core()->mouseIsDown(); })) << before;
    }
    void release(std::function<bool()> until) {
        pointer().buttonUp(1);
        ASSERT_TRUE(waitFor(std::move(until)));
    }
};

// The readout as the magnifier draws it, alone over the frame's fill.
QImage readoutPicture(QString const& text, QSize size) {
    auto root = Layer::create();
    root->setAnchorPoint(QPointF(0, 0));
    root->setBounds(QRectF(0, 0, size.width(), size.height()));
    root->setBackgroundColor(FrameworkImages::magnifierFrameColour());
    auto label = TextLayer::create();
    label->setString(text);
    label->setFontSize(12);
    label->setForegroundColor(Qt::white);
    label->setFrame(QRectF(0, 0, size.width(), size.height()));
    root->addSublayer(label);
    // The overlay's windows paint with alpha, so the text is smoothed as on them.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    root->render(painter, size.height());
    return picture;
}

TEST_F(WholeSelectionTest, DragResizeAndRecordGiveThatRectangleAndLeaveTheScreenAsItWas) {
    // A red window under the whole drag, with a yellow patch inside the future selection.
    unsigned long const red =
        clients->create({QRect(40, 60, 700, 500), 0xff0000, "Red notes", "RedApp", 4242, nullptr});
    ASSERT_NE(red, 0u);
    clients->addPatch(red, QRect(120, 60, 60, 40), 0xffff00);
    QImage const before = grabScreen();
    ASSERT_FALSE(before.isNull());

    RecordingListener listener(false);
    auto panel = std::make_shared<TestPostPanel>();
    start(recorderOptions(panel), listener);
    // The selection holds the keyboard and the pointer, before any button is down.
    EXPECT_FALSE(ZonepickerTest::anotherClientCanGrab());

    moveTo(QPoint(100, 100));
    press();
    moveTo(QPoint(200, 150));
    moveTo(QPoint(300, 200));
    // The drag events may come after the polls that saw the pointer move.
    ASSERT_TRUE(waitFor([&] { return core()->currentSelectionRect() == QRectF(100, 879, 201, 101); }))
        << ::testing::PrintToString(core()->currentSelectionRect());

    // The magnifier of the recorder's kind sits right of the pointer and below it.
    QPoint const magnifier(310, 1080 - (879 - 131) - 121);
    QImage shown;
    // The fast drag faded the magnifier; it comes back once the pointer rests.
    auto const magnifierLayer = overlay()->crosshairLayer()->magnifier();
    ASSERT_TRUE(waitFor([&] { return magnifierLayer->opacity() == 1.0; }));
    ASSERT_TRUE(waitFor([&] {
        shown = grabScreen();
        return rgb(shown, 99, 150) == greenRgb &&
               rgb(shown, magnifier.x() + 52, magnifier.y() + 51) == rgb(before, 300, 200);
    })) << std::hex
        << rgb(shown, 99, 150);
    // The 200 x 100 pixels unchanged.
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 300; ++x)
            ASSERT_EQ(rgb(shown, x, y), rgb(before, x, y)) << x << "," << y;
    // A border of 2 pixels just outside them.
    for (int i : {98, 99})
        EXPECT_EQ(rgb(shown, 200, i), greenRgb) << i;
    for (int i : {200, 201})
        EXPECT_EQ(rgb(shown, 200, i), greenRgb) << i;
    for (int i : {98, 99, 300, 301})
        EXPECT_EQ(rgb(shown, i, 150), greenRgb) << i;
    EXPECT_NE(rgb(shown, 97, 150), greenRgb);
    EXPECT_NE(rgb(shown, 200, 97), greenRgb);
    // Everything else as expected, also where the crosshair and the magnifier were before: outside the
    // magnifier, the crosshair on row 200 and column 300, the rectangle, its border, the rest dimmed.
    QImage const grey = before.convertToFormat(QImage::Format_Grayscale8);
    // The magnifier with its shadow, which falls 5 pixels to the lower right and blurs a few beyond.
    QRect const magnifierBox = QRect(magnifier, QSize(104, 121)).adjusted(-4, -4, 14, 14);
    int mismatches = 0;
    QString firstWrong;
    for (int y = 0; y < 1080; ++y) {
        auto const* row = reinterpret_cast<QRgb const*>(shown.constScanLine(y));
        auto const* was = reinterpret_cast<QRgb const*>(before.constScanLine(y));
        uchar const* greyRow = grey.constScanLine(y);
        for (int x = 0; x < 1920; ++x) {
            if (magnifierBox.contains(x, y))
                continue;
            QRgb expected;
            if (y == 200 || x == 300 ||
                (QRect(98, 98, 204, 104).contains(x, y) && !QRect(100, 100, 200, 100).contains(x, y)))
                expected = greenRgb;
            else if (QRect(100, 100, 200, 100).contains(x, y))
                expected = was[x] & 0xffffffu;
            else
                expected = qRgb(greyRow[x] / 2, greyRow[x] / 2, greyRow[x] / 2) & 0xffffffu;
            if ((row[x] & 0xffffffu) != expected && mismatches++ == 0)
                firstWrong = QStringLiteral("%1,%2: %3 for %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(row[x] & 0xffffffu, 0, 16)
                                 .arg(expected, 0, 16);
        }
    }
    EXPECT_EQ(mismatches, 0) << firstWrong.toStdString();
    // The rest grey at half brightness, away from crosshair and magnifier.
    for (QPoint const p :
         {QPoint(50, 80), QPoint(600, 500), QPoint(1500, 900), QPoint(700, 50), QPoint(150, 400)})
        EXPECT_EQ(rgb(shown, p.x(), p.y()), dimmed(before, p.x(), p.y())) << p.x() << "," << p.y();
    // The crosshair on the pointer's row and column.
    EXPECT_EQ(rgb(shown, 1000, 200), greenRgb);
    EXPECT_EQ(rgb(shown, 20, 200), greenRgb);
    EXPECT_EQ(rgb(shown, 300, 700), greenRgb);
    EXPECT_NE(rgb(shown, 1000, 201), greenRgb);
    // The magnifier's circle shows the frozen pixels around the pointer, its frame the readout.
    EXPECT_EQ(rgb(shown, magnifier.x() + 52, magnifier.y() + 51), rgb(before, 300, 200));
    auto const text = overlay()->crosshairLayer()->magnifier()->textLayer();
    EXPECT_EQ(text->string(), QStringLiteral("200 x 100"));
    QRectF const textFrame = text->frameInRoot();
    QRect const readout(int(textFrame.x()) + 20, int(1080 - textFrame.y() - textFrame.height()),
                        int(textFrame.width()) - 40, int(textFrame.height()));
    QImage const expected =
        readoutPicture(QStringLiteral("200 x 100"), QSize(int(textFrame.width()), readout.height()))
            .copy(20, 0, readout.width(), readout.height());
    QImage const wrong =
        readoutPicture(QStringLiteral("201 x 101"), QSize(int(textFrame.width()), readout.height()))
            .copy(20, 0, readout.width(), readout.height());
    QImage const seen = shown.copy(readout).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(seen, expected.convertToFormat(QImage::Format_RGB32));
    if (seen != expected.convertToFormat(QImage::Format_RGB32)) {
        seen.save("/tmp/zp-seen.png");
        expected.save("/tmp/zp-expected.png");
        shown.save("/tmp/zp-shown.png");
    }
    EXPECT_NE(seen, wrong.convertToFormat(QImage::Format_RGB32));

    // Released, the selection waits with the panel below it (the selection now lies in rows 101 to 200),
    // right edges aligned but kept on the screen.
    release([&] { return panel->window()->isVisible(); });
    EXPECT_EQ(listener.calls.size(), 0u);
    ASSERT_TRUE(waitFor([&] {
        return panel->window()->geometry().right() == 299 && panel->window()->geometry().top() == 201;
    })) << panel->window()->geometry().x()
        << "," << panel->window()->geometry().y();

    // The right edge dragged 100 pixels further.
    moveTo(QPoint(300, 150));
    press();
    EXPECT_EQ(core()->mouseDownCursorRectIndex(), 5);
    moveTo(QPoint(350, 150));
    moveTo(QPoint(400, 150));
    release([&] { return panel->window()->isVisible(); });

    QPoint const record = TestPostPanel::centreOf(panel->record());
    pointer().moveTo(record.x(), record.y());
    pointer().click(1);
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectionFinished"));
    // 300 x 100 from (100, 100) in root pixels.
    EXPECT_EQ(listener.calls[0].rect, QRectF(100, 880, 300, 100));
    EXPECT_EQ(controller->screens().rootFromWindowServer(
                  Zonecommon::RectHelpers::flippedRect(listener.calls[0].rect, 1080)),
              QRectF(100, 100, 300, 100));

    // No overlay, no grab, and the screen as it was.
    EXPECT_FALSE(overlay()->window()->isVisible());
    EXPECT_FALSE(InputGrab::held());
    EXPECT_TRUE(waitFor([] { return ZonepickerTest::anotherClientCanGrab(); }));
    EXPECT_FALSE(panel->window()->isVisible());
    pointer().moveTo(1800, 1000);
    QImage after;
    EXPECT_TRUE(waitFor([&] {
        after = grabScreen();
        return after == before;
    }));
    QTest::qWait(120);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(WholeSelectionTest, ADragWhoseEventComesAfterThePollThatSawItEndStillGivesTheDraggedRectangle) {
    // A window under the whole drag: while windows are picked, the selection is its frame.
    unsigned long const red =
        clients->create({QRect(40, 60, 700, 500), 0xff0000, "Red notes", "RedApp", 4242, nullptr});
    ASSERT_NE(red, 0u);
    RecordingListener listener(false);
    start(recorderOptions(nullptr), listener);
    moveTo(QPoint(100, 100));
    press();
    // The pointer reaches the drag's end and a poll sees it there before the motion event is taken.
    pointer().moveTo(300, 200);
    core()->pollMouse();
    ASSERT_EQ(core()->currentScreenLocation(), polledLocationOf(QPoint(300, 200)));
    ASSERT_TRUE(core()->windowSelectionMode());
    // The drag event ends window picking while the pointer rests: the selection is the dragged one.
    ASSERT_TRUE(waitFor([&] { return core()->currentSelectionRect() == QRectF(100, 879, 201, 101); }))
        << ::testing::PrintToString(core()->currentSelectionRect());
    release([&] { return !listener.calls.empty(); });
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectionFinished"));
    EXPECT_EQ(listener.calls[0].rect, QRectF(100, 880, 200, 100));
}

TEST_F(WholeSelectionTest, AClickChoosesTheWindowUnderItTheScreenOrARegionForSomePrograms) {
    unsigned long const a =
        clients->create({QRect(100, 150, 400, 300), 0x0000ff, "Alpha", "AlphaApp", 4242, nullptr});
    unsigned long const b =
        clients->create({QRect(700, 200, 500, 350), 0x00ff00, "Bravo", "BravoApp", 4343, nullptr});
    unsigned long const sheet =
        clients->create({QRect(1300, 500, 400, 300), 0xffffff, "Book1", "Microsoft Excel", 4444, nullptr});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(sheet, 0u);
    QRect const frameB = clients->frameOf(b);
    QRect const frameSheet = clients->frameOf(sheet);
    auto screenRect = [](QRect root) {
        return QRectF(root.x(), 1080 - root.y() - root.height(), root.width(), root.height());
    };

    struct Case {
        bool optional;
        QPoint at;
        Call expected;
    };
    QPoint const onB = frameB.center();
    for (auto const& c : std::vector<Case>{
             // A listener with the two required callbacks gets the window's frame; one that takes
             // windows gets its id.
             {false, onB, {QStringLiteral("selectionFinished"), screenRect(frameB)}},
             {true, onB, {QStringLiteral("selectWindowId"), {}, static_cast<int64_t>(b)}},
             // The bare desktop: the screen.
             {false, QPoint(1700, 100), {QStringLiteral("selectionFinished"), QRectF(0, 0, 1920, 1080)}},
             {true, QPoint(1700, 100), {QStringLiteral("selectScreen"), {}, 0}},
             // A spreadsheet's window is a region of its frame.
             {true, frameSheet.center(), {QStringLiteral("selectionFinished"), screenRect(frameSheet)}},
         }) {
        RecordingListener listener(c.optional);
        start(recorderOptions(nullptr), listener);
        moveTo(c.at);
        // Hovering already shows the window it would choose.
        if (c.expected.name == QLatin1String("selectWindowId"))
            EXPECT_EQ(core()->currentSelectionRect(), screenRect(frameB));
        pointer().click(1);
        ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); })) << c.at.x();
        ASSERT_EQ(listener.calls.size(), 1u);
        EXPECT_EQ(listener.calls[0].name, c.expected.name) << c.at.x();
        EXPECT_EQ(listener.calls[0].rect, c.expected.rect) << c.at.x();
        EXPECT_EQ(listener.calls[0].number, c.expected.number) << c.at.x();
        EXPECT_FALSE(InputGrab::held());
        EXPECT_FALSE(overlay()->window()->isVisible());
        controller.reset();
        pointer().moveTo(1800, 1000);
    }
}

TEST_F(WholeSelectionTest, EscapeCancelsOnceAlsoWhileThePanelWaits) {
    for (bool panelShown : {false, true}) {
        RecordingListener listener(true);
        auto panel = std::make_shared<TestPostPanel>();
        start(recorderOptions(panel), listener);
        if (panelShown) {
            moveTo(QPoint(400, 400));
            press();
            moveTo(QPoint(500, 450));
            moveTo(QPoint(700, 600));
            release([&] { return panel->window()->isVisible(); });
            // Letters go on to the panel's side while it shows: the magnifier stays as it is.
            bool const magnifier = SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier);
            pointer().keyDown("m");
            pointer().keyUp("m");
            QTest::qWait(50);
            EXPECT_EQ(SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier), magnifier);
        }
        pointer().keyDown("Escape");
        pointer().keyUp("Escape");
        ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
        QTest::qWait(100);
        ASSERT_EQ(listener.calls.size(), 1u);
        EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectionCancelled"));
        EXPECT_FALSE(InputGrab::held());
        EXPECT_FALSE(panel->window()->isVisible());
        controller.reset();
    }
}

// Another program holding the pointer and the keyboard as the selection starts (a menu, the desktop's
// own shortcut, a program looking whether it could grab) only delays the selection's hold on them:
// it takes them once they are let go, and Escape reaches it.
TEST_F(WholeSelectionTest, InputHeldByAnotherProgramAtTheStartIsTakenOnceItIsLetGo) {
    ZonepickerTest::InputHeldElsewhere other;
    ASSERT_TRUE(other.held());
    RecordingListener listener(true);
    start(recorderOptions(nullptr), listener);
    other.letGo();
    EXPECT_TRUE(waitFor([] { return !ZonepickerTest::anotherClientCanGrab(); }))
        << "the selection did not take the pointer and the keyboard once they were let go";
    pointer().keyDown("Escape");
    pointer().keyUp("Escape");
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectionCancelled"));
    EXPECT_TRUE(waitFor([] { return ZonepickerTest::anotherClientCanGrab(); }));
    controller.reset();
}

TEST_F(WholeSelectionTest, AGivenRectangleOpensSelectedWithThePanelAndIsReportedOnePointHigher) {
    RecordingListener listener(false);
    auto panel = std::make_shared<TestPostPanel>();
    controller = std::make_unique<ZonepickerController>(&listener, recorderOptions(panel));
    controller->startModifyRegion(QRectF(300, 300, 640, 480));
    ASSERT_NE(core(), nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->window()->isVisible(); }));
    EXPECT_EQ(core()->currentSelectionRect(), QRectF(300, 300, 640, 480));
    // Room below: the panel's right edge on the selection's, its top just under it.
    ASSERT_TRUE(waitFor([&] { return panel->window()->geometry() == QRect(640, 1080 - 300, 300, 60); }))
        << panel->window()->geometry().x() << "," << panel->window()->geometry().y();
    // The selection shows with its "Ready to record" panel.
    EXPECT_FALSE(overlay()->readyLayer()->isHidden());
    panel->delegate()->select();
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0].rect, QRectF(300, 301, 640, 480));
}

TEST_F(WholeSelectionTest, AClientThatGoesMidSelectionLeavesTheSelectionGoingOn) {
    unsigned long const gone =
        clients->create({QRect(200, 200, 400, 300), 0xff00ff, "Gone", "GoneApp", 4545, nullptr});
    ASSERT_NE(gone, 0u);
    QRect const frame = clients->frameOf(gone);
    RecordingListener listener(true);
    start(recorderOptions(nullptr), listener);
    clients->destroy(gone);
    // Its frozen picture is still chosen; its id goes to the host, which finds it gone.
    moveTo(frame.center());
    pointer().click(1);
    ASSERT_TRUE(waitFor([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls[0].name, QStringLiteral("selectWindowId"));
    EXPECT_EQ(listener.calls[0].number, static_cast<int64_t>(gone));
}

} // namespace
} // namespace Zonepicker
