// What the asset bin asks of the controller of each of its categories (media, annotations, the
// collections of transitions, animations and effects, the cursor effects): its view, its selected
// assets and context menu, and clearing its selection. The asset bin owns its category controllers
// and gives each `cleanup` before releasing it. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <vector>

class QMenu;
class QWidget;

namespace VtEditor {

class AssetBinCategoryControllerProtocol {
public:
    virtual ~AssetBinCategoryControllerProtocol() = default;

    // The category's view, shown in the bin's category area.
    virtual QWidget* view() = 0;
    virtual std::vector<AssetPtr> selectedAssets() const = 0;
    // The menu the preview pane shows for the category; null for none.
    virtual QMenu* contextMenu() = 0;
    virtual void deselectAll() = 0;
    // Clears the selection when the selected asset cannot stay selected beside selected timeline
    // objects; each category decides.
    virtual void deselectIfNotApplicableToTimeline() = 0;
    // Drops the references to the asset bin and the contents before the controller goes.
    virtual void cleanup() = 0;

    // Told before another category is shown (an open rename ends), by controllers that answer it.
    virtual bool answersSelectedCategoryWillChange() const { return false; }
    virtual void selectedCategoryWillChange() {}
};

} // namespace VtEditor
