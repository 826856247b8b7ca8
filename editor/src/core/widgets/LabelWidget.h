// A one-line text label. The platform class draws the text and also gives the label's own hide and
// show. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class LabelWidget : public virtual Widget {
public:
    // UTF-8 text.
    virtual void setText(std::string const& text) = 0;
    // The width the text takes, in points.
    virtual double textWidth() const = 0;
    ~LabelWidget() override;
};

} // namespace VtEditor
