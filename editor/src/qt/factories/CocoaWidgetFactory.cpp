/*
 * Turns the core's requests for widgets, cursors, decorations and dialogs into Qt objects,
 * returned as raw pointers to the core's abstract types. Much of it forwards its arguments to one
 * constructor, and the factory keeps no list of what it made. Clip widgets and track groups are
 * handed the factory itself along with their other arguments. Logic of its own sits in a few
 * places: choosing a cursor by name, choosing the images of an effect bar, finding the window a
 * caption editor belongs over, and checking the side of an edge transition. A few calls can return
 * null and two can throw, so callers can't treat them all alike.
 */
#include "editor/qt/factories/CocoaWidgetFactory.h"

#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/assetBin/CocoaAssetBinWidget.h"
#include "editor/qt/factories/CocoaControlPointWidget.h"
#include "editor/qt/properties/CocoaPropertiesWidget.h"
#include "editor/qt/widgets/CocoaAreaSelectionWidget.h"
#include "editor/qt/widgets/CocoaBlinkWidget.h"
#include "editor/qt/widgets/CocoaButtonWidget.h"
#include "editor/qt/widgets/CocoaCalloutWidget.h"
#include "editor/qt/widgets/CocoaChoiceDialog.h"
#include "editor/qt/widgets/CocoaCursor.h"
#include "editor/qt/widgets/CocoaDecoratedWidget.h"
#include "editor/qt/widgets/CocoaDisabledShieldWidget.h"
#include "editor/qt/widgets/CocoaDropZoneWidget.h"
#include "editor/qt/widgets/CocoaImageButtonWidget.h"
#include "editor/qt/widgets/CocoaLabelWidget.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaMediaWidget.h"
#include "editor/qt/widgets/CocoaPlayheadBarWidget.h"
#include "editor/qt/widgets/CocoaPlayheadTrackWidget.h"
#include "editor/qt/widgets/CocoaPlayheadWidget.h"
#include "editor/qt/widgets/CocoaPopUpButtonWidget.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"
#include "editor/qt/widgets/CocoaScrollAreaWidget.h"
#include "editor/qt/widgets/CocoaScrollBarWidget.h"
#include "editor/qt/widgets/CocoaSegmentedButtonWidget.h"
#include "editor/qt/widgets/CocoaSliderWidget.h"
#include "editor/qt/widgets/CocoaSplitterWidget.h"
#include "editor/qt/widgets/CocoaStackedWidget.h"
#include "editor/qt/widgets/CocoaTOCMarkerRailWidget.h"
// Markers and captions.
#include "editor/qt/widgets/CocoaMediaCaptionRangeWidget.h"
#include "editor/qt/widgets/CocoaMultiCaptionWidget.h"
#include "editor/qt/widgets/CocoaTOCEntryWidget.h"
#include "editor/qt/widgets/CocoaTOCMarkerWidget.h"
#include "editor/qt/widgets/CocoaTimelineWidget.h"
#include "editor/qt/widgets/CocoaTrackHeaderWidget.h"
#include "editor/qt/widgets/CocoaTrackSplitterWidget.h"
#include "editor/qt/widgets/CocoaTrackWidget.h"
#include "editor/qt/widgets/PlainLook.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
// The preview canvas.
#include "editor/qt/widgets/CocoaPreviewWidget.h"
// Sub-widget kinds.
#include "actionlib/EdgeTransition.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "editor/qt/widgets/CocoaActionWidget.h"
#include "editor/qt/widgets/CocoaEdgeTransitionWidget.h"
#include "editor/qt/widgets/CocoaEffectWidget.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/decorations/CocoaFrameDecoration.h"
#include "editor/qt/widgets/decorations/CocoaGradientDecoration.h"
#include "editor/qt/widgets/decorations/CocoaGradientFrameDecoration.h"
#include "editor/qt/widgets/decorations/CocoaImageDecoration.h"
#include "editor/qt/widgets/decorations/CocoaPatternDecoration.h"
#include "editor/qt/widgets/decorations/CocoaTextDecoration.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"
// Dialogs of the application shell.
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/dialogs/CocoaErrorDialog.h"
#include "editor/qt/dialogs/CocoaFileDialogs.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/properties/Caption/CaptionEditorController.h"
// End of the dialogs' block.

#include <QApplication>
#include <QPixmap>
#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

// One of our cursor images (drawn at build time into the resources' "images" folder). Without the
// file the cursor is Qt's arrow, and the log says which image is missing.
CocoaCursor* imageCursor(std::string const& imageName, int hotX, int hotY) {
    // The name comes without folder or extension: "AdjustActionCursor" becomes
    // images/AdjustActionCursor.png under the resources directory.
    std::filesystem::path const path =
        VtBase::platform::resourcesDirectory() / "images" / (imageName + ".png");
    QPixmap const image(QString::fromStdString(path.string()));
    // A pixmap is null when the file is absent and also when it can't be decoded, so both end in
    // the arrow. The hot spot is dropped in that case, since it belongs to the missing picture.
    // The result is a usable cursor either way, never null.
    if (image.isNull()) {
        VtLog::warn("CocoaWidgetFactory: the cursor image ", imageName, " is missing (", path.string(), ")");
        return new CocoaCursor(QCursor(Qt::ArrowCursor));
    }
    // The hot spot is counted from the image's top left corner, so 0, 2 puts the active point on
    // the left edge, two down from the top. Redrawing an image with its tip elsewhere means
    // changing these numbers too.
    return new CocoaCursor(QCursor(image, hotX, hotY));
}

} // namespace

// Built on the first call and shared from then on. Track groups and clip widgets are given this
// object, so its address has to stay valid while they exist.
CocoaWidgetFactory& CocoaWidgetFactory::instance() {
    // Never destroyed: the named cursors it made live as long as the process.
    static auto* factory = new CocoaWidgetFactory();
    return *factory;
}

// The core's cursor cache keeps what this makes, so each known name is made once per process.
Cursor* CocoaWidgetFactory::createCursorWithName(std::string const& name) const {
    // The table holds the addresses of the core's name strings, not copies, so the text is read
    // when names are compared and the table can't drift from the constants.
    struct Shape {
        std::string const* name;
        Qt::CursorShape shape;
    };
    // Three names share `SizeHorCursor`: Qt's shape points both ways, so resizing to the left, to
    // the right or in both directions looks the same on screen.
    static Shape const shapes[] = {
        {&CursorNames::ResizeUpDown, Qt::SizeVerCursor}, {&CursorNames::ResizeLeftRight, Qt::SizeHorCursor},
        {&CursorNames::ResizeLeft, Qt::SizeHorCursor},   {&CursorNames::ResizeRight, Qt::SizeHorCursor},
        {&CursorNames::OpenHand, Qt::OpenHandCursor},    {&CursorNames::Arrow, Qt::ArrowCursor},
    };
    // Built-in shapes are tried before images, and the first match returns. A name placed in both
    // tables would therefore never reach its image.
    for (Shape const& shape : shapes) {
        if (name == *shape.name)
            return new CocoaCursor(QCursor(shape.shape));
    }
    // The image table needs a file name and a hot spot for each entry, which Qt's own shapes
    // don't, hence a second struct.
    struct Image {
        std::string const* name;
        char const* image;
        int hotX;
        int hotY;
    };
    // Image names differ from cursor names, so the pair has to be kept together here. For
    // `ClipSpeedResize` the lookup loads ClipSpeedCursor.png with its hot spot at 13, 7; the other
    // three use 0, 2.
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
    // Null means the name is in neither table. A known name whose image can't be loaded gives an
    // arrow instead, so null tells the caller about the name, not about the resources.
    return nullptr;
}

// ---- The timeline area: timeline, ruler, playhead handle and playhead line.
TimelineWidget* CocoaWidgetFactory::createTimelineWidget(Rect const& geometry, Widget* parent) {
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
    return new CocoaTrackWidget(geometry, parent, mixer);
}
TrackHeaderWidget* CocoaWidgetFactory::createTrackHeaderWidget(
    Rect const& geometry, Widget* parent, std::string trackName, MediaControllerInterface* controller,
    TrackWidget* trackWidget, std::shared_ptr<ZuSelectedObjects> selection, bool showTrackParameters) {
    // The name and the selection arrive by value and are moved on, which saves a string copy and a
    // reference count change. The controller and track widget are plain pointers, passed along
    // without taking ownership here.
    return new CocoaTrackHeaderWidget(geometry, parent, std::move(trackName), controller, trackWidget,
                                      std::move(selection), showTrackParameters);
}
TrackSplitterWidget* CocoaWidgetFactory::createTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                                   TrackHeaderWidget* header) {
    return new CocoaTrackSplitterWidget(geometry, parent, header);
}
TrackWidgetGroup* CocoaWidgetFactory::createTrackWidgetGroup(std::shared_ptr<VtMediaLib::Track> track,
                                                             MixerController* mixer,
                                                             MediaControllerInterface* controller,
                                                             std::shared_ptr<ZuSelectedObjects> selection) {
    // The group is a core class, not a Qt one. It gets this factory by reference, which works for
    // any lifetime of the group because the factory is never destroyed.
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
    // The clip widget receives `this` just before the controller, an argument the core's call
    // doesn't have. The other clip kinds and the caption widgets are also given the factory, so a
    // new clip kind should follow the same order.
    return new CocoaAudioMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel);
}
MediaWidget* CocoaWidgetFactory::createCalloutWidget(Rect const& geometry, Widget* parent,
                                                     std::shared_ptr<VtMediaLib::Callout const> callout,
                                                     MediaControllerInterface* controller,
                                                     bool followsModel) {
    return new CocoaCalloutWidget(geometry, parent, std::move(callout), this, controller, followsModel);
}
MediaWidget* CocoaWidgetFactory::createTextBoxWidget(Rect const& geometry, Widget* parent,
                                                     std::shared_ptr<VtMediaLib::TextBox const> textBox,
                                                     EditRate, MediaControllerInterface* controller,
                                                     bool followsModel) {
    // The edit rate is left unnamed in the signature because the Qt widget doesn't take one. The
    // same holds for unified media, video and multi-caption widgets; the parameter stays only to
    // match the core's interface.
    return new CocoaTextBoxWidget(geometry, parent, std::move(textBox), this, controller, followsModel);
}
MediaWidget*
CocoaWidgetFactory::createUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                                             std::shared_ptr<VtMediaLib::UnifiedMedia const> clip, EditRate,
                                             MediaControllerInterface* controller, bool followsModel) {
    return new CocoaUnifiedMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel);
}
MediaWidget* CocoaWidgetFactory::createVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip,
                                                        EditRate, MediaControllerInterface* controller,
                                                        bool followsModel) {
    return new CocoaVideoMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel);
}
TOCMarkerRailWidget* CocoaWidgetFactory::createTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                                   MediaPtr clip) {
    // The rail gets the clip alone, with neither factory nor controller, unlike the clip widgets
    // above.
    return new CocoaTOCMarkerRailWidget(geometry, parent, std::move(clip));
}
Decoration* CocoaWidgetFactory::createGradientDecoration(VtMediaLib::Color const& top,
                                                         VtMediaLib::Color const& bottom, double angle,
                                                         Rect const& rect) {
    // The colours travel as a braced list, so this call and the three-colour overload further down
    // share one decoration class. Their order in the list is the order of the parameters.
    return new CocoaGradientDecoration({top, bottom}, angle, rect);
}

// ---- Kinds without a Qt half yet.

BlinkWidget* CocoaWidgetFactory::createBlinkWidget(Widget* parent) {
    return new CocoaBlinkWidget(parent);
}
PreviewWidget* CocoaWidgetFactory::createPreviewWidget(Rect const& geometry, Widget* parent) {
    return new CocoaPreviewWidget(geometry, parent);
}
MediaCaptionRangeWidget* CocoaWidgetFactory::createMediaCaptionRangeWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
    VtMediaLib::Range<long long> const& range, std::shared_ptr<VtMediaLib::CommandHistory const> history) {
    // The factory goes in between the range and the history. The history is shared and const, so
    // the widget can hold it but not change it through this pointer.
    return new CocoaMediaCaptionRangeWidget(geometry, parent, std::move(clip), range, this,
                                            std::move(history));
}
MultiCaptionWidget*
CocoaWidgetFactory::createMultiCaptionWidget(Rect const& geometry, Widget* parent,
                                             std::shared_ptr<VtMediaLib::Caption const> caption, EditRate,
                                             MediaControllerInterface* controller, bool followsModel) {
    return new CocoaMultiCaptionWidget(geometry, parent, std::move(caption), this, controller, followsModel);
}
PropertiesWidget* CocoaWidgetFactory::createPropertiesWidget(
    Rect const& geometry, MainEditorWindow* window, std::shared_ptr<ZuMediaLib::ZuProject> project,
    std::shared_ptr<ZuSelectedObjects> selection, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    PlaybackStopper* playbackStopper, std::shared_ptr<SharedValue<bool>> changeAllKeyframes) {
    // --- inspector: the window's properties column ---
    auto* native = dynamic_cast<CocoaMainEditorWindow*>(window);
    // The cast gives null for a null window and for a window that isn't a `CocoaMainEditorWindow`.
    // The properties widget then gets a null native window, while the core window is still passed
    // on as it came.
    QWidget* nativeWindow = native ? static_cast<QWidget*>(native->window()) : nullptr;
    // The play state is asked of the core window, not of the native one, so a window of another
    // kind still supplies it. Only a null window leads to a null play state, and the test here
    // keeps that case from being dereferenced.
    return new CocoaPropertiesWidget(geometry, window, nativeWindow, std::move(project), std::move(selection),
                                     std::move(playhead), window ? window->playState() : nullptr,
                                     playbackStopper, std::move(changeAllKeyframes));
    // --- end inspector ---
}
AssetBinWidget* CocoaWidgetFactory::createAssetBinWidget(Rect const& geometry, Widget* parent,
                                                         std::shared_ptr<ZuMediaLib::ZuProject> project) {
    return new CocoaAssetBinWidget(geometry, parent, project);
}
// The platform makes no widget for a transition.
TransitionWidget* CocoaWidgetFactory::createTransitionWidget(MediaPtr, Widget*) {
    // Both arguments are ignored and null comes back for every transition, so the result must be
    // tested before it is used.
    return nullptr;
}
TOCEntryWidget* CocoaWidgetFactory::createTOCEntryWidget(
    Rect const& geometry, Widget* parent, TextKeyFrame keyFrame,
    std::shared_ptr<VtMediaLib::Parametric const> owner,
    std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter) {
    // The key frame, its owner and the parameter are passed separately, so the entry has the key
    // frame's value as well as the objects it came from. The marker widget below is given only the
    // key frame.
    return new CocoaTOCEntryWidget(geometry, parent, std::move(keyFrame), std::move(owner),
                                   std::move(parameter));
}
TOCMarkerWidget* CocoaWidgetFactory::createTOCMarkerWidget(Rect const& geometry, Widget* parent,
                                                           TextKeyFrame keyFrame) {
    return new CocoaTOCMarkerWidget(geometry, parent, std::move(keyFrame));
}

// The four dialog calls take no parent window and return a new dialog each time, so nothing from
// an earlier use carries over through the factory.
ChoiceDialog* CocoaWidgetFactory::createChoiceDialog() const {
    return new CocoaChoiceDialog();
}
ErrorDialog* CocoaWidgetFactory::createErrorDialog() const {
    return new CocoaErrorDialog();
}
OpenDialog* CocoaWidgetFactory::createOpenDialog() const {
    return new CocoaOpenDialog();
}
SaveDialog* CocoaWidgetFactory::createSaveDialog() const {
    return new CocoaSaveDialog();
}
// Picks the window first, then builds the editor and shows it. The order matters: the search
// compares `project` with each document's project, and the pointer is given away when the editor
// is made.
CaptionEditorWindow* CocoaWidgetFactory::createCaptionEditorWindow(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
    std::shared_ptr<VtRenderLib::SharedPlayState> playState,
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> rangeFinder, Point const& screenPoint,
    std::shared_ptr<SharedValue<bool>> openValue, bool flag) const {
    // Over the project window of the project (the one whose caption track was clicked), else the
    // active window; core screen points are Qt's global coordinates.
    QWidget* window = QApplication::activeWindow();
    // Without a document controller, or when no document matches, `window` keeps the active
    // window, which Qt reports as null if the application has none. A matching document that has
    // no window is passed over so that it can't replace the fallback with null. The loop doesn't
    // stop at a match, so the last matching document decides.
    if (VeltranoZuDocController* const documents = VeltranoZuDocController::sharedDocumentController())
        for (EditorDocument* document : documents->documents())
            if (document->project() == project && document->window())
                window = document->window();
    // Moving `project` here empties the local pointer, so no search may follow. Screen coordinates
    // are rounded to the nearest whole number with halves going away from zero: 120.4 becomes 120,
    // 120.5 becomes 121 and -3.5 becomes -4. A plain cast would cut toward zero instead and shift
    // points by up to a unit.
    CaptionEditorController* const editor = CaptionEditorController::initWithProject(
        std::move(project), window, std::move(selection), std::move(playState), std::move(rangeFinder),
        QPoint(int(std::lround(screenPoint.x())), int(std::lround(screenPoint.y()))), std::move(openValue),
        flag);
    // The editor may come back null; then nothing is shown and the caller receives that null.
    // Otherwise the window has already been told to show itself by the time the caller gets it.
    if (editor)
        editor->showWindow();
    return editor;
}

// ---- Sub-widgets: the kinds drawn inside their parent's view (effect bars, animation arrows and
// their line, edge transitions), in the plain look.
ActionWidget* CocoaWidgetFactory::createActionWidget(Rect const& geometry, Widget* parent, ActionPtr action,
                                                     ActionType) {
    // The action's type is ignored here; one widget class serves every type and has the action
    // itself to go by.
    return new CocoaActionWidget(geometry, parent, std::move(action));
}
ActionLineWidget* CocoaWidgetFactory::createActionLineWidget(Rect const& geometry, Widget* parent) {
    return new CocoaActionLineWidget(geometry, parent);
}
// The images an effect bar is drawn with, one set per kind of effect, made on first use.
namespace {

// Builds the named images of one bar: two ends and a middle piece. The selected ends are optional,
// and a kind without them simply lacks those keys, so code that draws a selected bar must look
// them up instead of assuming they are there.
std::shared_ptr<EffectImageSet const> barImageSet(char const* left, char const* repeat, char const* right,
                                                  char const* leftSelected = nullptr,
                                                  char const* rightSelected = nullptr) {
    EffectImageSet set{
        {"left", namedImage(left)}, {"repeat", namedImage(repeat)}, {"right", namedImage(right)}};
    // Each end is tested by itself. Effect bars pass neither and get three entries; the clip speed
    // bar passes both and gets five.
    if (leftSelected)
        set.emplace("left_selected", namedImage(leftSelected));
    if (rightSelected)
        set.emplace("right_selected", namedImage(rightSelected));
    // The set is made const before it is shared, since all bars of a kind point at the same one
    // and a change through one bar would show in the others.
    return std::make_shared<EffectImageSet const>(std::move(set));
}

// The three statics come before the choice, so the first call for any effect loads all nine
// images, whichever set it returns. Later calls only compare names and copy a shared pointer.
std::shared_ptr<EffectImageSet const> effectBarImageSet(VtMediaLib::Effect const& effect) {
    static auto const s_visual = barImageSet("VideoFXLeftEdge", "VideoFXRepeat", "VideoFXRightEdge");
    static auto const s_audio = barImageSet("AudioFXLeftEdge", "AudioFXRepeat", "AudioFXRightEdge");
    static auto const s_cursor = barImageSet("CursorFXLeftEdge", "CursorFXRepeat", "CursorFXRightEdge");
    VtMediaLib::EffectLibrary const& library = VtMediaLib::EffectLibrary::instance();
    // Audio is tested first, then cursor, and visual is what remains. An effect whose name the
    // library lists as neither is therefore drawn as a visual one, with no error.
    if (library.isAudioEffectName(effect.name()))
        return s_audio;
    return library.isCursorEffectName(effect.name()) ? s_cursor : s_visual;
}

// Kept out of `effectBarImageSet` so that its images load with the first clip speed bar, not with
// the first effect bar. No effect is needed to choose it, as there is a single set.
std::shared_ptr<EffectImageSet const> clipSpeedBarImageSet() {
    static auto const s_set = barImageSet("ClipSpeedLeft", "ClipSpeedRepeating", "ClipSpeedRight",
                                          "ClipSpeedLeft_selected", "ClipSpeedRight_selected");
    return s_set;
}

} // namespace

EffectWidgetBase* CocoaWidgetFactory::createFilterWidget(Rect const& geometry, Widget* parent,
                                                         std::shared_ptr<VtMediaLib::Effect const> effect) {
    // `effect` must not be null, because its name picks the images. It is copied, not moved: C++
    // doesn't fix the order in which arguments are evaluated, so a move in the same call could
    // empty the pointer before `*effect` is read.
    return new CocoaEffectWidget<VtMediaLib::Effect>(geometry, parent, effect, effectBarImageSet(*effect));
}
ClipSpeedWidget* CocoaWidgetFactory::createClipSpeedWidget(Rect const& geometry, Widget* parent,
                                                           std::shared_ptr<ClipSpeedEffect const> clipSpeed) {
    // Moving is fine here, since the image set doesn't depend on the object being handed over.
    return new CocoaEffectWidget<ClipSpeedEffect>(geometry, parent, std::move(clipSpeed),
                                                  clipSpeedBarImageSet());
}
// A transition of the other side is refused before anything is made.
EdgeTransitionWidget* CocoaWidgetFactory::createLeftEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                                         EdgeTransitionPtr transition) {
    auto left = std::dynamic_pointer_cast<ZuMediaLib::LeftEdgeTransition const>(transition);
    // A null transition fails the cast just as a right one does, so both throw. The check turns
    // the core's general edge transition type into the exact type the widget's constructor takes.
    if (!left)
        throw std::invalid_argument("createLeftEdgeTransitionWidget takes a left edge transition");
    return new CocoaLeftEdgeTransitionWidget(geometry, parent, std::move(left));
}
EdgeTransitionWidget* CocoaWidgetFactory::createRightEdgeTransitionWidget(Rect const& geometry,
                                                                          Widget* parent,
                                                                          EdgeTransitionPtr transition) {
    // Mirrors the left side: only a right edge transition gets through, and a left or null one
    // throws `std::invalid_argument`. Callers must know the side before they choose between the
    // two calls.
    auto right = std::dynamic_pointer_cast<ZuMediaLib::RightEdgeTransition const>(transition);
    if (!right)
        throw std::invalid_argument("createRightEdgeTransitionWidget takes a right edge transition");
    return new CocoaRightEdgeTransitionWidget(geometry, parent, std::move(right));
}
// ---- Scrolling, splitting, pages, labels, sliders, progress and the small widgets.
ScrollAreaWidget* CocoaWidgetFactory::createScrollAreaWidget(Rect const& geometry, Widget* parent) {
    return new CocoaScrollAreaWidget(geometry, parent);
}
HorizontalScrollBarWidget* CocoaWidgetFactory::createHorizontalScrollBarWidget(Rect const& geometry,
                                                                               Widget* parent) {
    return new CocoaScrollBarWidget(geometry, parent);
}
SplitterWidget* CocoaWidgetFactory::createVerticalSplitterWidget(Rect const& geometry, Widget* parent) {
    return new CocoaSplitterWidget(geometry, parent, true);
}
StackedWidget* CocoaWidgetFactory::createStackedWidget(Rect const& geometry, Widget* parent) {
    return new CocoaStackedWidget(geometry, parent);
}
LabelWidget* CocoaWidgetFactory::createLabelWidget(Rect const& geometry, Widget* parent,
                                                   std::string const& text, VtMediaLib::Color const& color,
                                                   int size) {
    return new CocoaLabelWidget(geometry, parent, text, color, size);
}
SliderWidget* CocoaWidgetFactory::createHorizontalSliderWidget(Rect const& geometry, Widget* parent,
                                                               double minimum, double maximum) {
    return new CocoaSliderWidget(geometry, parent, true, minimum, maximum);
}
ProgressWidget* CocoaWidgetFactory::createProgressWidget(Rect const& geometry, std::string const& title,
                                                         Widget* parent) {
    // The constructor takes the title before the parent, the reverse of the label and button
    // widgets.
    return new CocoaProgressWidget(geometry, title, parent);
}
// ---- Buttons, pop-up buttons and decorations.
ButtonWidget* CocoaWidgetFactory::createButtonWidget(Rect const& geometry, Widget* parent,
                                                     std::string const& title, ButtonListener* listener,
                                                     bool toggle, std::string const& imageName) {
    // The listener is a plain pointer that the factory neither owns nor checks, so its lifetime is
    // up to the code that supplied it.
    return new CocoaButtonWidget(geometry, parent, title, listener, toggle, imageName);
}
ImageButtonWidget* CocoaWidgetFactory::createImageButtonWidget(Point const& position, Widget* parent,
                                                               std::string const& imageName,
                                                               std::string const& alternateImageName,
                                                               bool toggle) {
    // An image button is placed by a point, not a rectangle, so the caller gives no size for it.
    return new CocoaImageButtonWidget(position, parent, imageName, alternateImageName, toggle);
}
SegmentedButtonWidget* CocoaWidgetFactory::createSegmentedButtonWidget(Rect const& geometry, Widget* parent) {
    return new CocoaSegmentedButtonWidget(geometry, parent);
}
PopUpButtonWidget* CocoaWidgetFactory::createPopUpButtonWidget(Rect const& geometry, Widget* parent) {
    return new CocoaPopUpButtonWidget(geometry, parent);
}
Widget* CocoaWidgetFactory::createDisabledShieldWidget(Rect const& geometry, Widget* parent) {
    // Returned as a plain `Widget`, so callers have only the general widget interface to work
    // with, as with the control points further down.
    return new CocoaDisabledShieldWidget(geometry, parent);
}
DropZoneWidget* CocoaWidgetFactory::createDropZoneWidget(Rect const& geometry, Widget* parent) {
    return new CocoaDropZoneWidget(geometry, parent);
}
Decoration* CocoaWidgetFactory::createGradientDecoration(VtMediaLib::Color const& first,
                                                         VtMediaLib::Color const& second,
                                                         VtMediaLib::Color const& third, double angle,
                                                         Rect const& rect) {
    // Same class as the two-colour overload; the length of the list is what tells the two apart.
    return new CocoaGradientDecoration({first, second, third}, angle, rect);
}
Decoration* CocoaWidgetFactory::createPatternDecoration(std::string const& imageName, Rect const&) {
    // The rectangle is ignored, so asking for different areas with the same image name gives equal
    // decorations.
    return new CocoaPatternDecoration(imageName);
}
Decoration* CocoaWidgetFactory::createTextDecoration(VtMediaLib::Color const& color, std::string const& text,
                                                     int size) {
    return new CocoaTextDecoration(color, text, size);
}
// The frame follows the view's bounds.
Decoration* CocoaWidgetFactory::createFrameDecoration(VtMediaLib::Color const& color, int edgeMask) {
    // The core's call supplies no rectangle, so an empty one fills the constructor's place for it.
    // The edge mask is passed on unchanged.
    return new CocoaFrameDecoration(color, Rect(0, 0, 0, 0), edgeMask);
}
Decoration* CocoaWidgetFactory::createGradientFrameDecoration(VtMediaLib::Color const& first,
                                                              VtMediaLib::Color const& second, int ringCount,
                                                              Rect const& rect) {
    return new CocoaGradientFrameDecoration(first, second, ringCount, rect);
}
Decoration* CocoaWidgetFactory::createImageDecoration(std::string const& imageName, Rect const& rect) {
    return new CocoaImageDecoration(imageName, rect);
}

// ---- Control points: round handles drawn inside their parent's view.
Widget* CocoaWidgetFactory::createStartActionControlPointWidget(Rect const& geometry, Widget* parent,
                                                                ActionPtr action) {
    // The number in the template separates the two ends of an animation: 0 is the start and 1 is
    // the end. Each pair of object type and number is a class of its own, so a handle's end can be
    // told from its type. Swapping the numbers would still compile.
    return new CocoaControlPointWidget<ZuMediaLib::Action, 0>(geometry, parent, std::move(action));
}
Widget* CocoaWidgetFactory::createEndActionControlPointWidget(Rect const& geometry, Widget* parent,
                                                              ActionPtr action) {
    return new CocoaControlPointWidget<ZuMediaLib::Action, 1>(geometry, parent, std::move(action));
}
Widget* CocoaWidgetFactory::createLeftEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                                       MediaPtr clip) {
    // The same scheme for clips: 0 is the left edge and 1 the right. The handle carries the clip,
    // not a transition, so it can be made for a clip whatever transitions it has.
    return new CocoaControlPointWidget<VtMediaLib::Media, 0>(geometry, parent, std::move(clip));
}
Widget* CocoaWidgetFactory::createRightEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                                        MediaPtr clip) {
    return new CocoaControlPointWidget<VtMediaLib::Media, 1>(geometry, parent, std::move(clip));
}

DecoratedWidget* CocoaWidgetFactory::createMouseTransparentWidget(Rect const& geometry, Widget* parent) {
    auto* widget = new CocoaDecoratedWidget(geometry, parent);
    // The attribute belongs to the Qt view, so it can only be set when there is one; without a
    // view the widget is returned as an ordinary decorated one. With it, Qt delivers mouse events
    // to whatever lies beneath, and the view's child widgets stop receiving them as well, so
    // nothing clickable should be placed inside.
    if (widget->view())
        widget->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

} // namespace VtEditor
