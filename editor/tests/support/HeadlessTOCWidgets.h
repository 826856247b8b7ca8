// The marker rail's entry and marker widgets on the headless half: they record what the marker
// controller asks of the platform (text opacity, thumbnail refreshes, clip rectangles) and give a
// title rectangle as wide as the platform's title would be. One test thread.
#pragma once

#include "editor/core/widgets/TOCEntryWidget.h"
#include "editor/core/widgets/TOCMarkerWidget.h"
#include "support/HeadlessWidget.h"

namespace VtEditorTest {

class HeadlessTOCEntryWidget : public VtEditor::TOCEntryWidget, public HeadlessWidget {
public:
    HeadlessTOCEntryWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, KeyFramePtr keyFrame,
                           std::shared_ptr<VtMediaLib::Parametric const> owner,
                           std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter)
        : TOCEntryWidget(std::move(keyFrame), std::move(owner), std::move(parameter)),
          HeadlessWidget(geometry, parent) {}

    void setTextOpacity(double opacity) override { textOpacity = opacity; }
    void refreshThumbnail() override { ++thumbnailRefreshes; }
    // A title line of 7 pixels a character under a 60-pixel thumbnail.
    VtEditor::Rect titleRect() const override {
        return VtEditor::Rect(4, 0, 7.0 * static_cast<double>(title().size()), 14);
    }
    VtEditor::Rect thumbnailRect() const override { return VtEditor::Rect(4, 14, 80, 60); }

    double textOpacity = 1.0;
    int thumbnailRefreshes = 0;
};

class HeadlessTOCMarkerWidget : public VtEditor::TOCMarkerWidget, public HeadlessWidget {
public:
    HeadlessTOCMarkerWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, KeyFramePtr keyFrame)
        : TOCMarkerWidget(std::move(keyFrame)), HeadlessWidget(geometry, parent) {}

    void setClipRect(VtEditor::Rect const& rect) override { clipRect = rect; }

    VtEditor::Rect clipRect;
};

} // namespace VtEditorTest
