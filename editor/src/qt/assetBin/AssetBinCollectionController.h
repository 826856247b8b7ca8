// One of the asset bin's collections of built-in assets: the transitions, the animations, the video
// effects or the audio effects, shown as tiles in a drag-droppable grid, grouped by kind and in name
// order within a kind. A click shows the selected assets' preview, a drag carries an asset towards
// the timeline, and files dragged over the collection switch the bin to its media. The category's
// menu offers its tutorial. Made and owned by the asset bin (not owned back; cleared by `cleanup`).
// Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetArrayController.h"
#include "editor/qt/assetBin/AssetBinCategoryControllerProtocol.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QMenu;
class QScrollArea;
class QTabBar;

namespace VtEditor {

class AssetBinController;
class DragDroppableCollectionView;
class DragDroppableItemView;

// What the collections share: their grid in its scroll area and their tiles (background, icon and
// name in the item's text colour).
class AssetBinCollectionBase : public AssetBinCategoryControllerProtocol,
                               public DragDroppableCollectionViewDelegate {
public:
    // A release before `cleanup` is a programming error, logged.
    ~AssetBinCollectionBase() override;

    // --- the category ------------------------------------------------------------------------------
    QWidget* view() override;
    std::vector<AssetPtr> selectedAssets() const override;
    QMenu* contextMenu() override;
    void deselectAll() override;
    void deselectIfNotApplicableToTimeline() override;
    void cleanup() override;

    // --- the grid's delegate -----------------------------------------------------------------------
    bool answers(Optional operation) const override;
    void itemClicked(Asset const& object) override;
    ItemViewClass itemViewClass() const override;
    QStringList draggedTypesToRegister() const override;
    void preparePasteboard(std::unique_ptr<QMimeData> pasteboard, DragDroppableCollectionViewItem* item,
                           DragDroppableCollectionView* view) override;
    Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const& pasteboard) override;
    bool performDropOperation(QDropEvent& dropInfo) override;

    AssetArrayController& assetsController() { return m_assetsController; }
    DragDroppableCollectionView* collectionView() const { return m_collectionView.data(); }
    std::vector<AssetPtr> const& contents() const { return m_contents; }
    virtual void showTutorials() = 0;

    // The tile's icon and name, drawn over the background tile.
    static void setUpItemView(DragDroppableItemView& view);

protected:
    AssetBinCollectionBase(AssetBinController* parent, std::vector<AssetPtr> contents);
    // The view with the grid above the optional top bar.
    void setUpView(QWidget* topBar);
    // A row of tabs choosing the kind the grid shows: light titles on the bin's dark ground, narrow
    // enough that every title shows whole at the bin's width.
    static QTabBar* makeKindTabs(QStringList const& titles);
    // The user-assistance window shows the tutorial of the tag.
    static void showHelpForTag(std::string const& tag);

    AssetArrayController m_assetsController;
    AssetBinController* m_parent;
    std::vector<AssetPtr> m_contents;
    QPointer<QWidget> m_view;
    QPointer<DragDroppableCollectionView> m_collectionView;
    QPointer<QMenu> m_menu;
};

class AssetBinCollectionController : public AssetBinCollectionBase {
public:
    AssetBinCollectionController(AssetBinController* parent, std::vector<AssetPtr> contents,
                                 QString const& helpMenuTitlePrefix, std::string helpTag);

    QString tutorialMenuItemTitle() const { return m_helpMenuTitle; }
    std::string const& helpTag() const { return m_helpTag; }
    void showTutorials() override;

private:
    QString m_helpMenuTitle;
    std::string m_helpTag;
};

} // namespace VtEditor
