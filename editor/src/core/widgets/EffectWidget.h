// The bars of a clip's effect drawer: one per effect of the clip, and one for the clip's speed shown
// as an effect. A bar spans the time its effect covers on the clip and carries trim cursors at both
// ends while the drawer shows its effects. The effect-drawer controller makes the bars through the
// widget factory, stacks them, sets their handler, time scale and selection, and handles their mouse
// input; a bar lays itself out again whenever its effect changes. The platform classes draw. Main
// thread only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

#include <functional>
#include <memory>
#include <string>

namespace VtMediaLib {
class Effect;
}

namespace VtEditor {

class ClipSpeedEffect;
class Cursor;
class MenuItem;
class TimeScaleControllerInterface;
template <typename T> class SelectionTester;

// What the drawer's menu needs of any bar, whatever it shows.
class EffectWidgetInterface : public virtual Widget {
public:
    using TitleFunction = std::function<std::string()>;

    ~EffectWidgetInterface() override;

    // The menu's properties item, whose title the function gives each time the menu opens.
    virtual void setPropertiesMenuItem(MenuItem* item, TitleFunction title) = 0;
};

// T is the effect (VtMediaLib::Effect) or the clip's speed (ClipSpeedEffect).
template <typename T> class EffectWidget : public VtMediaLib::Observer, public virtual EffectWidgetInterface {
public:
    using ObjectPtr = std::shared_ptr<T const>;

    // Follows the object's changes for the bar's life.
    explicit EffectWidget(ObjectPtr object);
    ~EffectWidget() override;

    // Lays the bar out again along the clip's time.
    void observerUpdate() override;
    // The mouse handler's answer; false without one.
    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    void widgetResizeEvent(Size const& size) override;
    // Selects the bar's object alone (unless already selected) and brings the properties title up to date.
    void updateMenuBeforeOpening(MouseEvent* event) override;
    void setPropertiesMenuItem(MenuItem* item, TitleFunction title) override;

    // None of these are owned.
    void setMouseHandler(MouseHandler<EffectWidget>* handler) { m_mouseHandler = handler; }
    void setScaler(TimeScaleControllerInterface* scaler) { m_scaler = scaler; }
    TimeScaleControllerInterface* scaler() const { return m_scaler; }
    void setSelectionTester(SelectionTester<ObjectPtr>* tester) { m_selectionTester = tester; }
    // Whether the drawer shows its effects; hidden bars carry no trim cursors.
    void setEffectsVisible(bool visible) { m_effectsVisible = visible; }
    bool effectsVisible() const { return m_effectsVisible; }
    ObjectPtr object() const { return m_object; }

    // The text on the bar.
    std::string name() const;
    // Ticks in the clip's time.
    VtMediaLib::Range<long long> effectRange() const;
    VtMediaLib::Range<VtMediaLib::RationalTime> effectParameterRange() const;
    Cursor* cursorForResize();
    int trimHandleWidth() const;
    // False without a selection tester.
    bool isSelected() const;
    // The trim cursors on the part of the bar inside its parent.
    void updateCursorState();

private:
    ObjectPtr m_object;
    MouseHandler<EffectWidget>* m_mouseHandler = nullptr;
    TimeScaleControllerInterface* m_scaler = nullptr;
    SelectionTester<ObjectPtr>* m_selectionTester = nullptr;
    MenuItem* m_propertiesMenuItem = nullptr;
    TitleFunction m_propertiesTitle;
    bool m_effectsVisible = false;
};

// What differs between an effect's bar and the clip speed's bar.
template <> std::string EffectWidget<VtMediaLib::Effect>::name() const;
template <> VtMediaLib::Range<long long> EffectWidget<VtMediaLib::Effect>::effectRange() const;
template <>
VtMediaLib::Range<VtMediaLib::RationalTime> EffectWidget<VtMediaLib::Effect>::effectParameterRange() const;
template <> Cursor* EffectWidget<VtMediaLib::Effect>::cursorForResize();
template <> int EffectWidget<VtMediaLib::Effect>::trimHandleWidth() const;
template <> std::string EffectWidget<ClipSpeedEffect>::name() const;
template <> VtMediaLib::Range<long long> EffectWidget<ClipSpeedEffect>::effectRange() const;
template <>
VtMediaLib::Range<VtMediaLib::RationalTime> EffectWidget<ClipSpeedEffect>::effectParameterRange() const;
template <> Cursor* EffectWidget<ClipSpeedEffect>::cursorForResize();
template <> int EffectWidget<ClipSpeedEffect>::trimHandleWidth() const;

extern template class EffectWidget<VtMediaLib::Effect>;
extern template class EffectWidget<ClipSpeedEffect>;

// The bar of one effect, as the widget factory makes it.
class EffectWidgetBase : public EffectWidget<VtMediaLib::Effect> {
public:
    using EffectWidget::EffectWidget;
};

// The bar of the clip's speed, as the widget factory makes it.
class ClipSpeedWidget : public EffectWidget<ClipSpeedEffect> {
public:
    using EffectWidget::EffectWidget;
};

} // namespace VtEditor
