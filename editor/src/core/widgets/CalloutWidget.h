// The widget of a callout: the clip widget with the callout at hand; the platform half draws its
// shape. Main thread only.
#pragma once

#include "editor/core/widgets/MediaWidget.h"

namespace VtMediaLib {
class Callout;
}

namespace VtEditor {

class CalloutWidget : public MediaWidget {
public:
    CalloutWidget(std::shared_ptr<VtMediaLib::Callout const> media, AbstractWidgetFactory* widgetFactory,
                  MediaControllerInterface* controller, bool receivesUpdates);
    ~CalloutWidget() override = default;

    std::shared_ptr<VtMediaLib::Callout const> callout() const { return m_callout; }
    std::string widgetType() override;

private:
    std::shared_ptr<VtMediaLib::Callout const> m_callout;
};

} // namespace VtEditor
