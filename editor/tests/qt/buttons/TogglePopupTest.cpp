// The toggle with a pull-down menu: clicks left of its pop-up zone toggle it, a click in the zone
// opens its menu with the pressed pop-up image; its delegate hears of both.
#include "editor/qt/widgets/TogglePopup.h"

#include "qt/support/ControlsTestSupport.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidgetAction>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using VtEditor::TogglePopup;

namespace VtEditorCocoaTest {
namespace {

// Clicks a toggle of 100 by 30 placed at (50, 50) and compares its states, the calls its delegate
// gets and the grabbed pixels. The delegates only count and record, so a case can check both what
// was reported and what was not. TogglePopupTest makes a new toggle with its two button images for
// each case. The death test needs no window: it builds a toggle in a child process and judges it
// by exit code and error output.
struct Delegate : VtEditor::TogglePopUpDelegate {
    std::vector<int> states;
    int willDisplay = 0;
    void togglePopUpStateChanged(TogglePopup*, int state) override { states.push_back(state); }
    void willDisplayTogglePopUp(TogglePopup*) override { ++willDisplay; }
};

// Adds the call made when the menu has closed. Delegate does without it, which shows that a
// delegate need not implement it.
struct ListeningDelegate : Delegate {
    int didDisplay = 0;
    void didDisplayTogglePopUp(TogglePopup*) override { ++didDisplay; }
};

class TogglePopupTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        toggle = std::make_unique<TogglePopup>(QRect(50, 50, 100, 30), window->view());
        toggle->setButtonOnImage(testImage("Pressed"));
        toggle->setButtonOffImage(testImage("Normal"));
        toggle->show();
    }
    void TearDown() override {
        toggle->menu()->close();
        // The toggle is a child of the window's view, and Qt deletes children with their parent.
        // It goes first, so that it is not deleted a second time through this pointer.
        toggle.reset();
        ControlsTest::TearDown();
    }
    static QPixmap testImage(char const* name) {
        QPixmap image;
        EXPECT_TRUE(image.load(qEnvironmentVariable("VELTRANO_RESOURCES") + "/images/" + name + ".png"));
        return image;
    }
    void click(QPoint const& position) {
        // The position is in the toggle's coordinates, the grabs are in the window's: a click at
        // (20, 10) lands on window pixel (70, 60).
        QTest::mouseClick(toggle.get(), Qt::LeftButton, Qt::NoModifier, position);
        QApplication::processEvents();
    }
    std::unique_ptr<TogglePopup> toggle;
};

TEST_F(TogglePopupTest, AClickLeftOfTheZoneTogglesTheButtonAndTellsTheDelegateOnce) {
    Delegate delegate;
    toggle->setDelegate(&delegate);
    // The button image over the width less 20, the pop-up image at the right.
    QImage image = grabWindow();
    // Window pixel (60, 60) is (10, 10) in the toggle, within the button image's 80 columns; (140,
    // 60) is (90, 10), within the last 20.
    EXPECT_EQ(image.pixelColor(60, 60), red);
    EXPECT_EQ(image.pixelColor(140, 60), yellow);

    click(QPoint(20, 10));
    EXPECT_EQ(toggle->buttonState(), 1);
    EXPECT_EQ(delegate.states, std::vector<int>{1});
    EXPECT_EQ(grabWindow().pixelColor(60, 60), green);
    click(QPoint(20, 10));
    EXPECT_EQ(toggle->buttonState(), 0);
    EXPECT_EQ(delegate.states, (std::vector<int>{1, 0}));
    // Setting the state it has tells nobody.
    toggle->setButtonState(0);
    EXPECT_EQ(delegate.states.size(), 2u);
    // Below the zone is outside it.
    click(QPoint(90, 25));
    // At x = 90 the click is in the zone's columns, but y = 25 is under it, so it counts as a
    // click on the button and turns 0 into 1.
    EXPECT_EQ(toggle->buttonState(), 1);
    EXPECT_EQ(delegate.willDisplay, 0);
}

TEST_F(TogglePopupTest, AClickInTheZoneOpensTheMenuShowingThePressedImageAndLeavesTheButton) {
    ListeningDelegate delegate;
    toggle->setDelegate(&delegate);
    toggle->addItemWithTitle("Full screen");
    click(QPoint(90, 10));
    // click() comes back while the menu is still up, so the open state can be checked before the
    // menu is closed.
    EXPECT_TRUE(toggle->menu()->isVisible());
    EXPECT_EQ(toggle->popUpState(), 1);
    EXPECT_EQ(delegate.willDisplay, 1);
    EXPECT_EQ(grabWindow().pixelColor(140, 60), cyan);
    // This call belongs to the closing of the menu, so it must not have come yet.
    EXPECT_EQ(delegate.didDisplay, 0);
    toggle->menu()->close();
    QApplication::processEvents();
    EXPECT_EQ(toggle->popUpState(), 0);
    EXPECT_EQ(delegate.didDisplay, 1);
    EXPECT_EQ(grabWindow().pixelColor(140, 60), yellow);
    EXPECT_EQ(toggle->buttonState(), 0);
    EXPECT_TRUE(delegate.states.empty());
}

TEST_F(TogglePopupTest, ItemsAreFoundByTheirObjectAndAHeadingCannotBeChosen) {
    int first = 0;
    int second = 0;
    // Only the addresses matter: both ints are 0, so a comparison by value could not tell the
    // items apart.
    toggle->addItemWithTitle("First")->setData(QVariant::fromValue(static_cast<void*>(&first)));
    toggle->addItemWithTitle("Second")->setData(QVariant::fromValue(static_cast<void*>(&second)));
    EXPECT_EQ(toggle->itemWithRepresentedObject(&second)->text(), "Second");
    // An address that was given to no item finds nothing.
    EXPECT_EQ(toggle->itemWithRepresentedObject(&toggle), nullptr);

    QAction* heading = toggle->addSeparatorLabel("Screens");
    EXPECT_FALSE(heading->isEnabled());
    // The heading is a widget action that shows a label. The cast gives null for another kind of
    // widget, which the assertion below catches.
    auto* label = qobject_cast<QLabel*>(static_cast<QWidgetAction*>(heading)->defaultWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Screens");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::darkGray));
}

// The pop-up images are read once per process: each case makes its toggle in a fresh process whose
// resources folder lacks one of them.
struct MissingPopUpImage {
    // The one image written to the folder; message is what the toggle must say about the other
    // one.
    char const* present;
    char const* message;
};

class TogglePopupDeathTest : public ::testing::TestWithParam<MissingPopUpImage> {};

// 0: the toggle was made; 2: it failed with the internal-consistency error, written to stderr.
int makeToggleWithOnlyImage(char const* present) {
    // Widgets and pixmaps need the application object, so it comes before the toggle.
    qtApplication();
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("images");
    QImage image(20, 22, QImage::Format_ARGB32);
    image.fill(yellow);
    // A code of its own, so that a failed save is not taken for the expected failure, which is 2.
    if (!image.save(folder.path() + "/images/" + present + ".png"))
        return 1;
    ::setenv("VELTRANO_RESOURCES", folder.path().toUtf8().constData(), 1);
    try {
        TogglePopup toggle(QRect(0, 0, 100, 30), nullptr);
    } catch (std::logic_error const& error) {
        // The death test matches its message against stderr, so the error's text has to be printed
        // there.
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}

TEST_P(TogglePopupDeathTest, AMissingPopUpImageIsAnInternalConsistencyFailure) {
    // This style starts the test program afresh for the child. A plain fork would inherit images
    // that earlier cases had already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(makeToggleWithOnlyImage(GetParam().present)), ::testing::ExitedWithCode(2),
                GetParam().message);
}

// With only PopUpPressed in the folder, PopUpNormal is missing and the error names popUpImageUp;
// the second case is the reverse.
INSTANTIATE_TEST_SUITE_P(EachImage, TogglePopupDeathTest,
                         ::testing::Values(MissingPopUpImage{"PopUpPressed", "popUpImageUp is MIA"},
                                           MissingPopUpImage{"PopUpNormal", "m_popUpImageDown is MIA"}));

} // namespace
} // namespace VtEditorCocoaTest
