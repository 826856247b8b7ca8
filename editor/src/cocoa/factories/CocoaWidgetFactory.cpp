/*
 * Makes the Qt versions of the editor core's abstract widgets, decorations, cursors and dialogs,
 * so that core code can ask for them without naming a Qt class. Methods for kinds that exist pass
 * their arguments to a constructor and return the new object as a raw pointer; the factory keeps
 * no record of it. Methods for kinds that do not exist yet end in `notBuilt`, which throws. The
 * clip widgets and the track widget group are also handed this factory. Cursors are looked up by
 * name, first among Qt's standard shapes and then among the image files in the resources folder.
 */
#include "editor/cocoa/factories/CocoaWidgetFactory.h"

#include "editor/cocoa/widgets/CocoaAreaSelectionWidget.h"
#include "editor/cocoa/widgets/CocoaChoiceDialog.h"
#include "editor/cocoa/widgets/CocoaCursor.h"
#include "editor/cocoa/widgets/CocoaDecoratedWidget.h"
#include "editor/cocoa/widgets/CocoaMediaWidget.h"
#include "editor/cocoa/widgets/CocoaPlayheadBarWidget.h"
#include "editor/cocoa/widgets/CocoaPlayheadTrackWidget.h"
#include "editor/cocoa/widgets/CocoaPlayheadWidget.h"
#include "editor/cocoa/widgets/CocoaTOCMarkerRailWidget.h"
#include "editor/cocoa/widgets/CocoaTimelineWidget.h"
#include "editor/cocoa/widgets/CocoaTrackHeaderWidget.h"
#include "editor/cocoa/widgets/CocoaTrackSplitterWidget.h"
#include "editor/cocoa/widgets/CocoaTrackWidget.h"
#include "editor/cocoa/widgets/PlainLook.h"
#include "editor/cocoa/widgets/decorations/CocoaGradientDecoration.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QPixmap>
#include <stdexcept>

namespace VtEditor {

namespace {

// Being `[[noreturn]]`, it lets a method with a return type end in this call without a return
// statement; a helper that came back would leave such a method without a value, which is undefined
// behaviour. Passing "createLabelWidget" gives "The Qt widget factory cannot createLabelWidget
// yet: its widget kind has no Qt half", so the text passed in should be the name of the calling
// method.
[[noreturn]] void notBuilt(std::string const& creation) {
    throw std::logic_error("The Qt widget factory cannot " + creation +
                           " yet: its widget kind has no Qt half");
}

// One of our cursor images (drawn at build time into the resources' "images" folder). Without the
// file the cursor is Qt's arrow, and the log says which image is missing.
CocoaCursor* imageCursor(std::string const& imageName, int hotX, int hotY) {
    // The name comes without folder or extension: "ClipSpeedCursor" becomes
    // images/ClipSpeedCursor.png under the resources directory.
    std::filesystem::path const path =
        VtBase::platform::resourcesDirectory() / "images" / (imageName + ".png");
    QPixmap const image(QString::fromStdString(path.string()));
    // A pixmap is null not only when the file is absent but also when it cannot be decoded.
    // `QPixmap` needs the GUI application to exist, so a cursor must not be asked for before that.
    // The hot spot is dropped for the arrow, which brings its own.
    if (image.isNull()) {
        VtLog::warn("CocoaWidgetFactory: the cursor image ", imageName, " is missing (", path.string(), ")");
        return new CocoaCursor(QCursor(Qt::ArrowCursor));
    }
    // The hot spot counts from the image's top left corner: 13, 7 puts the pointer's position 13
    // to the right and 7 down.
    return new CocoaCursor(QCursor(image, hotX, hotY));
}

} // namespace

// The first call makes the factory, and the language guarantees that this happens once even when
// threads race for it. Callers share the one object and must not delete it.
CocoaWidgetFactory& CocoaWidgetFactory::instance() {
    // Never destroyed: the named cursors it made live as long as the process.
    static auto* factory = new CocoaWidgetFactory();
    return *factory;
}

// The core's cursor cache keeps what this makes, so each known name is made once per process.
Cursor* CocoaWidgetFactory::createCursorWithName(std::string const& name) const {
    struct Shape {
        std::string const* name;
        Qt::CursorShape shape;
    };
    // The tables hold the addresses of the core's name constants instead of copies, so a changed
    // constant needs no change here. Resizing left, right or both ways shares one horizontal
    // shape, since Qt has no one-sided variant among its standard size cursors.
    static Shape const shapes[] = {
        {&CursorNames::ResizeUpDown, Qt::SizeVerCursor}, {&CursorNames::ResizeLeftRight, Qt::SizeHorCursor},
        {&CursorNames::ResizeLeft, Qt::SizeHorCursor},   {&CursorNames::ResizeRight, Qt::SizeHorCursor},
        {&CursorNames::OpenHand, Qt::OpenHandCursor},    {&CursorNames::Arrow, Qt::ArrowCursor},
    };
    for (Shape const& shape : shapes) {
        // Compares the text, not the address, so a name built at run time matches too. For
        // `ClipSpeedResize` the six entries here fail, and the fourth image entry is then taken.
        if (name == *shape.name)
            return new CocoaCursor(QCursor(shape.shape));
    }
    struct Image {
        std::string const* name;
        char const* image;
        int hotX;
        int hotY;
    };
    // The first three images have their hot spot on the left edge, 2 down; only the clip speed
    // image has it further inside.
    static Image const images[] = {
        {&CursorNames::ActionResize, "AdjustActionCursor", 0, 2},
        {&CursorNames::ExtendFrameLeft, "ExtendFrameLeft", 0, 2},
        {&CursorNames::ExtendFrameRight, "ExtendFrameRight", 0, 2},
        {&CursorNames::ClipSpeedResize, "ClipSpeedCursor", 13, 7},
    };
    for (Image const& image : images) {
        if (name == *image.name)
            return imageCursor(image.image, image.hotX, image.hotY);
    }
    return nullptr;
}

// ---- The timeline area: timeline, ruler, playhead handle and playhead line.
TimelineWidget* CocoaWidgetFactory::createTimelineWidget(Rect const& geometry, Widget* parent) {
    // Geometry and parent go to the widget unchanged; neither is checked here, and that holds for
    // the other built widgets as well.
    return new CocoaTimelineWidget(geometry, parent);
}
PlayheadBarWidget* CocoaWidgetFactory::createPlayheadBarWidget(Rect const& geometry, Widget* parent) {
    return new CocoaPlayheadBarWidget(geometry, parent);
}
PlayheadTrackWidget* CocoaWidgetFactory::createPlayheadTrackWidget(Rect const& geometry, Widget* parent) {
    return new CocoaPlayheadTrackWidget(geometry, parent);
}
PlayheadWidget* CocoaWidgetFactory::createPlayheadWidget(Rect const& geometry, Widget* parent) {
    return new CocoaPlayheadWidget(geometry, parent);
}

// ---- A track's widgets.
TrackWidget* CocoaWidgetFactory::createTrackWidget(Rect const& geometry, Widget* parent,
                                                   MixerController* mixer) {
    // The mixer is passed on as a plain pointer, so this call takes no ownership of it.
    return new CocoaTrackWidget(geometry, parent, mixer);
}
// The header is tied to one track widget, so that widget has to be made first. The selection
// arrives by value and is moved on, which spares one change of the shared count.
TrackHeaderWidget* CocoaWidgetFactory::createTrackHeaderWidget(
    Rect const& geometry, Widget* parent, std::string const& trackName, MediaControllerInterface* controller,
    TrackWidget* trackWidget, std::shared_ptr<ZuSelectedObjects> selection, bool showTrackParameters) {
    return new CocoaTrackHeaderWidget(geometry, parent, trackName, controller, trackWidget,
                                      std::move(selection), showTrackParameters);
}
// The last link in the order of making a track: the splitter needs the header, as the header needs
// the track widget.
TrackSplitterWidget* CocoaWidgetFactory::createTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                                   TrackHeaderWidget* header) {
    return new CocoaTrackSplitterWidget(geometry, parent, header);
}
// The group is a class of the core with no Qt subclass. It is given this factory instead, through
// which it can reach the Qt widgets. The call takes no geometry or parent.
TrackWidgetGroup* CocoaWidgetFactory::createTrackWidgetGroup(std::shared_ptr<VtMediaLib::Track> track,
                                                             MixerController* mixer,
                                                             MediaControllerInterface* controller,
                                                             std::shared_ptr<ZuSelectedObjects> selection) {
    return new TrackWidgetGroup(std::move(track), mixer, controller, std::move(selection), *this);
}

// ---- Generic controls.
AreaSelectionWidget* CocoaWidgetFactory::createAreaSelectionWidget(Rect const& geometry, Widget* parent) {
    return new CocoaAreaSelectionWidget(geometry, parent);
}
DecoratedWidget* CocoaWidgetFactory::createDecoratedWidget(Rect const& geometry, Widget* parent) {
    return new CocoaDecoratedWidget(geometry, parent);
}

// ---- A clip's widgets: the five clip kinds, the marker rail, the drawer's gradient.
MediaWidget* CocoaWidgetFactory::createAudioMediaWidget(Rect const& geometry, Widget* parent,
                                                        std::shared_ptr<VtMediaLib::AudioMedia const> clip,
                                                        MediaControllerInterface* controller,
                                                        bool followsModel) {
    return new CocoaAudioMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel,
                                     PlainLook::soundClip);
}
MediaWidget* CocoaWidgetFactory::createCalloutWidget(Rect const& geometry, Widget* parent,
                                                     std::shared_ptr<VtMediaLib::Callout const> callout,
                                                     MediaControllerInterface* controller,
                                                     bool followsModel) {
    return new CocoaCalloutWidget(geometry, parent, std::move(callout), this, controller, followsModel,
                                  PlainLook::calloutClip);
}
// The edit rate is part of the core's interface but is left unnamed here and does not reach the
// widget. The same goes for the unified and the video clip.
MediaWidget* CocoaWidgetFactory::createTextBoxWidget(Rect const& geometry, Widget* parent,
                                                     std::shared_ptr<VtMediaLib::TextBox const> textBox,
                                                     EditRate, MediaControllerInterface* controller,
                                                     bool followsModel) {
    return new CocoaTextBoxWidget(geometry, parent, std::move(textBox), this, controller, followsModel,
                                  PlainLook::textBoxClip);
}
MediaWidget*
CocoaWidgetFactory::createUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                                             std::shared_ptr<VtMediaLib::UnifiedMedia const> clip, EditRate,
                                             MediaControllerInterface* controller, bool followsModel) {
    // Joined media get one widget and one look of their own, not a sound and a movie widget side
    // by side.
    return new CocoaUnifiedMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel,
                                       PlainLook::joinedClip);
}
// Takes the general `MediaPtr`, where the other clip methods ask for a specific media type; the
// compiler therefore does not limit the call to video media.
MediaWidget* CocoaWidgetFactory::createVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip,
                                                        EditRate, MediaControllerInterface* controller,
                                                        bool followsModel) {
    return new CocoaVideoMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel,
                                     PlainLook::movieClip);
}
// Unlike the clip widgets, the rail gets neither factory, controller nor look, only the clip it
// belongs to.
TOCMarkerRailWidget* CocoaWidgetFactory::createTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                                   MediaPtr clip) {
    return new CocoaTOCMarkerRailWidget(geometry, parent, std::move(clip));
}
// The version with two colours. The overload with three colours further down throws, so adding a
// middle colour to a call changes it from working to failing at run time.
Decoration* CocoaWidgetFactory::createGradientDecoration(VtMediaLib::Color const& top,
                                                         VtMediaLib::Color const& bottom, double angle,
                                                         Rect const& rect) {
    return new CocoaGradientDecoration(top, bottom, angle, rect);
}

// ---- Kinds without a Qt half yet.

ActionWidget* CocoaWidgetFactory::createActionWidget(Rect const&, Widget*, ActionPtr, ActionType) {
    // The parameters stay unnamed because nothing reads them: the call throws before anything is
    // allocated, so a caller that catches the `std::logic_error` has nothing to free.
    notBuilt("createActionWidget");
}
Widget* CocoaWidgetFactory::createStartActionControlPointWidget(Rect const&, Widget*, ActionPtr) {
    notBuilt("createStartActionControlPointWidget");
}
Widget* CocoaWidgetFactory::createEndActionControlPointWidget(Rect const&, Widget*, ActionPtr) {
    notBuilt("createEndActionControlPointWidget");
}
ActionLineWidget* CocoaWidgetFactory::createActionLineWidget(Rect const&, Widget*) {
    notBuilt("createActionLineWidget");
}
// No substitute button is returned, so the listener is never registered or called.
ButtonWidget* CocoaWidgetFactory::createButtonWidget(Rect const&, Widget*, std::string const&,
                                                     ButtonListener*, bool, std::string const&) {
    notBuilt("createButtonWidget");
}
Widget* CocoaWidgetFactory::createDisabledShieldWidget(Rect const&, Widget*) {
    notBuilt("createDisabledShieldWidget");
}
DropZoneWidget* CocoaWidgetFactory::createDropZoneWidget(Rect const&, Widget*) {
    notBuilt("createDropZoneWidget");
}
EffectWidgetBase* CocoaWidgetFactory::createFilterWidget(Rect const&, Widget*,
                                                         std::shared_ptr<VtMediaLib::Effect const>) {
    notBuilt("createFilterWidget");
}
// The cursor for changing the clip speed can already be made by name, but not the widget itself.
ClipSpeedWidget* CocoaWidgetFactory::createClipSpeedWidget(Rect const&, Widget*,
                                                           std::shared_ptr<ClipSpeedEffect const>) {
    notBuilt("createClipSpeedWidget");
}
Widget* CocoaWidgetFactory::createLeftEdgeTransitionControlPointWidget(Rect const&, Widget*, MediaPtr) {
    notBuilt("createLeftEdgeTransitionControlPointWidget");
}
Widget* CocoaWidgetFactory::createRightEdgeTransitionControlPointWidget(Rect const&, Widget*, MediaPtr) {
    notBuilt("createRightEdgeTransitionControlPointWidget");
}
// Throws, whereas `createTransitionWidget` returns null: an edge transition and a transition are
// treated differently here.
EdgeTransitionWidget* CocoaWidgetFactory::createLeftEdgeTransitionWidget(Rect const&, Widget*,
                                                                         EdgeTransitionPtr) {
    notBuilt("createLeftEdgeTransitionWidget");
}
EdgeTransitionWidget* CocoaWidgetFactory::createRightEdgeTransitionWidget(Rect const&, Widget*,
                                                                          EdgeTransitionPtr) {
    notBuilt("createRightEdgeTransitionWidget");
}
ProgressWidget* CocoaWidgetFactory::createProgressWidget(Rect const&, std::string const&, Widget*) {
    notBuilt("createProgressWidget");
}
// The two numbers are not examined, so even a sensible pair ends in the exception.
SliderWidget* CocoaWidgetFactory::createHorizontalSliderWidget(Rect const&, Widget*, double, double) {
    notBuilt("createHorizontalSliderWidget");
}
HorizontalScrollBarWidget* CocoaWidgetFactory::createHorizontalScrollBarWidget(Rect const&, Widget*) {
    notBuilt("createHorizontalScrollBarWidget");
}
ImageButtonWidget* CocoaWidgetFactory::createImageButtonWidget(Point const&, Widget*, std::string const&,
                                                               std::string const&, bool) {
    notBuilt("createImageButtonWidget");
}
BlinkWidget* CocoaWidgetFactory::createBlinkWidget(Widget*) {
    notBuilt("createBlinkWidget");
}
LabelWidget* CocoaWidgetFactory::createLabelWidget(Rect const&, Widget*, std::string const&,
                                                   VtMediaLib::Color const&, int) {
    notBuilt("createLabelWidget");
}
PopUpButtonWidget* CocoaWidgetFactory::createPopUpButtonWidget(Rect const&, Widget*) {
    notBuilt("createPopUpButtonWidget");
}
PreviewWidget* CocoaWidgetFactory::createPreviewWidget(Rect const&, Widget*) {
    notBuilt("createPreviewWidget");
}
// The shared pointers are passed by value, and their counts are given back while the exception
// unwinds.
MediaCaptionRangeWidget* CocoaWidgetFactory::createMediaCaptionRangeWidget(
    Rect const&, Widget*, std::shared_ptr<VtMediaLib::CaptionableMedia const>,
    VtMediaLib::Range<long long> const&, std::shared_ptr<VtMediaLib::CommandHistory const>) {
    notBuilt("createMediaCaptionRangeWidget");
}
MultiCaptionWidget* CocoaWidgetFactory::createMultiCaptionWidget(Rect const&, Widget*,
                                                                 std::shared_ptr<VtMediaLib::Caption const>,
                                                                 EditRate, MediaControllerInterface*, bool) {
    notBuilt("createMultiCaptionWidget");
}
PropertiesWidget* CocoaWidgetFactory::createPropertiesWidget(Rect const&, MainEditorWindow*,
                                                             std::shared_ptr<ZuMediaLib::ZuProject>,
                                                             std::shared_ptr<ZuSelectedObjects>,
                                                             std::shared_ptr<VtRenderLib::SharedPlayheadData>,
                                                             PlaybackStopper*,
                                                             std::shared_ptr<SharedValue<bool>>) {
    notBuilt("createPropertiesWidget");
}
SegmentedButtonWidget* CocoaWidgetFactory::createSegmentedButtonWidget(Rect const&, Widget*) {
    notBuilt("createSegmentedButtonWidget");
}
SplitterWidget* CocoaWidgetFactory::createVerticalSplitterWidget(Rect const&, Widget*) {
    notBuilt("createVerticalSplitterWidget");
}
ScrollAreaWidget* CocoaWidgetFactory::createScrollAreaWidget(Rect const&, Widget*) {
    notBuilt("createScrollAreaWidget");
}
StackedWidget* CocoaWidgetFactory::createStackedWidget(Rect const&, Widget*) {
    notBuilt("createStackedWidget");
}
AssetBinWidget* CocoaWidgetFactory::createAssetBinWidget(Rect const&, Widget*,
                                                         std::shared_ptr<ZuMediaLib::ZuProject>) {
    notBuilt("createAssetBinWidget");
}
// The platform makes no widget for a transition.
TransitionWidget* CocoaWidgetFactory::createTransitionWidget(MediaPtr, Widget*) {
    return nullptr;
}
TOCEntryWidget*
CocoaWidgetFactory::createTOCEntryWidget(Rect const&, Widget*, TextKeyFrame,
                                         std::shared_ptr<VtMediaLib::Parametric const>,
                                         std::shared_ptr<VtMediaLib::Parameter<std::string> const>) {
    notBuilt("createTOCEntryWidget");
}
// A rail can be made by `createTOCMarkerRailWidget`, but a single marker cannot.
TOCMarkerWidget* CocoaWidgetFactory::createTOCMarkerWidget(Rect const&, Widget*, TextKeyFrame) {
    notBuilt("createTOCMarkerWidget");
}

// The message names only the method, which it shares with the working overload; when it turns up
// in a log, this version with three colours is the one that was called.
Decoration* CocoaWidgetFactory::createGradientDecoration(VtMediaLib::Color const&, VtMediaLib::Color const&,
                                                         VtMediaLib::Color const&, double, Rect const&) {
    notBuilt("createGradientDecoration");
}
Decoration* CocoaWidgetFactory::createPatternDecoration(std::string const&, Rect const&) {
    notBuilt("createPatternDecoration");
}
Decoration* CocoaWidgetFactory::createTextDecoration(VtMediaLib::Color const&, std::string const&, int) {
    notBuilt("createTextDecoration");
}
Decoration* CocoaWidgetFactory::createFrameDecoration(VtMediaLib::Color const&, int) {
    notBuilt("createFrameDecoration");
}
Decoration* CocoaWidgetFactory::createGradientFrameDecoration(VtMediaLib::Color const&,
                                                              VtMediaLib::Color const&, int, Rect const&) {
    notBuilt("createGradientFrameDecoration");
}
Decoration* CocoaWidgetFactory::createImageDecoration(std::string const&, Rect const&) {
    notBuilt("createImageDecoration");
}

// The one dialog here that is built; it takes no parent, and the caller gets the raw pointer. The
// error, open and save dialogs throw.
ChoiceDialog* CocoaWidgetFactory::createChoiceDialog() const {
    return new CocoaChoiceDialog();
}
ErrorDialog* CocoaWidgetFactory::createErrorDialog() const {
    notBuilt("createErrorDialog");
}
OpenDialog* CocoaWidgetFactory::createOpenDialog() const {
    notBuilt("createOpenDialog");
}
SaveDialog* CocoaWidgetFactory::createSaveDialog() const {
    notBuilt("createSaveDialog");
}
// The const on this and the dialog methods says only that the factory is not changed.
CaptionEditorWindow* CocoaWidgetFactory::createCaptionEditorWindow(
    std::shared_ptr<ZuMediaLib::ZuProject>, std::shared_ptr<ZuSelectedObjects>,
    std::shared_ptr<VtRenderLib::SharedPlayState>, std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder>,
    Point const&, std::shared_ptr<SharedValue<bool>>, bool) const {
    notBuilt("createCaptionEditorWindow");
}

} // namespace VtEditor
