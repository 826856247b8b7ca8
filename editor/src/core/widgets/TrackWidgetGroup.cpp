/*
 * Builds the widgets of one track, keeps them aligned and turns their menu choices into calls on
 * the selection or the mixer controller. The constructor works in a fixed order, because the
 * header is handed the track widget and the splitter is handed the header. Layout calls set the
 * track and header first and then place the splitter from the header's top and the track's height.
 * The track widget is also observed, so that its pointer is cleared if it is destroyed before the
 * group. Header and splitter may be missing, and most layout methods then skip them.
 */
#include "editor/core/widgets/TrackWidgetGroup.h"

#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace VtEditor {

namespace {

std::string localized(std::string const& text) {
    return Localizer::localizeString(text, text);
}

// The start of the track's name that its header can show, cut where a character starts; the rest of
// a long name stays in the track alone.
std::string headerName(VtMediaLib::Track const& track) {
    return track.identAttribute()->withValue([](std::string const& name) {
        std::size_t end = std::min(name.size(), TrackHeaderWidget::kMostNameBytes);
        // Only a shortened name can end inside a UTF-8 character. Continuation bytes have the form
        // 10xxxxxx, so the cut moves back until the first dropped byte is not one. With a limit of
        // 4, "abcé" takes 5 bytes and byte 4 is the second half of é, so the cut moves to 3 and
        // leaves "abc".
        if (end < name.size())
            while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
                --end;
        return name.substr(0, end);
    });
}

} // namespace

TrackWidgetGroup::TrackWidgetGroup(std::shared_ptr<VtMediaLib::Track const> track, MixerController* mixer,
                                   MediaControllerInterface* mediaController,
                                   std::shared_ptr<ZuSelectedObjects> selection,
                                   AbstractWidgetFactory& factory)
    : m_mixer(mixer), m_selection(std::move(selection)) {
    double const trackHeight = defaultTrackHeight();
    m_trackWidget = factory.createTrackWidget(Rect(0, 0, m_mixer->backgroundWidget()->width(), trackHeight),
                                              m_mixer->trackRegionWidget(), m_mixer);
    // From here on widgetDeleted() hears of the track widget's destruction; the destructor takes
    // the registration back.
    m_trackWidget->addObserver(this);
    m_trackWidget->lower();
    m_mixer->setTrack(m_trackWidget, track);

    Widget* sideBar = m_mixer->sideBarWidget();
    double const sideBarWidth = sideBar->width();
    // m_selection is passed because the parameter was moved from in the initializer list.
    m_header = factory.createTrackHeaderWidget(Rect(0, 0, sideBarWidth, trackHeight), sideBar,
                                               headerName(*track), mediaController, m_trackWidget,
                                               m_selection, m_mixer->isShowingTrackParameters());
    // addMenuItems() dereferences the header, so without one the track widget gets no menu entries
    // either.
    if (m_header) {
        m_header->setMouseHandler(static_cast<MouseHandler<TrackHeaderWidget>*>(m_mixer));
        addMenuItems();
    }

    m_splitter = factory.createTrackSplitterWidget(Rect(0, 0, sideBarWidth, 4), sideBar, m_header);
    if (m_splitter) {
        m_splitter->setMouseHandler(static_cast<MouseHandler<TrackSplitterWidget>*>(m_mixer));
        m_splitter->setCursor(factory.cursorWithName(CursorNames::ResizeUpDown));
    }
}

// Needs both the header and the track widget. The callbacks read the group's state when they run,
// not when the entries are added.
void TrackWidgetGroup::addMenuItems() {
    std::string const selectAllTitle = localized("Select All On Track");
    std::string const deleteTitle = localized("Delete Track");
    // The casts give the list one element type, which a braced list of different pointer types
    // would lack.
    for (Widget* widget : {static_cast<Widget*>(m_header), static_cast<Widget*>(m_trackWidget)}) {
        widget->addMenuItem(
            selectAllTitle, [this] { selectAll(); }, [this] { return trackMediaSelectable(); });
        widget->addMenuItem(
            deleteTitle, [this] { deleteTrack(); }, [this] { return trackDeletable(); });
    }
    UserAssistanceManager::addHelpWithTagToWidget(m_trackWidget, UserAssistanceManager::timelineTag());
    Widget* region = m_trackWidget->parent();
    // The region is handed to the factory for each group's track widget, so the help entry goes
    // only to a region whose menu is still empty.
    if (region && region->numberOfMenuItems() == 0)
        UserAssistanceManager::addHelpWithTagToWidget(region, UserAssistanceManager::timelineTag());
    m_header->addMenuItem(
        localized("Minimize"), [this] { minimizeTrack(); }, [this] { return trackIsMinimizable(); });
    m_header->addMenuItem(
        localized("Maximize"), [this] { maximizeTrack(); }, [this] { return trackIsMaximizable(); });
}

TrackWidgetGroup::~TrackWidgetGroup() {
    if (m_trackWidget) {
        // A track widget someone retained outlives the group: it must not tell the group later.
        m_trackWidget->removeObserver(this);
        Widget::deleteWidget(m_trackWidget);
    }
    // Either pointer may be null here, which deleteWidget() ignores.
    Widget::deleteWidget(m_header);
    Widget::deleteWidget(m_splitter);
}

// Runs from the Widget destructor, so the pointer is only compared and nothing of the dying widget
// is used.
void TrackWidgetGroup::widgetDeleted(Widget* widget) {
    if (widget == m_trackWidget)
        m_trackWidget = nullptr;
}

// The group keeps no track pointer of its own; the track widget, given the track through the mixer
// controller, is the one source.
std::shared_ptr<VtMediaLib::Track const> TrackWidgetGroup::track() const {
    return m_trackWidget->track();
}

int TrackWidgetGroup::height() const {
    return m_trackWidget->trackHeight();
}

int TrackWidgetGroup::bottom() const {
    return static_cast<int>(m_trackWidget->geometry().bottom());
}

int TrackWidgetGroup::mediaHeight() const {
    return m_trackWidget->mediaHeight();
}

Rect TrackWidgetGroup::trackGeometry() const {
    return m_trackWidget->geometry();
}

// Takes the size from the track widget and replaces the position, which is relative to the parent,
// with the widget's own origin mapped to global coordinates.
Rect TrackWidgetGroup::trackGlobalGeometry() const {
    Rect global = trackGeometry();
    global.moveTo(m_trackWidget->mapToGlobal(Point(0, 0)));
    return global;
}

Rect TrackWidgetGroup::trackMediaGlobalGeometry() const {
    Rect global = trackGlobalGeometry();
    global.setHeight(mediaHeight());
    return global;
}

Rect TrackWidgetGroup::geometry() const {
    Rect const header = m_header->geometry();
    Rect const track = m_trackWidget->geometry();
    return Rect(header.x(), header.y(), track.x() + track.width() - header.x(), header.height());
}

// Uses only the top and height of rect; the track and the header keep their own x and width.
void TrackWidgetGroup::setGeometry(Rect const& rect) {
    Rect const track = m_trackWidget->geometry();
    m_trackWidget->setGeometry(Rect(track.x(), rect.top(), track.width(), rect.height()));
    if (m_header) {
        Rect const header = m_header->geometry();
        m_header->setGeometry(Rect(header.x(), rect.top(), header.width(), rect.height()));
    }
    moveSplitter();
}

// Unlike setGeometry(), gives the track the whole rect, x and width included. The header still
// follows only vertically.
void TrackWidgetGroup::setTrackGeometry(Rect const& rect) {
    m_trackWidget->setGeometry(rect);
    if (m_header) {
        Rect header = m_header->geometry();
        header.setY(rect.top());
        // Set after the top, so the final height is that of rect even if setting the top altered
        // it.
        header.setHeight(rect.height());
        m_header->setGeometry(header);
    }
    moveSplitter();
}

// onDone goes to the track widget's animation alone; the header and splitter animate without a
// callback.
void TrackWidgetGroup::setTrackGeometryWithAnimation(Rect const& rect, std::function<void()> onDone) {
    m_trackWidget->setGeometryWithAnimation(rect, std::move(onDone));
    if (m_header) {
        Rect const header = m_header->geometry();
        m_header->setGeometryWithAnimation(Rect(header.x(), rect.top(), header.width(), rect.height()), {});
        // The target top is passed directly, because the header may still be on its way and its
        // current geometry would give an old position.
        if (m_splitter)
            moveSplitterToYPosition(static_cast<int>(rect.top()), true);
    }
}

// The tops stay where they are and no other track is moved, so the caller has to lay out the
// neighbours.
void TrackWidgetGroup::setHeight(double height) {
    Rect track = m_trackWidget->geometry();
    track.setHeight(height);
    m_trackWidget->setGeometry(track);
    if (m_header) {
        Rect header = m_header->geometry();
        header.setHeight(height);
        m_header->setGeometry(header);
    }
    moveSplitter();
}

void TrackWidgetGroup::setHeightForMediaHeight(int mediaHeight) {
    setHeight(m_trackWidget->trackHeightForMediaHeight(mediaHeight));
}

int TrackWidgetGroup::trackHeightForMediaHeight(int mediaHeight) const {
    return m_trackWidget->trackHeightForMediaHeight(mediaHeight);
}

void TrackWidgetGroup::moveTop(double y) {
    moveTrack(y);
    moveHeader(y);
    for (Widget* widget : {static_cast<Widget*>(m_trackWidget), static_cast<Widget*>(m_header),
                           static_cast<Widget*>(m_splitter)}) {
        if (widget)
            widget->show();
    }
    m_trackWidget->lower();
}

void TrackWidgetGroup::moveTrack(double y) {
    Rect track = m_trackWidget->geometry();
    track.moveTopTo(y);
    m_trackWidget->setGeometry(track);
}

// Does nothing unless both header and splitter exist.
void TrackWidgetGroup::moveHeader(double y) {
    if (!m_header || !m_splitter)
        return;
    Rect header = m_header->geometry();
    header.moveTopTo(y);
    m_header->setGeometry(header);
    moveSplitter();
    m_splitter->raise();
}

void TrackWidgetGroup::moveSplitter() {
    if (!m_header || !m_splitter)
        return;
    moveSplitterToYPosition(static_cast<int>(m_header->geometry().top()), false);
}

void TrackWidgetGroup::moveSplitterToYPosition(int y, bool animate) {
    if (!m_splitter)
        return;
    // The offsets suit the splitter's initial height of 4. For y = 100, BottomUp gives a top of
    // 98, so it spans 98 to 102 around the header's top. Otherwise, with a track 54 high, the top
    // is 54 + 100 - 1 = 153, so it spans 153 to 157 across the lower edge at 154.
    Rect splitter = m_splitter->geometry();
    if (m_mixer->orientation() == MixerController::BottomUp)
        splitter.moveTopTo(y - 2);
    else
        splitter.moveTopTo(m_trackWidget->height() + y - 1);
    if (animate)
        m_splitter->setGeometryWithAnimation(splitter, {});
    else
        m_splitter->setGeometry(splitter);
}

// Shifts each widget from its own top, so their distances stay the same and the splitter needs no
// new calculation.
void TrackWidgetGroup::offset(double dy) {
    for (Widget* widget : {static_cast<Widget*>(m_trackWidget), static_cast<Widget*>(m_header),
                           static_cast<Widget*>(m_splitter)}) {
        if (!widget)
            continue;
        Rect moved = widget->geometry();
        moved.moveTopTo(moved.top() + dy);
        widget->setGeometry(moved);
    }
}

void TrackWidgetGroup::resizeWidth(double totalWidth, double headerWidth) {
    if (m_header)
        m_header->resize(headerWidth, m_header->height());
    // Subtracting x keeps the right edge in place for a scrolled track. With a total of 800 and a
    // header of 120, a track at x = 0 becomes 680 wide and one at x = -50 becomes 730, both ending
    // at 680.
    m_trackWidget->resize(totalWidth - headerWidth - m_trackWidget->geometry().x(), m_trackWidget->height());
}

// x is a position, not a step: the left edge is set to -x, so calling this twice with 50 leaves it
// at -50.
void TrackWidgetGroup::scroll(double x) {
    Rect const track = m_trackWidget->geometry();
    int width = static_cast<int>(track.width());
    if (-x < track.x())
        width = static_cast<int>(static_cast<int>(track.width()) + (x - track.x()));
    m_trackWidget->setGeometry(Rect(-x, track.y(), width, track.height()));
}

void TrackWidgetGroup::setIsTentative(bool tentative) {
    m_isTentative = tentative;
    if (m_header)
        m_header->setIsTentative(tentative);
    m_trackWidget->setIsTentative(tentative);
}

void TrackWidgetGroup::selectAll() {
    // Clears selected clips on other tracks too, so an empty track ends with nothing selected.
    m_selection->deselectAll();
    std::vector<std::shared_ptr<VtMediaLib::Media const>> clips;
    for (auto const& clip : track()->allMedias())
        clips.push_back(clip);
    m_selection->selectMedias(clips);
}

// One unselected clip is enough for true. An empty track, or one whose clips are all selected,
// gives false.
bool TrackWidgetGroup::trackMediaSelectable() const {
    for (auto const& clip : track()->allMedias()) {
        if (!m_selection->isMediaSelected(clip))
            return true;
    }
    return false;
}

void TrackWidgetGroup::deleteTrack() {
    // The index is asked for at the moment of deletion, since it can change as tracks come and go.
    // The mixer controller owns this group and may destroy it during the call, so nothing may
    // follow.
    m_mixer->deleteTrackAtIndex(m_trackWidget->index());
}

bool TrackWidgetGroup::trackDeletable() const {
    // The last remaining track can't be deleted: two groups give true, one gives false.
    return m_mixer->numberOfTrackGroups() > 1;
}

// Goes through the mixer controller's layout instead of setHeight(), which would leave the other
// tracks where they were. The resizer must hold the new height before the layout call receives it.
void TrackWidgetGroup::resizeTrackTo(int height) {
    MixerController::AnimatingTrackResizer resizer(m_mixer->isTOCVisible(), {}, 0);
    resizer.setTrackHeight(this, height);
    m_mixer->repositionTrackWidgets(resizer);
}

void TrackWidgetGroup::minimizeTrack() {
    resizeTrackTo(m_mixer->minimumHeightForTrack(track()));
}

void TrackWidgetGroup::maximizeTrack() {
    resizeTrackTo(m_mixer->maximumHeightForTrack(track()));
}

// The comparison is strict, so a track already at its minimum height gives false; between the two
// limits both this and trackIsMaximizable() give true.
bool TrackWidgetGroup::trackIsMinimizable() const {
    return m_trackWidget->height() > m_mixer->minimumHeightForTrack(track());
}

bool TrackWidgetGroup::trackIsMaximizable() const {
    return m_trackWidget->height() < m_mixer->maximumHeightForTrack(track());
}

} // namespace VtEditor
