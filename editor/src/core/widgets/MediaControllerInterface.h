// The clip controller as clip widgets see it: it receives their mouse input, answers their
// questions about selection, tracks and the effect drawer, runs their menu actions as commands and
// converts between ticks and pixels. The controller outlives its widgets or detaches itself from
// them (setMediaController with null) while it is destroyed. Main thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class Effect;
class Media;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class MediaWidget;
class MultiCaptionController;
class TrackWidget;

class MediaControllerInterface : public MouseHandler<MediaWidget>, public TimeScaleControllerInterface {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;

    ~MediaControllerInterface() override = default;

    // Selection (the press, drag and release of the MouseHandler part select, trim and drag).
    virtual bool isMediaSelected(MediaPtr const& media) = 0;
    // Drawn as a highlight.
    virtual bool isMediaIndirectlySelected(MediaPtr const& media) const = 0;
    virtual void deselectAll() = 0;
    virtual void selectMedia(MediaPtr const& media) = 0;
    virtual bool isOnlyWidgetSelected(MediaWidget* widget) const = 0;

    // Forget the widget: told from the widget's destructor, twice for a joined clip's widget.
    virtual void widgetDeleted(MediaWidget* widget) = 0;

    // Null when the controller shows no such track.
    virtual TrackWidget* trackWidgetForMedia(MediaPtr const& media) = 0;
    virtual TrackWidget* trackWidgetForTrack(std::shared_ptr<VtMediaLib::Track const> const& track) = 0;

    // The menu actions: each runs its commands and brings the widgets up to date.
    virtual void deleteMedia(MediaPtr const& media, bool ripple) = 0;
    virtual void splitMedia(MediaPtr const& media) = 0;
    virtual void removeFilterFromMedia(EffectPtr const& effect, MediaPtr const& media) = 0;
    virtual void removeAllFilters() = 0;
    virtual void separateVideoAudio(MediaPtr const& media, MediaPtr const& joined) = 0;
    virtual void toggleMediaProperties(MediaPtr const& media) = 0;
    virtual bool isPropertiesVisible() const = 0;
    virtual void applyAutoframe(MediaPtr const& media) = 0;
    virtual void copyFilters(std::list<EffectPtr> const& effects) = 0;
    virtual void pasteFilters() = 0;
    virtual bool canPasteFilters(MediaPtr const& media) const = 0;
    // Whether the marker rails are open.
    virtual bool tocIsOpen() = 0;
    virtual bool canAddTOCEntryToMedia(MediaPtr const& media) = 0;
    virtual void addTOCEntryToMedia(MediaPtr const& media) = 0;
    virtual void modifyCaptions(MediaPtr const& media) = 0;
    // What caption clips' widgets ask about captions; null where nothing answers.
    virtual MultiCaptionController* multiCaptionController() const { return nullptr; }
    virtual void toggleClipSpeed(MediaPtr const& media) = 0;

    // The last adjustment of a clip's menu before it opens.
    virtual void updateMediaWidgetMenuBeforeOpening(MediaWidget* widget) = 0;
    // Recomputes the widget's thumbnail fade that follows the playhead (fade flag 2).
    virtual void updateMediaWidget(MediaWidget* widget) = 0;

    // The effect drawer: its target height in pixels (0 when closed), whether it shows and is open.
    virtual int drawerHeightForMedia(MediaPtr const& media) const = 0;
    virtual bool shouldShowEffectDrawerForMedia(MediaPtr const& media) const = 0;
    virtual bool isEffectDrawerOpen(MediaPtr const& media) const = 0;
    virtual void toggleEffectDrawer(MediaPtr const& media) = 0;
    virtual void setIsEffectDrawerOpenForMedia(MediaPtr const& media, bool open) = 0;

    virtual long long playheadTime() const = 0;

    // --- what the effect drawers and the animation arrows ask of the clip controller ------------------
    // The clip's widget, made on demand when its track shows one; null otherwise.
    virtual MediaWidget* mediaWidgetForMedia(MediaPtr const& /*media*/) { return nullptr; }
    // The clip's widget if it has one already; null otherwise.
    virtual MediaWidget* existingMediaWidgetForMedia(MediaPtr const& /*media*/) const { return nullptr; }
    // Closes every open effect drawer of the timeline.
    virtual void closeDrawers() {}
    // Brings the clip widgets in line with the vertical scroll position.
    virtual void scrollAreaVerticalChanged(double /*value*/) {}
};

} // namespace VtEditor
