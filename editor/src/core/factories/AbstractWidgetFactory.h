// The platform's maker of every concrete widget, named cursor, decoration and standard dialog, so
// that no core code names a platform class. One per process, from the editor-object factory; main
// thread only. A widget creation takes the initial geometry (in the parent's coordinates) and the
// parent first, unless said otherwise, and returns the core kind with use count 1, owned by the
// caller. Named cursors are made once and kept for the life of the process.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"
#include "medialib/datatypes/Range.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {
// Forward declarations are enough here because the signatures use these types through pointers,
// references and shared pointers. A caller that dereferences a result, or converts it to a base
// class, has to include the definition itself.
class AudioMedia;
class Callout;
class Caption;
class CaptionableMedia;
class Color;
class CommandHistory;
class Effect;
class Media;
class Parametric;
class ProjectEditRate;
class TextBox;
class Track;
class UnifiedMedia;
class ActiveMediaCaptionRangeFinder;
template <typename T> class KeyFrame;
template <typename T> class Parameter;
} // namespace VtMediaLib

namespace ZuMediaLib {
class Action;
class EdgeTransition;
class ZuProject;
} // namespace ZuMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace VtEditor {

// Which of the two drawings an animation widget uses; its values belong to the action widget.
enum ActionType : int;

// These stay incomplete as well. A platform override that narrows a return type to its own
// subclass needs that subclass defined first, since the compiler checks that it derives from the
// kind named here.
class ActionLineWidget;
class ActionWidget;
class AreaSelectionWidget;
class AssetBinWidget;
class BlinkWidget;
class ButtonListener;
class ButtonWidget;
class CaptionEditorWindow;
class ChoiceDialog;
class ClipSpeedEffect;
class ClipSpeedWidget;
class Cursor;
class DecoratedWidget;
class DropZoneWidget;
class EdgeTransitionWidget;
class EffectWidgetBase;
class ErrorDialog;
class HorizontalScrollBarWidget;
class ImageButtonWidget;
class LabelWidget;
class MainEditorWindow;
class MediaCaptionRangeWidget;
class MediaControllerInterface;
class MediaWidget;
class MixerController;
class MultiCaptionWidget;
class OpenDialog;
class PlaybackStopper;
class PlayheadBarWidget;
class PlayheadTrackWidget;
class PlayheadWidget;
class PopUpButtonWidget;
class PreviewWidget;
class ProgressWidget;
class PropertiesWidget;
class SaveDialog;
class ScrollAreaWidget;
class SegmentedButtonWidget;
class SliderWidget;
class SplitterWidget;
class StackedWidget;
class TimelineWidget;
class TOCEntryWidget;
class TOCMarkerRailWidget;
class TOCMarkerWidget;
class TrackHeaderWidget;
class TrackSplitterWidget;
class TrackWidget;
class TrackWidgetGroup;
class TransitionWidget;
class Widget;
class ZuSelectedObjects;
template <typename T> class ControlPointWidgetBase;
template <typename T> class SharedValue;

// A decoration of a decorated widget (the decorated widget's own Part defines it).
class Decoration;

// A platform subclass must supply each pure operation before it can be instantiated;
// cursorWithName and createMouseTransparentWidget come with default bodies. The class has no data
// members: the cursor map is a function's static, so it is shared between factory objects and
// outlives them. Widgets and dialogs belong to the caller, but a cursor got through cursorWithName
// stays in that map and must not be deleted by its user, or later lookups would return a dangling
// pointer.
class AbstractWidgetFactory {
public:
    // Virtual so that a platform factory can be deleted through this type. Destroying a factory
    // leaves the named cursors in place, as they are not its members.
    virtual ~AbstractWidgetFactory() = default;

    using ActionPtr = std::shared_ptr<ZuMediaLib::Action const>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using EdgeTransitionPtr = std::shared_ptr<ZuMediaLib::EdgeTransition const>;
    using EditRate = std::shared_ptr<VtMediaLib::ProjectEditRate const>;
    using TextKeyFrame = std::shared_ptr<VtMediaLib::KeyFrame<std::string> const>;

    // The type is passed by value although the enum is only declared above; its fixed int
    // underlying type makes that legal, and the full definition has to use the same one. The
    // action is shared but const, so the widget can keep it alive yet cannot change it through
    // this pointer.
    virtual ActionWidget* createActionWidget(Rect const& geometry, Widget* parent, ActionPtr action,
                                             ActionType type) = 0;
    // The start and end handles of an action are made by two operations with identical parameters,
    // so the compiler cannot catch a mix-up. Both come back as plain Widget, which gives the
    // caller just the common widget interface.
    virtual Widget* createStartActionControlPointWidget(Rect const& geometry, Widget* parent,
                                                        ActionPtr action) = 0;
    virtual Widget* createEndActionControlPointWidget(Rect const& geometry, Widget* parent,
                                                      ActionPtr action) = 0;
    virtual ActionLineWidget* createActionLineWidget(Rect const& geometry, Widget* parent) = 0;
    virtual AreaSelectionWidget* createAreaSelectionWidget(Rect const& geometry, Widget* parent) = 0;
    // Audio, callout, text box, unified and video clips all come back as MediaWidget, so a lane
    // can handle them alike. The clip is held by a shared pointer, while the controller is a bare
    // pointer that nothing in this signature keeps alive. Unlike the video, unified and text box
    // forms, this one takes no edit rate.
    virtual MediaWidget* createAudioMediaWidget(Rect const& geometry, Widget* parent,
                                                std::shared_ptr<VtMediaLib::AudioMedia const> clip,
                                                MediaControllerInterface* controller, bool followsModel) = 0;
    // The listener is a bare pointer, so its lifetime is not tied to the button by this call. The
    // two texts are separated by the flag, which keeps them from being swapped unnoticed.
    virtual ButtonWidget* createButtonWidget(Rect const& geometry, Widget* parent, std::string const& label,
                                             ButtonListener* listener, bool flag,
                                             std::string const& secondText) = 0;
    virtual MediaWidget* createCalloutWidget(Rect const& geometry, Widget* parent,
                                             std::shared_ptr<VtMediaLib::Callout const> callout,
                                             MediaControllerInterface* controller, bool followsModel) = 0;
    virtual DecoratedWidget* createDecoratedWidget(Rect const& geometry, Widget* parent) = 0;
    virtual Widget* createDisabledShieldWidget(Rect const& geometry, Widget* parent) = 0;
    virtual DropZoneWidget* createDropZoneWidget(Rect const& geometry, Widget* parent) = 0;
    // Takes any Effect, whereas the clip speed widget below requires a ClipSpeedEffect and returns
    // a kind of its own.
    virtual EffectWidgetBase* createFilterWidget(Rect const& geometry, Widget* parent,
                                                 std::shared_ptr<VtMediaLib::Effect const> effect) = 0;
    virtual ClipSpeedWidget* createClipSpeedWidget(Rect const& geometry, Widget* parent,
                                                   std::shared_ptr<ClipSpeedEffect const> clipSpeed) = 0;
    // The handle is made from the clip, not from a transition, so the call does not need an
    // existing edge transition. The edge transition widgets below do take the transition itself.
    virtual Widget* createLeftEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                               MediaPtr clip) = 0;
    virtual Widget* createRightEdgeTransitionControlPointWidget(Rect const& geometry, Widget* parent,
                                                                MediaPtr clip) = 0;
    // Left and right take the same argument types, and an EdgeTransitionPtr does not tell the
    // compiler which edge it belongs to. The caller has to pick the operation that matches the
    // edge.
    virtual EdgeTransitionWidget* createLeftEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                                 EdgeTransitionPtr transition) = 0;
    virtual EdgeTransitionWidget* createRightEdgeTransitionWidget(Rect const& geometry, Widget* parent,
                                                                  EdgeTransitionPtr transition) = 0;
    // The title comes before the parent here, unlike the usual order of geometry and then parent.
    virtual ProgressWidget* createProgressWidget(Rect const& geometry, std::string const& title,
                                                 Widget* parent) = 0;
    // Both bounds are doubles, so swapping them still compiles: for a range of 0 to 100, pass 0
    // first. No starting value is taken, so a caller that needs a particular one has to set it on
    // the returned slider.
    virtual SliderWidget* createHorizontalSliderWidget(Rect const& geometry, Widget* parent, double minimum,
                                                       double maximum) = 0;
    virtual HorizontalScrollBarWidget* createHorizontalScrollBarWidget(Rect const& geometry,
                                                                       Widget* parent) = 0;
    // Takes a position instead of a rectangle, so the caller does not choose a size. Both image
    // names are strings and can be swapped without a compile error; a string literal given for
    // toggle would also compile, converting to true.
    virtual ImageButtonWidget* createImageButtonWidget(Point const& position, Widget* parent,
                                                       std::string const& imageName,
                                                       std::string const& alternateImageName,
                                                       bool toggle) = 0;
    // The one widget creation that takes a parent but no position or geometry, so placing it is
    // left to the implementation or to a later call.
    virtual BlinkWidget* createBlinkWidget(Widget* parent) = 0;
    // The colour is passed by reference but the size is a plain int; a fractional size such as
    // 11.5 would be cut to 11 by the implicit conversion.
    virtual LabelWidget* createLabelWidget(Rect const& geometry, Widget* parent, std::string const& text,
                                           VtMediaLib::Color const& color, int size) = 0;
    virtual PlayheadBarWidget* createPlayheadBarWidget(Rect const& geometry, Widget* parent) = 0;
    virtual PlayheadTrackWidget* createPlayheadTrackWidget(Rect const& geometry, Widget* parent) = 0;
    virtual PlayheadWidget* createPlayheadWidget(Rect const& geometry, Widget* parent) = 0;
    virtual PopUpButtonWidget* createPopUpButtonWidget(Rect const& geometry, Widget* parent) = 0;
    virtual PreviewWidget* createPreviewWidget(Rect const& geometry, Widget* parent) = 0;
    // The range is in ticks held as long long, so a value in seconds or frames has to be converted
    // by the caller; the compiler would accept either number. The command history is const through
    // this pointer, as is the clip.
    virtual MediaCaptionRangeWidget*
    createMediaCaptionRangeWidget(Rect const& geometry, Widget* parent,
                                  std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
                                  VtMediaLib::Range<long long> const& ticks,
                                  std::shared_ptr<VtMediaLib::CommandHistory const> history) = 0;
    // Returned as MultiCaptionWidget rather than MediaWidget, although its parameters follow the
    // same pattern as those of the text box and unified clips.
    virtual MultiCaptionWidget* createMultiCaptionWidget(Rect const& geometry, Widget* parent,
                                                         std::shared_ptr<VtMediaLib::Caption const> caption,
                                                         EditRate editRate,
                                                         MediaControllerInterface* controller,
                                                         bool followsModel) = 0;
    // Takes the main window where other widgets take a parent. The project, selection, playhead
    // and edit mode are shared and not const, so the panel works on the caller's own objects: a
    // change made on either side is seen by the other. Pass the existing shared pointers, not
    // copies of the objects, or the panel would drift apart from the rest of the window. The
    // stopper is a bare pointer and gets no such lifetime guarantee.
    virtual PropertiesWidget*
    createPropertiesWidget(Rect const& geometry, MainEditorWindow* window,
                           std::shared_ptr<ZuMediaLib::ZuProject> project,
                           std::shared_ptr<ZuSelectedObjects> selection,
                           std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                           PlaybackStopper* stopper, std::shared_ptr<SharedValue<bool>> editMode) = 0;
    virtual SegmentedButtonWidget* createSegmentedButtonWidget(Rect const& geometry, Widget* parent) = 0;
    // The direction is fixed by the choice of operation; the returned SplitterWidget type does not
    // record it.
    virtual SplitterWidget* createVerticalSplitterWidget(Rect const& geometry, Widget* parent) = 0;
    virtual ScrollAreaWidget* createScrollAreaWidget(Rect const& geometry, Widget* parent) = 0;
    virtual StackedWidget* createStackedWidget(Rect const& geometry, Widget* parent) = 0;
    // The project is not const, so the bin can change it as well as show it. The shared pointer
    // also lets the bin keep the project alive.
    virtual AssetBinWidget* createAssetBinWidget(Rect const& geometry, Widget* parent,
                                                 std::shared_ptr<ZuMediaLib::ZuProject> project) = 0;
    virtual MediaWidget* createTextBoxWidget(Rect const& geometry, Widget* parent,
                                             std::shared_ptr<VtMediaLib::TextBox const> textBox,
                                             EditRate editRate, MediaControllerInterface* controller,
                                             bool followsModel) = 0;
    // The rail is given the whole clip, while createTOCMarkerWidget is given one text key frame.
    // The rail thus has the means to find a clip's markers itself, and a marker widget knows just
    // its own.
    virtual TOCMarkerRailWidget* createTOCMarkerRailWidget(Rect const& geometry, Widget* parent,
                                                           MediaPtr clip) = 0;
    virtual TimelineWidget* createTimelineWidget(Rect const& geometry, Widget* parent) = 0;
    // The name is the header's to keep: a track's name may be long, and is copied once on its way.
    virtual TrackHeaderWidget*
    createTrackHeaderWidget(Rect const& geometry, Widget* parent, std::string trackName,
                            MediaControllerInterface* controller, TrackWidget* lane,
                            std::shared_ptr<ZuSelectedObjects> selection, bool showTrackParameters) = 0;
    // Takes a header, and createTrackHeaderWidget in turn takes the lane. Building one track
    // therefore runs in the order lane, header, splitter, since each step needs the pointer from
    // the one before.
    virtual TrackSplitterWidget* createTrackSplitterWidget(Rect const& geometry, Widget* parent,
                                                           TrackHeaderWidget* header) = 0;
    // The lane is not told which track it stands for; it gets the mixer alone. The track itself is
    // an argument of createTrackWidgetGroup.
    virtual TrackWidget* createTrackWidget(Rect const& geometry, Widget* parent, MixerController* mixer) = 0;
    // Built with this factory; no geometry or parent.
    virtual TrackWidgetGroup* createTrackWidgetGroup(std::shared_ptr<VtMediaLib::Track> track,
                                                     MixerController* mixer,
                                                     MediaControllerInterface* controller,
                                                     std::shared_ptr<ZuSelectedObjects> selection) = 0;
    // The platform returns null.
    virtual TransitionWidget* createTransitionWidget(MediaPtr transition, Widget* parent) = 0;
    // The marker comes with its owner and the text parameter, which together say where the key
    // frame belongs. All three are const through these pointers, so an edit to the marker's text
    // cannot be written straight through them.
    virtual TOCEntryWidget*
    createTOCEntryWidget(Rect const& geometry, Widget* parent, TextKeyFrame marker,
                         std::shared_ptr<VtMediaLib::Parametric const> owner,
                         std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter) = 0;
    // Takes the same kind of key frame as the entry widget, without owner or parameter, so those
    // cannot be asked of the marker widget's arguments.
    virtual TOCMarkerWidget* createTOCMarkerWidget(Rect const& geometry, Widget* parent,
                                                   TextKeyFrame marker) = 0;
    // The clip type is checked at compile time here: a pointer to general Media has to be cast to
    // UnifiedMedia before the call.
    virtual MediaWidget* createUnifiedMediaWidget(Rect const& geometry, Widget* parent,
                                                  std::shared_ptr<VtMediaLib::UnifiedMedia const> clip,
                                                  EditRate editRate, MediaControllerInterface* controller,
                                                  bool followsModel) = 0;
    // The clip is typed as general Media, not as a video kind, so the compiler would also accept
    // an audio clip or a callout. Choosing the right operation for the clip is the caller's task.
    virtual MediaWidget* createVideoMediaWidget(Rect const& geometry, Widget* parent, MediaPtr clip,
                                                EditRate editRate, MediaControllerInterface* controller,
                                                bool followsModel) = 0;

    // The cursor of that name, made once by createCursorWithName and kept; a name the platform does
    // not know gives null and is asked again at every call.
    virtual Cursor* cursorWithName(std::string const& name) const;

    // The two gradient forms differ in the number of colours: four arguments select this one and
    // five select the one below. The angle is a double with no unit in its type, so both forms
    // need to read it the same way.
    virtual Decoration* createGradientDecoration(VtMediaLib::Color const& top,
                                                 VtMediaLib::Color const& bottom, double angle,
                                                 Rect const& rect) = 0;
    virtual Decoration* createGradientDecoration(VtMediaLib::Color const& first,
                                                 VtMediaLib::Color const& second,
                                                 VtMediaLib::Color const& third, double angle,
                                                 Rect const& rect) = 0;
    // Has the same parameters as createImageDecoration, so calling one for the other compiles and
    // shows up only in what is drawn.
    virtual Decoration* createPatternDecoration(std::string const& imageName, Rect const& rect) = 0;
    virtual Decoration* createTextDecoration(VtMediaLib::Color const& color, std::string const& text,
                                             int size) = 0;
    virtual Decoration* createFrameDecoration(VtMediaLib::Color const& color, int width) = 0;
    // The width stands between the colours and the rectangle, whereas the plain frame above needs
    // no rectangle at all.
    virtual Decoration* createGradientFrameDecoration(VtMediaLib::Color const& first,
                                                      VtMediaLib::Color const& second, int width,
                                                      Rect const& rect) = 0;
    virtual Decoration* createImageDecoration(std::string const& imageName, Rect const& rect) = 0;

    // The dialogs are made without any text or parent. The question, message and button titles are
    // given later, to choose or show, so the same object can be used for more than one question.
    virtual ChoiceDialog* createChoiceDialog() const = 0;
    virtual ErrorDialog* createErrorDialog() const = 0;
    // The chosen path is read from the dialog after run returns true, so the caller must keep the
    // dialog until it has copied the path; path returns a reference into it.
    virtual OpenDialog* createOpenDialog() const = 0;
    virtual SaveDialog* createSaveDialog() const = 0;
    // Takes a point instead of a rectangle, and no parent widget. The project, selection, play
    // state, range finder and open value are shared and not const, so the window and its creator
    // act on the same objects. In particular, openValue is one boolean seen by both sides, not a
    // copy of its state at creation.
    virtual CaptionEditorWindow* createCaptionEditorWindow(
        std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuSelectedObjects> selection,
        std::shared_ptr<VtRenderLib::SharedPlayState> playState,
        std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> rangeFinder, Point const& screenPoint,
        std::shared_ptr<SharedValue<bool>> openValue, bool flag) const = 0;
    // Null for a name outside the cursor names.
    virtual Cursor* createCursorWithName(std::string const& name) const = 0;

    // A plain container the mouse passes through: presses, hovering and drops reach whatever lies
    // beneath it, as if it were not there. A factory without such a kind gives a plain decorated widget.
    virtual DecoratedWidget* createMouseTransparentWidget(Rect const& geometry, Widget* parent) {
        // The call is virtual, so the fallback is the platform's own decorated widget, with the
        // same ownership as any other. It adds nothing that lets the mouse through: a platform
        // that needs that has to override this operation.
        return createDecoratedWidget(geometry, parent);
    }

private:
    // The process's named cursors: never destroyed, as the cursors live until the process ends.
    static std::map<std::string, Cursor*>& namedCursors();
};

} // namespace VtEditor
