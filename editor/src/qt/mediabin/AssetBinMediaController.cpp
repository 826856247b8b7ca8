/*
 * Keeps a grid of media tiles in step with the project's source bin and carries out what the user
 * does with them: drag, drop, rename, delete, relink, reveal and import. A change notice from the
 * project leads to sourceBinChanged, which compares bin and list and adds or removes descriptors;
 * the tiles redraw through the handlers installed on them. User actions run the other way, as
 * commands or calls on the project, and the resulting notice updates the list. Files on disk are
 * checked when the application becomes active and before a rename or reveal. Actions end a running
 * rename first, since that may change the file's name.
 */
#include "editor/qt/mediabin/AssetBinMediaController.h"

#include "actionlib/ZuProject.h"
#include "editor/core/commands/RemoveSourceInstancesFromTimelineCmd.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/project/SourceRelinker.h"
#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/assetBin/DragDroppableCollectionView.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/MissingFileDialogs.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/exporter/ExportEndedController.h"
#include "editor/qt/mediabin/AssetBinMediaFileDropHandler.h"
#include "editor/qt/mediabin/AssetBinMediaImageDropHandler.h"
#include "editor/qt/mediabin/AssetBinMediaPromisedFileDropHandler.h"
#include "editor/qt/mediabin/MediaBinItemView.h"
#include "editor/qt/mediabin/MediaDescriptor.h"
#include "editor/qt/mediabin/MediaNameField.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/util/FormatText.h"
#include "editor/qt/util/KryFormatters.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/UnloadSourceCmd.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_set>

namespace VtEditor {

namespace {

// The layout in itemViewClass is worked out from these four sizes, so the icon must stay smaller
// than the tile and leave room below for the name.
constexpr int mediaTileWidth = 100;
constexpr int mediaTileHeight = 90;
constexpr int mediaIconWidth = 88;
constexpr int mediaIconHeight = 60;

// Counts by walking the bin, so the cost grows with its size. A null bin counts as 0.
std::size_t mediaSourceCount(VtMediaLib::SourceBin const* bin) {
    std::size_t count = 0;
    if (bin)
        for (auto it = bin->begin(); it != bin->end(); ++it)
            ++count;
    return count;
}

// Null when the asset is null or is some other kind of asset, so callers must check the result.
std::shared_ptr<MediaDescriptor> mediaDescriptorOf(AssetPtr const& asset) {
    return std::dynamic_pointer_cast<MediaDescriptor>(asset);
}

// Something is at the path (a link that points nowhere counts).
bool mediaPathExists(std::string const& path) {
    // symlink_status looks at the link itself and doesn't follow it, which is why a dangling link
    // counts. The error_code overload keeps a failed lookup from throwing; the answer is then
    // false.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Only one file check runs at a time in the process.
bool s_validatingAllMedia = false;

} // namespace

AssetBinMediaController::AssetBinMediaController(AssetBinController* parent, VeltranoProject* project)
    : AssetBinCollectionBase(parent, {}), m_project(project) {
    // The order matters: dragOperationForDraggingPasteboard asks the handlers in this sequence and
    // the first one that accepts gets the drop.
    m_dropHandlers.push_back(std::make_unique<AssetBinMediaFileDropHandler>(project));
    m_dropHandlers.push_back(std::make_unique<AssetBinMediaPromisedFileDropHandler>(project));
    m_dropHandlers.push_back(std::make_unique<AssetBinMediaImageDropHandler>(project));
    try {
        // Getting the project may throw. The controller is still built then, and sourceBinChanged
        // returns early as long as there is no bin.
        if (m_project)
            m_sourceBin = m_project->project()->sourceBin();
    } catch (std::exception const& e) {
        VtLog::error("AssetBinMediaController - no source bin: ", e.what());
    }
    setUpView(nullptr);
    // New media appears where the user looks for it, and a new tile is not selected by itself.
    m_assetsController.setSelectsInsertedObjects(false);
    auto addSelectionAction = [this](char const* title, std::function<void()> action) {
        QAction* item =
            m_menu->addAction(QString::fromStdString(Localizer::localizeString(title, "MediaBin")), action);
        // Remembered so that validateMenuItems can hide these entries when nothing is selected.
        // Import and tutorials are added to the menu directly and so stay visible.
        m_selectionActions.push_back(item);
    };
    addSelectionAction("Add to Timeline", [this] { addToTimeline(); });
    addSelectionAction("Delete", [this] { deleteMedia(); });
    addSelectionAction("Rename", [this] { renameMedia(); });
    addSelectionAction("Update File...", [this] { updateFile(); });
    addSelectionAction("Show in Folder", [this] { revealInFinder(); });
    m_menu->addAction(QString::fromStdString(Localizer::localizeString("Import Media...", "MediaBin")),
                      [this] { importMedia(); });
    m_menu->addAction(QString::fromStdString(Localizer::localizeString("Media Tutorials", "MediaBin")),
                      [this] { showTutorials(); });
    // The selection may have changed since the menu was last shown, so the entries are brought up
    // to date just before it opens.
    QObject::connect(m_menu.data(), &QMenu::aboutToShow, [this] { validateMenuItems(); });
    validateMenuItems();

    // While sourceBinChanged removes a tile, m_deletingSources is set and the parent is told of an
    // empty selection, so it isn't handed assets that are on their way out.
    m_selectionObserver = m_assetsController.addObserver({}, [this] {
        endRename();
        if (m_parent)
            m_parent->assetsSelected(m_deletingSources ? std::vector<AssetPtr>() : selectedAssets());
    });
    m_sourceBinRegistration = DefaultNotificationCenter::instance().addObserver(
        VeltranoProject::sourceBinChangedNotification, m_project,
        [this](void const*) { sourceBinChanged(); });
    // The observer reports later changes; this first call fills the list with what the bin already
    // holds.
    sourceBinChanged();
    // Kept as a function member that revealInFinder calls. The window is looked up at the time of
    // the call, so a view that has gone by then gives null.
    m_revealer = [this](std::string const& path) {
        return ExportEndedController::revealInFileManager(path, m_view ? m_view->window() : nullptr);
    };
    if (VeltranoZuAppDelegate* delegate = VeltranoZuAppDelegate::sharedAppDelegate()) {
        delegate->registerForApplicationDidBecomeActiveNotifications(this);
        // Lets the destructor unregister just when registration really took place, as there may be
        // no delegate here.
        m_registeredForActivation = true;
    }
    // A rename in progress ends when the application goes to the background.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        application && m_view)
        QObject::connect(application, &QGuiApplication::applicationStateChanged, m_view.data(),
                         [this](Qt::ApplicationState state) {
                             if (state != Qt::ApplicationActive)
                                 endRename();
                         });
}

AssetBinMediaController::~AssetBinMediaController() {
    if (VeltranoZuAppDelegate* delegate = VeltranoZuAppDelegate::sharedAppDelegate();
        delegate && m_registeredForActivation)
        delegate->unRegisterForApplicationDidBecomeActiveNotifications(this);
    // After cleanup the registration is 0 and this is skipped; without cleanup it is still removed
    // here, because the observer's lambda holds this controller.
    if (m_sourceBinRegistration)
        DefaultNotificationCenter::instance().removeObserver(m_sourceBinRegistration);
    // The alert's button handler calls back into this controller, so an open alert must not
    // outlive it. The pointer is null when no alert is open, and deleting null does nothing.
    delete m_alert.data();
}

void AssetBinMediaController::cleanup() {
    // This points into m_dropHandlers, so it is cleared before the handlers are destroyed.
    m_activeDropHandler = nullptr;
    m_dropHandlers.clear();
    if (m_sourceBinRegistration)
        DefaultNotificationCenter::instance().removeObserver(m_sourceBinRegistration);
    // Zero means not registered. Resetting it keeps the destructor, or a second cleanup, from
    // removing the same observer again.
    m_sourceBinRegistration = 0;
    if (m_selectionObserver)
        m_assetsController.removeObserver(m_selectionObserver);
    m_selectionObserver = 0;
    // Comes last, when both observers are off, so changes the base makes to the list no longer
    // call back into this class.
    AssetBinCollectionBase::cleanup();
}

// --- the list

void AssetBinMediaController::sourceBinChanged() {
    if (!m_sourceBin)
        return;
    // Both ways: a change may add some sources and remove others at once.
    // The bin read once: asking it about each tile would walk it once a tile.
    std::vector<SourcePtr> binned;
    // Raw pointers serve as identity keys; the shared pointers in the vector above keep the
    // sources alive during the comparison.
    std::unordered_set<VtMediaLib::Source const*> inBin;
    for (auto it = m_sourceBin->begin(), end = m_sourceBin->end(); it != end; ++it) {
        binned.push_back(*it);
        inBin.insert(binned.back().get());
    }
    // Works with a bin of A and C against a list of A and B: B's tile is removed, A is noted as
    // listed, and C is added in the second loop. The list is copied first because the loop removes
    // from it.
    std::vector<AssetPtr> const known = m_assetsController.content();
    std::unordered_set<VtMediaLib::Source const*> listed;
    listed.reserve(known.size());
    for (AssetPtr const& asset : known) {
        auto const descriptor = mediaDescriptorOf(asset);
        // An asset that isn't a media descriptor matches neither branch and is left where it is.
        if (descriptor && !inBin.count(descriptor->source().get())) {
            // Removing a tile can change the selection and fire the observer at once, so the flag
            // has to be up during exactly this call.
            m_deletingSources = true;
            m_assetsController.removeObject(asset);
            m_deletingSources = false;
        } else if (descriptor) {
            listed.insert(descriptor->source().get());
        }
    }
    std::vector<std::string> goneNames;
    for (SourcePtr const& source : binned) {
        if (source && !listed.count(source.get())) {
            // Done before the descriptor is made, so the new tile starts from the source's final
            // online state.
            takeOfflineWhenItsFileIsGone(source, goneNames);
            auto const descriptor = MediaDescriptor::initWithProject(m_project, source);
            // The tile shows the descriptor's new picture and name; the grid may be gone first.
            QPointer<DragDroppableCollectionView> const grid = m_collectionView;
            // A raw pointer, used for comparison alone. The handler is given to the descriptor, so
            // capturing a shared pointer to it could make the descriptor keep itself alive.
            AssetProtocol const* const shown = descriptor.get();
            descriptor->addChangeHandler([grid, shown](std::string const&) {
                // The tile is looked up at the time of the change, since its index can shift as
                // media come and go. A null item marks the end of the grid.
                for (std::size_t i = 0; grid && grid->itemAtIndex(i); ++i)
                    if (DragDroppableCollectionViewItem* item = grid->itemAtIndex(i);
                        item->representedObject().get() == shown && item->view())
                        item->view()->itemChanged();
            });
            m_assetsController.addObject(descriptor);
        }
    }
    validateMenuItems();
    // The sheet opens once the model has told everyone of the change, not from inside its notice.
    if (!goneNames.empty() && m_view)
        QMetaObject::invokeMethod(
            m_view.data(),
            [view = m_view, goneNames] {
                // The call is queued, so the view may have been destroyed by the time it runs.
                if (view)
                    CocoaSelectMissingFileUtils::reportMissingFilesWithBadFileList(goneNames, view->window());
            },
            Qt::QueuedConnection);
}

void AssetBinMediaController::takeOfflineWhenItsFileIsGone(SourcePtr const& source,
                                                           std::vector<std::string>& goneNames) {
    if (!m_project || !SourceRelinker::isOnlineWithItsFileGone(*source))
        return;
    VtMediaLib::MediaFileStats const* const stats = source->mediaFileStats();
    VtLog::error("sourceBinChanged - ", stats->filename(), " is gone; its media is offline");
    // The name is collected only if the source was really taken offline. Just the last path part
    // is reported: "/media/a/clip.mov" gives "clip.mov", while the log has the full path.
    if (m_project->offlineSource(source))
        goneNames.push_back(std::filesystem::path(stats->filename()).filename().string());
}

// Compares source pointers, not paths, so two sources that use the same file stay distinct. Walks
// the list and returns null when no tile shows the source.
std::shared_ptr<MediaDescriptor>
AssetBinMediaController::descriptorForKnownSource(SourcePtr const& source) const {
    for (AssetPtr const& asset : m_assetsController.content())
        if (auto const descriptor = mediaDescriptorOf(asset); descriptor && descriptor->source() == source)
            return descriptor;
    return nullptr;
}

// Null when there is no grid, nothing is selected, or the selected view is of another class; the
// rename calls then do nothing.
MediaBinItemView* AssetBinMediaController::firstSelectedMediaBinItemView() const {
    return m_collectionView ? dynamic_cast<MediaBinItemView*>(m_collectionView->firstSelectedView())
                            : nullptr;
}

// --- the grid's delegate

bool AssetBinMediaController::answers(Optional operation) const {
    // These two are handled by this class, in keyDown and removeItems. An optional operation added
    // here must be announced too, and the rest is left to the base class.
    return operation == Optional::KeyDown || operation == Optional::RemoveItems ||
           AssetBinCollectionBase::answers(operation);
}

ItemViewClass AssetBinMediaController::itemViewClass() const {
    // The tiles live in this controller's grid and go with it.
    auto* const self = const_cast<AssetBinMediaController*>(this);
    // Pairs the view type with a function that builds a tile. The function captures this
    // controller, because an ended rename calls back into it.
    return {std::type_index(typeid(MediaBinItemView)), [self] {
                auto* view = new MediaBinItemView();
                auto* icon = new QLabel(view);
                // Centres the icon: (100 - 88) / 2 leaves 6 on either side. It covers 4 to 64 in
                // height, and the name below starts at 90 - 24 = 66.
                icon->setGeometry((mediaTileWidth - mediaIconWidth) / 2, 4, mediaIconWidth, mediaIconHeight);
                icon->setAlignment(Qt::AlignCenter);
                // Lets presses on the picture reach the tile, which needs them for selecting and
                // dragging.
                icon->setAttribute(Qt::WA_TransparentForMouseEvents);
                auto* name = new MediaNameField(view);
                name->setGeometry(2, mediaTileHeight - 24, mediaTileWidth - 4, 20);
                name->setAlignment(Qt::AlignHCenter);
                // The name field refuses the characters a media name may not hold.
                auto formatter = std::make_shared<BlackListFormatter>();
                formatter->setIllegalCharsWithString(QStringLiteral("\\/:"));
                // The field is the validator's parent, so the validator is deleted with it.
                name->setValidator(new FormatterValidator(formatter, name));
                MediaBinItemView::showNameFieldAsLabel(*name);
                // The icon and the name field are children of the tile, so the captured raw
                // pointers live as long as the view that holds this handler.
                view->setItemChangedHandler([icon, name](DragDroppableItemView& tile) {
                    DragDroppableCollectionViewItem const* const item = tile.item();
                    AssetProtocol const* const asset = item ? item->representedObject().get() : nullptr;
                    // A movie's poster is read meanwhile: the tile shows it once it is there.
                    auto const descriptor = item ? mediaDescriptorOf(item->representedObject()) : nullptr;
                    QImage const image = descriptor ? descriptor->imageWithoutWaiting()
                                         : asset    ? asset->image()
                                                    : QImage();
                    // A null image clears the label, so a reused tile doesn't keep the previous
                    // picture. The scaling keeps proportions: 1760 x 1000 becomes 88 x 50, and 600
                    // x 600 becomes 60 x 60.
                    icon->setPixmap(image.isNull() ? QPixmap()
                                                   : QPixmap::fromImage(image.scaled(
                                                         mediaIconWidth, mediaIconHeight, Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation)));
                    name->setText(asset ? asset->name() : QString());
                    tile.setToolTip(asset ? asset->name() : QString());
                });
                // An ended rename renames the file; the field shows the file's name, the new one once
                // the source has followed.
                view->setRenameEndedHandler([self](MediaBinItemView& tile, QString const& edited) {
                    DragDroppableCollectionViewItem const* const item = tile.item();
                    auto const descriptor = item ? mediaDescriptorOf(item->representedObject()) : nullptr;
                    if (!descriptor)
                        return;
                    // The current name goes back into the field before the rename is tried, so a
                    // refused rename leaves the true name showing.
                    if (QLineEdit* field = tile.getNameTextField())
                        field->setText(descriptor->name());
                    if (edited != descriptor->name())
                        self->renameMediaTo(descriptor, edited);
                });
                return view;
            }};
}

void AssetBinMediaController::preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                                DragDroppableCollectionViewItem* item,
                                                DragDroppableCollectionView* view) {
    // Ending the rename first matters because the path read further down would otherwise be the
    // one from before the rename.
    endRename();
    if (!m_parent || !item || !view)
        return;
    if (m_project)
        m_project->deselectAll();
    auto const descriptor = mediaDescriptorOf(item->representedObject());
    if (!descriptor)
        return;
    std::vector<AssetPtr> const selected = selectedAssets();
    // A drag carries one file, so a multiple selection is narrowed to the dragged tile: with 0, 2
    // and 5 selected, dragging 2 leaves just 2. If the dragged tile isn't selected, the selection
    // stays as it is.
    if (std::find(selected.begin(), selected.end(), item->representedObject()) != selected.end()) {
        long const index = m_assetsController.indexOfArrangedObject(item->representedObject());
        // The index is signed and negative when the item isn't arranged; cast to size_t, it would
        // become a huge index.
        if (index >= 0)
            m_assetsController.setSelectionIndexes({static_cast<std::size_t>(index)});
    }
    QString const path = descriptor->fullPath();
    DragDroppableItemView* const tile = item->view();
    QImage const image = draggableImageWithSize(descriptor->image(), tile ? tile->size() : QSize());
    // The path is copied into the lambda, so filling in the data doesn't depend on the descriptor
    // still being there.
    AssetBinUtil::preparePasteboard(std::move(pasteboard), item, view, m_parent, image,
                                    {QStringLiteral("text/uri-list")},
                                    [path](QMimeData& data) { data.setUrls({QUrl::fromLocalFile(path)}); });
}

Qt::DropAction AssetBinMediaController::dragOperationForDraggingPasteboard(QMimeData const& pasteboard) {
    endRename();
    // Forgets the handler of an earlier drag, so a pasteboard that nobody accepts can't be dropped
    // on it.
    m_activeDropHandler = nullptr;
    for (auto const& handler : m_dropHandlers) {
        Qt::DropAction const operation = handler->dragOperationForDraggingPasteboard(pasteboard);
        if (operation != Qt::IgnoreAction) {
            // Remembered for performDropOperation, which doesn't ask the handlers again.
            m_activeDropHandler = handler.get();
            return operation;
        }
    }
    return Qt::IgnoreAction;
}

bool AssetBinMediaController::performDropOperation(QDropEvent& dropInfo) {
    DropHandler* const handler = m_activeDropHandler;
    // Cleared before the drop runs, so a choice serves for one drop. A drop with no accepted drag
    // before it returns false.
    m_activeDropHandler = nullptr;
    return handler && handler->performDropOperation(dropInfo);
}

void AssetBinMediaController::keyDown(QKeyEvent* event, DragDroppableCollectionView*) {
    int const key = event->key();
    if (!selectedAssets().empty() && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        deleteMedia();
        event->accept();
        return;
    }
    // An ignored key event goes on to the parent widget, so other keys, and delete with nothing
    // selected, can still be handled there.
    event->ignore();
}

// Works from the current selection, not from the assets handed in, and so goes through the same
// confirmation as the menu entry.
void AssetBinMediaController::removeItems(std::vector<Asset> const&) {
    deleteMedia();
}

void AssetBinMediaController::showTutorials() {
    showHelpForTag(UserAssistanceManager::mediaTag());
}

// --- actions

void AssetBinMediaController::validateMenuItems() {
    // Needs both a list that isn't empty and a selection; otherwise the entries are hidden as well
    // as disabled.
    bool const applies = !m_assetsController.arrangedObjects().empty() && !selectedAssets().empty();
    for (QAction* item : m_selectionActions) {
        item->setVisible(applies);
        item->setEnabled(applies);
    }
}

// Ending an edit runs the tile's rename handler, which may rename the file on disk. Does nothing
// when no media tile is selected.
void AssetBinMediaController::endRename() {
    if (MediaBinItemView* view = firstSelectedMediaBinItemView())
        view->endRename();
}

void AssetBinMediaController::addToTimeline() {
    endRename();
    if (m_parent)
        m_parent->addAssetsToTimelineAtPlayhead(selectedAssets());
}

// With several tiles selected, just the first one goes into editing.
void AssetBinMediaController::renameMedia() {
    if (MediaBinItemView* view = firstSelectedMediaBinItemView())
        view->startRename();
}

// True as soon as one selected source has an instance on the timeline. Without a project or a
// timeline, or when getting the project throws, the answer is false and deleteMedia doesn't ask.
bool AssetBinMediaController::areSelectedMediaInUseByTimeline() const {
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    try {
        project = m_project ? m_project->project() : nullptr;
    } catch (std::exception const&) {
        return false;
    }
    auto const timeline = project ? project->timeline() : nullptr;
    if (!timeline)
        return false;
    for (AssetPtr const& asset : selectedAssets())
        if (auto const descriptor = mediaDescriptorOf(asset);
            descriptor && timeline->hasInstanceOf(descriptor->source()))
            return true;
    return false;
}

void AssetBinMediaController::deleteMedia() {
    endRename();
    // Taken before anything is removed. removeSelectedMedia compares against it to tell the first
    // removal from the later ones.
    m_numberOfMediaBeforeDelete = mediaSourceCount(m_sourceBin.get());
    if (areSelectedMediaInUseByTimeline())
        askUserToConfirmRemove();
    else
        removeSelectedMedia();
}

void AssetBinMediaController::askUserToConfirmRemove() {
    // One question at a time: a second delete while the alert is open is dropped. The alert
    // deletes itself on closing, which makes m_alert null again.
    if (m_alert)
        return;
    QWidget* const parent = m_view ? m_view->window() : nullptr;
    auto* alert = new QMessageBox(parent);
    m_alert = alert;
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(
        QString::fromStdString(Localizer::localizeString("Selected media is on the timeline", "MediaBin")));
    alert->setInformativeText(QString::fromStdString(
        Localizer::localizeString("Delete the media and all occurrences on the timeline?", "MediaBin")));
    QAbstractButton* const cancel = alert->addButton(
        QString::fromStdString(Localizer::localizeString("Cancel", "")), QMessageBox::RejectRole);
    QAbstractButton* const remove = alert->addButton(
        QString::fromStdString(Localizer::localizeString("Delete", "")), QMessageBox::DestructiveRole);
    // Cancel is the default, so pressing Enter keeps the media.
    alert->setDefaultButton(qobject_cast<QPushButton*>(cancel));
    QObject::connect(alert, &QMessageBox::buttonClicked, [this, remove](QAbstractButton* button) {
        if (button != remove)
            return;
        // The handler runs inside Qt's event handling, which exceptions must not pass through.
        try {
            removeSelectedMedia();
        } catch (...) {
        }
    });
    // Returns at once. The removal happens later in the handler, with the selection as it is at
    // that moment.
    alert->open();
}

void AssetBinMediaController::removeSelectedMedia() {
    // The sources are collected up front because removing one makes sourceBinChanged take its tile
    // out, which alters the selection.
    std::vector<SourcePtr> sources;
    for (AssetPtr const& asset : selectedAssets())
        if (auto const descriptor = mediaDescriptorOf(asset))
            sources.push_back(descriptor->source());
    for (SourcePtr const& source : sources) {
        // With 5 sources and 2 to delete, the first sees 5 equal to 5 and stands alone; the second
        // sees 4 and is joined to it, giving one undo step. If the first removal failed, the count
        // is still 5 and the second isn't merged into an unrelated earlier command.
        bool const combine = mediaSourceCount(m_sourceBin.get()) != m_numberOfMediaBeforeDelete;
        removeSource(source, combine);
    }
}

void AssetBinMediaController::removeSource(SourcePtr const& source, bool combineWithPrevious) {
    if (!m_project || !source)
        return;
    try {
        auto const project = m_project->project();
        // The timeline instances go before the source is unloaded, so no instance is left
        // referring to an unloaded source.
        m_project->executeCommand(RemoveSourceInstancesFromTimelineCmd::create(source, project->timeline()));
        m_project->executeCommand(VtMediaLib::UnloadSourceCmd::create(source));
        // Joins the two commands above into one. The second call below joins that one with the
        // removal of the previous source. If a command throws, the joining is skipped and the
        // error logged.
        m_project->combineLastCommands();
        if (combineWithPrevious)
            m_project->combineLastCommands();
    } catch (std::exception const& e) {
        VtLog::error("!!!!! Error removing source = ", e.what(), "!!!!!");
    }
}

void AssetBinMediaController::updateFile() {
    endRename();
    std::vector<AssetPtr> const selected = selectedAssets();
    // With several media selected, the last one is updated.
    auto const descriptor = selected.empty() ? nullptr : mediaDescriptorOf(selected.back());
    SourcePtr const source = descriptor ? descriptor->source() : nullptr;
    if (!source || !m_project)
        return;
    try {
        // Read before the user chooses a file, because the descriptor reports the new path
        // afterwards and the file list needs both.
        std::string const oldPath = descriptor->fullPath().toStdString();
        if (!selectNewFileForSource(source))
            return;
        if (ProjectFileList* files = m_project->projectFileList())
            files->updateOldSrcPath(oldPath, descriptor->fullPath().toStdString());
    } catch (std::exception const& e) {
        VtLog::error("Error updating source for new user selected file error = ", e.what());
    }
}

// Requires a project, which updateFile has checked. False when there is no document or no new file
// was taken, and updateFile then leaves the file list alone.
bool AssetBinMediaController::selectNewFileForSource(SourcePtr const& source) {
    EditorDocument* const document = m_project->editorDocument();
    if (document && CocoaSelectMissingFileUtils::askUserToLocateFileForSource(source, *document))
        return true;
    VtLog::info("selectNewFileForSource - file, was incompatible");
    return false;
}

} // namespace VtEditor

namespace VtEditor {

// --- renaming, revealing and importing

bool AssetBinMediaController::renameMediaTo(std::shared_ptr<MediaDescriptor> const& descriptor,
                                            QString const& name) {
    if (!descriptor)
        return false;
    // An unchanged name counts as success without touching the file or checking it.
    if (name == descriptor->name())
        return true;
    // A missing file has already been reported by the check, so no rename alert is added on top.
    if (!checkMediaFile(*descriptor))
        return false;
    QString failure;
    if (descriptor->setName(name, &failure))
        return true;
    showRenameFailure(name, failure);
    return false;
}

void AssetBinMediaController::showRenameFailure(QString const& name, QString const& reason) {
    // A newer failure replaces an alert that is still open. The pointer is null if the last one
    // has closed.
    delete m_renameAlert.data();
    QWidget* const parent = m_view ? m_view->window() : nullptr;
    auto* alert = new QMessageBox(parent);
    alert->setObjectName(QStringLiteral("MediaRenameFailedAlert"));
    m_renameAlert = alert;
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    // The name is put in place of %@ after translation, so the localized text must keep that mark.
    alert->setText(formatWithObjects(QString::fromStdString(Localizer::localizeString(
                                         "The media could not be renamed \"%@\".", "MediaBin")),
                                     {name}));
    alert->setInformativeText(reason);
    alert->addButton(QString::fromStdString(Localizer::localizeString("OK", "")), QMessageBox::AcceptRole);
    alert->open();
}

void AssetBinMediaController::revealInFinder() {
    endRename();
    std::vector<AssetPtr> const selected = selectedAssets();
    auto const descriptor = selected.empty() ? nullptr : mediaDescriptorOf(selected.back());
    // The check may relink the media to a moved file, so the path is read after it and not before.
    if (!descriptor || !checkMediaFile(*descriptor))
        return;
    // Gives an absolute path without dot parts: "/media/a/../clip.mov" becomes "/media/clip.mov".
    QString const path = QDir::cleanPath(QFileInfo(descriptor->fullPath()).absoluteFilePath());
    if (m_revealer)
        m_revealer(path.toStdString());
}

void AssetBinMediaController::importMedia() {
    endRename();
    if (m_project)
        m_project->importFile();
}

// --- checking the files

bool AssetBinMediaController::validateMedia(MediaDescriptor const& descriptor, ProjectFileList* files,
                                            bool& writeOut, std::vector<std::string>& badNames) {
    // Returns true when the media is bad or offline. New failures go into badNames; writeOut is
    // set, never cleared, so one flag can gather the result of many calls.
    SourcePtr const source = descriptor.source();
    if (!source || !m_project)
        return false;
    std::string const path = descriptor.fullPath().toStdString();
    std::string const name = std::filesystem::path(path).filename().string();
    // Both states are read before any call below can change them, as the later decisions depend on
    // how things stood at the start.
    bool const wasOnline = source->isOnline();
    bool const wasEdited = m_project->isDocumentEdited();
    bool changed = false;
    bool bad = false;
    std::optional<std::string> resolved;
    if (wasOnline) {
        // The file list may answer with another path and sets changed when it altered something.
        // Without a file list, the path stands if something is there, and changed stays false.
        if (files)
            resolved = files->verifyAndFixSrcPath(path, &changed);
        else if (mediaPathExists(path))
            resolved = path;
        // The path is the same but the list reports a change, so the file itself has to be tested
        // against the source. An empty result never equals the path and falls to the other branch.
        if (changed && resolved == path) {
            try {
                bad = !SelectMissingFileUtils::isCompatibleFile(*resolved, source);
            } catch (std::exception const& error) {
                VtLog::error("validateAllMedia - ", path, " does not read: ", error.what());
                bad = true;
            }
        } else {
            bad = !resolved || !mediaPathExists(*resolved);
        }
    } else if (mediaPathExists(path)) {
        resolved = path;
        // An offline source whose file is back is put online again, and the file is listed only if
        // that worked.
        if (m_project->onlineSource(source) && files)
            files->addFileWithSourcePath(path);
    }
    // For a file moved from "/a/clip.mov" to "/b/clip.mov", the source is switched to the new path
    // first, and the file list follows only if that succeeded.
    if (resolved && changed && m_project->updateSource(source, path, *resolved)) {
        if (files)
            files->updateOldSrcPath(path, *resolved);
        // A document that already had unsaved edits is not marked for writing out, so a mere file
        // check doesn't save it.
        if (!wasEdited)
            writeOut = true;
    }
    bool listed = false;
    // Covers a source that went offline during the path update. The listed flag keeps its name
    // from being added twice below.
    if (changed && wasOnline && !source->isOnline()) {
        badNames.push_back(name);
        listed = true;
    }
    if (wasOnline && (!resolved || bad)) {
        m_project->offlineSource(source);
        if (!listed)
            badNames.push_back(name);
        return true;
    }
    // A source that was offline before and still is returns true but adds no name, so
    // validateAllMedia doesn't report it again on each activation.
    return listed || !source->isOnline();
}

void AssetBinMediaController::validateAllMedia() {
    if (s_validatingAllMedia || !m_project)
        return;
    s_validatingAllMedia = true;
    // Its destructor lowers the flag on every way out, including the early return below and an
    // exception.
    struct Lower {
        ~Lower() { s_validatingAllMedia = false; }
    } const lower;
    if (m_project->isDocumentReadOnly() || m_project->isSaving())
        return;
    std::vector<std::string> badNames;
    bool writeOut = false;
    ProjectFileList* const files = m_project->projectFileList();
    // A copy, so the loop isn't disturbed if a check leads to a change in the list. It runs from
    // the last tile to the first.
    std::vector<AssetPtr> const arranged = m_assetsController.arrangedObjects();
    for (auto it = arranged.rbegin(); it != arranged.rend(); ++it)
        if (auto const descriptor = mediaDescriptorOf(*it))
            validateMedia(*descriptor, files, writeOut, badNames);
    // Written once after all the media are checked, however many paths changed. A result other
    // than zero is an error and is logged.
    if (writeOut)
        if (int const result = m_project->writeOutProjXMLForSourcePathChanges())
            VtLog::error("validateAllMedia writing out project xml returned Error = ", result);
    if (!badNames.empty())
        CocoaSelectMissingFileUtils::reportMissingFilesWithBadFileList(badNames,
                                                                       m_view ? m_view->window() : nullptr);
}

bool AssetBinMediaController::checkMediaFile(MediaDescriptor const& descriptor) {
    // While a full check is running, the file passes without its own check, so the caller's action
    // goes ahead.
    if (!m_project || s_validatingAllMedia)
        return true;
    std::vector<std::string> badNames;
    bool writeOut = false;
    bool const bad = validateMedia(descriptor, m_project->projectFileList(), writeOut, badNames);
    if (writeOut)
        if (int const result = m_project->writeOutProjXMLForSourcePathChanges())
            VtLog::error("checkMediaFile writing out project xml returned Error = ", result);
    // Media that was already offline comes back bad without a name. The user has asked for this
    // file, so it is named here.
    if (bad && badNames.empty())
        badNames.push_back(std::filesystem::path(descriptor.fullPath().toStdString()).filename().string());
    if (bad)
        CocoaSelectMissingFileUtils::reportMissingFilesWithBadFileList(badNames,
                                                                       m_view ? m_view->window() : nullptr);
    return !bad;
}

// Nothing is checked while the window is hidden, so a report can't come up for a window the user
// doesn't see.
void AssetBinMediaController::applicationDidBecomeActive() {
    if (m_view && m_view->window() && m_view->window()->isVisible())
        validateAllMedia();
}

} // namespace VtEditor
