// The asset bin in the project window: the core's asset-bin widget over the asset bin controller's
// panel. It makes the controller for the window's project (with the process's asset provider),
// forwards the core's three asset-bin operations to it and lets it hear every left press of the
// application, so that a press elsewhere in the window clears the bin's selection. Made by the widget
// factory for the main window; owns the controller. Main thread only.
#pragma once

#include "editor/core/widgets/AssetBinWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AssetBinController;

class CocoaAssetBinWidget : public CocoaWidget, public AssetBinWidget {
public:
    CocoaAssetBinWidget(Rect const& geometry, Widget* parent,
                        std::shared_ptr<ZuMediaLib::ZuProject> const& project);
    ~CocoaAssetBinWidget() override;

    AssetBinController* controller() const { return m_controller.get(); }

    // AssetBinWidget
    void showMedia() override;
    void showCategory(std::string const& categoryName) override;
    int annotationItemCount() override;
    Point upperLeftCorner() const override;

private:
    std::unique_ptr<AssetBinController> m_controller;
};

} // namespace VtEditor
