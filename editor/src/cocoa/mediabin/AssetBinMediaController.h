// The asset bin's media category: one tile (a media descriptor in a media item view) for each source
// of the project's source bin, kept in step whenever the project object posts that its source bin
// changed. The user selects tiles (the bin previews them), drags one onto the timeline (it carries the
// file's name too), deletes the selection (asking first when the media is on the timeline; the whole
// delete is one undo step), renames a tile in place, points a source at another file, or adds the
// selection at the playhead from the context menu. Made and owned by the asset bin (not owned back;
// cleared by `cleanup`). Main thread only.
#pragma once

#include "editor/cocoa/assetBin/AssetBinCollectionController.h"

#include <cstddef>
#include <memory>
#include <vector>

class QAction;

namespace VtMediaLib {
class Source;
class SourceBin;
} // namespace VtMediaLib

namespace VtEditor {

class DropHandler;
class MediaBinItemView;
class MediaDescriptor;
class VeltranoProject;

class AssetBinMediaController : public AssetBinCollectionBase {
public:
    using SourcePtr = std::shared_ptr<VtMediaLib::Source const>;

    AssetBinMediaController(AssetBinController* parent, VeltranoProject* project);
    ~AssetBinMediaController() override;

    // --- the category ------------------------------------------------------------------------------
    void deselectIfNotApplicableToTimeline() override { deselectAll(); }
    void cleanup() override;
    bool answersSelectedCategoryWillChange() const override { return true; }
    void selectedCategoryWillChange() override { endRename(); }

    // --- the grid's delegate -----------------------------------------------------------------------
    bool answers(Optional operation) const override;
    ItemViewClass itemViewClass() const override;
    void preparePasteboard(std::unique_ptr<QMimeData> pasteboard, DragDroppableCollectionViewItem* item,
                           DragDroppableCollectionView* view) override;
    Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const& pasteboard) override;
    bool performDropOperation(QDropEvent& dropInfo) override;
    void keyDown(QKeyEvent* event, DragDroppableCollectionView* view) override;
    void removeItems(std::vector<Asset> const& objects) override;
    void showTutorials() override;

    // --- the list ----------------------------------------------------------------------------------
    // Adds a tile for each source without one, in bin order, and removes the tiles of sources that
    // left the bin.
    void sourceBinChanged();
    std::size_t knownSourceCount() const { return m_assetsController.content().size(); }
    std::shared_ptr<MediaDescriptor> descriptorForKnownSource(SourcePtr const& source) const;
    MediaBinItemView* firstSelectedMediaBinItemView() const;

    // --- the context menu's actions ----------------------------------------------------------------
    void addToTimeline();
    void deleteMedia();
    void renameMedia();
    void updateFile();
    void endRename();
    bool areSelectedMediaInUseByTimeline() const;
    // The alert shown before media on the timeline is deleted.
    QWidget* confirmationAlert() const { return m_alert.data(); }

private:
    void askUserToConfirmRemove();
    void removeSelectedMedia();
    void removeSource(SourcePtr const& source, bool combineWithPrevious);
    bool selectNewFileForSource(SourcePtr const& source);
    void validateMenuItems();

    VeltranoProject* m_project;
    std::shared_ptr<VtMediaLib::SourceBin const> m_sourceBin;
    std::size_t m_numberOfMediaBeforeDelete = 0;
    bool m_deletingSources = false;
    int m_sourceBinRegistration = 0;
    int m_selectionObserver = 0;
    std::vector<QAction*> m_selectionActions;
    QPointer<QWidget> m_alert;
    // Files, promised files and pictures dropped onto the list, asked in that order; the one that
    // took the drag now over the list (not owned).
    std::vector<std::unique_ptr<DropHandler>> m_dropHandlers;
    DropHandler* m_activeDropHandler = nullptr;
};

} // namespace VtEditor
