// The element of the editor window's widget tree that holds the inspector: its view is the panel
// container, and it makes the window's properties controller through the process's properties
// factory. One per editor window; main thread.
#pragma once

#include "editor/core/widgets/PropertiesWidget.h"
#include "editor/qt/properties/PanelController.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QPointer>

namespace VtRenderLib {
class SharedPlayState;
}

namespace VtEditor {

class AbstractPropertiesController;
class CocoaMainEditorWindow;
class PanelController;
class PlaybackStopper;
class PropertiesController_CocoaImp;
class PropertiesViewController;
template <typename T> class SharedValue;

class CocoaPropertiesWidget : public CocoaWidget, public PropertiesWidget {
public:
    CocoaPropertiesWidget(Rect const& geometry, Widget* parent, QWidget* nativeWindow,
                          std::shared_ptr<ZuMediaLib::ZuProject> project,
                          std::shared_ptr<ZuSelectedObjects> selection,
                          std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                          std::shared_ptr<VtRenderLib::SharedPlayState> playState,
                          PlaybackStopper* playbackStopper,
                          std::shared_ptr<SharedValue<bool>> changeAllKeyframes);
    ~CocoaPropertiesWidget() override;

    std::shared_ptr<AbstractPropertiesController> propertiesController() const {
        return m_propertiesController;
    }
    PropertiesController_CocoaImp* nativeController() const;
    PanelController* panelController() const { return m_panelController; }
    PropertiesViewController* inspector() const;

private:
    std::shared_ptr<AbstractPropertiesController> m_propertiesController;
    QPointer<PanelController> m_panelController;
};

} // namespace VtEditor
