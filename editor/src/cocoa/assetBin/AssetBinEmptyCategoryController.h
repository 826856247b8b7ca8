// A category of the asset bin whose own view is not part of the editor yet (the project's media
// list): an empty view in the bin's colours, no assets, nothing selected.
// It keeps the category's row in the list so that every other category stays where it belongs.
// Owned by the asset bin; main thread only.
#pragma once

#include "editor/cocoa/assetBin/AssetBinCategoryControllerProtocol.h"

#include <QPointer>

namespace VtEditor {

class AssetBinEmptyCategoryController : public AssetBinCategoryControllerProtocol {
public:
    AssetBinEmptyCategoryController();
    ~AssetBinEmptyCategoryController() override;

    QWidget* view() override { return m_view.data(); }
    std::vector<AssetPtr> selectedAssets() const override { return {}; }
    QMenu* contextMenu() override { return nullptr; }
    void deselectAll() override {}
    void deselectIfNotApplicableToTimeline() override {}
    void cleanup() override {}
    // No items of its own.
    int itemCount() const { return 0; }

private:
    QPointer<QWidget> m_view;
};

} // namespace VtEditor
