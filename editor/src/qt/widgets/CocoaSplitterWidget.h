// The Qt half of the two-pane splitter: a vertical `QSplitter` whose panes are the views of the
// widget's first two children (upper, lower), with a 5-point divider drawn as the "Splitter"
// image. Neither pane collapses; the divider stays between the upper pane's minimum height and the
// lower pane's, and where the splitter is shorter than both minimums, the lower pane's minimum holds
// and the upper pane gives way. Resizes keep the share the divider was last placed at; when a shrink
// would push the upper pane below its minimum, the lower pane shrinks first. An animated move steps the
// divider at most 24 points every 10 ms until it is there; the animation ends with the widget. Made by the
// widget factory; main thread only.
#pragma once

#include "editor/core/widgets/SplitterWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QSplitter>
#include <QTimer>
#include <memory>
#include <optional>

namespace VtEditor {

class CocoaSplitterWidget;

// The splitter's Qt control.
class MySplitView : public QSplitter {
public:
    MySplitView();

    static constexpr int kDividerThickness = 5;
    using QSplitter::moveSplitter;
    // The widget is made: resizes share the height its way from now on. Until then Qt's own sharing
    // holds, since the view is shown (and resized) while the widget's base is still being made.
    void attachWidget(CocoaSplitterWidget& widget) { m_widget = &widget; }
    // The widget is going: resizes keep Qt's own sharing from now on.
    void forgetWidget() { m_widget = nullptr; }

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CocoaSplitterWidget* m_widget = nullptr;
};

// Moves divider 0 toward a target, a step per tick. The timer is the animator's own, so it ends
// with the animator, which ends with its widget.
class CocoaSplitterAnimator {
public:
    explicit CocoaSplitterAnimator(CocoaSplitterWidget& widget);

    // Not below the upper pane's floor. A running animation only changes its target.
    void setTargetPosition(int position);
    bool isRunning() const { return m_timer.isActive(); }
    int targetPosition() const { return m_targetPosition; }

    static constexpr int kTickMs = 10;
    static constexpr int kMaximumStep = 24;

private:
    void animate();

    CocoaSplitterWidget& m_widget;
    int m_targetPosition = 0;
    QTimer m_timer;
};

class CocoaSplitterWidget : public CocoaWidget, public SplitterWidget {
public:
    CocoaSplitterWidget(Rect const& geometry, Widget* parent, bool vertical = true);
    ~CocoaSplitterWidget() override;

    MySplitView* splitView() const { return m_splitView; }
    CocoaSplitterAnimator& animator() { return *m_animator; }
    // The minimum heights of the upper and the lower pane (0 for a missing one).
    int upperMinimum() const;
    int lowerMinimum() const;
    // The least height the upper pane keeps where the panes have `available` points between them
    // (or the splitter's own room less the divider): its minimum, or none where both minimums do
    // not fit.
    int upperFloor(int available) const;
    int upperFloor() const;

    // The panes enter the split view as they are made inside the splitter.
    void addWidget(Widget* child) override;
    void setDividerPosition(int index, int position) override;
    // The index is not used: divider 0 moves.
    void setDividerPositionWithAnimation(int index, int position) override;
    // The index is not used: the upper pane's height.
    int dividerPosition(int index) const override;
    void addChildView(CocoaWidgetView* childView) override;

    // A divider placed while the split view is hidden waits for Qt to lay the hidden view out at
    // its new size (on its first resize or show); until then it is the answer of `dividerPosition`.
    bool applyPendingDivider();
    // The upper pane's share of the panes' height where the divider was last placed, by the program
    // or a drag; none before the first placement. Resizes keep it.
    std::optional<double> upperShare() const { return m_upperShare; }

private:
    int paneMinimum(size_t index) const;
    // Between the upper pane's floor and the height that leaves the lower pane its minimum.
    int constrainedPosition(int position) const;
    // The height of the splitter's view less the divider.
    int panesRoom() const;
    void rememberUpperShare();

    MySplitView* m_splitView;
    std::unique_ptr<CocoaSplitterAnimator> m_animator;
    // The context of the Qt connections: they end with the widget, before its view goes.
    std::unique_ptr<QObject> m_connections;
    std::optional<int> m_pendingDivider;
    std::optional<double> m_upperShare;
    bool m_correctingDivider = false;
};

} // namespace VtEditor
