// What the control tests share: a shown black window (a recording widget that refuses presses and
// takes wheel turns) for the widgets the factory makes, freed with everything in it after each test;
// for the tests of buttons and decorations also named images of their own in a resources folder the
// program makes (solid colours at known sizes, so that a grab shows which one is drawn), and pixel
// helpers. Main thread only.
#pragma once

#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace VtEditorCocoaTest {

// The images, by name: "Tall" 15 × 30 magenta, "Short" 10 × 12 magenta, "Normal" 20 × 12 red,
// "Pressed" 20 × 12 green, "Picture" 10 × 10 blue, "Checker" 2 × 2 red and green in a checker
// board (red at the top-left), "PopUpNormal" 20 × 22 yellow, "PopUpPressed" 20 × 22 cyan. Made once per
// program, before any image is looked up.
void makeTestImages();

inline QColor const magenta{255, 0, 255};
inline QColor const red{255, 0, 0};
inline QColor const green{0, 255, 0};
inline QColor const blue{0, 0, 255};
inline QColor const yellow{255, 255, 0};
inline QColor const cyan{0, 255, 255};

// Whether two colours are the same within a tolerance per component.
bool near(QColor const& a, QColor const& b, int tolerance = 3);

// The window alone, 400 wide and `height` high; the controls draw with the program's own images.
class ControlsTestWindow : public ::testing::Test {
protected:
    explicit ControlsTestWindow(double height = 400.0) : m_height(height) {}
    void SetUp() override;
    void TearDown() override;

    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    RecordingWidget* window = nullptr;

private:
    double m_height;
};

// A window 200 high over the test images.
class ControlsTest : public ControlsTestWindow {
protected:
    ControlsTest() : ControlsTestWindow(200.0) {}
    void SetUp() override;

    // The window as it shows now.
    QImage grabWindow() const;
};

} // namespace VtEditorCocoaTest
