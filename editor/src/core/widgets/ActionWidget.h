// The arrow that shows one animation (an action of a clip's action bin) over the time it covers on
// its clip, with a grip at its tail and at its head. The action controller makes the arrows through
// the widget factory and drives them: it sets their handler, time scale, selection, properties item,
// kind and active states. An arrow lays itself out again whenever its action or its transient
// "hilight" attribute changes. The platform class draws and knows where the grips are. Main thread
// only.
#pragma once

#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Observer.h"

#include <memory>
#include <string>

namespace ZuMediaLib {
class Action;
}

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class ActionControllerInterface;
class MenuItem;
class TimeScaleControllerInterface;
template <typename T> class SelectionTester;

// Which bin an arrow's action comes from, which decides its drawing.
enum ActionType : int {
    AudioActionType = 0,
    VisualActionType = 1,
};

class ActionWidget : private VtMediaLib::Observer, public virtual Widget {
public:
    using ActionPtr = std::shared_ptr<ZuMediaLib::Action const>;

    explicit ActionWidget(ActionPtr action);
    ~ActionWidget() override;

    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    // The resize cursor on both ends of an active arrow.
    void widgetResizeEvent(Size const& size) override;
    // An inactive arrow ignores presses and shows no resize cursors.
    virtual void setActive(bool active);
    virtual bool isActive() const;
    // Selects the action alone, unless it is selected already.
    void updateMenuBeforeOpening(MouseEvent* event) override;
    // Whether a point of the widget lies on the tail grip or the head grip.
    virtual bool hitTail(Point const& point) const = 0;
    virtual bool hitHead(Point const& point) const = 0;

    // Follows the new action and its "hilight" attribute.
    void setAction(ActionPtr action);
    ActionPtr action() const { return m_action; }
    std::shared_ptr<VtMediaLib::Media const> media() const;

    // None of these are owned.
    void setActionController(ActionControllerInterface* controller) { m_actionController = controller; }
    ActionControllerInterface* actionController() const { return m_actionController; }
    void setMouseHandler(MouseHandler<ActionWidget>* handler) { m_mouseHandler = handler; }
    void setSelectionTester(SelectionTester<ActionPtr>* tester) { m_selectionTester = tester; }
    void setPropertiesMenuItem(MenuItem* item) { m_propertiesMenuItem = item; }
    MenuItem* propertiesMenuItem() const { return m_propertiesMenuItem; }
    // Lays the arrow out at once.
    void setScaler(TimeScaleControllerInterface* scaler);
    void setActionType(ActionType type) { m_actionType = type; }
    ActionType actionType() const { return m_actionType; }

    // Both repaint.
    void setHighlight(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void setIsPointActive(bool active);
    bool isPointActive() const { return m_pointActive; }

    // False without a selection tester.
    bool isSelected() const;
    bool hitTailOrHead(Point const& point) const;

    // Where an arrow of the action stands at that time scale, on a band of the given top and height.
    static Rect rectForAction(ActionPtr const& action, TimeScaleControllerInterface const* scaler, double y,
                              double height);

private:
    void observerUpdate() override;
    void updatePositionAndWidth();
    void followHighlightAttribute();

    ActionControllerInterface* m_actionController = nullptr;
    ActionPtr m_action;
    bool m_active = true;
    bool m_pointActive = false;
    bool m_highlighted = false;
    MenuItem* m_propertiesMenuItem = nullptr;
    TimeScaleControllerInterface* m_scaler = nullptr;
    MouseHandler<ActionWidget>* m_mouseHandler = nullptr;
    SelectionTester<ActionPtr>* m_selectionTester = nullptr;
    ActionType m_actionType = VisualActionType;
    // The action's "hilight" attribute while the arrow follows it.
    std::shared_ptr<VtMediaLib::Attribute<bool>> m_highlightAttribute;
};

} // namespace VtEditor
