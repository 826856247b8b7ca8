// The drag controller on the headless half: the core controller with the platform's part recorded
// (captures, drops) and the mouse where the test puts it. Timers come from the installed test
// factory and fire when the test fires them. One test thread.
#pragma once

#include "editor/core/dragndrop/DragController.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "support/HeadlessWidgetFactory.h"

namespace VtEditorTest {

class HeadlessDragController : public VtEditor::DragController {
public:
    using DragController::endDrag;
    using DragController::startDrag;

    void successfulDrop() override { ++successfulDrops; }
    void unsuccessfulDrop() override { ++unsuccessfulDrops; }
    VtEditor::AbstractEditorObjectFactory* objectFactory() const override {
        return VtEditor::EditorObjectFactory::instance();
    }
    VtEditor::AbstractWidgetFactory* widgetFactory() const override { return &HeadlessWidgetFactory::instance(); }
    void startDrag() override {
        capturing = true;
        ++captures;
    }
    void endDrag() override {
        capturing = false;
        ++platformEnds;
    }
    VtEditor::Point globalMouseLocation() const override { return mouse; }
    void releaseMouse() override { capturing = false; }

    bool capturing = false;
    int captures = 0;
    int platformEnds = 0;
    int successfulDrops = 0;
    int unsuccessfulDrops = 0;
    VtEditor::Point mouse{0, 0};
};

} // namespace VtEditorTest
