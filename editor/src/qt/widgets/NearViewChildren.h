// Keeps the many child views of one view (the clips of a track lane) shown to Qt only while they
// stand near what the view shows on screen. The far ones are parked: hidden from Qt, never from
// their widgets, which keep their whole rectangles, and held by a hidden holder at the view's origin
// instead of the view, so that moving thousands of them on a zoom or repainting the lane costs Qt
// nothing for the clips out of sight (Qt walks a view's children on every repaint). Owned by its
// view; main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <vector>

class QWidget;

namespace VtEditor {

class CocoaWidgetView;

class NearViewChildren : public QObject {
public:
    explicit NearViewChildren(CocoaWidgetView& view);
    ~NearViewChildren() override;
    NearViewChildren(NearViewChildren const&) = delete;
    NearViewChildren& operator=(NearViewChildren const&) = delete;

    // Whether a child frame, in the view's coordinates, lies outside the stretch kept shown.
    bool isFar(QRect const& frame) const;
    // The hidden holder of the parked views: a child of the view standing at its origin, so that a
    // parked view's frame reads as in the view.
    QWidget* parkedViews() const { return m_parkedViews; }
    // The view whose children a parkable view's parent holds (the view itself, or the one whose
    // holder it is), or null.
    static CocoaWidgetView* laneOf(QWidget* parent);
    // A view's children with the parked ones its holder keeps, the holder left out.
    static QObjectList childrenOf(CocoaWidgetView const& view);
    // Parks and shows the children for where the view stands now. Unless forced, nothing is walked
    // while what the view shows stays well inside the stretch kept shown; while no child has moved,
    // come or gone since the last walk, only those near the stretch kept before or now are asked.
    void update(bool force = false);
    // A parkable child moved or changed size: the next update walks every child again.
    void childMoved();
    // The stretch kept shown reaches this far past each side of what the view shows: as far as the
    // view shows, and never less than this.
    static constexpr int leastMargin = 2000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The columns of the view that its ancestors leave on screen, as [left, right).
    std::pair<int, int> shownColumns() const;
    void watchAncestors();
    // Asks every child and notes where the parkable ones stand.
    void walkAll();
    // Asks the parkable children that meet the columns [left, right], as they stood at the last walk.
    void askMeeting(int left, int right);

    CocoaWidgetView& m_view;
    QPointer<QWidget> m_parkedViews;
    std::vector<QPointer<QWidget>> m_watched;
    int m_keptLeft = 0;
    int m_keptRight = 0;
    // The parkable children by their left edge, as they stood at the last walk, and the widest.
    struct Placed {
        int left;
        int right;
        CocoaWidgetView* view;
    };
    std::vector<Placed> m_byLeft;
    int m_widest = 0;
    bool m_childrenChanged = true;
    // Parking and showing children moves them between the view and the holder: not a change.
    bool m_walking = false;
};

} // namespace VtEditor
