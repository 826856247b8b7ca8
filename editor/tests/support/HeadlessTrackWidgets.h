// The headless kinds of a track's widgets: the track widget, its header and its splitter. They keep
// what the platform would draw with, for tests to read.
#pragma once

#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "support/HeadlessWidget.h"

#include <string>

namespace VtEditorTest {

class HeadlessTrackWidget : public VtEditor::TrackWidget, public HeadlessWidget {
public:
    // Bases are built in the order they are declared, so the TrackWidget part is constructed
    // before HeadlessWidget has stored the geometry or joined the parent.
    HeadlessTrackWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                        VtEditor::MixerController* mixer)
        : TrackWidget(mixer), HeadlessWidget(geometry, parent) {}

    // Only the latest value is kept, and nothing is repainted or counted, so a test sees the final
    // look but not how often it was set.
    void setImpIsTentative(bool tentative) override { looksTentative = tentative; }

    bool looksTentative = false;
};

class HeadlessTrackHeaderWidget : public VtEditor::TrackHeaderWidget, public HeadlessWidget {
public:
    // The parameters `name` and `showsTrackParameters` hide the members of the same names: in
    // `name(std::move(name))` the outer one is the member and the inner one the parameter. Inside
    // a constructor body, `name` would mean the moved-from parameter.
    HeadlessTrackHeaderWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent, std::string name,
                              VtEditor::MediaControllerInterface* controller,
                              VtEditor::TrackWidget* trackWidget,
                              std::shared_ptr<VtEditor::ZuSelectedObjects> selection,
                              bool showsTrackParameters)
        : TrackHeaderWidget(controller, trackWidget, std::move(selection)), HeadlessWidget(geometry, parent),
          name(std::move(name)), showsTrackParameters(showsTrackParameters) {}

    // Set once from the constructor and not tied to the track, so a later renaming of the track
    // does not show here.
    std::string name;
    bool showsTrackParameters;
};

class HeadlessTrackSplitterWidget : public VtEditor::TrackSplitterWidget, public HeadlessWidget {
public:
    HeadlessTrackSplitterWidget(VtEditor::Rect const& geometry, VtEditor::Widget* parent,
                                VtEditor::TrackHeaderWidget* header)
        : TrackSplitterWidget(header), HeadlessWidget(geometry, parent) {}
};

} // namespace VtEditorTest
