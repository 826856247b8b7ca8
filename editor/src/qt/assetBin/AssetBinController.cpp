/*
 * Runs the asset bin's panel: the list of categories and a preview pane above the chosen
 * category's view. Choosing a row makes that category's controller if it is not made yet, and the
 * controller's selected assets then go through `assetsSelected`, which picks the preview pane by
 * their number and preview type. A category has the same index in the category list, the table and
 * the stack of category views. Widgets and categories are made on first request. `dragAsset`
 * starts the drag with `copyDraggableAsset`, waits for the drop and closes with `endDrag`, and
 * `m_isDragging` holds back deselection meanwhile.
 */
#include "editor/qt/assetBin/AssetBinController.h"

#include "editor/core/dragndrop/DragController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/assetBin/AssetBinAnnotationController.h"
#include "editor/qt/assetBin/AssetBinCategoryControllerProtocol.h"
#include "editor/qt/assetBin/AssetBinCollectionController.h"
#include "editor/qt/assetBin/AssetBinCursorController.h"
#include "editor/qt/assetBin/AssetBinVideoPreviewController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/mediabin/AssetBinMediaController.h"
#include "editor/qt/plugins/AssetProviderProtocol.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace VtEditor {

namespace {

// Shared by the whole process, null until set, and not owned here: whoever sets it keeps it alive.
AssetProviderProtocol* s_defaultAssetProvider = nullptr;

// The panel's own view: its background colour, and the pointer entering and leaving it start and stop
// the preview.
class AssetBinPanelView : public QWidget {
public:
    explicit AssetBinPanelView(AssetBinController& controller) : m_controller(controller) {
        // A child widget does not paint its palette's window colour unless it fills its own
        // background, so `setBackgroundColor` would show nothing without this.
        setAutoFillBackground(true);
    }
    void setBackgroundColor(QColor const& colour) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
    }

protected:
    void enterEvent(QEnterEvent*) override { m_controller.startPreview(); }
    void leaveEvent(QEvent*) override { m_controller.stopPreview(); }

private:
    AssetBinController& m_controller;
};

// The category display names, looked up once for the life of the process.
QString const& assetBinDisplayName(char const* key) {
    // A map's entries stay where they are as others are added, so the references handed out remain
    // valid.
    static std::map<std::string, QString> names;
    auto found = names.find(key);
    if (found == names.end())
        found =
            names.emplace(key, QString::fromStdString(Localizer::localizeString(key, "AssetBinController")))
                .first;
    return found->second;
}

// The pointer to member chooses which of the provider's lists is read. The result is a copy, and
// without a provider it is empty, so a category can still be built with no assets.
std::vector<AssetPtr> assetBinList(AssetProviderProtocol const* provider,
                                   std::vector<AssetPtr> const& (AssetProviderProtocol::*list)() const) {
    return provider ? (provider->*list)() : std::vector<AssetPtr>{};
}

// Panel geometry: the category list and the preview pane side by side above the category view.
constexpr int assetBinTopHeight = 150;
constexpr int assetBinTableWidth = 116;

} // namespace

AssetProviderProtocol* AssetBinController::defaultAssetProvider() {
    return s_defaultAssetProvider;
}

void AssetBinController::setDefaultAssetProvider(AssetProviderProtocol* provider) {
    s_defaultAssetProvider = provider;
}

// Makes no widgets and no categories; those wait for `view` or `categoryList`. The provider is
// held by plain pointer and must outlive the bin, while the project is shared.
AssetBinController::AssetBinController(AssetProviderProtocol const* provider,
                                       std::shared_ptr<VeltranoProject> project)
    : m_assetProvider(provider), m_project(std::move(project)) {}

AssetBinController::~AssetBinController() {
    // Notifications stop first, since their handlers hold `this` and would otherwise reach a bin
    // half taken down.
    for (int registration : m_notificationRegistrations)
        DefaultNotificationCenter::instance().removeObserver(registration);
    stopObservingImage();
    // Entries whose category was never shown have no controller and are skipped. The others need
    // `cleanup` before `clear` below releases them, or they log an error or keep a pointer to this
    // bin.
    for (CategoryEntry& entry : m_categoryList)
        if (entry.view)
            entry.view->cleanup();
    // These two point into the containers cleared below and own nothing.
    m_activeCategoryController = nullptr;
    m_activePreviewController = nullptr;
    // The category and preview views leave the panel before it goes.
    m_categoryList.clear();
    m_assetPreviewControllers.clear();
    delete m_view.data();
}

// Built on the first call. The guarded pointer turns null if the panel is destroyed elsewhere, so
// the delete in the destructor cannot free it twice.
QWidget* AssetBinController::view() {
    if (!m_view)
        setUpView();
    return m_view.data();
}

// --- categories

std::vector<AssetBinController::CategoryEntry> const& AssetBinController::categoryList() {
    if (!m_categoryListBuilt)
        buildCategoryList();
    return m_categoryList;
}

void AssetBinController::buildCategoryList() {
    // Set before anything else because the `categoryController` call at the end asks for
    // `categoryList` again; with the flag still false that would start the build over without end.
    m_categoryListBuilt = true;
    using Make = std::function<std::unique_ptr<AssetBinCategoryControllerProtocol>()>;
    auto add = [this](char const* key, char const* icon, Make make, QString const& tag) {
        m_categoryList.push_back({namedImage(icon), assetBinDisplayName(key), nullptr, tag, std::move(make)});
    };
    // The categories other than the media, shown first, are made when first shown: a project window
    // opens without them (a few milliseconds of its build).
    auto collection = [this](auto descriptors, char const* title, std::string tag) -> Make {
        // The provider's list is read when the category is made, not when this function runs, so
        // assets the provider gains in between are included. The title is kept as a plain pointer,
        // which holds because the callers pass string literals.
        return [this, descriptors, title, tag = std::move(tag)] {
            return std::make_unique<AssetBinCollectionController>(
                this, assetBinList(m_assetProvider, descriptors),
                QString::fromStdString(Localizer::localizeString(title, "")), tag);
        };
    };
    // The media must stay at row 0: `showMedia` selects that row by number, and the last line of
    // this function makes its controller at once.
    add(
        "Media", "ab_MediaIcon",
        [this] { return std::make_unique<AssetBinMediaController>(this, m_project.get()); },
        categoryNameMedia());
    // The annotations must stay at row 1, where `annotationItemCount` looks for them.
    add(
        "Annotations", "ab_Annotations",
        [this] { return std::make_unique<AssetBinAnnotationController>(this, m_project.get()); },
        categoryNameAnnotations());
    add("Transitions", "ab_Transitions",
        collection(&AssetProviderProtocol::transitionDescriptors, "Transitions",
                   UserAssistanceManager::transitionsTag()),
        categoryNameTransitions());
    add("Animations", "ab_Actions",
        collection(&AssetProviderProtocol::actionDescriptors, "Animations",
                   UserAssistanceManager::animationsTag()),
        categoryNameActions());
    add("Video FX", "ab_VideoFX",
        collection(&AssetProviderProtocol::videoEffectDescriptors, "Video FX",
                   UserAssistanceManager::videoFXTag()),
        categoryNameVideoFX());
    add("Audio FX", "ab_AudioFX",
        collection(&AssetProviderProtocol::audioEffectDescriptors, "Audio FX",
                   UserAssistanceManager::audioFXTag()),
        categoryNameAudioFX());
    add(
        "Cursor FX", "ab_CursorFX",
        [this] {
            return std::make_unique<AssetBinCursorController>(
                this, assetBinList(m_assetProvider, &AssetProviderProtocol::cursorEffectDescriptors));
        },
        categoryNameCursorFX());
    categoryController(0);
}

// Makes the row's controller on the first request and returns the same one afterwards; null for a
// row past the end. The result stays owned by the list.
AssetBinCategoryControllerProtocol* AssetBinController::categoryController(std::size_t row) {
    std::vector<CategoryEntry> const& list = categoryList();
    if (row >= list.size())
        return nullptr;
    CategoryEntry& entry = m_categoryList[row];
    if (!entry.view && entry.make) {
        entry.view = entry.make();
        // In a category view that holds the row already, the made view takes the place held for it.
        QWidget* const made = entry.view ? entry.view->view() : nullptr;
        // During `setUpView` the stack exists but is still empty when the media is made, so 0 < 0
        // fails and the loop there adds the view itself. For a category made later the stack
        // already has seven pages, and the exchange below takes place.
        if (m_assetCategoryTabView && made && static_cast<int>(row) < m_assetCategoryTabView->count()) {
            QWidget* const placeholder = m_assetCategoryTabView->widget(static_cast<int>(row));
            // The exchange keeps the page numbers equal to the rows. For row 2, the new view goes
            // in at 2 and pushes the placeholder to 3; taking the placeholder out brings the later
            // pages back to their own numbers.
            m_assetCategoryTabView->insertWidget(static_cast<int>(row), made);
            if (placeholder) {
                m_assetCategoryTabView->removeWidget(placeholder);
                // Removing a page from the stack does not delete the widget, which would otherwise
                // linger as the stack's hidden child.
                delete placeholder;
            }
        }
    }
    return entry.view.get();
}

QStackedWidget* AssetBinController::categoryTabView() const {
    return m_assetCategoryTabView.data();
}

// Goes through the table so that the highlighted row, the active category and the shown page
// change together. Before the panel is built there is no table and nothing happens.
void AssetBinController::showMedia() {
    if (m_assetCategoryTable)
        m_assetCategoryTable->selectRow(0);
}

void AssetBinController::showCategoryWithName(QString const& name) {
    std::vector<CategoryEntry> const& list = categoryList();
    // Compares the category's tag, not the title shown in the list. An unknown name leaves the
    // current category as it is.
    for (std::size_t row = 0; row < list.size(); ++row)
        if (list[row].tag == name) {
            if (m_assetCategoryTable)
                m_assetCategoryTable->selectRow(static_cast<int>(row));
            return;
        }
}

// Asking for the count makes the annotations category if it has not been shown yet.
int AssetBinController::annotationItemCount() {
    std::vector<CategoryEntry> const& list = categoryList();
    auto const* annotations =
        list.size() > 1 ? dynamic_cast<AssetBinAnnotationController*>(categoryController(1)) : nullptr;
    return annotations ? annotations->itemCount() : 0;
}

void AssetBinController::tellCategoriesThatTheSelectedCategoryWillChange() {
    // Categories not made yet are passed over rather than made just to be told.
    for (CategoryEntry const& entry : categoryList())
        if (entry.view && entry.view->answersSelectedCategoryWillChange())
            entry.view->selectedCategoryWillChange();
}

// The order matters: open renames end and the old preview is emptied while the former category is
// still active. The new one becomes active before its assets are shown, because `assetSelected`
// takes the context menu from the active category.
void AssetBinController::tableViewSelectionDidChange() {
    tellCategoriesThatTheSelectedCategoryWillChange();
    if (m_activePreviewController)
        m_activePreviewController->setAsset(nullptr);
    // With no row selected, -1, the former category stays active and its page stays in view,
    // though its preview has been emptied.
    int const row = m_assetCategoryTable ? m_assetCategoryTable->selectedRow() : -1;
    std::vector<CategoryEntry> const& list = categoryList();
    if (row < 0 || row >= static_cast<int>(list.size()))
        return;
    m_activeCategoryController = categoryController(static_cast<std::size_t>(row));
    assetsSelected(m_activeCategoryController->selectedAssets());
    // Last, because `categoryController` above may just have put the real view in the
    // placeholder's page.
    if (m_assetCategoryTabView)
        m_assetCategoryTabView->setCurrentIndex(row);
}

// Reads the list without building it, so it gives 0 until `categoryList` has run; `setUpView`
// fills the list before it makes this object the table's data source.
int AssetBinController::numberOfRowsInTableView() const {
    return static_cast<int>(m_categoryList.size());
}

QVariant AssetBinController::objectValueForTableColumn(QString const& identifier, int row) const {
    if (identifier.isEmpty())
        throw std::logic_error("Invalid parameter not satisfying: identifier");
    // A bad row throws instead of reading past the list; -1 becomes a huge unsigned number and is
    // refused as well.
    CategoryEntry const& entry = m_categoryList.at(static_cast<std::size_t>(row));
    if (identifier == QLatin1String(iconKey))
        return entry.icon;
    if (identifier == QLatin1String(categoryKey))
        return entry.category;
    if (identifier == QLatin1String(tagKey))
        return entry.tag;
    throw std::logic_error("Invalid parameter not satisfying: value");
}

// --- set-up

void AssetBinController::setUpView() {
    auto* panel = new AssetBinPanelView(*this);
    // Stored before the rest is built, so that a call of `view` during the set-up returns this
    // panel instead of starting a second one.
    m_view = panel;
    panel->resize(328, 600);
    auto* top = new QWidget(panel);
    top->setAutoFillBackground(true);
    m_assetCategoryTable = new AssetTableView(top);
    m_assetPreviewTabView = new QStackedWidget(top);
    m_assetCategoryTabView = new QStackedWidget(panel);

    // The categories' views, in list order; a place held for each not made yet.
    for (CategoryEntry const& entry : categoryList()) {
        // The placeholder is needed even though it is empty: without it the pages after it would
        // no longer match their rows.
        QWidget* categoryView = entry.view ? entry.view->view() : nullptr;
        m_assetCategoryTabView->addWidget(categoryView ? categoryView : new QWidget());
    }
    // The preview panes, each under its identifier.
    auto addPreview = [this](char const* identifier, std::unique_ptr<AssetBinPreviewController> controller) {
        controller->setDragController(this);
        // Page and identifier are added together so that both have the same index;
        // `selectedPreviewIdentifier` and `selectPreviewTab` translate between them by position.
        // The image pane comes first and is therefore the one shown at the start.
        m_assetPreviewTabView->addWidget(controller->view() ? controller->view() : new QWidget());
        m_previewTabIdentifiers.push_back(identifier);
        m_assetPreviewControllers[identifier] = std::move(controller);
    };
    addPreview(kAssetBinPreviewImageType, std::make_unique<AssetBinImagePreviewController>());
    addPreview(kAssetBinPreviewVideoType, std::make_unique<AssetBinVideoPreviewController>());
    auto scrubbable = std::make_unique<AssetBinVideoPreviewController>();
    scrubbable->setScrubbable(true);
    addPreview(kAssetBinPreviewScrubbableVideoType, std::move(scrubbable));
    addPreview(kAssetBinPreviewMultipleSelectionType,
               std::make_unique<AssetBinMultipleSelectionPreviewController>());

    // Colours: the upper area a dark grey, the panel darker.
    QPalette palette = top->palette();
    palette.setColor(QPalette::Window, QColor(41, 41, 41));
    top->setPalette(palette);
    panel->setBackgroundColor(QColor(20, 20, 20));
    m_assetCategoryTable->setGradient(QColor::fromRgbF(0.09f, 0.514f, 0.984f),
                                      QColor::fromRgbF(0.0f, 0.204f, 0.776f));

    // Layout: list and preview side by side above the category view, which takes the rest.
    auto layOut = [this, panel, top] {
        // At the starting width of 328 the list covers 4 to 120 and the preview starts at 124 with
        // a width of 328 - 116 - 12 = 200, which leaves 4 at the right edge. The category view
        // gets 600 - 150 = 450 of the height.
        int const width = panel->width();
        top->setGeometry(0, 0, width, assetBinTopHeight);
        m_assetCategoryTable->setGeometry(4, 4, assetBinTableWidth, assetBinTopHeight - 8);
        m_assetPreviewTabView->setGeometry(assetBinTableWidth + 8, 4, width - assetBinTableWidth - 12,
                                           assetBinTopHeight - 8);
        // A panel lower than the upper area would give a negative height, so it stops at 0.
        m_assetCategoryTabView->setGeometry(0, assetBinTopHeight, width,
                                            std::max(0, panel->height() - assetBinTopHeight));
    };
    layOut();
    struct Relayout : QObject {
        std::function<void()> layOut;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize)
                layOut();
            // Returning false lets the panel handle the resize itself too.
            return false;
        }
    };
    auto* relayout = new Relayout();
    // The panel owns the filter, so the filter and the widget pointers in its function go when the
    // panel goes.
    relayout->setParent(panel);
    relayout->layOut = layOut;
    panel->installEventFilter(relayout);

    // These must be keys that `objectValueForTableColumn` knows, as it throws for others. That
    // function also answers for the tag, which has no column here.
    m_assetCategoryTable->setColumnIdentifiers({iconKey, categoryKey});
    m_assetCategoryTable->setSelectionDidChange([this] { tableViewSelectionDidChange(); });
    // The stacks, the panes and the selection handler are in place by now, so a row selected from
    // here on can be shown.
    m_assetCategoryTable->setDataSource(this);

    auto& centre = DefaultNotificationCenter::instance();
    // The handlers hold `this`, so the registrations are kept for the destructor to remove.
    m_notificationRegistrations.push_back(
        centre.addObserver(VeltranoProject::selectedObjectsChangedNotification, m_project.get(),
                           [this](void const*) { projectSelectedObjectsChanged(); }));
    m_notificationRegistrations.push_back(
        centre.addObserver(VeltranoProject::sourceBinChangedNotification, m_project.get(),
                           [this](void const*) { projectSourceBinChanged(); }));
    // The project object starts watching the selection and the source bin once it knows its document,
    // which the window registers after it has made its widgets.
    std::weak_ptr<VeltranoProject> const project = m_project;
    // Runs once control is back in the event loop. The weak pointer keeps the timer from
    // prolonging the project's life, and a panel destroyed first cancels the call.
    // `editorDocument` is called for its effect, so its result is dropped.
    QTimer::singleShot(0, panel, [project] {
        if (auto const alive = project.lock())
            alive->editorDocument();
    });
}

// --- previews

AssetBinPreviewController* AssetBinController::previewController(QString const& identifier) const {
    // Null for an identifier without a pane, including the one `selectedPreviewIdentifier` gives
    // when no pane is shown; callers have to check.
    auto const found = m_assetPreviewControllers.find(identifier);
    return found == m_assetPreviewControllers.end() ? nullptr : found->second.get();
}

QString AssetBinController::selectedPreviewIdentifier() const {
    if (!m_assetPreviewTabView)
        return {};
    int const index = m_assetPreviewTabView->currentIndex();
    return index >= 0 && index < static_cast<int>(m_previewTabIdentifiers.size())
               ? m_previewTabIdentifiers[static_cast<std::size_t>(index)]
               : QString();
}

AssetBinPreviewController* AssetBinController::selectedPreviewController() const {
    return previewController(selectedPreviewIdentifier());
}

void AssetBinController::selectPreviewTab(QString const& identifier) {
    // The pane on show is told before the switch, even when the same pane is chosen again. An
    // unknown identifier leaves that pane showing.
    if (AssetBinPreviewController* shown = selectedPreviewController())
        shown->selectionChanged();
    auto const found = std::find(m_previewTabIdentifiers.begin(), m_previewTabIdentifiers.end(), identifier);
    if (found != m_previewTabIdentifiers.end() && m_assetPreviewTabView)
        m_assetPreviewTabView->setCurrentIndex(static_cast<int>(found - m_previewTabIdentifiers.begin()));
}

void AssetBinController::assetsSelected(std::vector<AssetPtr> const& assets) {
    // None or one asset goes to `assetSelected`, which chooses the pane by type; two or more share
    // the multiple-selection pane, and none of their images is watched.
    if (assets.size() <= 1) {
        assetSelected(assets.empty() ? nullptr : assets.back());
        return;
    }
    stopObservingImage();
    selectPreviewTab(kAssetBinPreviewMultipleSelectionType);
    m_activePreviewController = previewController(kAssetBinPreviewMultipleSelectionType);
    if (m_activePreviewController)
        m_activePreviewController->setAssets(assets);
}

void AssetBinController::assetSelected(AssetPtr const& asset) {
    // At most one asset is watched at a time, so the previous one is let go before either branch.
    stopObservingImage();
    if (asset) {
        // Before `setUpView` there are no panes, so a selection made that early is not shown.
        if (m_assetPreviewControllers.empty())
            return;
        QString const type = asset->previewType();
        selectPreviewTab(type);
        m_activePreviewController = previewController(type);
        if (!m_activePreviewController) {
            VtLog::warn("No preview pane for the preview type ", type.toStdString());
            return;
        }
        m_activePreviewController->setAsset(asset);
        observeImageOf(asset);
    } else {
        // The pane in use may be a video pane, so it is emptied before the image pane takes over
        // as the empty state.
        if (m_activePreviewController)
            m_activePreviewController->setAsset(nullptr);
        selectPreviewTab(kAssetBinPreviewImageType);
        m_activePreviewController = previewController(kAssetBinPreviewImageType);
        if (m_activePreviewController)
            m_activePreviewController->setAsset(nullptr);
    }
    // Set again at each selection because the menu belongs to the active category, which may have
    // changed; null when there is no category or it has no menu.
    if (m_activePreviewController)
        m_activePreviewController->setContextMenu(
            m_activeCategoryController ? m_activeCategoryController->contextMenu() : nullptr);
}

// Expects `stopObservingImage` to have run: the asset and the registration are overwritten here,
// and an earlier handler could then no longer be removed.
void AssetBinController::observeImageOf(AssetPtr const& asset) {
    m_observedAsset = asset;
    m_imageObservation = asset->addChangeHandler([this](std::string const& key) {
        if (key != "image" || !m_activePreviewController)
            return;
        // The pane shows the new image: its assets are shown again.
        std::vector<AssetPtr> const shown = m_activePreviewController->assets();
        // The assets are copied out first, since emptying the pane loses them.
        m_activePreviewController->setAsset(nullptr);
        // Put off to the event loop because showing the assets again calls `stopObservingImage`,
        // which would remove this handler while it is still running. Tied to the panel, the call
        // is dropped if the panel goes first.
        QTimer::singleShot(0, m_view.data(), [this, shown] { assetsSelected(shown); });
    });
}

void AssetBinController::stopObservingImage() {
    // The shared pointer keeps the asset alive until its handler is removed. A second call finds
    // no asset and does nothing.
    if (m_observedAsset)
        m_observedAsset->removeChangeHandler(m_imageObservation);
    m_observedAsset.reset();
    m_imageObservation = 0;
}

void AssetBinController::startPreview() {
    // Asks the pane on show, and panes that do not play, such as one that declines `answersPlay`,
    // ignore the pointer.
    if (AssetBinPreviewController* shown = selectedPreviewController(); shown && shown->answersPlay())
        shown->startPlay();
}

void AssetBinController::stopPreview() {
    if (AssetBinPreviewController* shown = selectedPreviewController(); shown && shown->answersPlay())
        shown->stopPlay();
}

// --- project notifications and presses elsewhere

void AssetBinController::projectSelectedObjectsChanged() {
    // During a drag the dragged asset has to stay selected, so the check is skipped here and made
    // in `endDrag` instead.
    if (m_project && m_project->numSelectedObjects() > 0 && !m_isDragging && m_activeCategoryController)
        m_activeCategoryController->deselectIfNotApplicableToTimeline();
}

void AssetBinController::projectSourceBinChanged() {
    showMedia();
}

void AssetBinController::assetBinMonitorEvent(QEvent* event) {
    auto* press = dynamic_cast<QMouseEvent*>(event);
    if (!press || !m_view)
        return;
    QPoint const global = press->globalPosition().toPoint();
    QWidget* const under = QApplication::widgetAt(global);
    QWidget* const window = m_view->window();
    // Menus, pop-ups and dialogs are windows of their own, so using them keeps the bin's
    // selection.
    if (!under || under->window() != window)
        return;
    QPoint const location = window->mapFromGlobal(global);
    // The bin's rectangle is moved into the window's coordinates to compare it with the pointer;
    // inside the bin, the categories handle their own selection.
    if (QRect(m_view->mapTo(window, QPoint(0, 0)), m_view->size()).contains(location))
        return;
    EditorDocument* const document = m_project ? m_project->editorDocument() : nullptr;
    CocoaMainEditorWindow* const editor = document ? document->mainEditorWindow() : nullptr;
    if (!editor) {
        VtLog::error("The asset bin's window has no main editor window: Nil!=mainWindow");
        return;
    }
    auto* const main = qobject_cast<QMainWindow*>(window);
    // The central widget leaves out the window's menu bar, tool bars and docks. A window without
    // one counts as a whole.
    QWidget* const content = main && main->centralWidget() ? main->centralWidget() : window;
    QRect area(content->mapTo(window, QPoint(0, 0)), content->size());
    // The status bar does not clear the selection: with content 800 high and a status bar of 24,
    // the area ends 776 below the content's top.
    area.setHeight(area.height() - static_cast<int>(editor->heightOfStatusBar()));
    if (area.contains(location) && m_activeCategoryController) {
        m_activeCategoryController->deselectAll();
        // Clearing a category's selection does not by itself reach the preview, so the pane is
        // emptied here.
        assetsSelected({});
    }
}

// --- onto the timeline

void AssetBinController::addAssetsToTimelineAtPlayhead(std::vector<AssetPtr> const& assets) {
    // Assets are added in the order given. Null ones, those that offer no object and those whose
    // object comes out null are passed over without stopping the rest.
    for (AssetPtr const& asset : assets) {
        if (!asset || !asset->answersObjectForProject())
            continue;
        std::shared_ptr<VtMediaLib::VtObject const> const object = asset->objectForProject(m_project.get());
        if (object && m_project)
            m_project->addObjectAtPlayhead(object);
    }
}

void AssetBinController::copyDraggableAsset(AssetPtr const& asset, QMimeData& pasteboard,
                                            QStringList const& additionalTypes) {
    // Open renames end before the drag.
    tellCategoriesThatTheSelectedCategoryWillChange();
    // The drag object is made before the start is announced and the core drag begins. The asset
    // must not be null; `dragAsset` checks that before calling.
    std::shared_ptr<DragObject> const dragObject = asset->dragObjectFromProject(m_project.get());
    DefaultNotificationCenter::instance().post(dragStartedNotification, this);
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    DragController* const drags = factory ? factory->dragController() : nullptr;
    if (!drags)
        throw std::logic_error("Invalid parameter not satisfying: dragController");
    drags->startDrag(nullptr, dragObject, nullptr);
    // The drag object travels through the core drag controller; the type tells the views a core drag
    // is under way.
    pasteboard.clear();
    pasteboard.setData(CocoaDragAdaptor::pasteboardType(), QByteArray());
    for (QString const& type : additionalTypes)
        pasteboard.setData(type, QByteArray());
}

void AssetBinController::dragAsset(AssetPtr const& asset, QImage const& image, QWidget* view,
                                   QPoint const& point) {
    if (!asset || !view)
        return;
    auto pasteboard = std::make_unique<QMimeData>();
    copyDraggableAsset(asset, *pasteboard);
    // Set after `copyDraggableAsset`, which throws without a drag controller; the flag then stays
    // false instead of blocking deselection from then on.
    m_isDragging = true;
    // Qt may delete the drag object itself while `exec` runs, and the guarded pointer shows that
    // afterwards.
    QPointer<QDrag> drag = new QDrag(view);
    // The drag takes ownership of the data, hence `release`.
    drag->setMimeData(pasteboard.release());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        // The image stands at the point of the view; the pointer keeps its place on it.
        QPoint const pointer = view->mapFromGlobal(QCursor::pos());
        // With the image at (50, 30) in the view and the pointer at (70, 40), the hot spot is (20,
        // 10), so the image does not jump as the drag begins.
        drag->setHotSpot(pointer - point);
    }
    // Returns when the user lets go.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    if (drag)
        drag->deleteLater();
    // Events are still handled while `exec` waits, so project notifications can arrive with the
    // flag set; from here they count again.
    m_isDragging = false;
    endDrag();
}

// Makes up for the deselection held back during the drag, for instance when the drop left timeline
// objects selected, then closes the core drag. Unlike the start, it accepts a missing drag
// controller.
void AssetBinController::endDrag() {
    if (m_project && m_project->numSelectedObjects() > 0 && m_activeCategoryController)
        m_activeCategoryController->deselectIfNotApplicableToTimeline();
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    if (DragController* const drags = factory ? factory->dragController() : nullptr)
        drags->endDrag(false);
}

} // namespace VtEditor
