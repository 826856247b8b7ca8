// The headless kinds of the timeline area: the timeline, the ruler, the playhead handle, the
// playhead line and the horizontal scroll bar. They keep what the platform would draw with, for tests to
// read.
#pragma once

#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/ScrollBarWidget.h"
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

// Keeps the range and the position as the platform's bar does: the position held within the range,
// the listener told of every actual change, whoever made it.
class HeadlessHorizontalScrollBarWidget : public VtEditor::HorizontalScrollBarWidget, public HeadlessWidget {
public:
    HeadlessHorizontalScrollBarWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent)
        : HeadlessWidget(geometry, parent) {}

    void setListener(VtEditor::ScrollBarListener* listener) override { m_listener = listener; }
    void setMaximum(int maximum) override { setRange(m_minimum, maximum); }
    int maximum() const override { return m_maximum; }
    void setSliderPosition(int position) override;
    int sliderPosition() const override { return m_position; }
    // A maximum below the minimum is raised to it; the position is brought into the new range.
    void setRange(int minimum, int maximum) override;
    int minimum() const { return m_minimum; }

    // How often the platform was asked to show a range or position.
    int showings = 0;

private:
    VtEditor::ScrollBarListener* m_listener = nullptr;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
};

} // namespace VtEditorTest
