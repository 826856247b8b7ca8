// What the controls' tests share: a shown black window (a recording widget that refuses presses
// and takes wheel turns) for the widgets the factory makes, freed with everything in it after each
// test. Main thread only.
#pragma once

#include "cocoa/support/CocoaTestWidgets.h"
#include "editor/cocoa/factories/CocoaWidgetFactory.h"

#include <gtest/gtest.h>

namespace VtEditorCocoaTest {

class ControlsTestWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qtApplication();
        window = new RecordingWidget(VtEditor::Rect(0, 0, 400, 400), nullptr, Qt::black);
        window->takesPresses = false;
        showAndExpose(*window);
    }
    void TearDown() override {
        VtEditor::Widget::deleteWidget(window);
        settle();
    }

    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    RecordingWidget* window = nullptr;
};

} // namespace VtEditorCocoaTest
