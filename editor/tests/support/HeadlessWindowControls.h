// Headless kinds of the project window's own controls: image buttons, the zoom slider and the
// vertical splitter. Each keeps what the platform would show, and a test acts on it as a user would
// (`click`, `drag`). An image button is 30 by 30 points (the platform sizes it from its image).
// Main thread only.
#pragma once

#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/core/widgets/SliderWidget.h"
#include "editor/core/widgets/SplitterWidget.h"
#include "support/HeadlessWidget.h"

#include <string>

namespace VtEditorTest {

class HeadlessImageButtonWidget : public VtEditor::ImageButtonWidget, public HeadlessWidget {
public:
    static constexpr double Side = 30;

    HeadlessImageButtonWidget(VtEditor::Point const& position, VtEditor::Widget* parent,
                              std::string imageName, std::string alternateImageName, bool toggle);
    ~HeadlessImageButtonWidget() override;

    void setEnabled(bool enabled) override { m_enabled = enabled; }
    int state() const override { return m_state; }
    void setState(int state) override { m_state = state; }
    void setAccessibilityTitle(std::string const& title) override { m_accessibilityTitle = title; }
    void setListener(VtEditor::ButtonListener* listener) override { m_listener = listener; }
    void setAction(Action action) override { m_action = std::move(action); }
    void setImage(std::string const& imageName, std::string const& alternateImageName) override;
    void setContinuous(bool continuous) override { m_continuous = continuous; }

    // A user's click: nothing while disabled; a toggle turns over first, then the listener (or else
    // the action) hears of it.
    void click();

    bool isEnabled() const { return m_enabled; }
    bool isToggle() const { return m_toggle; }
    bool isContinuous() const { return m_continuous; }
    std::string const& imageName() const { return m_imageName; }
    std::string const& alternateImageName() const { return m_alternateImageName; }
    std::string const& accessibilityTitle() const { return m_accessibilityTitle; }

private:
    std::string m_imageName;
    std::string m_alternateImageName;
    std::string m_accessibilityTitle;
    VtEditor::ButtonListener* m_listener = nullptr;
    Action m_action;
    bool m_toggle;
    bool m_enabled = true;
    bool m_continuous = false;
    int m_state = 0;
};

class HeadlessSliderWidget : public VtEditor::SliderWidget, public HeadlessWidget {
public:
    HeadlessSliderWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, double minimum,
                         double maximum);
    ~HeadlessSliderWidget() override;

    void setListener(VtEditor::SliderListener* listener) override { m_listener = listener; }
    // Held to the range, as a slider's knob is.
    void setValue(double value) override;
    double value() const override { return m_value; }
    double minimumValue() const override { return m_minimum; }
    double maximumValue() const override { return m_maximum; }
    double previousMouseDownValue() const override { return m_previousMouseDownValue; }
    void setPreviousMouseDownValue(double value) override { m_previousMouseDownValue = value; }

    // A user's drag of the knob to the value: the press remembers the value before.
    void drag(double value);

private:
    VtEditor::SliderListener* m_listener = nullptr;
    double m_minimum;
    double m_maximum;
    double m_value;
    double m_reported;
    double m_previousMouseDownValue;
};

class HeadlessSplitterWidget : public VtEditor::SplitterWidget, public HeadlessWidget {
public:
    HeadlessSplitterWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent);
    ~HeadlessSplitterWidget() override;

    void addWidget(VtEditor::Widget*) override {}
    void setDividerPosition(int index, int position) override;
    // Animations end at once.
    void setDividerPositionWithAnimation(int index, int position) override;
    int dividerPosition(int) const override { return m_position; }

    // How often the divider was placed.
    int placements() const { return m_placements; }

private:
    int m_position = 0;
    int m_placements = 0;
};

} // namespace VtEditorTest
