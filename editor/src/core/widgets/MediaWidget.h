// The widget of one clip on a timeline track. It keeps its place and width in step with the clip's
// range on the track, carries the marker rail along its top edge and the effect drawer along its
// bottom edge, hands its mouse input to the clip controller, shows trim cursors at both ends,
// keeps the highlight and thumbnail-fade states the drawing layer shows, and owns the clip's context
// menu. The concrete kinds (sound, movie, joined, text box, callout) derive from it; the platform
// half draws. Owned by its track widget's tree (given up with deleteWidget); the clip controller
// outlives it or detaches itself first. Main thread only.
//
// Until a controller is set, the steps that need one wait: init() is carried out when the first
// controller arrives, and resizes and menu openings do nothing.
#pragma once

#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/TimelineObjectWidget.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "rendering/core/SubObserver.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace VtMediaLib {
class Effect;
class Media;
class Source;
class Track;
template <class T> class Attribute;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractWidgetFactory;
class Cursor;
class DecoratedWidget;
class MediaControllerInterface;
class MenuItem;
class ModifierFlagMonitor;
class TOCMarkerRailWidget;
class TrackWidget;
class TransitionControllerInterface;
template <typename W> class MouseHandler;

class MediaWidget : public TimelineObjectWidget, public ResizeEventHandler {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;

    // Whether position changes of clips are animated.
    static bool s_areAnimationsEnabled;
    static constexpr int effectDrawerTopMargin = 9;
    static constexpr int effectHeight = 16;
    static constexpr int clipSpeedEffectHeight = 17;
    static constexpr int markerRailHeight = 15;
    static constexpr int minimumWidth = 12;
    static int minimumHeight() { return 40; }
    static int standardTrimmingHandleWidth() { return 14; }
    // Trim cursors are set only on widgets wider than this.
    static int minimumSizeForTrimming() { return 8; }
    static int minimumDraggingArea() { return 4; }

    // Bit of the thumbnail fade set while the mouse is over the thumbnail or the name; the clip
    // controller owns bit 2 (the playhead over the thumbnail) and bit 4.
    static constexpr int mouseOverFadeFlag = 1;

    // The controller may be null (see above).
    MediaWidget(MediaPtr media, AbstractWidgetFactory* widgetFactory, MediaControllerInterface* controller,
                bool receivesUpdates);
    ~MediaWidget() override;

    // Once after construction: the menu, the resize handling, the marker rail and the effect drawer.
    void init();

    MediaWidget* asMediaWidget() override { return this; }
    virtual TrackWidget* parentTrackWidget() const;
    virtual int numMedia() const { return 1; }
    virtual MediaPtr media() const { return m_media; }
    // Null detaches the widget from its controller.
    virtual void setMediaController(MediaControllerInterface* controller);
    virtual void setTransitionController(TransitionControllerInterface* controller);
    virtual void setTOCMouseHandler(MouseHandler<TOCMarkerRailWidget>* handler);
    virtual void setBeingDragged(bool beingDragged);
    virtual bool isBeingDragged() const { return m_beingDragged; }
    virtual void setImpBeingDragged(bool beingDragged) = 0;
    // Where the drawing layer puts the thumbnail and the name, in widget coordinates.
    virtual Rect thumbnailRect() const = 0;
    virtual Rect nameRect() const = 0;
    virtual void enableThumbnailFadeFlag(int flags);
    virtual void disableThumbnailFadeFlag(int flags);
    virtual void flashThenFadeHighlight();
    // Shares a change of the widget's height between the marker rail, the content and the drawer;
    // the size is the one before the change.
    void resizeEvent(Widget* widget, Size const& oldSize) override;
    // Shows that an effect of that category was just applied.
    virtual void effectApplied(std::string const& category) = 0;
    virtual bool shouldShowEffectDrawer() const;
    // Appends a kind's own menu items; the answer is not used.
    virtual bool addAdditionalMenuItems() { return false; }
    virtual void impFadeThumbnailOut() = 0;
    virtual void impFadeThumbnailIn() = 0;
    virtual void impHighlight() = 0;
    virtual void impUnhighlight() = 0;
    virtual void impHighlightEdges() = 0;
    virtual void impFlashThenFadeHighlight() = 0;
    virtual void impUpdateHighLights() = 0;
    virtual void updateThumbnail() = 0;
    virtual void setResizeEdgeCursors();
    // Redraw what depends on the visible part of the clip (thumbnails, waveform).
    virtual void
    rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const& range) = 0;
    // Lets the user find the missing file of the source.
    virtual void bringSourceOnline(std::shared_ptr<VtMediaLib::Source const> source) = 0;
    virtual bool inEffectDrawerHandle(Point const& point) const = 0;
    virtual void updateSourceDependentContent() {}

    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void mouseMoved(MouseEvent* event) override;
    void mouseEntered(MouseEvent* event) override;
    void mouseExited(MouseEvent* event) override;
    void widgetResizeEvent(Size const& oldSize) override;
    void updateMenuBeforeOpening(MouseEvent* event) override;

    // Lays the widget out again after a change of its clip (see the .cpp for the rules).
    void observerUpdate() override;
    // Asked of the controller; true without one.
    bool isSelected() const override;
    std::string label() const override;

    TOCMarkerRailWidget* tocMarkerRailWidget() const { return m_tocMarkerRailWidget; }
    DecoratedWidget* effectDrawerWidget() const { return m_effectDrawerWidget; }
    MediaControllerInterface* mediaController() const { return m_mediaController; }
    TransitionControllerInterface* transitionController() const { return m_transitionController; }

    // Queries.
    bool isHighlighted() const;
    bool isEffectDrawerOpen() const;
    // Whether the clip's lane draws its box in its place (see TrackWidget::LaneBox): the widget's own
    // view stays out of sight then, until a press on the lane's box brings it out.
    void setDrawnByLane(bool drawnByLane);
    bool isDrawnByLane() const { return m_drawnByLane; }
    bool isEffectDrawerPressed() const { return m_effectDrawerPressed; }
    bool hasFilters() const;
    bool isMediaOnline() const;
    bool isMediaOffline() const { return !isMediaOnline(); }

    // Geometry, in the widget's own coordinates.
    Rect borderRect() const;
    // Between the marker rail and the effect drawer.
    Rect contentRect() const;
    int trimmingHandleWidth() const;
    Rect leftTrimRect() const;
    Rect rightTrimRect() const;
    Cursor* leftTrimCursor() const;
    Cursor* rightTrimCursor() const;
    // Places the widget on its track: x and length in pixels, never narrower than minimumWidth.
    void setPositionAndLength(double x, double length);
    // The same on its track's widget, found by the caller already.
    void setPositionAndLength(double x, double length, TrackWidget const& track);
    // Re-parents the widget and keeps its place on the screen.
    void moveToParent(Widget* newParent);
    Rect positionMarkerRailWidget();
    void setEffectDrawerResizeRate(double rate) { m_effectDrawerResizeRate = rate; }
    double effectDrawerResizeRate() const { return m_effectDrawerResizeRate; }

    // The part of the clip in view, in the clip's parameter time.
    VtMediaLib::Range<VtMediaLib::RationalTime> visibleMediaRange() const;
    // Reports the part in view when it changed (always when forced). A clip that was out of view
    // and still is has nothing to report and does no work, forced or not.
    void updateVisibleMediaRange(bool force);
    // After the timeline scrolled or zoomed.
    void visibleRectChanged() { updateVisibleMediaRange(false); }
    void disableVisibleRegionUpdates() { m_visibleRegionUpdatesEnabled = false; }
    void enableVisibleRegionUpdates() { m_visibleRegionUpdatesEnabled = true; }

    // States and feedback.
    void dragFinished();
    void highlight() { impHighlight(); }
    void unhighlight() { impUnhighlight(); }
    void highlightEdges() { impHighlightEdges(); }
    void updateHighlights() { impUpdateHighLights(); }
    void updateThumbnailFade();
    int thumbnailFadeFlags() const { return m_thumbnailFadeFlags; }
    void updateTransitionWidgets();
    void sourceChanged();
    static void disableAnimations() { s_areAnimationsEnabled = false; }
    static void enableAnimations() { s_areAnimationsEnabled = true; }
    // The scale its clip controller last laid it out at, 0 for none: the controller's bookkeeping
    // keeps it here, where a zoom reads it with the widget it lays out instead of in a table as
    // large as the project.
    double layoutScale() const { return m_layoutScale; }
    void setLayoutScale(double pixelsPerTick) { m_layoutScale = pixelsPerTick; }

protected:
    AbstractWidgetFactory* widgetFactory() const { return m_widgetFactory; }

    // The menu actions a kind's own items may use.
    void separateVideoAudio();

private:
    class SourceObserver;
    class ModifierFlagObserver;
    using TextAttribute = VtMediaLib::Attribute<std::string> const;
    using BoolAttribute = VtMediaLib::Attribute<bool> const;

    void nameChanged(std::shared_ptr<TextAttribute> const& name);
    void clipSpeedChanged(std::shared_ptr<BoolAttribute> const& clipSpeed);
    void effectAppliedChanged(std::shared_ptr<TextAttribute> const& applied);
    void initWithController();
    bool isVideoMedia() const;
    VtMediaLib::Range<VtMediaLib::RationalTime> mediaRangeShownIn(long long start, long long length) const;
    // The left and right trim cursors the clip's trim limits choose, the Option key aside.
    std::pair<Cursor*, Cursor*> const& trimLimitCursors() const;
    // The left and right trim rectangles over content of that height.
    std::pair<Rect, Rect> trimRects(double contentHeight) const;
    void forgetClipState();
    void updatesResumed() override { forgetClipState(); }

    // The context menu (built by addMenuItems, brought up to date before it opens).
    void addMenuItems();
    void updateClipSpeedTitle();
    void updateCaptionsTitle();
    void updateSplitItem();
    void updateEffectSection();
    void deleteMedia();
    void rippleDeleteMedia();
    bool canAddTOCEntryToMedia() const;
    void addTOCEntryToMedia();
    void toggleMediaProperties();
    void bringMediaOnline();
    bool onlyWidgetSelected() const;
    void applyAutoframe();
    void toggleClipSpeed();
    void modifyCaptions();
    bool canPasteFilters() const;
    void pasteFilters();
    void copyFilters();
    void removeAllFilters();
    void removeFilter(EffectPtr const& effect);

    MediaPtr m_media;
    long long m_lastTrackDuration = 0;
    long long m_lastTrackStart = -1;
    // The scale (pixels per tick) the widget was last placed at; 0 before the first placement.
    double m_placedPixelsPerTick = 0.0;
    double m_layoutScale = 0.0;
    std::shared_ptr<VtMediaLib::Track const> m_lastParentTrack;
    std::unique_ptr<VtRenderLib::SubObserver<MediaWidget, TextAttribute>> m_nameObserver;
    std::shared_ptr<BoolAttribute> m_clipSpeedAttribute;
    std::unique_ptr<VtRenderLib::SubObserver<MediaWidget, BoolAttribute>> m_clipSpeedObserver;
    std::shared_ptr<VtRenderLib::SubObserver<MediaWidget, TextAttribute>> m_effectAppliedObserver;
    MediaControllerInterface* m_mediaController;
    TransitionControllerInterface* m_transitionController = nullptr;
    AbstractWidgetFactory* m_widgetFactory;
    bool m_beingDragged = false;
    bool m_drawnByLane = false;

    // Each effect with a remove item, and that item: the item goes with its effect, also when two
    // effects share a name and so a title.
    std::map<EffectPtr, MenuItem*> m_listedEffects;
    MenuItem* m_fxSeparator = nullptr;
    MenuItem* m_pasteFxSeparator = nullptr;
    MenuItem* m_editFxMenuItem = nullptr;
    MenuItem* m_removeAllFxMenuItem = nullptr;
    MenuItem* m_copyFxMenuItem = nullptr;
    MenuItem* m_propertiesMenuItem = nullptr;
    MenuItem* m_captionsMenuItem = nullptr;
    MenuItem* m_clipSpeedMenuItem = nullptr;
    MenuItem* m_splitMenuItem = nullptr;

    VtMediaLib::Range<VtMediaLib::RationalTime> m_cachedVisibleMediaRange;
    // What the cached range was worked out from: the part in view in ticks, while the clip is
    // unchanged since (a notification of the clip forgets it).
    bool m_cachedRangeCurrent = false;
    long long m_cachedStartTicks = 0;
    long long m_cachedLengthTicks = 0;
    // Nothing of a new widget is drawn yet: first looked at out of view, as most clips of a long
    // timeline are, it has nothing to bring up to date until it comes into view.
    bool m_wasOutOfView = true;
    // The whole clip in parameter time, kept like the range above.
    mutable VtMediaLib::Range<VtMediaLib::RationalTime> m_wholeMediaRange;
    mutable bool m_wholeMediaRangeCurrent = false;
    // Kept like the ranges above: every resize sets the trim cursors again, and a zoom resizes every
    // clip widget near the view, while the limits (worked out under the project's lock in exact
    // arithmetic) change only with the clip.
    mutable std::pair<Cursor*, Cursor*> m_trimLimitCursors{nullptr, nullptr};
    mutable bool m_trimLimitCursorsCurrent = false;
    // Whether Option was held when the trim cursors were last set, the one key they depend on:
    // Control, Shift and Command go up and down with every shortcut a user types, and telling
    // every clip widget of those would set the same cursors again thousands of times per key.
    std::optional<bool> m_trimCursorsForOption;
    int m_thumbnailFadeFlags = 0;
    bool m_visibleRegionUpdatesEnabled = true;
    std::unique_ptr<SourceObserver> m_sourceObserver;
    TOCMarkerRailWidget* m_tocMarkerRailWidget = nullptr;
    DecoratedWidget* m_effectDrawerWidget = nullptr;
    bool m_effectDrawerPressed = false;
    std::unique_ptr<ModifierFlagObserver> m_modifierFlagObserver;
    double m_effectDrawerResizeRate = 1.0;
    MouseHandler<TOCMarkerRailWidget>* m_tocMouseHandler = nullptr;
    // init() was asked for before a controller was set; it runs when one is.
    bool m_initPending = false;
    bool m_initialized = false;
};

} // namespace VtEditor
