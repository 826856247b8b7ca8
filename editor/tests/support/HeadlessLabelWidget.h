// The headless half's text label: keeps its text, and measures it as 6 pixels a character. Made by
// the headless widget factory. Main thread only.
#pragma once

#include "editor/core/widgets/LabelWidget.h"
#include "support/HeadlessWidget.h"

#include <string>

namespace VtEditorTest {

class HeadlessLabelWidget : public VtEditor::LabelWidget, public HeadlessWidget {
public:
    static constexpr double characterWidth = 6.0;

    HeadlessLabelWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, std::string text)
        : HeadlessWidget(geometry, parent), text(std::move(text)) {}

    void setText(std::string const& newText) override { text = newText; }
    double textWidth() const override { return characterWidth * static_cast<double>(text.size()); }

    std::string text;
};

} // namespace VtEditorTest
