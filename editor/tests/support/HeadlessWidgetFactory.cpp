/*
 * Answers each request for a widget, dialog, cursor or decoration with an object that needs no
 * window system. Most creations pass their arguments to a headless class and return the new
 * object, without storing a pointer to it here. Others return null, either because the platform
 * has nothing to show or because a test has set `refusesClipModifierWidgets`. Kinds that are not
 * built throw std::logic_error through `notBuilt`, and an edge transition of the wrong side throws
 * std::invalid_argument. Arguments that the headless class has no use for are left unnamed and
 * dropped.
 */
#include "support/HeadlessWidgetFactory.h"

#include "actionlib/EdgeTransition.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/widgets/AssetBinWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "support/HeadlessCaptionWidgets.h"
#include "support/HeadlessChoiceDialog.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessErrorDialog.h"
#include "support/HeadlessLabelWidget.h"
#include "support/HeadlessMediaWidget.h"
#include "support/HeadlessTOCWidgets.h"
#include "support/HeadlessTimelineWidgets.h"
#include "support/HeadlessTrackWidgets.h"
#include "support/HeadlessWidget.h"
#include "support/HeadlessWindowControls.h"

#include <stdexcept>

using namespace VtEditor;

namespace VtEditorTest {

namespace {

// Being marked as never returning, it lets a creation function with a return type end in this call
// without a return statement. The argument is the function's name and becomes part of the message,
// so a failing test names the creation it reached.
[[noreturn]] void notBuilt(std::string const& creation) {
    throw std::logic_error("The headless widget factory cannot " + creation +
                           " yet: its widget kind is not built");
}

} // namespace

HeadlessWidgetFactory& HeadlessWidgetFactory::instance() {
    // Never destroyed: the named cursors it made live as long as the process.
    static auto* factory = new HeadlessWidgetFactory();
    return *factory;
}

// Each call makes a new cursor, even for a name asked for before, so two cursors of one name
// differ as pointers and are to be compared by name. A name outside the list gives null and is not
// counted in `m_cursorsMade`.
Cursor* HeadlessWidgetFactory::createCursorWithName(std::string const& name) const {
    // The list holds pointers to the name constants, which avoids copying ten strings on every
    // call. A new cursor name must be added here as well, or its creation returns null.
    for (std::string const* known :
         {&CursorNames::ActionResize, &CursorNames::Arrow, &CursorNames::ExtendFrameLeft,
          &CursorNames::ExtendFrameRight, &CursorNames::OpenHand, &CursorNames::ResizeLeft,
          &CursorNames::ResizeLeftRight, &CursorNames::ResizeRight, &CursorNames::ResizeUpDown,
          &CursorNames::ClipSpeedResize}) {
        if (name == *known) {
            ++m_cursorsMade;
            return new HeadlessCursor(name);
        }
    }
    return nullptr;
}

// ---- The timeline area: timeline, ruler, playhead handle and playhead line.

TimelineWidget* HeadlessWidgetFactory::createTimelineWidget(Rect const& geometry, Widget* parent) {
    // The timeline gets its geometry and parent and nothing else; with a parent given, the
    // HeadlessWidget constructor makes it a child at once, so the caller need not add it.
    return new HeadlessTimelineWidget(geometry, parent);
}
PlayheadBarWidget* HeadlessWidgetFactory::createPlayheadBarWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessPlayheadBarWidget(geometry, parent);
}
PlayheadTrackWidget* HeadlessWidgetFactory::createPlayheadTrackWidget(Rect const& geometry, Widget* parent) {
    // The ruler starts with step sizes and offset of 0 and no time scale controller; they hold
    // those values until the code under test sets them.
    return new HeadlessPlayheadTrackWidget(geometry, parent);
}
PlayheadWidget* HeadlessWidgetFactory::createPlayheadWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessPlayheadWidget(geometry, parent);
}

// ---- The timeline's horizontal scroll bar: keeps what it shows.

HorizontalScrollBarWidget* HeadlessWidgetFactory::createHorizontalScrollBarWidget(Rect const& geometry,
                                                                                  Widget* parent) {
    // The bar starts with the range 0 to 0, so the range has to be set before the position: asking
    // for position 30 first is clamped to 0, and widening the range to 100 afterwards leaves it at
    // 0.
    return new HeadlessHorizontalScrollBarWidget(geometry, parent);
}

// ---- The error dialog: records what it shows.

ErrorDialog* HeadlessWidgetFactory::createErrorDialog() const {
    // A fresh dialog for each call, so what one dialog recorded is not carried over into the next.
    return new HeadlessErrorDialog();
}

// ---- A track's widgets.

TrackWidget* HeadlessWidgetFactory::createTrackWidget(Rect const& geometry, Widget* parent,
                                                      MixerController* mixer) {
    return new HeadlessTrackWidget(geometry, parent, mixer);
}
TrackHeaderWidget* HeadlessWidgetFactory::createTrackHeaderWidget(
    Rect const& geometry, Widget* parent, std::string trackName, MediaControllerInterface* controller,
    TrackWidget* trackWidget, std::shared_ptr<ZuSelectedObjects> selection, bool showTrackParameters) {
    // The name and the selection are moved on, since they arrive by value; the controller and the
    // track widget are passed as bare pointers and stay the caller's concern.
    return new HeadlessTrackHeaderWidget(geometry, parent, std::move(trackName), controller, trackWidget,
                                         std::move(selection), showTrackParameters);
}
TrackSplitterWidget* HeadlessWidgetFactory::createTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                                      TrackHeaderWidget* header) {
    // The splitter is tied to its header here, through the constructor, so the header has to be
    // made before it.
    return new HeadlessTrackSplitterWidget(geometry, parent, header);
}
TrackWidgetGroup*
HeadlessWidgetFactory::createTrackWidgetGroup(std::shared_ptr<VtMediaLib::Track> track,
                                              MixerController* mixer, MediaControllerInterface* controller,
                                              std::shared_ptr<ZuSelectedObjects> selection) {
    // The group is the core class itself and not a headless kind. It is handed this factory, so
    // the widgets it asks the factory for are headless ones.
    return new TrackWidgetGroup(std::move(track), mixer, controller, std::move(selection), *this);
}

// ---- The project window's controls: image buttons, zoom slider, splitter
// (support/HeadlessWindowControls.h).

ImageButtonWidget* HeadlessWidgetFactory::createImageButtonWidget(Point const& position, Widget* parent,
                                                                  std::string const& imageName,
                                                                  std::string const& alternateImageName,
                                                                  bool toggle) {
    // Both image names go to the button as plain names; no image is looked up here, so a name that
    // matches no image is not noticed at this point.
    return new HeadlessImageButtonWidget(position, parent, imageName, alternateImageName, toggle);
}
SliderWidget* HeadlessWidgetFactory::createHorizontalSliderWidget(Rect const& geometry, Widget* parent,
                                                                  double minimum, double maximum) {
    // The two limits are passed on unchecked, in the order minimum, maximum; swapping them would
    // still compile, as both are doubles.
    return new HeadlessSliderWidget(geometry, parent, minimum, maximum);
}
SplitterWidget* HeadlessWidgetFactory::createVerticalSplitterWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessSplitterWidget(geometry, parent);
}

// ---- Kinds not built yet. A helper that builds one moves its creation into a marked block of its own.

Widget* HeadlessWidgetFactory::createStartActionControlPointWidget(Rect const&, Widget*, ActionPtr) {
    // Throws instead of returning null, so that a test which reaches this kind stops with its name
    // rather than failing later on a missing widget.
    notBuilt("createStartActionControlPointWidget");
}
Widget* HeadlessWidgetFactory::createEndActionControlPointWidget(Rect const&, Widget*, ActionPtr) {
    notBuilt("createEndActionControlPointWidget");
}
ButtonWidget* HeadlessWidgetFactory::createButtonWidget(Rect const&, Widget*, std::string const&,
                                                        ButtonListener*, bool, std::string const&) {
    notBuilt("createButtonWidget");
}
// --- w43panels: a disabled shield is a plain widget covering what it disables ---
Widget* HeadlessWidgetFactory::createDisabledShieldWidget(Rect const& geometry, Widget* parent) {
    // Goes through `create`, as no class of its own is needed: the result has a geometry and a
    // parent, and can be hidden, raised and resized like any container.
    return HeadlessWidget::create(geometry, parent);
    // --- end w43panels ---
}
DropZoneWidget* HeadlessWidgetFactory::createDropZoneWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessDropZoneWidget(geometry, parent);
}
Widget* HeadlessWidgetFactory::createLeftEdgeTransitionControlPointWidget(Rect const&, Widget*, MediaPtr) {
    notBuilt("createLeftEdgeTransitionControlPointWidget");
}
Widget* HeadlessWidgetFactory::createRightEdgeTransitionControlPointWidget(Rect const&, Widget*, MediaPtr) {
    notBuilt("createRightEdgeTransitionControlPointWidget");
}
ProgressWidget* HeadlessWidgetFactory::createProgressWidget(Rect const& geometry, std::string const&,
                                                            Widget* parent) {
    // The text argument is dropped, so a test cannot read it back from the widget.
    return new HeadlessProgressWidget(geometry, parent);
}
BlinkWidget* HeadlessWidgetFactory::createBlinkWidget(Widget*) {
    notBuilt("createBlinkWidget");
}
MediaCaptionRangeWidget* HeadlessWidgetFactory::createMediaCaptionRangeWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
    VtMediaLib::Range<long long> const& range, std::shared_ptr<VtMediaLib::CommandHistory const> history) {
    // Besides the clip and its range, the widget receives this factory as a pointer, so the
    // factory must not go away before it; the one from `instance` lasts as long as the process.
    return new HeadlessMediaCaptionRangeWidget(geometry, parent, std::move(clip), range, this,
                                               std::move(history));
}
MultiCaptionWidget*
HeadlessWidgetFactory::createMultiCaptionWidget(Rect const& geometry, Widget* parent,
                                                std::shared_ptr<VtMediaLib::Caption const> caption, EditRate,
                                                MediaControllerInterface* controller, bool followsModel) {
    // The edit rate is dropped. The clip widget creations further down that take one drop it too,
    // so a headless clip widget cannot depend on it.
    return new HeadlessMultiCaptionWidget(geometry, parent, std::move(caption), this, controller,
                                          followsModel);
}
StackedWidget* HeadlessWidgetFactory::createStackedWidget(Rect const&, Widget*) {
    notBuilt("createStackedWidget");
}
// The asset bin without its categories: a widget of its size that shows nothing.
class HeadlessAssetBinWidget : public VtEditor::AssetBinWidget, public HeadlessWidget {
public:
    // AssetBinWidget is left to its default constructor; the geometry and parent go to the
    // HeadlessWidget half alone.
    HeadlessAssetBinWidget(Rect const& geometry, Widget* parent) : HeadlessWidget(geometry, parent) {}
    void showMedia() override {}
    void showCategory(std::string const&) override {}
    // Zero whatever the project holds, so code that branches on the count takes its path for no
    // annotations.
    int annotationItemCount() override { return 0; }
};
AssetBinWidget* HeadlessWidgetFactory::createAssetBinWidget(Rect const& geometry, Widget* parent,
                                                            std::shared_ptr<ZuMediaLib::ZuProject>) {
    // The project is not passed on, so the bin neither follows it nor keeps it alive.
    return new HeadlessAssetBinWidget(geometry, parent);
}
// The platform makes no widget for a transition.
TransitionWidget* HeadlessWidgetFactory::createTransitionWidget(MediaPtr, Widget*) {
    // Callers have to accept null here as the normal answer, not as a failure.
    return nullptr;
}
TOCEntryWidget* HeadlessWidgetFactory::createTOCEntryWidget(
    Rect const& geometry, Widget* parent, TextKeyFrame marker,
    std::shared_ptr<VtMediaLib::Parametric const> owner,
    std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter) {
    // The marker, its owner and the parameter are shared pointers moved into the entry, which
    // takes over these references without adding to their counts.
    return new HeadlessTOCEntryWidget(geometry, parent, std::move(marker), std::move(owner),
                                      std::move(parameter));
}
TOCMarkerWidget* HeadlessWidgetFactory::createTOCMarkerWidget(Rect const& geometry, Widget* parent,
                                                              TextKeyFrame marker) {
    return new HeadlessTOCMarkerWidget(geometry, parent, std::move(marker));
}

OpenDialog* HeadlessWidgetFactory::createOpenDialog() const {
    notBuilt("createOpenDialog");
}
SaveDialog* HeadlessWidgetFactory::createSaveDialog() const {
    notBuilt("createSaveDialog");
}
// Returns null after noting the screen point and the play flag, so the caller must cope without a
// window. Each call adds one entry to `captionEditorOpenings`, in call order; the project,
// selection, play state and the other shared objects are not kept, so the record does not extend
// their lives.
CaptionEditorWindow* HeadlessWidgetFactory::createCaptionEditorWindow(
    std::shared_ptr<ZuMediaLib::ZuProject>, std::shared_ptr<ZuSelectedObjects>,
    std::shared_ptr<VtRenderLib::SharedPlayState>, std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder>,
    Point const& screenPoint, std::shared_ptr<SharedValue<bool>>, bool play) const {
    // The caption editor window is the export flows' (not built here): its openings are recorded.
    captionEditorOpenings.push_back({screenPoint, play});
    return nullptr;
}

// ---- Generic controls, edge-transition widgets, effect, action and action-line widgets
// (support/HeadlessControls.h).

ActionWidget* HeadlessWidgetFactory::createActionWidget(Rect const& geometry, Widget* parent,
                                                        ActionPtr action, ActionType type) {
    // While this flag is set, the action, filter, clip speed and both edge transition creations
    // return null, which lets a test take the caller through its path without a widget. The flag
    // is read on each call, so it can be switched between two creations. Action lines are not
    // affected by it.
    if (refusesClipModifierWidgets)
        return nullptr;
    auto* arrow = new HeadlessActionWidget(geometry, parent, std::move(action));
    // The constructor takes the action but not the type, so the type is set before the widget is
    // handed out; otherwise the caller would get an arrow without the type it asked for.
    arrow->setActionType(type);
    return arrow;
}
ActionLineWidget* HeadlessWidgetFactory::createActionLineWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessActionLineWidget(geometry, parent);
}
AreaSelectionWidget* HeadlessWidgetFactory::createAreaSelectionWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessAreaSelectionWidget(geometry, parent);
}
DecoratedWidget* HeadlessWidgetFactory::createDecoratedWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessDecoratedWidget(geometry, parent);
}
EffectWidgetBase*
HeadlessWidgetFactory::createFilterWidget(Rect const& geometry, Widget* parent,
                                          std::shared_ptr<VtMediaLib::Effect const> effect) {
    // The refusal comes before the construction, so a refused filter leaves no half-made child
    // behind in the parent.
    if (refusesClipModifierWidgets)
        return nullptr;
    return new HeadlessFilterWidget(geometry, parent, std::move(effect));
}
ClipSpeedWidget*
HeadlessWidgetFactory::createClipSpeedWidget(Rect const& geometry, Widget* parent,
                                             std::shared_ptr<ClipSpeedEffect const> clipSpeed) {
    if (refusesClipModifierWidgets)
        return nullptr;
    // The effect is held as a pointer to const: the widget can read the clip speed but not change
    // it through this pointer.
    return new HeadlessClipSpeedWidget(geometry, parent, std::move(clipSpeed));
}
EdgeTransitionWidget* HeadlessWidgetFactory::createLeftEdgeTransitionWidget(Rect const& geometry,
                                                                            Widget* parent,
                                                                            EdgeTransitionPtr transition) {
    // Tested before the transition's type, so a refusing factory returns null even for a
    // transition that would otherwise throw.
    if (refusesClipModifierWidgets)
        return nullptr;
    // The cast gives null for a right edge transition and for a null pointer alike, so both end in
    // the exception below. On success the new pointer shares ownership with `transition`.
    auto left = std::dynamic_pointer_cast<ZuMediaLib::LeftEdgeTransition const>(transition);
    if (!left)
        throw std::invalid_argument("createLeftEdgeTransitionWidget needs a left edge transition");
    return new HeadlessLeftEdgeTransitionWidget(geometry, parent, std::move(left));
}
EdgeTransitionWidget* HeadlessWidgetFactory::createRightEdgeTransitionWidget(Rect const& geometry,
                                                                             Widget* parent,
                                                                             EdgeTransitionPtr transition) {
    if (refusesClipModifierWidgets)
        return nullptr;
    // The mirror of the left side: a left edge transition or a null pointer throws, so a caller
    // that mixes up the two sides is stopped here instead of getting a widget on the wrong edge.
    auto right = std::dynamic_pointer_cast<ZuMediaLib::RightEdgeTransition const>(transition);
    if (!right)
        throw std::invalid_argument("createRightEdgeTransitionWidget needs a right edge transition");
    return new HeadlessRightEdgeTransitionWidget(geometry, parent, std::move(right));
}
PopUpButtonWidget* HeadlessWidgetFactory::createPopUpButtonWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessPopUpButtonWidget(geometry, parent);
}
PreviewWidget* HeadlessWidgetFactory::createPreviewWidget(Rect const& geometry, Widget* parent) {
    return new HeadlessPreviewWidget(geometry, parent);
}
PropertiesWidget* HeadlessWidgetFactory::createPropertiesWidget(
    Rect const& geometry, MainEditorWindow*, std::shared_ptr<ZuMediaLib::ZuProject> project,
    std::shared_ptr<ZuSelectedObjects> selection, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    PlaybackStopper*, std::shared_ptr<SharedValue<bool>>) {
    // No parent is passed, as this creation has none to give. The window, the playback stopper and
    // the shared flag are dropped; only the project, the selection and the playhead data reach the
    // widget.
    return new HeadlessPropertiesWidget(geometry, std::move(project), std::move(selection),
                                        std::move(playhead));
}
SegmentedButtonWidget* HeadlessWidgetFactory::createSegmentedButtonWidget(Rect const& geometry,
                                                                          Widget* parent) {
    return new HeadlessSegmentedButtonWidget(geometry, parent);
}
ScrollAreaWidget* HeadlessWidgetFactory::createScrollAreaWidget(Rect const& geometry, Widget* parent) {
    // Made empty: the content to be scrolled is not part of this call.
    return new HeadlessScrollAreaWidget(geometry, parent);
}

// The decorations keep a describing text in place of anything to draw with. Colours, sizes and
// rectangles are dropped, so two gradients of different colours read the same, and a test can tell
// the kind of a decoration but not its look.
Decoration* HeadlessWidgetFactory::createGradientDecoration(VtMediaLib::Color const&,
                                                            VtMediaLib::Color const&, double, Rect const&) {
    return new HeadlessDecoration("gradient");
}
Decoration* HeadlessWidgetFactory::createGradientDecoration(VtMediaLib::Color const&,
                                                            VtMediaLib::Color const&,
                                                            VtMediaLib::Color const&, double, Rect const&) {
    // A text of its own sets this overload apart from the one with two colours, so a test can see
    // which of them was called.
    return new HeadlessDecoration("gradient of three");
}
Decoration* HeadlessWidgetFactory::createPatternDecoration(std::string const& imageName, Rect const&) {
    // The image name becomes part of the text: an image named "wood" gives "pattern wood" here and
    // "image wood" from `createImageDecoration`, so the two uses of one image stay apart.
    return new HeadlessDecoration("pattern " + imageName);
}
Decoration* HeadlessWidgetFactory::createTextDecoration(VtMediaLib::Color const&, std::string const& text,
                                                        int) {
    // Carries the shown text, so "Intro" gives "text Intro"; the colour and the number are not
    // recorded.
    return new HeadlessDecoration("text " + text);
}
Decoration* HeadlessWidgetFactory::createFrameDecoration(VtMediaLib::Color const&, int) {
    return new HeadlessDecoration("frame");
}
Decoration* HeadlessWidgetFactory::createGradientFrameDecoration(VtMediaLib::Color const&,
                                                                 VtMediaLib::Color const&, int, Rect const&) {
    return new HeadlessDecoration("gradient frame");
}
Decoration* HeadlessWidgetFactory::createImageDecoration(std::string const& imageName, Rect const&) {
    return new HeadlessDecoration("image " + imageName);
}

// ---- Clip widgets and the marker rail on their top edge.

MediaWidget* HeadlessWidgetFactory::createAudioMediaWidget(Rect const& geometry, Widget* parent,
                                                           std::shared_ptr<VtMediaLib::AudioMedia const> clip,
                                                           MediaControllerInterface* controller,
                                                           bool followsModel) {
    // The clip widgets share one pattern: the clip is moved in, this factory goes along as a
    // pointer, and `followsModel` is passed through untouched.
    return new HeadlessAudioMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel);
}
MediaWidget* HeadlessWidgetFactory::createCalloutWidget(Rect const& geometry, Widget* parent,
                                                        std::shared_ptr<VtMediaLib::Callout const> callout,
                                                        MediaControllerInterface* controller,
                                                        bool followsModel) {
    return new HeadlessCalloutWidget(geometry, parent, std::move(callout), this, controller, followsModel);
}
MediaWidget* HeadlessWidgetFactory::createTextBoxWidget(Rect const& geometry, Widget* parent,
                                                        std::shared_ptr<VtMediaLib::TextBox const> textBox,
                                                        EditRate, MediaControllerInterface* controller,
                                                        bool followsModel) {
    return new HeadlessTextBoxWidget(geometry, parent, std::move(textBox), this, controller, followsModel);
}
MediaWidget* HeadlessWidgetFactory::createUnifiedMediaWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<VtMediaLib::UnifiedMedia const> clip, EditRate,
    MediaControllerInterface* controller, bool followsModel) {
    return new HeadlessUnifiedMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel);
}
MediaWidget* HeadlessWidgetFactory::createVideoMediaWidget(Rect const& geometry, Widget* parent,
                                                           MediaPtr clip, EditRate,
                                                           MediaControllerInterface* controller,
                                                           bool followsModel) {
    // The clip comes as a general MediaPtr, where the audio, callout, text box and unified
    // creations name their media type. The compiler therefore does not stop a clip of another
    // kind, and nothing is checked here.
    return new HeadlessVideoMediaWidget(geometry, parent, std::move(clip), this, controller, followsModel);
}
TOCMarkerRailWidget* HeadlessWidgetFactory::createTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                                      MediaPtr clip) {
    // The rail gets the clip but neither this factory nor a controller, unlike the clip widgets
    // above.
    return new HeadlessTOCMarkerRailWidget(geometry, parent, std::move(clip));
}

// ---- The mixer controller's question and the playhead's time code (support/HeadlessChoiceDialog.h,
// support/HeadlessLabelWidget.h).

ChoiceDialog* HeadlessWidgetFactory::createChoiceDialog() const {
    // Each call gives a new dialog, so a test that wants to look at one has to get hold of the
    // very object the code under test was given.
    return new HeadlessChoiceDialog();
}
LabelWidget* HeadlessWidgetFactory::createLabelWidget(Rect const& geometry, Widget* parent,
                                                      std::string const& text, VtMediaLib::Color const&,
                                                      int) {
    // Of what describes the label's look nothing is kept; the text is passed on, so a test can
    // check what is written but not its colour.
    return new HeadlessLabelWidget(geometry, parent, text);
}

} // namespace VtEditorTest
