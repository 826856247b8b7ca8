// The drag controller on the headless half: the core controller with the platform's part recorded
// (captures, drops) and the mouse where the test puts it. Its services are the tests' own with the
// headless widgets; its timers fire when the test fires them. One test thread.
#pragma once

#include "editor/core/dragndrop/DragController.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/TestEditorObjectFactory.h"

namespace VtEditorTest {

class HeadlessDragController;

// The tests' services as a drag reaches them: the headless widgets and this drag controller.
class DragTestFactory : public TestEditorObjectFactory {
public:
    explicit DragTestFactory(VtEditor::DragController* drags) : m_drags(drags) {}
    VtEditor::AbstractWidgetFactory* widgetFactory() const override {
        return &HeadlessWidgetFactory::instance();
    }
    VtEditor::DragController* dragController() const override { return m_drags; }

private:
    VtEditor::DragController* m_drags;
};

class HeadlessDragController : public VtEditor::DragController {
public:
    using DragController::endDrag;
    using DragController::startDrag;

    void successfulDrop() override { ++successfulDrops; }
    void unsuccessfulDrop() override { ++unsuccessfulDrops; }
    VtEditor::AbstractEditorObjectFactory* objectFactory() const override { return &m_factory; }
    VtEditor::AbstractWidgetFactory* widgetFactory() const override {
        return &HeadlessWidgetFactory::instance();
    }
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

private:
    mutable DragTestFactory m_factory{this};
};

} // namespace VtEditorTest
