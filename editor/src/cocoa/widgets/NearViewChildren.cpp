#include "editor/cocoa/widgets/NearViewChildren.h"

#include "editor/cocoa/widgets/CocoaWidgetView.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace VtEditor {

NearViewChildren::NearViewChildren(CocoaWidgetView& view) : m_view(view), m_parkedViews(new QWidget(&view)) {
    m_parkedViews->setGeometry(0, 0, 0, 0);
    m_parkedViews->hide();
    watchAncestors();
    update(true);
}

NearViewChildren::~NearViewChildren() {
    for (auto const& watched : m_watched)
        if (watched)
            watched->removeEventFilter(this);
}

CocoaWidgetView* NearViewChildren::laneOf(QWidget* parent) {
    if (auto* view = dynamic_cast<CocoaWidgetView*>(parent))
        return view;
    auto* up = parent ? dynamic_cast<CocoaWidgetView*>(parent->parentWidget()) : nullptr;
    return up && up->nearChildren() && up->nearChildren()->parkedViews() == parent ? up : nullptr;
}

QObjectList NearViewChildren::childrenOf(CocoaWidgetView const& view) {
    QObjectList children = view.children();
    if (NearViewChildren const* near = view.nearChildren(); near && near->parkedViews()) {
        children.removeOne(near->parkedViews());
        children.append(near->parkedViews()->children());
    }
    return children;
}

bool NearViewChildren::isFar(QRect const& frame) const {
    return frame.x() + frame.width() < m_keptLeft || frame.x() > m_keptRight;
}

std::pair<int, int> NearViewChildren::shownColumns() const {
    int left = 0;
    int right = m_view.width();
    int offset = 0;
    for (QWidget const* view = &m_view; view->parentWidget() && !view->isWindow();
         view = view->parentWidget()) {
        offset += view->x();
        left = std::max(left, -offset);
        right = std::min(right, view->parentWidget()->width() - offset);
    }
    return {left, std::max(left, right)};
}

void NearViewChildren::update(bool force) {
    auto const [left, right] = shownColumns();
    int const margin = std::max(right - left, leastMargin);
    // Half a margin of slack on each side: a scroll walks the children only every so often.
    if (!force && left >= m_keptLeft + margin / 2 && right <= m_keptRight - margin / 2)
        return;
    m_keptLeft = left - margin;
    m_keptRight = right + margin;
    for (QObject* child : childrenOf(m_view)) {
        if (!child->isWidgetType())
            continue;
        if (auto* view = dynamic_cast<CocoaWidgetView*>(child))
            view->updateParking();
    }
}

// What the view shows changes when it or any view it stands in moves or changes size, or when one
// of them goes into another parent.
bool NearViewChildren::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        watchAncestors();
        update(true);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        update();
        break;
    default:
        break;
    }
    return false;
}

void NearViewChildren::watchAncestors() {
    for (auto const& watched : m_watched)
        if (watched)
            watched->removeEventFilter(this);
    m_watched.clear();
    for (QWidget* view = &m_view; view; view = view->isWindow() ? nullptr : view->parentWidget()) {
        view->installEventFilter(this);
        m_watched.emplace_back(view);
    }
}

} // namespace VtEditor
