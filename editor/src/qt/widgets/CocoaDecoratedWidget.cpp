#include "editor/qt/widgets/CocoaDecoratedWidget.h"

#include "editor/qt/widgets/CocoaDecoratedView.h"

#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// The lowest opacity of a pulse.
constexpr double kPulseDim = 0.2;

} // namespace

char const* const CocoaDecoratedWidget::pulseAnimationName = "pulseThenFade";

CocoaDecoratedWidget::CocoaDecoratedWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [](QRect const& frame) {
          // Decorations draw inside the view: one without an area (a clip's closed effect drawer)
          // shows nothing.
          auto* view = new CocoaDecoratedView(frame);
          view->setHiddenWhileEmpty(true);
          return view;
      }) {}

// The pulse must not step a widget that is gone. The decorations go with the widget, though its
// view is freed only once control is back in the event loop.
CocoaDecoratedWidget::~CocoaDecoratedWidget() {
    delete m_pulse.data();
    if (decoratedView())
        decoratedView()->removeAllDecorations();
}

CocoaDecoratedView* CocoaDecoratedWidget::decoratedView() const {
    return static_cast<CocoaDecoratedView*>(view());
}

Decoration* CocoaDecoratedWidget::decoration(int index) {
    return decoratedView() ? decoratedView()->decorationAtIndex(index) : nullptr;
}

void CocoaDecoratedWidget::addDecoration(Decoration* decoration) {
    if (!decoration || !decoratedView())
        return;
    decoratedView()->addDecoration(decoration);
    decoration->setOwner(this);
}

// The view passes its events to the core widget, which hands them to the handler.
void CocoaDecoratedWidget::setImpMouseHandler(MouseHandler<DecoratedWidget>*) {
    if (view())
        view()->setWidget(this);
}

double CocoaDecoratedWidget::pulseOpacity(double progress, double startOpacity) {
    double const third = 1.0 / 3.0;
    if (progress < third)
        return 1.0 - (1.0 - kPulseDim) * progress / third;
    if (progress < 2.0 * third)
        return kPulseDim + (1.0 - kPulseDim) * (progress - third) / third;
    return startOpacity * std::max(0.0, 1.0 - (progress - 2.0 * third) / third);
}

void CocoaDecoratedWidget::pulseThenFade(double durationSeconds) {
    if (!view())
        return;
    delete m_pulse.data();
    double const start = opacity();
    auto* pulse = new QVariantAnimation(view());
    pulse->setObjectName(pulseAnimationName);
    m_pulse = pulse;
    pulse->setDuration(static_cast<int>(std::lround(3.0 * durationSeconds * 1000.0)));
    pulse->setStartValue(0.0);
    pulse->setEndValue(1.0);
    QObject::connect(pulse, &QVariantAnimation::valueChanged, pulse, [this, start](QVariant const& value) {
        setViewOpacity(pulseOpacity(value.toDouble(), start));
    });
    QObject::connect(pulse, &QAbstractAnimation::finished, pulse, [this, pulse] {
        setViewOpacity(0.0);
        pulse->deleteLater();
    });
    pulse->start();
}

void CocoaDecoratedWidget::setClipRect(Rect const& rect) {
    m_clipRect = rect;
    if (decoratedView())
        decoratedView()->setClipRect(MakeNSRectFromRect(rect));
}

} // namespace VtEditor
