// Titled, image and segmented buttons: real clicks, and what they show as pixels of the window.
#include "editor/qt/widgets/CocoaButton.h"
#include "editor/qt/widgets/CocoaButtonWidget.h"
#include "editor/qt/widgets/CocoaImageButtonWidget.h"
#include "editor/qt/widgets/CocoaSegmentedButtonWidget.h"
#include "editor/qt/widgets/HyperlinkTextField.h"
#include "editor/qt/widgets/TrackingButton.h"
#include "qt/support/ControlsTestSupport.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using VtEditor::ButtonWidget;
using VtEditor::CocoaButtonWidget;
using VtEditor::CocoaImageButtonWidget;
using VtEditor::CocoaSegmentedButtonWidget;
using VtEditor::Rect;

namespace VtEditorCocoaTest {
namespace {

// Creates each kind of button in a test window, sends mouse events to the Qt widget inside it, and
// checks the state, the listener's record and the colours of a grabbed window. The listeners
// append to vectors, so a check covers both how often and in what order they were called.
// Coordinates come in two kinds: clicks are local to the widget, while pixels are read in window
// coordinates. Buttons made by the factory are handed back with release() at the end of their
// test.
struct PressListener : VtEditor::ButtonListener {
    std::vector<ButtonWidget*> pressed;
    void buttonPressed(ButtonWidget* button) override { pressed.push_back(button); }
};

// Records the index alone, so one listener cannot tell two rows of segments apart.
struct SegmentListener : VtEditor::SegmentedButtonListener {
    std::vector<int> selected;
    void buttonSelected(VtEditor::SegmentedButtonWidget*, int index) override { selected.push_back(index); }
};

// Rows of the image holding the colour, inside a rectangle.
int rowsWith(QImage const& image, QRect const& area, QColor const& colour) {
    int rows = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The match is exact, so a row of blended edge pixels does not count. One hit is
            // enough for a row, which makes the result the height of a solid picture.
            if (image.pixelColor(x, y) == colour) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

void click(QWidget* widget, QPoint const& position) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, position);
    // Lets posted events and repaints triggered by the click run before the caller checks
    // anything.
    QApplication::processEvents();
}

using ButtonsTest = ControlsTest;

TEST_F(ButtonsTest, AnImageTallerThanTheButtonLessEightIsScaledDownWithItsAspect) {
    struct Case {
        QSize image;
        double height;
        QSize shown;
    };
    // At height 24 the limit is 16: 15 x 30 shrinks to 15 * 16 / 30 = 8 by 16, while 10 x 16 just
    // fits and 10 x 12 is not enlarged. Height 20.9 leaves 12.9, and the expected 12 shows that
    // the fraction is dropped, not rounded up to 13.
    Case const cases[] = {
        {QSize(15, 30), 24.0, QSize(8, 16)},
        {QSize(10, 16), 24.0, QSize(10, 16)},
        {QSize(10, 12), 24.0, QSize(10, 12)},
        {QSize(30, 30), 20.9, QSize(12, 12)},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CocoaButtonWidget::imageSizeForButton(c.image, c.height), c.shown) << c.height;

    auto* tall = dynamic_cast<CocoaButtonWidget*>(
        factory.createButtonWidget(Rect(10, 10, 120, 24), window, "Record", nullptr, false, "Tall"));
    auto* small = dynamic_cast<CocoaButtonWidget*>(
        factory.createButtonWidget(Rect(10, 50, 120, 24), window, "Stop", nullptr, false, "Short"));
    EXPECT_EQ(tall->widgetType(), "ButtonWidget");
    EXPECT_EQ(tall->pushButton()->iconSize(), QSize(8, 16));
    EXPECT_EQ(small->pushButton()->iconSize(), QSize(10, 12));
    QImage const image = grabWindow();
    // The icon size alone would not prove what is painted. The two areas cover rows 10 to 33 and
    // 50 to 73, so neither count includes the other button's picture.
    EXPECT_EQ(rowsWith(image, QRect(10, 10, 120, 24), magenta), 16);
    EXPECT_EQ(rowsWith(image, QRect(10, 50, 120, 24), magenta), 12);
    EXPECT_EQ(tall->pushButton()->text(), "Record");
    tall->release();
    small->release();
}

TEST_F(ButtonsTest, AClickTellsTheListenerAndAToggleKeepsItsState) {
    PressListener listener;
    ButtonWidget* push =
        factory.createButtonWidget(Rect(10, 10, 100, 24), window, "Push", &listener, false, "");
    ButtonWidget* toggle =
        factory.createButtonWidget(Rect(10, 50, 100, 24), window, "Toggle", &listener, true, "");
    QWidget* pushButton = dynamic_cast<CocoaButtonWidget*>(push)->pushButton();
    QWidget* toggleButton = dynamic_cast<CocoaButtonWidget*>(toggle)->pushButton();

    click(pushButton, QPoint(50, 12));
    // The listener receives the ButtonWidget, not the Qt button that took the click.
    EXPECT_EQ(listener.pressed, std::vector<ButtonWidget*>{push});
    // A push button is back at 0 after its click; the toggle below alternates between 1 and 0.
    EXPECT_EQ(push->state(), 0);
    EXPECT_EQ(toggle->state(), 0);
    click(toggleButton, QPoint(50, 12));
    EXPECT_EQ(toggle->state(), 1);
    click(toggleButton, QPoint(50, 12));
    EXPECT_EQ(toggle->state(), 0);
    // One click on the push button and two on the toggle: switching off is reported just like
    // switching on.
    EXPECT_EQ(listener.pressed.size(), 3u);
    toggle->setState(1);
    EXPECT_EQ(toggle->state(), 1);

    push->setEnabled(false);
    click(pushButton, QPoint(50, 12));
    // Still 3 after both setState(1) and the click on the disabled button, so neither of them
    // reaches the listener.
    EXPECT_EQ(listener.pressed.size(), 3u);
    push->setAccessibilityTitle("Push it");
    EXPECT_EQ(pushButton->accessibleName(), "Push it");
    push->release();
    toggle->release();
}

TEST_F(ButtonsTest, AnImageButtonIsItsImagesSizeAndShowsItsSecondImageWhileHeldDown) {
    VtEditor::ImageButtonWidget* button =
        factory.createImageButtonWidget(VtEditor::Point(30, 40), window, "Normal", "Pressed", false);
    auto* cocoa = dynamic_cast<CocoaImageButtonWidget*>(button);
    // The caller gives only a position; the 20 x 12 comes from the image.
    EXPECT_EQ(cocoa->view()->geometry(), QRect(30, 40, 20, 12));
    EXPECT_EQ(button->widgetType(), "ButtonWidget");
    // Window pixel (40, 45) lies 10 right and 5 down inside the button at (30, 40).
    EXPECT_EQ(grabWindow().pixelColor(40, 45), red);

    QWidget* qtButton = cocoa->imageButton();
    // Press and release are sent apart because the second image shows only between them; a full
    // click would be over before the grab.
    QTest::mousePress(qtButton, Qt::LeftButton, Qt::NoModifier, QPoint(10, 6));
    EXPECT_EQ(grabWindow().pixelColor(40, 45), green);
    QTest::mouseRelease(qtButton, Qt::LeftButton, Qt::NoModifier, QPoint(10, 6));
    EXPECT_EQ(grabWindow().pixelColor(40, 45), red);

    // Disabled, the image is drawn as Qt draws disabled icons.
    button->setEnabled(false);
    // Only a difference is checked, since the exact disabled colour is Qt's choice.
    EXPECT_NE(grabWindow().pixelColor(40, 45), red);
    button->release();
}

TEST_F(ButtonsTest, AToggleImageButtonShowsItsSecondImageWhileOn) {
    VtEditor::ImageButtonWidget* button =
        factory.createImageButtonWidget(VtEditor::Point(0, 0), window, "Normal", "Pressed", true);
    QWidget* qtButton = dynamic_cast<CocoaImageButtonWidget*>(button)->imageButton();
    // Unlike the push variant, a toggle keeps the second image after the mouse is released, until
    // the next click.
    click(qtButton, QPoint(5, 5));
    EXPECT_EQ(button->state(), 1);
    EXPECT_EQ(grabWindow().pixelColor(10, 6), green);
    click(qtButton, QPoint(5, 5));
    EXPECT_EQ(button->state(), 0);
    EXPECT_EQ(grabWindow().pixelColor(10, 6), red);
    button->setState(1);
    // Setting the state from code changes the picture as well, without any click.
    EXPECT_EQ(grabWindow().pixelColor(10, 6), green);
    button->release();
}

TEST_F(ButtonsTest, TheListenerWinsOverTheActionAndAMissingSecondImageKeepsThePreviousOne) {
    VtEditor::ImageButtonWidget* button =
        factory.createImageButtonWidget(VtEditor::Point(0, 0), window, "Normal", "Pressed", true);
    QWidget* qtButton = dynamic_cast<CocoaImageButtonWidget*>(button)->imageButton();
    int actions = 0;
    // No listener is set yet, so the first click runs this action and passes it the button itself.
    button->setAction([&](ButtonWidget* pressed) {
        EXPECT_EQ(pressed, button);
        ++actions;
    });
    click(qtButton, QPoint(5, 5));
    EXPECT_EQ(actions, 1);
    PressListener listener;
    button->setListener(&listener);
    click(qtButton, QPoint(5, 5));
    // The action is still set but stays at 1 call: with a listener present, the click goes to the
    // listener alone.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(listener.pressed.size(), 1u);

    // The first image changes, the second stays where its name finds nothing.
    button->setImage("Picture", "NoSuchImage");
    button->setState(0);
    // The two states bring out each image in turn: blue is the new first image, and the green read
    // next is the second one left from "Pressed".
    EXPECT_EQ(grabWindow().pixelColor(5, 5), blue);
    button->setState(1);
    EXPECT_EQ(grabWindow().pixelColor(5, 5), green);
    button->release();

    // Without its image a button has no size.
    VtEditor::ImageButtonWidget* empty =
        factory.createImageButtonWidget(VtEditor::Point(5, 5), window, "NoSuchImage", "", false);
    EXPECT_EQ(dynamic_cast<CocoaImageButtonWidget*>(empty)->view()->size(), QSize(0, 0));
    empty->release();
}

TEST_F(ButtonsTest, SegmentsShareTheWidthLessEightEqually) {
    VtEditor::SegmentedButtonWidget* row = factory.createSegmentedButtonWidget(Rect(0, 100, 208, 24), window);
    auto* cocoa = dynamic_cast<CocoaSegmentedButtonWidget*>(row);
    for (char const* title : {"One", "Two", "Three", "Four"})
        row->addButton(title);
    ASSERT_EQ(cocoa->numberOfSegments(), 4);
    // The 208 wide row keeps 4 at each end, and (208 - 8) / 4 = 50 per segment, so the last one
    // ends at 204. Positions are relative to the row, which is why y is 0 and not 100.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cocoa->segment(i)->geometry(), QRect(4 + 50 * i, 0, 50, 24)) << i;
    // The last added is selected.
    EXPECT_EQ(row->selectedButtonNumber(), 3);
    EXPECT_EQ(cocoa->segment(1)->text(), "Two");
    // Resizing lays out existing segments again: (108 - 8) / 4 = 25 each, so segment 3 starts at 4
    // + 3 * 25 = 79.
    row->setGeometry(Rect(0, 100, 108, 24));
    EXPECT_EQ(cocoa->segment(3)->geometry(), QRect(79, 0, 25, 24));
    row->setToolTipForButton("Second", 1);
    EXPECT_EQ(cocoa->segment(1)->toolTip(), "Second");
    row->release();
}

TEST_F(ButtonsTest, OnlyTheCoreShowsASegmentPressedAndAClickTellsTheListener) {
    // Width 158 gives (158 - 8) / 3 = 50 per segment, which the pixel positions below rely on.
    VtEditor::SegmentedButtonWidget* row = factory.createSegmentedButtonWidget(Rect(0, 100, 158, 30), window);
    auto* cocoa = dynamic_cast<CocoaSegmentedButtonWidget*>(row);
    for (int i = 0; i < 3; ++i)
        row->addImageButton("Normal", "Pressed");
    SegmentListener listener;
    row->setListener(&listener);
    // The centre of segment i: x 4 + 50 i + 25, y 115.
    auto const shows = [&](QImage const& image, int segment) {
        return image.pixelColor(29 + 50 * segment, 115);
    };

    // The flag decides whether the chosen segment is drawn pressed; the selected number changes
    // either way, as the call with false below shows.
    row->selectButton(2, true);
    QImage image = grabWindow();
    EXPECT_EQ(shows(image, 0), red);
    EXPECT_EQ(shows(image, 1), red);
    EXPECT_EQ(shows(image, 2), green);
    EXPECT_EQ(row->selectedButtonNumber(), 2);

    click(cocoa->segment(1), QPoint(25, 15));
    // Holds only the click's index: selectButton(2, true) ran with the listener already set and
    // was not reported.
    EXPECT_EQ(listener.selected, std::vector<int>{1});
    image = grabWindow();
    // The click reports but does not redraw: segment 2 stays green until the listener's owner
    // calls selectButton.
    EXPECT_EQ(shows(image, 1), red);
    EXPECT_EQ(shows(image, 2), green);

    row->selectButton(0, false);
    image = grabWindow();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shows(image, i), red) << i;
    // Selection and pressed look are separate: segment 0 is selected although all three show their
    // normal image.
    EXPECT_EQ(row->selectedButtonNumber(), 0);
    row->release();
}

// Notes only the kind of each event, enough to check the order down, dragged, up.
struct TrackingTarget : VtEditor::TrackingButtonTarget {
    std::vector<std::string> events;
    void trackingButtonMouseDown(QMouseEvent*) override { events.push_back("down"); }
    void trackingButtonMouseDragged(QMouseEvent*) override { events.push_back("dragged"); }
    void trackingButtonMouseUp(QMouseEvent*) override { events.push_back("up"); }
};

TEST_F(ButtonsTest, ATrackingButtonHandsItsRawMouseToItsTargetOnlyWhileEnabled) {
    VtEditor::TrackingButton button(window->view());
    button.setGeometry(10, 10, 60, 20);
    button.show();
    TrackingTarget target;
    button.setTrackingButtonTarget(&target);
    int clicks = 0;
    // Watches Qt's own clicked signal, which must stay silent while the target receives the raw
    // events.
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });

    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The press goes to the target instead of through QPushButton's usual handling, so the button
    // never goes down and the release makes no click.
    EXPECT_FALSE(button.isDown());
    QTest::mouseMove(&button, QPoint(20, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    EXPECT_EQ(target.events, (std::vector<std::string>{"down", "dragged", "up"}));
    EXPECT_EQ(clicks, 0);

    button.setEnabled(false);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The three events from the enabled round are still the only ones: a disabled button passes on
    // neither press nor release.
    EXPECT_EQ(target.events.size(), 3u);
}

TEST_F(ButtonsTest, AHyperlinkFieldShowsItsLinkUnderThePointingHand) {
    VtEditor::HyperlinkTextField field(window->view());
    // Without a title the address doubles as the visible text. Its ampersand has to be escaped in
    // both places, because the label reads its text as rich text.
    field.setHyperlinkWithURL("https://example.org/a?b=1&c=2");
    EXPECT_EQ(field.text(),
              "<a href=\"https://example.org/a?b=1&amp;c=2\">https://example.org/a?b=1&amp;c=2</a>");
    EXPECT_EQ(field.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(field.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(field.font().pixelSize(), 11);
    // The label itself opens the link when clicked; the test checks the setting without clicking,
    // so no browser starts.
    EXPECT_TRUE(field.openExternalLinks());
    // A title replaces the visible text but not the target. Its angle brackets are escaped, or the
    // rich text parser would take the word for a tag and not show it.
    field.setHyperlinkWithURL("https://example.org/", "<Home>");
    EXPECT_EQ(field.text(), "<a href=\"https://example.org/\">&lt;Home&gt;</a>");
}

} // namespace
} // namespace VtEditorCocoaTest
