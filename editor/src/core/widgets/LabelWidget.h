// A one-line text label, such as the time code beside the playhead handle. Made through the widget
// factory and owned by the widget tree it joins. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class LabelWidget : public virtual Widget {
public:
    ~LabelWidget() override = default;
    // UTF-8 text.
    virtual void setText(std::string const& text) = 0;
    // The width the text takes when drawn, in pixels.
    virtual double textWidth() const = 0;
};

} // namespace VtEditor
