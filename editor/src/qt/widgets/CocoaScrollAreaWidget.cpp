#include "editor/qt/widgets/CocoaScrollAreaWidget.h"

#include "editor/qt/widgets/CocoaControlView.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <stdexcept>

namespace VtEditor {

// Wheel turns that reach the scroll area (the content did not take them): the vertical bar scrolls
// unless Control is held, the observers hear the position, and the turn goes on to the view around
// the scroll area in every case. It also tells the observers when the vertical bar comes or goes.
class CocoaScrollAreaWidget::WheelFilter : public QObject {
public:
    explicit WheelFilter(CocoaScrollAreaWidget& widget) : m_widget(widget) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The vertical bar comes and goes as the content outgrows the area (the area shows and hides
        // the bar or the frame it stands in): the views laid out beside it are told, whenever the
        // area's own layout decides it.
        QWidget const* const bar = m_widget.m_scrollArea->verticalScrollBar();
        if ((watched == bar || watched == bar->parentWidget()) &&
            (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
            m_widget.scrollBarShown(m_widget.isScrollBarVisible());
            return false;
        }
        // Wheel turns over the scroll bar itself are the bar's own.
        if (event->type() != QEvent::Wheel || watched != m_widget.m_scrollArea->viewport())
            return QObject::eventFilter(watched, event);
        auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollArea* area = m_widget.m_scrollArea;
        if (!(wheel->modifiers() & Qt::ControlModifier)) {
            QWheelEvent scroll(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                               wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                               wheel->inverted(), wheel->source());
            QCoreApplication::sendEvent(area->verticalScrollBar(), &scroll);
        }
        m_widget.updateObservers();
        QWidget* outer = m_widget.view() ? m_widget.view()->parentWidget() : nullptr;
        if (outer) {
            QPointF const position = outer->mapFromGlobal(wheel->globalPosition());
            QWheelEvent onward(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                               wheel->source());
            QCoreApplication::sendEvent(outer, &onward);
        }
        return true;
    }

private:
    CocoaScrollAreaWidget& m_widget;
};

CocoaScrollAreaWidget::CocoaScrollAreaWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent,
                  [](QRect const& frame) { return new CocoaControlView(frame, new QScrollArea()); }),
      m_scrollArea(CocoaControlView::controlOf<QScrollArea>(view())) {
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setWidgetResizable(false);
    // No background of its own: the content and the views behind show. Left unfilled rather than
    // given a style sheet: a style sheet puts every view inside under the style-sheet style, which
    // works out each clip view's look again whenever it is shown or put into another parent.
    m_scrollArea->setAutoFillBackground(false);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_wheelFilter = std::make_unique<WheelFilter>(*this);
    m_scrollArea->viewport()->installEventFilter(m_wheelFilter.get());
    m_scrollArea->verticalScrollBar()->installEventFilter(m_wheelFilter.get());
    if (QWidget* frame = m_scrollArea->verticalScrollBar()->parentWidget(); frame && frame != m_scrollArea)
        frame->installEventFilter(m_wheelFilter.get());
    QObject::connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, m_wheelFilter.get(),
                     [this](int) { updateObservers(); });
    // The scroll area never scrolls sideways (a focus change or a programmatic scroll could).
    QScrollBar* sideways = m_scrollArea->horizontalScrollBar();
    QObject::connect(sideways, &QScrollBar::valueChanged, m_scrollArea, [sideways](int value) {
        if (value != 0)
            sideways->setValue(0);
    });
}

CocoaScrollAreaWidget::~CocoaScrollAreaWidget() {
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    delete m_scrollAnimation;
    // The content's view goes with its widget, not with the scroll area.
    if (QWidget* content = m_scrollArea->widget()) {
        auto* contentView = dynamic_cast<CocoaWidgetView*>(content);
        if (contentView && contentView->widget()) {
            m_scrollArea->takeWidget();
            contentView->setParent(nullptr);
        }
    }
}

void CocoaScrollAreaWidget::setWidget(Widget* content) {
    auto* cocoaContent = dynamic_cast<CocoaWidget*>(content);
    if (!cocoaContent || !cocoaContent->view())
        throw std::invalid_argument("CocoaScrollAreaWidget::setWidget: the content is not a Qt widget");
    // The old content stays with its widget.
    if (QWidget* old = m_scrollArea->widget(); old && old != cocoaContent->view())
        m_scrollArea->takeWidget()->setParent(nullptr);
    m_scrollArea->setWidget(cocoaContent->view());
    cocoaContent->view()->show();
}

int CocoaScrollAreaWidget::verticalSliderPosition() const {
    return m_scrollArea->verticalScrollBar()->value();
}

int CocoaScrollAreaWidget::verticalValue() const {
    return verticalSliderPosition();
}

void CocoaScrollAreaWidget::setVerticalSliderPosition(int position) {
    m_scrollArea->verticalScrollBar()->setValue(position);
    update();
    updateObservers();
}

int CocoaScrollAreaWidget::verticalMaximum() const {
    QWidget* content = m_scrollArea->widget();
    return content ? content->height() - static_cast<int>(height()) : 0;
}

void CocoaScrollAreaWidget::ensureVisible(int, int y, int, int) {
    int const top = verticalSliderPosition();
    int const visibleHeight = m_scrollArea->viewport()->height();
    int target = top;
    if (y < top)
        target = y;
    else if (y > top + visibleHeight)
        target = y - visibleHeight;
    else
        return;
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    delete m_scrollAnimation;
    m_scrollAnimation = new QPropertyAnimation(m_scrollArea->verticalScrollBar(), "value");
    m_scrollAnimation->setDuration(kScrollAnimationMs);
    m_scrollAnimation->setStartValue(top);
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

bool CocoaScrollAreaWidget::isScrollBarVisible() const {
    return m_scrollArea->verticalScrollBar()->isVisibleTo(m_scrollArea);
}

int CocoaScrollAreaWidget::scrollBarWidth() const {
    return m_scrollArea->verticalScrollBar()->sizeHint().width();
}

Point CocoaScrollAreaWidget::mapFromParent(Point const& point) const {
    Point const mapped = CocoaWidget::mapFromParent(point);
    return Point(mapped.x(), mapped.y() + verticalValue());
}

} // namespace VtEditor
