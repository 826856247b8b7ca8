// The preview panes of the asset bin. A pane's controller shows one asset (or, for the multiple
// selection, the number of selected assets) and hands drags that start in the pane to the asset
// bin, which answers `AssetBinDragControllerProtocol`. The base pane shows nothing; the image pane
// shows the asset's preview picture fitted into it (never enlarged) and drags it at half size; the
// multiple-selection pane shows how many assets are selected. The asset bin makes and owns them;
// the drag controller is not owned. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <vector>

class QLabel;
class QMenu;
class QWidget;

namespace VtEditor {

class AssetBinDragControllerProtocol {
public:
    virtual ~AssetBinDragControllerProtocol() = default;
    // Runs the drag of the asset from the view, the image (or none) standing at the point of the view.
    virtual void dragAsset(AssetPtr const& asset, QImage const& image, QWidget* view,
                           QPoint const& point) = 0;
};

class AssetBinPreviewController {
public:
    AssetBinPreviewController();
    virtual ~AssetBinPreviewController();
    AssetBinPreviewController(AssetBinPreviewController const&) = delete;
    AssetBinPreviewController& operator=(AssetBinPreviewController const&) = delete;

    QWidget* view() const { return m_view.data(); }
    void setDragController(AssetBinDragControllerProtocol* controller) { m_dragController = controller; }

    AssetPtr const& asset() const { return m_asset; }
    // A different asset: kept, and its preview object shown.
    void setAsset(AssetPtr asset);
    // The shown asset as a list (empty without one).
    virtual std::vector<AssetPtr> assets() const;
    // The last of them is shown.
    virtual void setAssets(std::vector<AssetPtr> const& assets);
    virtual void setPreviewObject(QVariant const& object);
    virtual void setContextMenu(QMenu* menu);
    virtual void selectionChanged() {}
    // Panes that play (the movies) answer the pointer entering and leaving the bin.
    virtual bool answersPlay() const { return false; }
    virtual void startPlay() {}
    virtual void stopPlay() {}

    // The shown asset is dragged from the view, with the image at the point; nothing without one.
    void dragImage(QImage const& image, QWidget* view, QPoint const& point);

protected:
    // The pane's view, owned (deleted with the controller unless its parent went first).
    void setView(QWidget* view);

private:
    QPointer<QWidget> m_view;
    AssetBinDragControllerProtocol* m_dragController = nullptr;
    AssetPtr m_asset;
};

class AssetBinImagePreviewController : public AssetBinPreviewController {
public:
    AssetBinImagePreviewController();
    // An image is shown; anything else shows nothing.
    void setPreviewObject(QVariant const& object) override;
    void setContextMenu(QMenu* menu) override;
    QImage const& image() const { return m_image; }
    // The size an image of that size is shown at in a box: fitted, never enlarged.
    static QSize fittedSize(QSize const& image, QSize const& box);
    // Paints the image fitted and centred in the view (from the view's paint event).
    static void paintFitted(QWidget& view, QImage const& image);

private:
    QImage m_image;
};

class AssetBinMultipleSelectionPreviewController : public AssetBinPreviewController {
public:
    AssetBinMultipleSelectionPreviewController();
    std::vector<AssetPtr> assets() const override { return m_assets; }
    void setAssets(std::vector<AssetPtr> const& assets) override;
    int numberOfItemsSelected() const { return static_cast<int>(m_assets.size()); }

private:
    std::vector<AssetPtr> m_assets;
    QLabel* m_label = nullptr;
};

} // namespace VtEditor
