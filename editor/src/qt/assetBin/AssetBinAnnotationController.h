// The asset bin's annotations: the user's annotation library as a grid of thumbnails, one annotation
// type at a time (a row of six tabs, "Text" to "Blur"), newest file names first. Selecting shows the
// preview, a drag carries a callout clip towards the timeline or the canvas, the menu adds the
// selection at the playhead, deletes it (also the delete keys) or restores the shown type's
// defaults. It follows the library's additions and deletions. Made and owned by the asset bin (not
// owned back; cleared by `cleanup`). Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetBinCollectionController.h"

#include <QPointer>
#include <memory>

class QAction;
class QTabBar;

namespace VtEditor {

class AnnotationDescriptor;
class AnnotationProviderListenerProtocol;
class VeltranoProject;

class AssetBinAnnotationController : public AssetBinCollectionBase {
public:
    AssetBinAnnotationController(AssetBinController* parent, VeltranoProject* project);
    // Leaves the library if `cleanup` did not.
    ~AssetBinAnnotationController() override;
    VeltranoProject* project() const { return m_project; }

    // --- the category ------------------------------------------------------------------------------
    // Deselects whatever is selected: an annotation is never applied to timeline objects.
    void deselectIfNotApplicableToTimeline() override;
    void cleanup() override;

    // --- the grid's delegate -----------------------------------------------------------------------
    bool answers(Optional operation) const override;
    // The drag shows the annotation's thumbnail.
    void preparePasteboard(std::unique_ptr<QMimeData> pasteboard, DragDroppableCollectionViewItem* item,
                           DragDroppableCollectionView* view) override;
    // Backspace, delete and forward delete delete the selected annotations; other keys, and any key
    // without a selection, go on to the view's parent.
    void keyDown(QKeyEvent* event, DragDroppableCollectionView* view) override;

    // --- the library's notices ---------------------------------------------------------------------
    // The bin shows its annotations, this view the new annotation's type, with it unselected.
    void annotationAdded(std::shared_ptr<AnnotationDescriptor> const& annotation);
    void annotationDeleted(std::shared_ptr<AnnotationDescriptor> const& annotation);
    // loadAnnotations, then refresh.
    void refreshAnnotations();

    // --- actions -----------------------------------------------------------------------------------
    void addToTimeline();
    // Each selected annotation's file goes at once, without a question.
    void deleteAnnotationsBinItem();
    void restoreDefaultsForCurrentCategory();
    void showTutorials() override;
    // Shows and enables the menu's items for what the view shows now.
    void validateMenu();

    // The library's annotations as the content, without filter.
    void loadAnnotations();
    // Filters the grid on the shown annotation type.
    void refresh();
    QString predicateString() const;
    int annotationType() const { return m_annotationType; }
    void setAnnotationType(int annotationType);
    // The annotations shown.
    int itemCount() const { return static_cast<int>(m_assetsController.arrangedObjects().size()); }
    QTabBar* tabMatrix() const { return m_tabMatrix.data(); }
    QAction* addToTimelineItem() const { return m_addItem.data(); }
    QAction* deleteItem() const { return m_deleteItem.data(); }
    // The restore-defaults item of the annotation type (its tag).
    QAction* restoreDefaultsItem(int annotationType) const;

private:
    // Stops hearing the library's notices.
    void leaveLibrary();

    VeltranoProject* m_project;
    int m_annotationType = 0;
    QPointer<QTabBar> m_tabMatrix;
    QPointer<QAction> m_addItem;
    QPointer<QAction> m_deleteItem;
    std::vector<QPointer<QAction>> m_restoreItems;
    std::shared_ptr<AnnotationProviderListenerProtocol> m_listener;
    int m_selectionObserver = 0;
};

} // namespace VtEditor
