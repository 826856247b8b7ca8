// The Qt half's widget factory: makes each core widget kind over its Qt base (`CocoaWidget`), drawn
// plainly until the editor's own look comes, and the named cursors as `CocoaCursor`s (Qt's shapes,
// or our cursor images from the resources' "images" folder with their hot spots). A kind that has
// no Qt half yet throws std::logic_error naming its creation. Holds no state; the core's cursor
// cache is per process, so a program has one factory (`instance`). Main thread only.
#pragma once

#include "editor/core/factories/AbstractWidgetFactory.h"

namespace VtEditor {

// Each create method overrides one of AbstractWidgetFactory, so a signature changed on one side
// alone stops the build. A pure virtual added to the base needs an override here before the
// factory can be constructed. Most methods take geometry and parent first, then the model objects,
// then the controller and followsModel; the ones that differ are noted below.
class CocoaWidgetFactory : public AbstractWidgetFactory {
public:
    // Returns a reference, so callers have no null to check and must not delete what they get.
    static CocoaWidgetFactory& instance();

    // The type is a separate argument and nothing in the signature ties it to the action, so the
    // caller has to pass the two that belong together.
    ActionWidget* createActionWidget(Rect const& geometry, Widget* parent, ActionPtr action,
                                     ActionType type) override;
    // Has the same signature as the end variant below, so the compiler can't notice when the two
    // are swapped. Both return a plain Widget, which leaves callers with the base interface.
    Widget* createStartActionControlPointWidget(Rect const& geometry, Widget* parent,
                                                ActionPtr action) override;
    Widget* createEndActionControlPointWidget(Rect const& geometry, Widget* parent,
                                              ActionPtr action) override;
    ActionLineWidget* createActionLineWidget(Rect const& geometry, Widget* parent) override;
    AreaSelectionWidget* createAreaSelectionWidget(Rect const& geometry, Widget* parent) override;
    // The clip is shared but const: a holder of this pointer can read the clip and keep it alive,
    // but can't change it through the pointer. The controller is a raw pointer and keeps nothing
    // alive, so its lifetime has to be looked after elsewhere.
    MediaWidget* createAudioMediaWidget(Rect const& geometry, Widget* parent,
                                        std::shared_ptr<VtMediaLib::AudioMedia const> clip,
                                        MediaControllerInterface* controller, bool followsModel) override;
    // The listener is a raw pointer, so holding it doesn't keep the listener alive. The two
    // strings stand apart, with listener and flag between them; mind the order when adding
    // arguments.
    ButtonWidget* createButtonWidget(Rect const& geometry, Widget* parent, std::string const& label,
                                     ButtonListener* listener, bool flag,
                                     std::string const& secondText) override;
    MediaWidget* createCalloutWidget(Rect const& geometry, Widget* parent,
                                     std::shared_ptr<VtMediaLib::Callout const> callout,
                                     MediaControllerInterface* controller, bool followsModel) override;
    DecoratedWidget* createDecoratedWidget(Rect const& geometry, Widget* parent) override;
    Widget* createDisabledShieldWidget(Rect const& geometry, Widget* parent) override;
    DropZoneWidget* createDropZoneWidget(Rect const& geometry, Widget* parent) override;
    // Returned as EffectWidgetBase, while the clip speed effect has its own method and its own
    // widget type below.
    EffectWidgetBase* createFilterWidget(Rect const& geometry, Widget* parent,
                                         std::shared_ptr<VtMediaLib::Effect const> effect) override;
    ClipSpeedWidget* createClipSpeedWidget(Rect const& geometry, Widget* parent,
                                           std::shared_ptr<ClipSpeedEffect const> clipSpeed) override;
    // Takes the clip, whereas the edge transition methods below take the transition itself.
    Widget* createLeftEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                       MediaPtr clip) override;
    Widget* createRightEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                        MediaPtr clip) override;
    // Left and right differ in name alone: same arguments, same return type. A mix-up compiles and
    // shows at run time.
    EdgeTransitionWidget* createLeftEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                         EdgeTransitionPtr transition) override;
    EdgeTransitionWidget* createRightEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                          EdgeTransitionPtr transition) override;
    // The title comes before the parent here, unlike in the other widget methods.
    ProgressWidget* createProgressWidget(Rect const& geometry, std::string const& title,
                                         Widget* parent) override;
    // Minimum and maximum are neighbouring doubles, so a swapped pair compiles without a warning;
    // the lower bound goes first.
    SliderWidget* createHorizontalSliderWidget(Rect const& geometry, Widget* parent, double minimum,
                                               double maximum) override;
    HorizontalScrollBarWidget* createHorizontalScrollBarWidget(Rect const& geometry, Widget* parent) override;
    // Takes a position and no size, so the caller doesn't decide how large the button is. The two
    // image names are both strings: the normal one first, the alternate second.
    ImageButtonWidget* createImageButtonWidget(Point const& position, Widget* parent,
                                               std::string const& imageName,
                                               std::string const& alternateImageName, bool toggle) override;
    // Takes no geometry, so a caller that cares where the widget sits has to place it afterwards.
    BlinkWidget* createBlinkWidget(Widget* parent) override;
    LabelWidget* createLabelWidget(Rect const& geometry, Widget* parent, std::string const& text,
                                   VtMediaLib::Color const& color, int size) override;
    PlayheadBarWidget* createPlayheadBarWidget(Rect const& geometry, Widget* parent) override;
    PlayheadTrackWidget* createPlayheadTrackWidget(Rect const& geometry, Widget* parent) override;
    PlayheadWidget* createPlayheadWidget(Rect const& geometry, Widget* parent) override;
    PopUpButtonWidget* createPopUpButtonWidget(Rect const& geometry, Widget* parent) override;
    PreviewWidget* createPreviewWidget(Rect const& geometry, Widget* parent) override;
    // The ticks are a range of whole long long values, passed beside the clip. The command history
    // is shared as const, so it can be read but not changed through this pointer.
    MediaCaptionRangeWidget*
    createMediaCaptionRangeWidget(Rect const& geometry, Widget* parent,
                                  std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                  VtMediaLib::Range<long long> const& ticks,
                                  std::shared_ptr<VtMediaLib::CommandHistory const> history) override;
    // The edit rate is handed over separately because the signature gives the caption no other
    // source for it; the same goes for the text box, unified and video widgets.
    MultiCaptionWidget* createMultiCaptionWidget(Rect const& geometry, Widget* parent,
                                                 std::shared_ptr<VtMediaLib::Caption const> caption,
                                                 EditRate editRate, MediaControllerInterface* controller,
                                                 bool followsModel) override;
    // Takes the main window where the other methods take a parent Widget. The edit mode is a
    // SharedValue behind a shared pointer, so the holders of that pointer see one and the same
    // value.
    PropertiesWidget* createPropertiesWidget(Rect const& geometry, MainEditorWindow* window,
                                             std::shared_ptr<ZuMediaLib::ZuProject> project,
                                             std::shared_ptr<ZuSelectedObjects> selection,
                                             std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                             PlaybackStopper* stopper,
                                             std::shared_ptr<SharedValue<bool>> editMode) override;
    SegmentedButtonWidget* createSegmentedButtonWidget(Rect const& geometry, Widget* parent) override;
    SplitterWidget* createVerticalSplitterWidget(Rect const& geometry, Widget* parent) override;
    ScrollAreaWidget* createScrollAreaWidget(Rect const& geometry, Widget* parent) override;
    StackedWidget* createStackedWidget(Rect const& geometry, Widget* parent) override;
    AssetBinWidget* createAssetBinWidget(Rect const& geometry, Widget* parent,
                                         std::shared_ptr<ZuMediaLib::ZuProject> project) override;
    MediaWidget* createTextBoxWidget(Rect const& geometry, Widget* parent,
                                     std::shared_ptr<VtMediaLib::TextBox const> textBox, EditRate editRate,
                                     MediaControllerInterface* controller, bool followsModel) override;
    TOCMarkerRailWidget* createTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                   MediaPtr clip) override;
    TimelineWidget* createTimelineWidget(Rect const& geometry, Widget* parent) override;
    // The lane is a raw pointer to a track widget, which therefore has to exist before its header
    // is made. The name is passed by value, so later changes to the caller's string don't reach
    // the header.
    TrackHeaderWidget* createTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                                               MediaControllerInterface* controller, TrackWidget* lane,
                                               std::shared_ptr<ZuSelectedObjects> selection,
                                               bool showTrackParameters) override;
    // Needs the header as well as the parent, so the header must be created first.
    TrackSplitterWidget* createTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                   TrackHeaderWidget* header) override;
    TrackWidget* createTrackWidget(Rect const& geometry, Widget* parent, MixerController* mixer) override;
    // Takes neither geometry nor parent: the group is made from the track, and placing its widgets
    // is not part of this call.
    TrackWidgetGroup* createTrackWidgetGroup(std::shared_ptr<VtMediaLib::Track> track, MixerController* mixer,
                                             MediaControllerInterface* controller,
                                             std::shared_ptr<ZuSelectedObjects> selection) override;
    // The model object comes first and the parent second, and there is no geometry argument.
    TransitionWidget* createTransitionWidget(MediaPtr transition, Widget* parent) override;
    // The marker is passed by value, while the owner and the parameter are shared as const. The
    // caller must pass a parameter that belongs to that owner, as the types don't check it.
    TOCEntryWidget*
    createTOCEntryWidget(Rect const& geometry, Widget* parent, TextKeyFrame marker,
                         std::shared_ptr<VtMediaLib::Parametric const> owner,
                         std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter) override;
    TOCMarkerWidget* createTOCMarkerWidget(Rect const& geometry, Widget* parent,
                                           TextKeyFrame marker) override;
    MediaWidget* createUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                                          std::shared_ptr<VtMediaLib::UnifiedMedia const> clip,
                                          EditRate editRate, MediaControllerInterface* controller,
                                          bool followsModel) override;
    // Takes a general MediaPtr, whereas the audio and unified variants name their clip type; the
    // compiler won't reject a clip of another kind here.
    MediaWidget* createVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip,
                                        EditRate editRate, MediaControllerInterface* controller,
                                        bool followsModel) override;

    // The overloads are told apart by their arguments: two colours and an angle here, three
    // colours and an angle below.
    Decoration* createGradientDecoration(VtMediaLib::Color const& top, VtMediaLib::Color const& bottom,
                                         double angle, Rect const& rect) override;
    Decoration* createGradientDecoration(VtMediaLib::Color const& first, VtMediaLib::Color const& second,
                                         VtMediaLib::Color const& third, double angle,
                                         Rect const& rect) override;
    Decoration* createPatternDecoration(std::string const& imageName, Rect const& rect) override;
    // Takes no rectangle, in contrast to the gradient, pattern and image decorations.
    Decoration* createTextDecoration(VtMediaLib::Color const& color, std::string const& text,
                                     int size) override;
    Decoration* createFrameDecoration(VtMediaLib::Color const& color, int width) override;
    // Needs the rectangle that the plain frame decoration does without, in addition to the frame
    // width.
    Decoration* createGradientFrameDecoration(VtMediaLib::Color const& first, VtMediaLib::Color const& second,
                                              int width, Rect const& rect) override;
    Decoration* createImageDecoration(std::string const& imageName, Rect const& rect) override;

    // The dialogs, the caption editor window and the cursors are const methods, so they can be
    // called through a const factory. The const must match the base class or the override fails to
    // compile.
    ChoiceDialog* createChoiceDialog() const override;
    ErrorDialog* createErrorDialog() const override;
    OpenDialog* createOpenDialog() const override;
    SaveDialog* createSaveDialog() const override;
    // Opens from a screen point instead of a rectangle and takes no parent widget.
    CaptionEditorWindow* createCaptionEditorWindow(
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState,
        std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> rangeFinder, Point const& screenPoint,
        std::shared_ptr<SharedValue<bool>> openValue, bool flag) const override;
    // Null for a name outside CursorNames (the name is compared exactly).
    Cursor* createCursorWithName(std::string const& name) const override;
    // Returns the same type as createDecoratedWidget, so callers can treat both results alike.
    DecoratedWidget* createMouseTransparentWidget(Rect const& geometry, Widget* parent) override;

private:
    // Private, so code outside the class can't default-construct a second factory beside the
    // shared one.
    CocoaWidgetFactory() = default;
};

} // namespace VtEditor
