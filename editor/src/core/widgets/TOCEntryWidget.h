// The entry of one table-of-contents marker on the marker rail: its title and a thumbnail of the
// frame at its time, drawn by the platform half. The core half holds the marker (keyframe, owner,
// parameter), hands mouse events to its handler and asks its selection tester whether it is
// selected. Made by the widget factory for the marker controller, which releases it; main thread.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/selection/SelectionTester.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/RationalTime.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Parametric;
template <class T> class KeyFrame;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace VtEditor {

class TOCEntryWidget : public virtual Widget {
public:
    using KeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<std::string> const>;

    TOCEntryWidget(KeyFramePtr keyFrame, std::shared_ptr<VtMediaLib::Parametric const> owner,
                   std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter);
    ~TOCEntryWidget() override;

    std::string title() const;
    VtMediaLib::RationalTime time() const;
    KeyFramePtr const& keyFrame() const { return m_keyFrame; }
    std::shared_ptr<VtMediaLib::Parametric const> const& owner() const { return m_owner; }
    std::shared_ptr<VtMediaLib::Parameter<std::string> const> const& parameter() const { return m_parameter; }
    // The entry's time on the timeline, in whole ticks.
    long long globalTime() const;
    // The width when nothing limits it.
    static double defaultWidth() { return 240.0; }

    // Neither is owned; either may be null.
    void setMouseHandler(MouseHandler<TOCEntryWidget>* handler) { m_mouseHandler = handler; }
    void setSelectionTester(SelectionTester<KeyFramePtr>* tester) { m_selectionTester = tester; }
    // False without a tester.
    bool isSelected() const;

    // The platform fetches thumbnails only while this is on; switching it on asks for a redraw.
    bool thumbnailUpdatesEnabled() const { return m_thumbnailUpdatesEnabled; }
    void setThumbnailUpdatesEnabled(bool enabled);

    bool mouseDown(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;
    void mouseUp(MouseEvent* event) override;
    // Before the context menu opens: the entry becomes part of the selection its items act on.
    void updateMenuBeforeOpening(MouseEvent* event) override;
    std::string widgetType() override;

    // The platform half.
    virtual void setTextOpacity(double opacity) = 0;
    virtual void refreshThumbnail() = 0;
    // In the widget's own coordinates.
    virtual Rect titleRect() const = 0;
    virtual Rect thumbnailRect() const = 0;

private:
    KeyFramePtr m_keyFrame;
    std::shared_ptr<VtMediaLib::Parametric const> m_owner;
    std::shared_ptr<VtMediaLib::Parameter<std::string> const> m_parameter;
    MouseHandler<TOCEntryWidget>* m_mouseHandler = nullptr;
    SelectionTester<KeyFramePtr>* m_selectionTester = nullptr;
    bool m_thumbnailUpdatesEnabled = true;
};

} // namespace VtEditor
