// The thing being dragged: where its floating widget is to be shown (core screen coordinates), the
// project it belongs to, and the double dispatch that hands each destination the object as its own
// kind. Making one with a drag controller opens the drag's undo step on every destination. Held by
// shared pointers (the drag controller, the snap-back animation); main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Rect.h"

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class DragController;
class DragDestination;
class DragSource;
class Widget;

class DragObject {
public:
    using ProjectPtr = std::shared_ptr<VtMediaLib::Project const>;

    // The geometry starts as the widget's global rectangle ((0, 0, 0, 0) without one). The widget is
    // deleted with the object when `ownsWidget`.
    DragObject(DragController* controller, Widget* widget, ProjectPtr project,
               Point const& locationRelativeToMouse, bool ownsWidget);
    virtual ~DragObject();
    DragObject(DragObject const&) = delete;
    DragObject& operator=(DragObject const&) = delete;

    // --- the double dispatch: each kind forwards to the destination's handler of its kind -------------
    virtual bool dragEntered(DragDestination* destination, DragSource* source) = 0;
    virtual bool dragExited(DragDestination* destination, DragSource* source);
    virtual bool updateDragObject(DragDestination* destination, Point const& point, long modifiers) = 0;
    virtual bool dropOnDestination(DragDestination* destination, Point const& point) = 0;
    virtual bool acceptedByDestination(DragDestination* destination) = 0;
    virtual void setDestinationHighlightForDragObject(DragDestination* destination, DragSource* source,
                                                      bool highlight) = 0;

    // --- the floating widget --------------------------------------------------------------------------
    virtual bool isUnsized() const;
    // Puts the geometry's top-left corner at the mouse minus the grab offset; the widget moves only in
    // updateWidget.
    virtual bool updateWidgetLocation(Point const& mouse);
    virtual bool updateWidget();
    virtual void hideWidget();
    virtual void showWidget();
    virtual void disableWidgetUpdates();
    virtual void enableWidgetUpdates();
    virtual void setWidgetUpdatesEnabled(bool enabled);
    virtual Widget* widget();
    virtual Rect widgetGeometry();
    // Stores the rectangle; the widget itself is not touched.
    virtual void setWidgetGeometry(Rect const& rect);
    virtual void moveWidgetGeometry(int x, int y);
    virtual void setHeightWidgetGeometry(int height);
    // Also puts the grab point in the middle of the new width.
    virtual void setWidthWidgetGeometry(int width);
    virtual void animateSetWidgetGeometry(Rect const& rect);
    virtual int yLocationRelativeToMouse();
    virtual void setYLocationRelativeToMouse(double y);
    virtual Point locationRelativeToMouse();
    virtual void setLocationRelativeToMouse(Point const& location);
    virtual Point widgetCenterPoint() const;

    ProjectPtr project() const { return m_project; }

protected:
    Rect m_geometry;

private:
    // The rectangle in the widget's parent's coordinates, where it has a parent.
    Rect inParent(Rect const& rect) const;

    Widget* m_widget;
    ProjectPtr m_project;
    Point m_locationRelativeToMouse;
    bool m_ownsWidget;
};

} // namespace VtEditor
