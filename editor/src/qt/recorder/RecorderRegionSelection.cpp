#include "editor/qt/recorder/RecorderRegionSelection.h"

#include "editor/qt/recorder/PostSelection.h"
#include "editor/qt/recorder/platform/WaylandScreenPicture.h"
#include "zonecommon/windows/WindowLevelHelpers.h"

#include <QColor>
#include <utility>

namespace VtEditor {

namespace {

// Never destroyed by the exit handlers, which run after the application (and what the selection's
// windows need of it) is gone.
RecorderRegionSelection*& running() {
    static RecorderRegionSelection* selection = nullptr;
    return selection;
}

} // namespace

std::shared_ptr<Zonepicker::CaptureOptions> RecorderRegionSelection::captureOptions() {
    auto options = Zonepicker::CaptureOptions::create();
    options->setShowMagnifier(true);
    options->setDoPostSelection(true);
    options->setSelectionColor(QColor(0, 255, 0));
    options->setCrosshairColor(QColor(0, 255, 0));
    options->setSelectionLineWidth(2.0f);
    options->setMagnifierImage(1);
    options->setVideoMode(true);
    options->setPostController(std::make_shared<PostSelection>());
    return options;
}

RecorderWindowController::SelectionStarter RecorderRegionSelection::starter() {
    return [](RegionSelectionListener* listener, std::optional<QRectF> modify) { start(listener, modify); };
}

RecorderRegionSelection::RecorderRegionSelection(RegionSelectionListener* listener) : m_listener(listener) {
    std::shared_ptr<Zonepicker::CaptureOptions> options = captureOptions();
    m_panel = std::static_pointer_cast<PostSelection>(options->postController());
    m_regionController = std::make_unique<Zonepicker::ZonepickerController>(this, std::move(options));
}

RecorderRegionSelection::~RecorderRegionSelection() = default;

void RecorderRegionSelection::start(RegionSelectionListener* listener, std::optional<QRectF> modify) {
    // The X server keeps the pictures of covered windows from the recorder window's showing on (not from
    // the editor's start: while it does, reading a window from the server gives that window alone,
    // without what lies over it); a selection started without that window turns it on here. The
    // controller freezes the screen once the windows the recorder hid are off it.
    Zonecommon::WindowLevelHelpers::keepWindowPicturesAvailable();
    // On a Wayland desktop each selection freezes a new picture of the monitor, through the recorder.
    WaylandScreenPicture::installWhereNeeded();
    WaylandScreenPicture::forget();
    delete std::exchange(running(), nullptr);
    running() = new RecorderRegionSelection(listener);
    Zonepicker::ZonepickerController& controller = running()->controller();
    if (modify)
        controller.startModifyRegion(*modify);
    else
        controller.startSelectingRegion();
}

RecorderRegionSelection* RecorderRegionSelection::current() {
    return running();
}

RegionSelectionListener* RecorderRegionSelection::finish() {
    // The controller may go inside its callback; the selector it ran goes once its event is done.
    std::unique_ptr<RecorderRegionSelection> const ended(std::exchange(running(), nullptr));
    return ended ? ended->m_listener : nullptr;
}

void RecorderRegionSelection::selectionFinished(QRectF rect) {
    if (RegionSelectionListener* listener = finish())
        listener->selectionFinished(rect);
}

void RecorderRegionSelection::selectionCancelled() {
    if (RegionSelectionListener* listener = finish())
        listener->selectionCancelled();
}

} // namespace VtEditor
