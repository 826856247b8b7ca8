// Named cursors come from the platform once each and are kept; a name the platform does not know is
// asked for again every time.
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Cursor.h"
#include "editor/core/factories/CursorNames.h"

#include <gtest/gtest.h>
#include <map>

using namespace VtEditor;

namespace {

// Adds nothing to Cursor; it exists so that an object can be made without the platform. The tests
// compare addresses only, and two live cursors never share one.
class TestCursor : public Cursor {};

// Makes no widgets; makes a cursor for every name of CursorNames and counts what it is asked for.
class CursorOnlyWidgetFactory : public AbstractWidgetFactory {
public:
    // The tests below ask for cursors only, so null is enough here and in the other widget
    // methods. With override, a parameter changed in AbstractWidgetFactory gives a compile error
    // here instead of a separate overload that the base would never call.
    ActionWidget* createActionWidget(Rect const& geometry, Widget* parent, ActionPtr action,
                                     ActionType type) override {
        return nullptr;
    }
    Widget* createStartActionControlPointWidget(Rect const& geometry, Widget* parent,
                                                ActionPtr action) override {
        return nullptr;
    }
    // Takes the same parameters as the start variant, so the compiler cannot notice the two being
    // swapped at a call; only the method name tells them apart.
    Widget* createEndActionControlPointWidget(Rect const& geometry, Widget* parent,
                                              ActionPtr action) override {
        return nullptr;
    }
    ActionLineWidget* createActionLineWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    AreaSelectionWidget* createAreaSelectionWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    // The clip is a pointer to const. That const is part of the signature, and leaving it out
    // would make this a different function that overrides nothing.
    MediaWidget* createAudioMediaWidget(Rect const& geometry, Widget* parent,
                                        std::shared_ptr<VtMediaLib::AudioMedia const> clip,
                                        MediaControllerInterface* controller, bool followsModel) override {
        return nullptr;
    }
    ButtonWidget* createButtonWidget(Rect const& geometry, Widget* parent, std::string const& label,
                                     ButtonListener* listener, bool flag,
                                     std::string const& secondText) override {
        return nullptr;
    }
    MediaWidget* createCalloutWidget(Rect const& geometry, Widget* parent,
                                     std::shared_ptr<VtMediaLib::Callout const> callout,
                                     MediaControllerInterface* controller, bool followsModel) override {
        return nullptr;
    }
    DecoratedWidget* createDecoratedWidget(Rect const& geometry, Widget* parent) override { return nullptr; }
    Widget* createDisabledShieldWidget(Rect const& geometry, Widget* parent) override { return nullptr; }
    DropZoneWidget* createDropZoneWidget(Rect const& geometry, Widget* parent) override { return nullptr; }
    EffectWidgetBase* createFilterWidget(Rect const& geometry, Widget* parent,
                                         std::shared_ptr<VtMediaLib::Effect const> effect) override {
        return nullptr;
    }
    ClipSpeedWidget* createClipSpeedWidget(Rect const& geometry, Widget* parent,
                                           std::shared_ptr<ClipSpeedEffect const> clipSpeed) override {
        return nullptr;
    }
    Widget* createLeftEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                       MediaPtr clip) override {
        return nullptr;
    }
    Widget* createRightEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                        MediaPtr clip) override {
        return nullptr;
    }
    EdgeTransitionWidget* createLeftEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                         EdgeTransitionPtr transition) override {
        return nullptr;
    }
    EdgeTransitionWidget* createRightEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                          EdgeTransitionPtr transition) override {
        return nullptr;
    }
    // The title comes before the parent here, unlike in the label and button methods, so arguments
    // cannot simply be copied from one call to another.
    ProgressWidget* createProgressWidget(Rect const& geometry, std::string const& title,
                                         Widget* parent) override {
        return nullptr;
    }
    SliderWidget* createHorizontalSliderWidget(Rect const& geometry, Widget* parent, double minimum,
                                               double maximum) override {
        return nullptr;
    }
    HorizontalScrollBarWidget* createHorizontalScrollBarWidget(Rect const& geometry,
                                                               Widget* parent) override {
        return nullptr;
    }
    // Takes a position and no size, where most of its neighbours take a rectangle.
    ImageButtonWidget* createImageButtonWidget(Point const& position, Widget* parent,
                                               std::string const& imageName,
                                               std::string const& alternateImageName, bool toggle) override {
        return nullptr;
    }
    // Takes neither position nor size, so a caller has nothing but the parent to pass.
    BlinkWidget* createBlinkWidget(Widget* parent) override { return nullptr; }
    LabelWidget* createLabelWidget(Rect const& geometry, Widget* parent, std::string const& text,
                                   VtMediaLib::Color const& color, int size) override {
        return nullptr;
    }
    PlayheadBarWidget* createPlayheadBarWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    PlayheadTrackWidget* createPlayheadTrackWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    PlayheadWidget* createPlayheadWidget(Rect const& geometry, Widget* parent) override { return nullptr; }
    PopUpButtonWidget* createPopUpButtonWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    PreviewWidget* createPreviewWidget(Rect const& geometry, Widget* parent) override { return nullptr; }
    MediaCaptionRangeWidget*
    createMediaCaptionRangeWidget(Rect const& geometry, Widget* parent,
                                  std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                  VtMediaLib::Range<long long> const& ticks,
                                  std::shared_ptr<VtMediaLib::CommandHistory const> history) override {
        return nullptr;
    }
    MultiCaptionWidget* createMultiCaptionWidget(Rect const& geometry, Widget* parent,
                                                 std::shared_ptr<VtMediaLib::Caption const> caption,
                                                 EditRate editRate, MediaControllerInterface* controller,
                                                 bool followsModel) override {
        return nullptr;
    }
    // The shared pointers are passed by value, so each parameter holds its object until the call
    // ends. Nothing is stored here, so the factory does not prolong the life of a project,
    // selection or playhead.
    PropertiesWidget* createPropertiesWidget(Rect const& geometry, MainEditorWindow* window,
                                             std::shared_ptr<ZuMediaLib::ZuProject> project,
                                             std::shared_ptr<ZuSelectedObjects> selection,
                                             std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                             PlaybackStopper* stopper,
                                             std::shared_ptr<SharedValue<bool>> editMode) override {
        return nullptr;
    }
    SegmentedButtonWidget* createSegmentedButtonWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    SplitterWidget* createVerticalSplitterWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    ScrollAreaWidget* createScrollAreaWidget(Rect const& geometry, Widget* parent) override {
        return nullptr;
    }
    StackedWidget* createStackedWidget(Rect const& geometry, Widget* parent) override { return nullptr; }
    AssetBinWidget* createAssetBinWidget(Rect const& geometry, Widget* parent,
                                         std::shared_ptr<ZuMediaLib::ZuProject> project) override {
        return nullptr;
    }
    MediaWidget* createTextBoxWidget(Rect const& geometry, Widget* parent,
                                     std::shared_ptr<VtMediaLib::TextBox const> textBox, EditRate editRate,
                                     MediaControllerInterface* controller, bool followsModel) override {
        return nullptr;
    }
    TOCMarkerRailWidget* createTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                   MediaPtr clip) override {
        return nullptr;
    }
    TimelineWidget* createTimelineWidget(Rect const& geometry, Widget* parent) override { return nullptr; }
    // The track name is taken by value, whereas the label text and button label are const
    // references. The override has to repeat that exactly, since a value and a reference are
    // different parameter types.
    TrackHeaderWidget* createTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                                               MediaControllerInterface* controller, TrackWidget* lane,
                                               std::shared_ptr<ZuSelectedObjects> selection,
                                               bool showTrackParameters) override {
        return nullptr;
    }
    TrackSplitterWidget* createTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                   TrackHeaderWidget* header) override {
        return nullptr;
    }
    TrackWidget* createTrackWidget(Rect const& geometry, Widget* parent, MixerController* mixer) override {
        return nullptr;
    }
    // The track is a pointer to a mutable object, unlike the clips of the media widget methods. It
    // returns a TrackWidgetGroup and takes neither geometry nor parent.
    TrackWidgetGroup* createTrackWidgetGroup(std::shared_ptr<VtMediaLib::Track> track, MixerController* mixer,
                                             MediaControllerInterface* controller,
                                             std::shared_ptr<ZuSelectedObjects> selection) override {
        return nullptr;
    }
    // The transition comes first and the parent last, with no geometry at all.
    TransitionWidget* createTransitionWidget(MediaPtr transition, Widget* parent) override { return nullptr; }
    // The marker is passed by value, so an implementation works on its own copy of the key frame,
    // while owner and parameter are shared and read-only.
    TOCEntryWidget*
    createTOCEntryWidget(Rect const& geometry, Widget* parent, TextKeyFrame marker,
                         std::shared_ptr<VtMediaLib::Parametric const> owner,
                         std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter) override {
        return nullptr;
    }
    TOCMarkerWidget* createTOCMarkerWidget(Rect const& geometry, Widget* parent,
                                           TextKeyFrame marker) override {
        return nullptr;
    }
    MediaWidget* createUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                                          std::shared_ptr<VtMediaLib::UnifiedMedia const> clip,
                                          EditRate editRate, MediaControllerInterface* controller,
                                          bool followsModel) override {
        return nullptr;
    }
    MediaWidget* createVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip,
                                        EditRate editRate, MediaControllerInterface* controller,
                                        bool followsModel) override {
        return nullptr;
    }
    // The two gradient overloads are told apart by the number of colours: four arguments select
    // this one, five the next. Both are declared here because a single one would hide the other's
    // name in this class.
    Decoration* createGradientDecoration(VtMediaLib::Color const& top, VtMediaLib::Color const& bottom,
                                         double angle, Rect const& rect) override {
        return nullptr;
    }
    Decoration* createGradientDecoration(VtMediaLib::Color const& first, VtMediaLib::Color const& second,
                                         VtMediaLib::Color const& third, double angle,
                                         Rect const& rect) override {
        return nullptr;
    }
    // The decoration methods take no parent, so unlike for a widget the call names no object that
    // the result would belong to.
    Decoration* createPatternDecoration(std::string const& imageName, Rect const& rect) override {
        return nullptr;
    }
    Decoration* createTextDecoration(VtMediaLib::Color const& color, std::string const& text,
                                     int size) override {
        return nullptr;
    }
    // A plain frame needs only colour and width, while the gradient frame below also takes the
    // rectangle.
    Decoration* createFrameDecoration(VtMediaLib::Color const& color, int width) override { return nullptr; }
    Decoration* createGradientFrameDecoration(VtMediaLib::Color const& first, VtMediaLib::Color const& second,
                                              int width, Rect const& rect) override {
        return nullptr;
    }
    Decoration* createImageDecoration(std::string const& imageName, Rect const& rect) override {
        return nullptr;
    }
    // The dialog and caption window methods are const, as is createCursorWithName. The qualifier
    // is part of the signature, so dropping it would make override fail to compile.
    ChoiceDialog* createChoiceDialog() const override { return nullptr; }
    ErrorDialog* createErrorDialog() const override { return nullptr; }
    OpenDialog* createOpenDialog() const override { return nullptr; }
    SaveDialog* createSaveDialog() const override { return nullptr; }
    CaptionEditorWindow* createCaptionEditorWindow(
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState,
        std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> rangeFinder, Point const& screenPoint,
        std::shared_ptr<SharedValue<bool>> openValue, bool flag) const override {
        return nullptr;
    }

    // Stands in for the platform's cursor lookup and is reached through cursorWithName, which the
    // tests call. It returns a new object for a known name and null for any other, without an
    // error.
    Cursor* createCursorWithName(std::string const& name) const override {
        // Counted before the lookup, so unknown names are counted as well. A missing key starts at
        // 0, so the first request for a name gives 1.
        ++asked[name];
        // Static, so the list is built once, on the first call, and shared by all factory objects.
        static std::string const known[] = {CursorNames::ActionResize,    CursorNames::Arrow,
                                            CursorNames::ExtendFrameLeft, CursorNames::ExtendFrameRight,
                                            CursorNames::OpenHand,        CursorNames::ResizeLeft,
                                            CursorNames::ResizeLeftRight, CursorNames::ResizeRight,
                                            CursorNames::ResizeUpDown,    CursorNames::ClipSpeedResize};
        for (std::string const& k : known) {
            // The text is compared, not the name of the constant. ClipSpeedResize holds
            // "ClipSpeedCursor", so asking for "ClipSpeedCursor" finds a cursor and asking for
            // "ClipSpeedResize" gives null.
            if (k == name)
                return new TestCursor();
        }
        return nullptr;
    }

    // Mutable because createCursorWithName is const but has to count. It belongs to the object,
    // unlike the cursor cache, and this lets a test see which factory was asked.
    mutable std::map<std::string, int> asked;
};

} // namespace

// The expected count of 1 requires that nothing in this process asked for ResizeUpDown earlier. A
// new test that needs a cursor should use another name, or this factory would find it cached and
// never be asked.
TEST(AbstractWidgetFactoryTest, ANamedCursorIsMadeOnce) {
    CursorOnlyWidgetFactory factory;
    Cursor* first = factory.cursorWithName(CursorNames::ResizeUpDown);
    ASSERT_NE(first, nullptr);
    // The literal has the same text as the constant above, so the cache must be keyed by text to
    // return the same pointer.
    EXPECT_EQ(factory.cursorWithName("ResizeUpDown"), first);
    EXPECT_EQ(factory.asked["ResizeUpDown"], 1);

    // Another factory object finds the process's cursor.
    CursorOnlyWidgetFactory other;
    EXPECT_EQ(other.cursorWithName(CursorNames::ResizeUpDown), first);
    // The second factory object gets the cursor without being asked to make one. Reading the count
    // through [] inserts a 0 for the absent name.
    EXPECT_EQ(other.asked["ResizeUpDown"], 0);
}

// A null result must not be remembered. If it were, the second call would be answered from the
// cache and the count would stay at 1.
TEST(AbstractWidgetFactoryTest, AnUnknownNameIsAskedForEveryTime) {
    CursorOnlyWidgetFactory factory;
    // "Crosshair" matches none of the texts in the known list, so the lookup runs through all of
    // them and ends with null.
    EXPECT_EQ(factory.cursorWithName("Crosshair"), nullptr);
    EXPECT_EQ(factory.cursorWithName("Crosshair"), nullptr);
    EXPECT_EQ(factory.asked["Crosshair"], 2);
}

// Pins the texts themselves, because a platform lookup goes by them and a changed text would still
// compile.
TEST(AbstractWidgetFactoryTest, CursorNamesHoldTheirTexts) {
    // The one name checked here whose text differs from its constant; the two below repeat theirs.
    EXPECT_EQ(CursorNames::ClipSpeedResize, "ClipSpeedCursor");
    EXPECT_EQ(CursorNames::ExtendFrameLeft, "ExtendFrameLeft");
    EXPECT_EQ(CursorNames::ResizeLeftRight, "ResizeLeftRight");
}
