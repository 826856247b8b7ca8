// The recorder window's region selection, run in the editor's process by the region-selection
// library: the recorder's options (magnifier, a panel after the selection, green lines 2 points wide,
// the recorder's magnifier frame, video mode) with a PostSelection panel, one ZonepickerController a
// selection, kept from its start until its outcome, which goes to the recorder window's listener. A
// window or screen picked by a click arrives as its frame. The application shell installs the starter
// at start-up. Main thread only.
#pragma once

#include "editor/qt/recorder/RecorderWindowController.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/ZonepickerController.h"

#include <QRectF>
#include <memory>
#include <optional>

namespace VtEditor {

class PostSelection;

class RecorderRegionSelection : public Zonepicker::SelectionStatusListenerProtocol {
public:
    // The options of one selection, with a new panel loaded for it.
    static std::shared_ptr<Zonepicker::CaptureOptions> captureOptions();
    // What RecorderWindowController::setSelectionStarter takes.
    static RecorderWindowController::SelectionStarter starter();
    // Starts a selection for the listener: from scratch, or with the rectangle already selected for
    // adjustment. A selection still running is dropped first.
    static void start(RegionSelectionListener* listener, std::optional<QRectF> modify);
    // The selection in progress; none between selections.
    static RecorderRegionSelection* current();

    ~RecorderRegionSelection() override;
    Zonepicker::ZonepickerController& controller() { return *m_regionController; }
    PostSelection& panel() const { return *m_panel; }

    void selectionFinished(QRectF rect) override;
    void selectionCancelled() override;

private:
    explicit RecorderRegionSelection(RegionSelectionListener* listener);
    // Ends this selection (the object goes) and hands the outcome on.
    static RegionSelectionListener* finish();

    RegionSelectionListener* m_listener;
    std::shared_ptr<PostSelection> m_panel;
    std::unique_ptr<Zonepicker::ZonepickerController> m_regionController;
};

} // namespace VtEditor
