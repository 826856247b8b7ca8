// The disabled shield: a dark cover that fades in, and beeps at and swallows a click.
#include "editor/qt/widgets/CocoaDisabledShieldWidget.h"
#include "qt/support/ControlsTestSupport.h"

#include <QTest>

using VtEditor::CocoaDisabledShieldWidget;
using VtEditor::Rect;

namespace VtEditorCocoaTest {
namespace {

using DisabledShieldTest = ControlsTest;

TEST_F(DisabledShieldTest, TheShieldDarkensTheAreaBeepsAtAClickAndPassesNothingOn) {
    int beeps = 0;
    // The beeper is a static function that can be replaced, so it is saved here and put back at
    // the end for the tests that follow.
    std::function<void()> const systemBeep = CocoaDisabledShieldWidget::beeper();
    // The replacement refers to the local counter, so it must not stay installed after this test
    // returns.
    CocoaDisabledShieldWidget::beeper() = [&] { ++beeps; };

    auto* below = new RecordingWidget(Rect(50, 50, 100, 100), window, Qt::white);
    below->view()->show();
    VtEditor::Widget* shield = factory.createDisabledShieldWidget(Rect(50, 50, 100, 100), window);
    auto* cocoa = dynamic_cast<CocoaDisabledShieldWidget*>(shield);
    cocoa->view()->raise();
    // It fades in from nothing.
    EXPECT_LT(cocoa->opacity(), 0.5);
    // The margin of 150 ms lets the fade finish, since the opacity is then compared with exactly
    // 1.
    QTest::qWait(static_cast<int>(CocoaDisabledShieldWidget::fadeInSeconds * 1000) + 150);
    EXPECT_EQ(cocoa->opacity(), 1.0);

    // Black at alpha 192 of 255 over white leaves 63 of white.
    QImage const image = grabWindow();
    EXPECT_TRUE(near(image.pixelColor(100, 100), QColor(63, 63, 63), 2))
        << image.pixelColor(100, 100).name().toStdString();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::black));

    press(cocoa->view(), QPoint(30, 30));
    move(cocoa->view(), QPoint(40, 40));
    release(cocoa->view(), QPoint(40, 40));
    // Press, move and release together make one beep, not one per event.
    EXPECT_EQ(beeps, 1);
    // The count covers presses and drags only, so other events in the records do not matter.
    auto const presses = [](RecordingWidget const& widget) {
        return std::count_if(widget.events.begin(), widget.events.end(), [](Recorded const& event) {
            return event.what == "down" || event.what == "dragged";
        });
    };
    EXPECT_EQ(presses(*below), 0);
    EXPECT_EQ(presses(*window), 0);

    CocoaDisabledShieldWidget::beeper() = systemBeep;
    shield->release();
    VtEditor::Widget::deleteWidget(below);
}

} // namespace
} // namespace VtEditorCocoaTest
