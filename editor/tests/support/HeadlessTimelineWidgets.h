// The headless kinds of the timeline area: the timeline, the ruler, the playhead handle, the
// playhead line and the horizontal scroll bar. They keep what the platform would draw with, for tests to
// read.
#pragma once

#include "editor/core/widgets/HorizontalScrollBarWidget.h"
#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "support/HeadlessWidget.h"

#include <vector>

namespace VtEditorTest {

class HeadlessTimelineWidget : public VtEditor::TimelineWidget, public HeadlessWidget {
public:
    HeadlessTimelineWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}
};

class HeadlessPlayheadWidget : public VtEditor::PlayheadWidget, public HeadlessWidget {
public:
    HeadlessPlayheadWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}
};

class HeadlessPlayheadTrackWidget : public VtEditor::PlayheadTrackWidget, public HeadlessWidget {
public:
    HeadlessPlayheadTrackWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}

    void setTickMarkStepSize(int pixels) override { tickMarkStepSize = pixels; }
    void setTimeStampStepSize(int pixels) override { timeStampStepSize = pixels; }
    void setOffset(int pixels) override { offset = pixels; }
    int leftCapWidth() const override { return 0; }
    void setImpTimeScaleController(VtEditor::TimeScaleControllerInterface* controller) override {
        timeScale = controller;
    }

    int tickMarkStepSize = 0;
    int timeStampStepSize = 0;
    int offset = 0;
    VtEditor::TimeScaleControllerInterface* timeScale = nullptr;
};

class HeadlessPlayheadBarWidget : public VtEditor::PlayheadBarWidget, public HeadlessWidget {
public:
    HeadlessPlayheadBarWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}

    void setClipRect(VtEditor::Rect const& rect) override { clipRect = rect; }
    void addImpObscuringWidget(VtEditor::Widget* widget) override { obscuringWidgets.push_back(widget); }
    void removeImpObscuringWidget(VtEditor::Widget* widget) override;

    VtEditor::Rect clipRect;
    // What the platform leaves out when it paints the line.
    std::vector<VtEditor::Widget*> obscuringWidgets;
};

class HeadlessHorizontalScrollBarWidget : public VtEditor::HorizontalScrollBarWidget, public HeadlessWidget {
public:
    HeadlessHorizontalScrollBarWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}

    // How often the platform was asked to show a range or position.
    int showings = 0;

protected:
    void impShowRange(int, int, int) override { ++showings; }
};

} // namespace VtEditorTest
