// A row of buttons of which one is selected (the editor's mode switches). The core keeps a text per
// segment that callers attach to it; the platform class shows the segments and reports choices to
// its listener. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>
#include <vector>

namespace VtEditor {

class SegmentedButtonWidget;

// Told which segment a click chose; not owned by the widget.
class SegmentedButtonListener {
public:
    virtual void buttonSelected(SegmentedButtonWidget* widget, int index) = 0;
    virtual ~SegmentedButtonListener() = default;
};

class SegmentedButtonWidget : public virtual Widget {
public:
    virtual void addButton(std::string const& title) = 0;
    virtual void addImageButton(std::string const& imageName, std::string const& alternateImageName) = 0;
    virtual void setListener(SegmentedButtonListener* listener) = 0;
    virtual void selectButton(int index, bool select) = 0;
    virtual int selectedButtonNumber() const = 0;
    virtual void setToolTipForButton(std::string const& text, int index) = 0;
    // The selected segment's text.
    virtual std::string buttonData() const;
    // Empty for an index no text was stored under.
    virtual std::string buttonData(int index) const;
    // Grows the texts to hold the index, the new ones empty.
    virtual void setButtonData(int index, std::string const& text);
    virtual void setAccessibilityTitle(std::string const& text, int index) = 0;
    ~SegmentedButtonWidget() override;

private:
    std::vector<std::string> m_buttonData;
};

} // namespace VtEditor
