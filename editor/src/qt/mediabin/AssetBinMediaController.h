// The asset bin's media category: one tile (a media descriptor in a media item view) for each source
// of the project's source bin, kept in step whenever the project object posts that its source bin
// changed. The user selects tiles (the bin previews them), drags one onto the timeline (it carries the
// file's name too), deletes the selection (asking first when the media is on the timeline; the whole
// delete is one undo step), renames a tile in place (renaming its file, one undo step), points a
// source at another file, shows a file in the file manager, imports files, or adds the selection at
// the playhead from the context menu. Whenever the application becomes active, and before a rename or
// a reveal, it checks the media files: a moved file is followed, a missing one takes its source
// offline and is reported on the window. Made and owned by the asset bin (not owned back; cleared by
// `cleanup`). Main thread only.
#pragma once

#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/assetBin/AssetBinCollectionController.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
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

class ProjectFileList;

class AssetBinMediaController : public AssetBinCollectionBase, public ApplicationActivationListener {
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
    void revealInFinder();
    void importMedia();
    // The rename's commit: the file is checked first, then renamed; a refused name is reported on
    // the window. True when the medium has the name.
    bool renameMediaTo(std::shared_ptr<MediaDescriptor> const& descriptor, QString const& name);
    // The alert that says why a rename did not happen; null when none shows.
    QWidget* renameFailureAlert() const { return m_renameAlert.data(); }
    // Who shows a file in the file manager; the desktop's file manager by default.
    void setFileRevealer(std::function<bool(std::string const& path)> revealer) {
        m_revealer = std::move(revealer);
    }

    // --- checking the files ------------------------------------------------------------------------
    // Every tile's file, last to first: moved files are followed (the project is written out when it
    // had no unsaved changes), files that are back bring their sources online, missing files take
    // theirs offline and are listed in one missing-files sheet. Leaves a read-only or saving document
    // alone; one check runs at a time.
    void validateAllMedia();
    // Runs the check while the panel's window shows.
    void applicationDidBecomeActive() override;

private:
    void askUserToConfirmRemove();
    void removeSelectedMedia();
    void removeSource(SourcePtr const& source, bool combineWithPrevious);
    bool selectNewFileForSource(SourcePtr const& source);
    void validateMenuItems();
    // The check of one tile's file; true when the file is bad or missing (the name joins the bad names).
    bool validateMedia(MediaDescriptor const& descriptor, ProjectFileList* files, bool& writeOut,
                       std::vector<std::string>& badNames);
    // A source that comes (back) into the bin while its file is gone, as after an undo of a delete
    // whose file a save took out of the package, is taken offline before the canvas and the sound
    // try to open the file; its name joins the names to report.
    void takeOfflineWhenItsFileIsGone(SourcePtr const& source, std::vector<std::string>& goneNames);
    // One tile checked on its own before an action on its file: false, with the missing-files sheet,
    // when the file is not there.
    bool checkMediaFile(MediaDescriptor const& descriptor);
    void showRenameFailure(QString const& name, QString const& reason);

    VeltranoProject* m_project;
    std::shared_ptr<VtMediaLib::SourceBin const> m_sourceBin;
    std::size_t m_numberOfMediaBeforeDelete = 0;
    bool m_deletingSources = false;
    int m_sourceBinRegistration = 0;
    int m_selectionObserver = 0;
    std::vector<QAction*> m_selectionActions;
    QPointer<QWidget> m_alert;
    QPointer<QWidget> m_renameAlert;
    std::function<bool(std::string const& path)> m_revealer;
    bool m_registeredForActivation = false;
    // Files, promised files and pictures dropped onto the list, asked in that order; the one that
    // took the drag now over the list (not owned).
    std::vector<std::unique_ptr<DropHandler>> m_dropHandlers;
    DropHandler* m_activeDropHandler = nullptr;
};

} // namespace VtEditor
