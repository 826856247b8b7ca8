/*
 * Lays out one bar of an effect drawer along the clip's time, passes its mouse input to the
 * handler and puts trim cursors at its ends. The shared template code asks effectParameterRange()
 * how the bar is anchored and effectRange() where it lies in ticks; the specializations answer
 * differently for an effect and for the clip's speed. A change of the object arrives as
 * observerUpdate(), which sets the geometry, and a resize rebuilds the cursor strips. Without a
 * scaler the bar keeps its place and width.
 */
#include "editor/core/widgets/EffectWidget.h"

#include "editor/core/factories/CursorNames.h"
#include "editor/core/selection/SelectionTester.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectNameLocalizer.h"
#include "editor/core/widgets/MenuItem.h"
#include "editor/core/widgets/NamedCursor.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <cstdio>

namespace VtEditor {

using VtMediaLib::Range;
using VtMediaLib::RationalTime;

namespace {

// A parameter range starting here marks an effect that starts with its clip.
RationalTime const s_startOfClip(-134217728);

} // namespace

EffectWidgetInterface::~EffectWidgetInterface() = default;

// The object must not be null. The shared pointer keeps it alive until the destructor has detached
// the bar.
template <typename T> EffectWidget<T>::EffectWidget(ObjectPtr object) : m_object(std::move(object)) {
    m_object->attach(this);
}

template <typename T> EffectWidget<T>::~EffectWidget() {
    m_object->detach(this);
}

template <typename T> void EffectWidget<T>::observerUpdate() {
    Rect bar = geometry();
    if (m_scaler) {
        Range<RationalTime> const parameterRange = effectParameterRange();
        Range<long long> const ticks = effectRange();
        bool const startsWithClip = parameterRange.start() == s_startOfClip;
        double const left = startsWithClip ? 0.0 : m_scaler->lengthForDuration(ticks.start(), 0);
        bar.setX(left);
        // The negative duration is tested first, since such a bar runs to the parent's right edge
        // wherever it starts. Otherwise, with ticks starting at 100 and lasting 50, a bar that
        // starts with its clip begins at 0 and is as wide as 150 ticks, while another begins at
        // tick 100 and is as wide as 50.
        if (parameterRange.duration() < RationalTime(0))
            bar.setWidth((parent() ? parent()->width() : 0.0) - left);
        else if (startsWithClip)
            bar.setWidth(m_scaler->lengthForDuration(ticks.start() + ticks.duration(), 0));
        else
            bar.setWidth(m_scaler->lengthForDuration(ticks.duration(), 0));
    }
    setGeometry(bar);
}

template <typename T> bool EffectWidget<T>::mouseDown(MouseEvent* event) {
    return m_mouseHandler && m_mouseHandler->mousePressEvent(this, event);
}

template <typename T> void EffectWidget<T>::mouseDragged(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseDragEvent(this, event);
}

template <typename T> void EffectWidget<T>::mouseUp(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseReleaseEvent(this, event);
}

template <typename T> void EffectWidget<T>::widgetResizeEvent(Size const& size) {
    Rect const bar = geometry();
    if (size != Size(bar.width(), bar.height()))
        setGeometry(bar);
    updateCursorState();
}

template <typename T> void EffectWidget<T>::updateMenuBeforeOpening(MouseEvent*) {
    if (m_selectionTester) {
        // An object that is already part of a larger selection leaves it intact, so opening the
        // menu on it does not drop the others.
        if (!m_selectionTester->isSelected(m_object))
            m_selectionTester->deselectAll();
        m_selectionTester->select(m_object);
    }
    if (m_propertiesMenuItem && m_propertiesTitle)
        m_propertiesMenuItem->setTitle(m_propertiesTitle());
}

template <typename T> void EffectWidget<T>::setPropertiesMenuItem(MenuItem* item, TitleFunction title) {
    m_propertiesMenuItem = item;
    m_propertiesTitle = std::move(title);
}

template <typename T> bool EffectWidget<T>::isSelected() const {
    return m_selectionTester && m_selectionTester->isSelected(m_object);
}

template <typename T> void EffectWidget<T>::updateCursorState() {
    // Only the part of the bar inside its parent (the drawer) can be grabbed.
    Point const parentOrigin = mapFromParent(Point(0, 0));
    // The parent's edges are taken in the bar's own coordinates: a bar at x 30 in a parent 200
    // wide has them at -30 and 170.
    double const parentRight = parentOrigin.x() + (parent() ? parent()->width() : width());
    double const left = std::max(parentOrigin.x(), 0.0);
    double const right = left + std::min(parentRight - left, width());
    updateCursors();
    // The old strips go first: the part inside the drawer changes with the drawer and with the bar's
    // place, not only with the bar's size, and a strip must not stay where that part used to end.
    clearCursorRects();
    // setEffectsVisible() only stores the flag, so the strips follow it at the next call of this
    // method.
    if (!m_effectsVisible)
        return;
    double const handle = trimHandleWidth();
    Cursor* cursor = cursorForResize();
    setCursorRect(cursor, Rect(left, 0, handle, height()));
    setCursorRect(cursor, Rect(right - handle, 0, handle, height()));
}

// --- effects ---

template <> std::string EffectWidget<VtMediaLib::Effect>::name() const {
    return EffectNameLocalizer::localizedEffectName(m_object->name());
}

template <> Range<RationalTime> EffectWidget<VtMediaLib::Effect>::effectParameterRange() const {
    return m_object->parameterRange();
}

template <> Range<long long> EffectWidget<VtMediaLib::Effect>::effectRange() const {
    VtMediaLib::Parametric::ParameterPtr firstParameter;
    if (auto parameters = m_object->parameterVector(); !parameters->empty())
        firstParameter = parameters->front();
    auto const range = m_object->fromParameterTimeRange(firstParameter, m_object->parameterRange());
    return Range<long long>(VtMediaLib::RationalUtil::toVtTime(range.start()),
                            VtMediaLib::RationalUtil::toVtTime(range.duration()));
}

template <> Cursor* EffectWidget<VtMediaLib::Effect>::cursorForResize() {
    return namedCursor(CursorNames::ResizeLeftRight);
}

// Leaves room between the two handles: at least 8 on a bar 24 wide and at least 4 on one 12 wide.
// Narrower bars get strips of width 0.
template <> int EffectWidget<VtMediaLib::Effect>::trimHandleWidth() const {
    if (width() >= 24)
        return 8;
    if (width() >= 12)
        return 4;
    return 0;
}

// --- the clip's speed ---

template <> std::string EffectWidget<ClipSpeedEffect>::name() const {
    char percent[32];
    // The scalar is the inverse of the speed shown: 2 gives 50.0% and 0.5 gives 200.0%.
    std::snprintf(percent, sizeof percent, "%.1f", 100.0 / m_object->media()->scalar());
    return EffectNameLocalizer::localizedEffectName(ClipSpeedUtil::clipSpeedEffectName) + " - " + percent +
           "%";
}

// A zero start and a zero duration match neither special case in observerUpdate(), so the bar is
// laid out from effectRange() alone.
template <> Range<RationalTime> EffectWidget<ClipSpeedEffect>::effectParameterRange() const {
    return Range<RationalTime>(RationalTime(0), RationalTime(0));
}

template <> Range<long long> EffectWidget<ClipSpeedEffect>::effectRange() const {
    return m_object->range();
}

template <> Cursor* EffectWidget<ClipSpeedEffect>::cursorForResize() {
    return namedCursor(CursorNames::ClipSpeedResize);
}

// Unlike on an effect's bar, the handles of a narrow bar share its whole width: at 20 the two
// strips of 10 meet in the middle. From 34 on they stay at 17.
template <> int EffectWidget<ClipSpeedEffect>::trimHandleWidth() const {
    if (width() >= 34)
        return 17;
    return static_cast<int>(width() / 2);
}

// The template's bodies exist only in this file, so a bar for a further T needs its instantiation
// here as well as the extern declaration in the header.
template class EffectWidget<VtMediaLib::Effect>;
template class EffectWidget<ClipSpeedEffect>;

} // namespace VtEditor
