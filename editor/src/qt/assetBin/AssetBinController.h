// The asset bin: the panel of a project window from which everything that goes onto the timeline is
// taken. It shows the category list, the selected category's view and a preview pane for the
// selected asset or assets; keeps the preview in step with the selection; clears the selection when
// the user presses elsewhere in the window; adds assets at the playhead; and starts and ends the drag
// of an asset towards the timeline and the canvas (a Qt drag carrying "VtEditorDragObject", the
// asset's drag object travelling through the core drag controller). Made by the asset-bin widget,
// which owns it; it owns its category and preview controllers and holds the project object. The
// asset provider (the plug-in loader) is not owned. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetBinPreviewController.h"
#include "editor/qt/assetBin/AssetProtocol.h"
#include "editor/qt/assetBin/AssetTableView.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QMimeData;
class QStackedWidget;
class QWidget;

namespace VtEditor {

class AssetBinCategoryControllerProtocol;
class AssetProviderProtocol;
class VeltranoProject;

class AssetBinController : public AssetBinDragControllerProtocol, public AssetTableDataSource {
public:
    // One row of the category list. Its controller (and view) is made when its row is first
    // selected or its controller asked for (categoryController); until then `view` is empty.
    struct CategoryEntry {
        QImage icon;
        // The display name.
        QString category;
        std::unique_ptr<AssetBinCategoryControllerProtocol> view;
        // The category name the core and the menus use.
        QString tag;
        std::function<std::unique_ptr<AssetBinCategoryControllerProtocol>()> make;
    };

    static QString categoryNameMedia() { return QStringLiteral("media"); }
    static QString categoryNameAnnotations() { return QStringLiteral("annotations"); }
    static QString categoryNameTransitions() { return QStringLiteral("transitions"); }
    static QString categoryNameActions() { return QStringLiteral("actions"); }
    static QString categoryNameVideoFX() { return QStringLiteral("videoFX"); }
    static QString categoryNameAudioFX() { return QStringLiteral("audioFX"); }
    static QString categoryNameCursorFX() { return QStringLiteral("cursorFX"); }
    // The category list's column identifiers: the entries' image and display name.
    static constexpr char const* iconKey = "icon";
    static constexpr char const* categoryKey = "category";
    static constexpr char const* viewKey = "view";
    static constexpr char const* tagKey = "tag";
    static constexpr char const* dragStartedNotification = "VeltranoDragStarted";

    // The process's source of the built-in lists, set by the application delegate once its plug-in
    // loader exists; none: the built-in categories are empty.
    static AssetProviderProtocol* defaultAssetProvider();
    static void setDefaultAssetProvider(AssetProviderProtocol* provider);

    AssetBinController(AssetProviderProtocol const* provider, std::shared_ptr<VeltranoProject> project);
    ~AssetBinController() override;
    AssetBinController(AssetBinController const&) = delete;
    AssetBinController& operator=(AssetBinController const&) = delete;

    // The panel, built with its categories and previews on the first call.
    QWidget* view();
    std::vector<CategoryEntry> const& categoryList();
    // The row's controller, made (and its view put in the category view) when it is not yet; null for
    // a row out of range.
    AssetBinCategoryControllerProtocol* categoryController(std::size_t row);
    VeltranoProject* project() const { return m_project.get(); }

    // --- categories --------------------------------------------------------------------------------
    void showMedia();
    // The first row whose category name is the name; nothing when none is.
    void showCategoryWithName(QString const& name);
    int annotationItemCount();
    AssetBinCategoryControllerProtocol* activeCategoryController() const {
        return m_activeCategoryController;
    }
    AssetTableView* categoryTable() const { return m_assetCategoryTable; }
    QStackedWidget* categoryTabView() const;

    // --- previews ----------------------------------------------------------------------------------
    // Shows the preview for the assets: one (or none) its own pane, several the multiple selection.
    void assetsSelected(std::vector<AssetPtr> const& assets);
    void assetSelected(AssetPtr const& asset);
    // The pane shown now and its identifier; null and empty before the panel is built.
    AssetBinPreviewController* selectedPreviewController() const;
    QString selectedPreviewIdentifier() const;
    AssetBinPreviewController* previewController(QString const& identifier) const;
    // The pointer entered or left the panel.
    void startPreview();
    void stopPreview();

    // --- onto the timeline -------------------------------------------------------------------------
    // Each asset that stands for a model object is added at the playhead, in order.
    void addAssetsToTimelineAtPlayhead(std::vector<AssetPtr> const& assets);
    // Starts the core drag of the asset and declares "VtEditorDragObject" (empty) and then the extra
    // types on the pasteboard. The drag object's errors pass to the caller.
    void copyDraggableAsset(AssetPtr const& asset, QMimeData& pasteboard,
                            QStringList const& additionalTypes = QStringList());
    // A drag from a preview pane, run to its end.
    void dragAsset(AssetPtr const& asset, QImage const& image, QWidget* view, QPoint const& point) override;
    void endDrag();
    bool isDragging() const { return m_isDragging; }

    // --- the application's left presses ------------------------------------------------------------
    void assetBinMonitorEvent(QEvent* event);

    // --- the category list's data ------------------------------------------------------------------
    int numberOfRowsInTableView() const override;
    QVariant objectValueForTableColumn(QString const& identifier, int row) const override;
    void tableViewSelectionDidChange();

private:
    void setUpView();
    void buildCategoryList();
    void selectPreviewTab(QString const& identifier);
    void observeImageOf(AssetPtr const& asset);
    void stopObservingImage();
    void projectSelectedObjectsChanged();
    void projectSourceBinChanged();
    void tellCategoriesThatTheSelectedCategoryWillChange();

    QPointer<QWidget> m_view;
    QPointer<QStackedWidget> m_assetPreviewTabView;
    QPointer<QStackedWidget> m_assetCategoryTabView;
    QPointer<AssetTableView> m_assetCategoryTable;
    AssetBinPreviewController* m_activePreviewController = nullptr;
    AssetBinCategoryControllerProtocol* m_activeCategoryController = nullptr;
    // By identifier, with the pane's index in the preview tab view.
    std::map<QString, std::unique_ptr<AssetBinPreviewController>> m_assetPreviewControllers;
    std::vector<QString> m_previewTabIdentifiers;
    AssetProviderProtocol const* m_assetProvider;
    std::shared_ptr<VeltranoProject> m_project;
    std::vector<CategoryEntry> m_categoryList;
    bool m_categoryListBuilt = false;
    bool m_isDragging = false;
    // The asset whose "image" is observed, and the observation.
    AssetPtr m_observedAsset;
    int m_imageObservation = 0;
    std::vector<int> m_notificationRegistrations;
};

} // namespace VtEditor
