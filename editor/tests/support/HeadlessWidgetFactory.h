// The headless half's widget factory: makes each core widget kind that exists as its headless kind
// (core kind plus HeadlessWidget), and named cursors as HeadlessCursors. A creation of a kind not
// built yet throws std::logic_error naming it. The factory's cursor cache is per process, so a test
// program uses the one `instance`. Main thread only.
//
// Helpers adding a kind: add its creation in its own marked block in HeadlessWidgetFactory.cpp.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/factories/AbstractWidgetFactory.h"

#include <vector>

namespace VtEditorTest {

// Stands in for the platform's factory behind AbstractWidgetFactory, so editor code asking for a
// widget needs no change to run in a test. `override` on each creation turns a changed signature
// in the base into a compile error here. The return types are the core kinds: narrowing one to its
// headless kind would need that class complete in this header. The refusal flag and the opening
// list are public state that lasts as long as the object, so a test that changes them on the
// shared instance has to put them back for the next one.
class HeadlessWidgetFactory : public VtEditor::AbstractWidgetFactory {
public:
    // Hand the result around as a reference. The flag, the openings and the cursor count are
    // ordinary members, so a value set on another factory object does not show up on this one.
    static HeadlessWidgetFactory& instance();

    // ----- effects on clips: while set, the factory makes no effect or clip-speed bar, no
    // animation arrow and no edge-transition widget, as a platform that cannot would -----
    bool refusesClipModifierWidgets = false;
    // ----- end effects on clips -----

    using Rect = VtEditor::Rect;
    using Widget = VtEditor::Widget;

    VtEditor::ActionWidget* createActionWidget(Rect const& geometry, Widget* parent, ActionPtr action,
                                               VtEditor::ActionType type) override;
    // Comes back as a plain Widget, as the end control point does. A test that needs more than
    // Widget offers has to downcast the result.
    Widget* createStartActionControlPointWidget(Rect const& geometry, Widget* parent,
                                                ActionPtr action) override;
    Widget* createEndActionControlPointWidget(Rect const& geometry, Widget* parent,
                                              ActionPtr action) override;
    VtEditor::ActionLineWidget* createActionLineWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::AreaSelectionWidget* createAreaSelectionWidget(Rect const& geometry, Widget* parent) override;
    // Takes no edit rate, unlike the video, unified media, text box and multi-caption creations,
    // so the controller directly follows the clip here. The clip is shared and read-only; the
    // controller is a plain pointer, which does nothing to keep it alive.
    VtEditor::MediaWidget* createAudioMediaWidget(Rect const& geometry, Widget* parent,
                                                  std::shared_ptr<VtMediaLib::AudioMedia const> clip,
                                                  VtEditor::MediaControllerInterface* controller,
                                                  bool followsModel) override;
    // The listener sits between the label and the flag, and is a plain pointer: whoever passes it
    // has to keep it alive for as long as the button may call it.
    VtEditor::ButtonWidget* createButtonWidget(Rect const& geometry, Widget* parent, std::string const& label,
                                               VtEditor::ButtonListener* listener, bool flag,
                                               std::string const& secondText) override;
    VtEditor::MediaWidget* createCalloutWidget(Rect const& geometry, Widget* parent,
                                               std::shared_ptr<VtMediaLib::Callout const> callout,
                                               VtEditor::MediaControllerInterface* controller,
                                               bool followsModel) override;
    VtEditor::DecoratedWidget* createDecoratedWidget(Rect const& geometry, Widget* parent) override;
    Widget* createDisabledShieldWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::DropZoneWidget* createDropZoneWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::EffectWidgetBase* createFilterWidget(Rect const& geometry, Widget* parent,
                                                   std::shared_ptr<VtMediaLib::Effect const> effect) override;
    // One of the creations that refusesClipModifierWidgets turns off, so a test that sets the flag
    // exercises the caller's path for a clip speed without its bar.
    VtEditor::ClipSpeedWidget*
    createClipSpeedWidget(Rect const& geometry, Widget* parent,
                          std::shared_ptr<VtEditor::ClipSpeedEffect const> clipSpeed) override;
    Widget* createLeftEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                       MediaPtr clip) override;
    Widget* createRightEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                        MediaPtr clip) override;
    // Left and right are separate creations with the same parameters, so a mix-up of the two
    // compiles. refusesClipModifierWidgets covers both sides.
    VtEditor::EdgeTransitionWidget* createLeftEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                                   EdgeTransitionPtr transition) override;
    VtEditor::EdgeTransitionWidget* createRightEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                                    EdgeTransitionPtr transition) override;
    // The title comes before the parent here, while createButtonWidget and createLabelWidget take
    // the parent before their text.
    VtEditor::ProgressWidget* createProgressWidget(Rect const& geometry, std::string const& title,
                                                   Widget* parent) override;
    // Keep minimum no greater than maximum: HeadlessSliderWidget passes both to std::clamp, which
    // is undefined for a reversed range. That slider also starts at its minimum, so a range of 2
    // to 8 begins at 2 until a value is set.
    VtEditor::SliderWidget* createHorizontalSliderWidget(Rect const& geometry, Widget* parent, double minimum,
                                                         double maximum) override;
    VtEditor::HorizontalScrollBarWidget* createHorizontalScrollBarWidget(Rect const& geometry,
                                                                         Widget* parent) override;
    // Takes a point, not a rectangle, because HeadlessImageButtonWidget fixes its own size: a
    // position of (10, 20) becomes the rectangle (10, 20, Side, Side).
    VtEditor::ImageButtonWidget* createImageButtonWidget(VtEditor::Point const& position, Widget* parent,
                                                         std::string const& imageName,
                                                         std::string const& alternateImageName,
                                                         bool toggle) override;
    // The only input is the parent, so a caller that needs a certain place or size has to arrange
    // it after creation.
    VtEditor::BlinkWidget* createBlinkWidget(Widget* parent) override;
    // Text comes before colour here; createTextDecoration takes the colour first.
    VtEditor::LabelWidget* createLabelWidget(Rect const& geometry, Widget* parent, std::string const& text,
                                             VtMediaLib::Color const& color, int size) override;
    VtEditor::PlayheadBarWidget* createPlayheadBarWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::PlayheadTrackWidget* createPlayheadTrackWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::PlayheadWidget* createPlayheadWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::PopUpButtonWidget* createPopUpButtonWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::PreviewWidget* createPreviewWidget(Rect const& geometry, Widget* parent) override;
    // Clip and history are both shared pointers to const: the widget can keep them alive and read
    // them, but it cannot edit the clip or run commands on the history through them.
    VtEditor::MediaCaptionRangeWidget*
    createMediaCaptionRangeWidget(Rect const& geometry, Widget* parent,
                                  std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                  VtMediaLib::Range<long long> const& ticks,
                                  std::shared_ptr<VtMediaLib::CommandHistory const> history) override;
    VtEditor::MultiCaptionWidget* createMultiCaptionWidget(Rect const& geometry, Widget* parent,
                                                           std::shared_ptr<VtMediaLib::Caption const> caption,
                                                           EditRate editRate,
                                                           VtEditor::MediaControllerInterface* controller,
                                                           bool followsModel) override;
    // Takes the main window where other creations take a parent. Project, selection, playhead and
    // edit mode are shared and not const, so a change made through one holder is seen by the
    // others, the test included; window and stopper are plain pointers and must be kept alive by
    // their owner.
    VtEditor::PropertiesWidget*
    createPropertiesWidget(Rect const& geometry, VtEditor::MainEditorWindow* window,
                           std::shared_ptr<ZuMediaLib::ZuProject> project,
                           std::shared_ptr<VtEditor::ZuSelectedObjects> selection,
                           std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                           VtEditor::PlaybackStopper* stopper,
                           std::shared_ptr<VtEditor::SharedValue<bool>> editMode) override;
    VtEditor::SegmentedButtonWidget* createSegmentedButtonWidget(Rect const& geometry,
                                                                 Widget* parent) override;
    // HeadlessSplitterWidget keeps one position whatever divider index it is given, so a test
    // reads back the last placement, not one per divider.
    VtEditor::SplitterWidget* createVerticalSplitterWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::ScrollAreaWidget* createScrollAreaWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::StackedWidget* createStackedWidget(Rect const& geometry, Widget* parent) override;
    VtEditor::AssetBinWidget* createAssetBinWidget(Rect const& geometry, Widget* parent,
                                                   std::shared_ptr<ZuMediaLib::ZuProject> project) override;
    VtEditor::MediaWidget* createTextBoxWidget(Rect const& geometry, Widget* parent,
                                               std::shared_ptr<VtMediaLib::TextBox const> textBox,
                                               EditRate editRate,
                                               VtEditor::MediaControllerInterface* controller,
                                               bool followsModel) override;
    VtEditor::TOCMarkerRailWidget* createTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                             MediaPtr clip) override;
    VtEditor::TimelineWidget* createTimelineWidget(Rect const& geometry, Widget* parent) override;
    // Needs the lane it belongs to, so the lane from createTrackWidget has to exist first. The
    // header returned here is in turn what createTrackSplitterWidget takes, which gives the order
    // lane, header, splitter. The name is passed by value, so the header gets its own string.
    VtEditor::TrackHeaderWidget*
    createTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                            VtEditor::MediaControllerInterface* controller, VtEditor::TrackWidget* lane,
                            std::shared_ptr<VtEditor::ZuSelectedObjects> selection,
                            bool showTrackParameters) override;
    VtEditor::TrackSplitterWidget* createTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                             VtEditor::TrackHeaderWidget* header) override;
    VtEditor::TrackWidget* createTrackWidget(Rect const& geometry, Widget* parent,
                                             VtEditor::MixerController* mixer) override;
    // Has neither geometry nor parent, so placing what it makes is left to later steps. The track
    // is shared and not const, unlike the clips given to the media widgets, so it can be edited
    // through this pointer.
    VtEditor::TrackWidgetGroup*
    createTrackWidgetGroup(std::shared_ptr<VtMediaLib::Track> track, VtEditor::MixerController* mixer,
                           VtEditor::MediaControllerInterface* controller,
                           std::shared_ptr<VtEditor::ZuSelectedObjects> selection) override;
    // The transition comes first and the parent second, with no geometry, the reverse of the usual
    // order of parent before model object.
    VtEditor::TransitionWidget* createTransitionWidget(MediaPtr transition, Widget* parent) override;
    // Owner and parameter are shared pointers to const, so the entry can read the marker's
    // surroundings but cannot write a changed text back through them.
    VtEditor::TOCEntryWidget*
    createTOCEntryWidget(Rect const& geometry, Widget* parent, TextKeyFrame marker,
                         std::shared_ptr<VtMediaLib::Parametric const> owner,
                         std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter) override;
    VtEditor::TOCMarkerWidget* createTOCMarkerWidget(Rect const& geometry, Widget* parent,
                                                     TextKeyFrame marker) override;
    VtEditor::MediaWidget* createUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                                                    std::shared_ptr<VtMediaLib::UnifiedMedia const> clip,
                                                    EditRate editRate,
                                                    VtEditor::MediaControllerInterface* controller,
                                                    bool followsModel) override;
    VtEditor::MediaWidget* createVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip,
                                                  EditRate editRate,
                                                  VtEditor::MediaControllerInterface* controller,
                                                  bool followsModel) override;

    // Decorations take no parent. The two gradient overloads are told apart by their argument
    // count: two colours, angle and rectangle make four, three colours make five.
    VtEditor::Decoration* createGradientDecoration(VtMediaLib::Color const& top,
                                                   VtMediaLib::Color const& bottom, double angle,
                                                   Rect const& rect) override;
    VtEditor::Decoration* createGradientDecoration(VtMediaLib::Color const& first,
                                                   VtMediaLib::Color const& second,
                                                   VtMediaLib::Color const& third, double angle,
                                                   Rect const& rect) override;
    VtEditor::Decoration* createPatternDecoration(std::string const& imageName, Rect const& rect) override;
    // Needs no rectangle, and neither does createFrameDecoration; the gradient, pattern and image
    // decorations are given theirs at creation.
    VtEditor::Decoration* createTextDecoration(VtMediaLib::Color const& color, std::string const& text,
                                               int size) override;
    VtEditor::Decoration* createFrameDecoration(VtMediaLib::Color const& color, int width) override;
    VtEditor::Decoration* createGradientFrameDecoration(VtMediaLib::Color const& first,
                                                        VtMediaLib::Color const& second, int width,
                                                        Rect const& rect) override;
    VtEditor::Decoration* createImageDecoration(std::string const& imageName, Rect const& rect) override;

    // From here through createCursorWithName the creations are const, so whatever they count or
    // record has to live in a mutable member, as m_cursorsMade and captionEditorOpenings do.
    VtEditor::ChoiceDialog* createChoiceDialog() const override;
    VtEditor::ErrorDialog* createErrorDialog() const override;
    VtEditor::OpenDialog* createOpenDialog() const override;
    VtEditor::SaveDialog* createSaveDialog() const override;
    // openValue is shared, so the window and its opener work on the same boolean and either can
    // see the other's change.
    VtEditor::CaptionEditorWindow*
    createCaptionEditorWindow(std::shared_ptr<ZuMediaLib::ZuProject> project,
                              std::shared_ptr<VtEditor::ZuSelectedObjects> selection,
                              std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                              std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> rangeFinder,
                              VtEditor::Point const& screenPoint,
                              std::shared_ptr<VtEditor::SharedValue<bool>> openValue,
                              bool flag) const override;
    // A HeadlessCursor for each name of CursorNames; null for any other name.
    VtEditor::Cursor* createCursorWithName(std::string const& name) const override;

    // How many cursors the factory has made.
    int cursorsMade() const { return m_cursorsMade; }

protected:
    // Tests that need a platform making less (no track header, say) derive from it; the cursors
    // stay the process's.
    HeadlessWidgetFactory() = default;

public:
    // Each opening of the caption editor window: where and whether it plays the caption.
    struct CaptionEditorOpening {
        // Held by value, which is why Point has to be a complete type in this header, where a
        // forward declaration does for the widget kinds.
        VtEditor::Point where;
        bool play = false;
    };
    // Mutable because createCaptionEditorWindow is const, and public so that a test can clear it.
    // Entries stay from one test to the next on the shared instance: clear the list first, or
    // compare its size before and after.
    mutable std::vector<CaptionEditorOpening> captionEditorOpenings;

private:
    // Counted per factory object, while the cursors belong to the process: a factory derived for
    // one test starts at 0 even if cursors were made earlier through `instance`.
    mutable int m_cursorsMade = 0;
};

} // namespace VtEditorTest
