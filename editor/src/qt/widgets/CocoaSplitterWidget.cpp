#include "editor/qt/widgets/CocoaSplitterWidget.h"

#include "editor/qt/widgets/CocoaControlView.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSplitterHandle>
#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

class SplitterHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override {
        QImage const& image = namedImage("Splitter");
        if (image.isNull())
            return;
        QPainter(this).drawImage(QRect(rect()), image);
    }
};

} // namespace

// --- the split view

MySplitView::MySplitView() : QSplitter(Qt::Vertical) {
    setHandleWidth(kDividerThickness);
    setChildrenCollapsible(false);
    setOpaqueResize(true);
}

QSplitterHandle* MySplitView::createHandle() {
    return new SplitterHandle(orientation(), this);
}

// A change of height is shared out between the panes as the divider last placed them (by the
// program or a drag), not as the last resize left them: a window made small and then large again gets
// its layout back, the timeline in the lower pane among it. When a shrink by d would take the upper
// pane below its floor (its height less half of d and one more point), the lower pane takes it,
// down to its own minimum; the upper pane gives the rest, down to its floor.
void MySplitView::resizeEvent(QResizeEvent* event) {
    QList<int> const before = sizes();
    QSplitter::resizeEvent(event);
    if (m_widget && m_widget->applyPendingDivider())
        return;
    if (!m_widget || before.size() != 2 || event->oldSize().height() < 0)
        return;
    int const oldTotal = before[0] + before[1];
    if (oldTotal <= 0)
        return;
    int const available = std::max(0, height() - handleWidth());
    int const shrink = event->oldSize().height() - event->size().height();
    int const floor = m_widget->upperFloor(available);
    float const upper = static_cast<float>(before[0]);
    bool const upperKept =
        shrink > 0 && static_cast<float>(floor) > upper - (static_cast<float>(shrink) * 0.5f + 1.0f);
    int const roomAboveLower = std::max(floor, available - m_widget->lowerMinimum());
    int newUpper = 0;
    if (upperKept) {
        newUpper = std::min(before[0], roomAboveLower);
    } else {
        double const share = m_widget->upperShare().value_or(static_cast<double>(before[0]) / oldTotal);
        newUpper =
            std::max(floor, std::min(static_cast<int>(std::lround(share * available)), roomAboveLower));
    }
    setSizes({newUpper, std::max(0, available - newUpper)});
}

void MySplitView::showEvent(QShowEvent* event) {
    QSplitter::showEvent(event);
    if (m_widget)
        m_widget->applyPendingDivider();
}

// --- the animator

CocoaSplitterAnimator::CocoaSplitterAnimator(CocoaSplitterWidget& widget) : m_widget(widget) {
    m_timer.setInterval(kTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { animate(); });
}

void CocoaSplitterAnimator::setTargetPosition(int position) {
    m_targetPosition = std::max(position, m_widget.upperFloor());
    if (!m_timer.isActive())
        m_timer.start();
}

void CocoaSplitterAnimator::animate() {
    int const at = m_widget.dividerPosition(0);
    int const distance = m_targetPosition - at;
    int const step = distance > 0 ? std::min(distance, kMaximumStep) : std::max(distance, -kMaximumStep);
    int const next = at + step;
    m_widget.setDividerPosition(0, next);
    int const now = m_widget.dividerPosition(0);
    bool const arrived = distance > 0 ? now >= m_targetPosition : now <= m_targetPosition;
    // A divider held back by the lower pane's minimum goes no further: the animation ends there.
    if (arrived || now == at)
        m_timer.stop();
}

// --- the widget

CocoaSplitterWidget::CocoaSplitterWidget(Rect const& geometry, Widget* parent, bool vertical)
    : CocoaWidget(geometry, parent,
                  [](QRect const& frame) { return new CocoaControlView(frame, new MySplitView()); }),
      m_splitView(CocoaControlView::controlOf<MySplitView>(view())),
      m_animator(std::make_unique<CocoaSplitterAnimator>(*this)) {
    // A vertical splitter stacks its panes top and bottom, the only arrangement it has.
    m_splitView->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    m_splitView->attachWidget(*this);
    // A drag keeps the divider between the panes' minimum heights.
    m_connections = std::make_unique<QObject>();
    // Where the view is shorter than both minimums, the split view puts the divider elsewhere than
    // asked and says so again: the divider is corrected once, not again from within the correction.
    QObject::connect(m_splitView, &QSplitter::splitterMoved, m_connections.get(), [this](int position, int) {
        int const allowed = constrainedPosition(position);
        if (allowed != position && !m_correctingDivider) {
            m_correctingDivider = true;
            m_splitView->moveSplitter(allowed, 1);
            m_correctingDivider = false;
        }
        rememberUpperShare();
    });
}

CocoaSplitterWidget::~CocoaSplitterWidget() {
    m_animator.reset();
    m_splitView->forgetWidget();
    CocoaControlView::releaseLiveWidgetViews(m_splitView);
}

void CocoaSplitterWidget::addChildView(CocoaWidgetView* childView) {
    m_splitView->addWidget(childView);
    childView->show();
}

void CocoaSplitterWidget::addWidget(Widget*) {}

// Qt lays a hidden split view out only when it is shown or resized, so a divider placed before
// then (the window's first layout, a frame set before the window shows) is kept until that
// happens; moved at once, it would be placed against the view's earlier height.
void CocoaSplitterWidget::setDividerPosition(int, int position) {
    if (!m_splitView->isVisible()) {
        m_pendingDivider = constrainedPosition(position);
        return;
    }
    m_pendingDivider.reset();
    m_splitView->moveSplitter(constrainedPosition(position), 1);
    rememberUpperShare();
}

bool CocoaSplitterWidget::applyPendingDivider() {
    if (!m_pendingDivider || !m_splitView->isVisible())
        return false;
    int const upper = constrainedPosition(*m_pendingDivider);
    m_pendingDivider.reset();
    int const available = std::max(0, m_splitView->height() - m_splitView->handleWidth());
    m_splitView->setSizes({upper, std::max(0, available - upper)});
    rememberUpperShare();
    return true;
}

void CocoaSplitterWidget::rememberUpperShare() {
    QList<int> const heights = m_splitView->sizes();
    int const available = m_splitView->height() - m_splitView->handleWidth();
    if (heights.size() == 2 && available > 0)
        m_upperShare = static_cast<double>(heights[0]) / available;
}

// The outer view's height is current at once; the split view's follows when Qt lays it out.
int CocoaSplitterWidget::constrainedPosition(int position) const {
    int const highest = panesRoom() - lowerMinimum();
    return std::max(upperFloor(), std::min(position, highest));
}

int CocoaSplitterWidget::panesRoom() const {
    return std::max(0, int(view()->height()) - m_splitView->handleWidth());
}

// Where both minimums do not fit (a window that fits a small screen at 200 %), the upper pane's
// minimum would push the lower pane's timeline, its rows and its bars, out of the window: the
// lower pane keeps its minimum and the upper pane gives way, down to nothing.
int CocoaSplitterWidget::upperFloor(int available) const {
    return upperMinimum() + lowerMinimum() <= available ? upperMinimum() : 0;
}

int CocoaSplitterWidget::upperFloor() const {
    return upperFloor(panesRoom());
}

void CocoaSplitterWidget::setDividerPositionWithAnimation(int, int position) {
    m_animator->setTargetPosition(position);
}

int CocoaSplitterWidget::dividerPosition(int) const {
    if (m_pendingDivider)
        return *m_pendingDivider;
    QList<int> const heights = m_splitView->sizes();
    return heights.isEmpty() ? 0 : heights[0];
}

int CocoaSplitterWidget::paneMinimum(size_t index) const {
    std::vector<Widget*> const children = findChildren();
    if (index >= children.size())
        return 0;
    return static_cast<int>(children[index]->minimumSize().height());
}

int CocoaSplitterWidget::upperMinimum() const {
    return paneMinimum(0);
}

int CocoaSplitterWidget::lowerMinimum() const {
    return paneMinimum(1);
}

} // namespace VtEditor
