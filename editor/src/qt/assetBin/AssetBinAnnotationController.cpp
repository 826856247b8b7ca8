/*
 * Shows the annotation library through the inherited array controller, whose filter lets one
 * annotation type through at a time. `m_annotationType` is the state that the tab row, the filter
 * and the menu follow; changes to it go through `setAnnotationType`. Edits run in a circle: the
 * actions here only ask the shared provider, and its notices come back through a small listener
 * that changes the grid. Selection changes reach the asset bin through an observer on the array
 * controller. The listener and the observer have to be dropped before the view goes, which
 * `cleanup` does.
 */
#include "editor/qt/assetBin/AssetBinAnnotationController.h"

#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>

namespace VtEditor {

namespace {

// Annotation types run from 0 to 5. The type doubles as the tab index and as the data of the
// restore items, so both loops in the constructor must cover the same range in the same order.
constexpr int annotationTypeCount = 6;

QString annotationBinText(char const* key) {
    return QString::fromStdString(Localizer::localizeString(key, "AssetBinController"));
}

// Null when the annotation is null or is no asset; the callers skip it then.
AssetPtr annotationAsAsset(std::shared_ptr<AnnotationDescriptor> const& annotation) {
    return std::dynamic_pointer_cast<AssetProtocol>(annotation);
}

// Hands the library's notices to the view while it is registered.
class AnnotationViewListener : public AnnotationProviderListenerProtocol {
public:
    explicit AnnotationViewListener(AssetBinAnnotationController* view) : m_view(view) {}
    void annotationAdded(AnnotationDescriptorPtr const& annotation) override {
        if (m_view)
            m_view->annotationAdded(annotation);
    }
    void annotationDeleted(AnnotationDescriptorPtr const& annotation) override {
        if (m_view)
            m_view->annotationDeleted(annotation);
    }
    void refreshAnnotations() override {
        if (m_view)
            m_view->refreshAnnotations();
    }
    // Once this is called, a notice that still reaches the listener is dropped instead of going to
    // a view being torn down.
    void forget() { m_view = nullptr; }

private:
    // Not owned; null after `forget`.
    AssetBinAnnotationController* m_view;
};

} // namespace

AssetBinAnnotationController::AssetBinAnnotationController(AssetBinController* parent,
                                                           VeltranoProject* project)
    : AssetBinCollectionBase(parent, {}), m_project(project) {
    QStringList titles;
    for (int type = 0; type < annotationTypeCount; ++type) {
        std::string const name =
            AnnotationDescriptor::nameForType(AnnotationDescriptor::assetTypeForAnnotationType(type))
                .value_or("");
        titles << annotationBinText(name.c_str());
    }
    QTabBar* const tabs = makeKindTabs(titles);
    m_tabMatrix = tabs;
    // The filter must survive an insertion, since it is what limits the grid to one type; clearing
    // it would show all six types under one tab. New annotations also leave the selection alone.
    m_assetsController.setClearsFilterPredicateOnInsertion(false);
    m_assetsController.setSelectsInsertedObjects(false);
    setUpView(tabs);
    // Newest first for date-and-time names: file paths in descending order.
    m_assetsController.setSortOrdering([](AssetProtocol const& a, AssetProtocol const& b) {
        auto const* first = dynamic_cast<AnnotationDescriptor const*>(&a);
        auto const* second = dynamic_cast<AnnotationDescriptor const*>(&b);
        // A comparison of text, character by character and over the whole path, so in one folder
        // "take2" goes before "take10". Names sort by age only when their digits are padded to
        // equal length.
        return first && second && first->filePath() > second->filePath();
    });

    m_addItem = m_menu->addAction(annotationBinText("Add to Timeline"), [this] { addToTimeline(); });
    m_deleteItem = m_menu->addAction(annotationBinText("Delete"), [this] { deleteAnnotationsBinItem(); });
    m_menu->addSeparator();
    for (int type = 0; type < annotationTypeCount; ++type) {
        std::string const name =
            AnnotationDescriptor::nameForType(AnnotationDescriptor::assetTypeForAnnotationType(type))
                .value_or("");
        // There is one item per type, but each calls the same action, which restores the type
        // shown at that moment. This fits because `validateMenu` shows only the item whose data
        // equals that type.
        QAction* restore = m_menu->addAction(annotationBinText("Restore Defaults") + " (" +
                                                 annotationBinText(name.c_str()) + ")",
                                             [this] { restoreDefaultsForCurrentCategory(); });
        restore->setData(type);
        m_restoreItems.emplace_back(restore);
    }
    m_menu->addSeparator();
    m_menu->addAction(annotationBinText("Annotations") + " " +
                          QString::fromStdString(Localizer::localizeString("Tutorials", "")),
                      [this] { showTutorials(); });
    // Validated at each opening, because the selection and the type change without touching the
    // menu.
    QObject::connect(m_menu.data(), &QMenu::aboutToShow, m_menu.data(), [this] { validateMenu(); });

    // Fills the grid and sets the first filter before the tabs' handler is connected below.
    refreshAnnotations();
    auto listener = std::make_shared<AnnotationViewListener>(this);
    m_listener = listener;
    SharedAnnotationProvider::sharedAnnotationProvider().addListener(listener);
    // Also hears selection changes that no click made, such as a selected annotation being deleted
    // or filtered out by a change of tab.
    m_selectionObserver = m_assetsController.addObserver({}, [this] {
        if (m_parent)
            m_parent->assetsSelected(selectedAssets());
    });
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, [this](int index) {
        // `refresh` moves the tab itself, which emits this signal again. By then
        // `m_annotationType` already equals the index, so the comparison ends the loop. A tab bar
        // reports -1 when it has no current tab.
        if (index >= 0 && index != m_annotationType)
            setAnnotationType(index);
    });
    validateMenu();
}

AssetBinAnnotationController::~AssetBinAnnotationController() {
    leaveLibrary();
}

// Runs from both `cleanup` and the destructor; the reset at the end makes the second call do
// nothing.
void AssetBinAnnotationController::leaveLibrary() {
    if (!m_listener)
        return;
    // The cast holds because the constructor is the only place that sets `m_listener`, and it
    // stores this class. Detaching comes before the removal, so the view is out of reach even if
    // the provider keeps the listener longer.
    static_cast<AnnotationViewListener&>(*m_listener).forget();
    SharedAnnotationProvider::sharedAnnotationProvider().removeListener(m_listener.get());
    m_listener.reset();
}

void AssetBinAnnotationController::deselectIfNotApplicableToTimeline() {
    deselectAll();
}

void AssetBinAnnotationController::cleanup() {
    leaveLibrary();
    // Dropped before the base class cleans up, so nothing that does to the array is reported to
    // the asset bin from here. 0 means not registered, as the array controller's ids start at 1.
    if (m_selectionObserver) {
        m_assetsController.removeObserver(m_selectionObserver);
        m_selectionObserver = 0;
    }
    AssetBinCollectionBase::cleanup();
}

bool AssetBinAnnotationController::answers(Optional operation) const {
    // The selection is followed through the array controller, not through clicks.
    return operation == Optional::DraggedTypesToRegister || operation == Optional::KeyDown;
}

void AssetBinAnnotationController::preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                                     DragDroppableCollectionViewItem* item,
                                                     DragDroppableCollectionView* view) {
    // Without an item, or with an item that represents nothing, the drag gets an empty image.
    AssetPtr const asset = item ? item->representedObject() : nullptr;
    if (m_parent)
        AssetBinUtil::preparePasteboard(std::move(pasteboard), item, view, m_parent,
                                        asset ? asset->image() : QImage());
}

void AssetBinAnnotationController::keyDown(QKeyEvent* event, DragDroppableCollectionView*) {
    bool const deleting = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (deleting && !selectedAssets().empty()) {
        deleteAnnotationsBinItem();
        event->accept();
        return;
    }
    event->ignore();
}

void AssetBinAnnotationController::annotationAdded(std::shared_ptr<AnnotationDescriptor> const& annotation) {
    AssetPtr const asset = annotationAsAsset(annotation);
    if (!asset)
        return;
    // The order matters: the category comes to the front, then the filter moves to the new
    // annotation's type, and only then is the asset inserted. It is thus arranged at once, and the
    // selection of another type has already fallen away with the change of filter.
    if (m_parent)
        m_parent->showCategoryWithName(AssetBinController::categoryNameAnnotations());
    setAnnotationType(annotation->annotationType());
    m_assetsController.addObject(asset);
}

void AssetBinAnnotationController::annotationDeleted(
    std::shared_ptr<AnnotationDescriptor> const& annotation) {
    // Removing a selected annotation also shrinks the selection, and the selection observer passes
    // that on to the asset bin.
    if (AssetPtr const asset = annotationAsAsset(annotation))
        m_assetsController.removeObject(asset);
}

void AssetBinAnnotationController::refreshAnnotations() {
    // Leaves annotations of all types arranged, so `refresh` has to follow to put the type filter
    // back.
    loadAnnotations();
    refresh();
}

void AssetBinAnnotationController::loadAnnotations() {
    // This, `setContent` and the filter set by `refresh` each rearrange the array, so its
    // observers hear of one reload three times. A selected annotation stays selected if the
    // library still holds the same object.
    m_assetsController.setFilterPredicate(nullptr);
    std::vector<AssetPtr> content;
    for (AnnotationDescriptorPtr const& annotation :
         SharedAnnotationProvider::sharedAnnotationProvider().annotations())
        if (AssetPtr const asset = annotationAsAsset(annotation))
            content.push_back(asset);
    m_assetsController.setContent(std::move(content));
}

QString AssetBinAnnotationController::predicateString() const {
    // Type 2 gives "(annotationType == 2) ", with the trailing space. It is only a textual form of
    // the filter; the grid uses the function set in `refresh`.
    return QString("(annotationType == %1) ").arg(m_annotationType);
}

void AssetBinAnnotationController::refresh() {
    // Copied so that the filter keeps the type it was made for and does not reach back into this
    // view.
    int const wanted = m_annotationType;
    m_assetsController.setFilterPredicate(
        [wanted](AssetProtocol const& asset) { return asset.type() - AssetType::firstAnnotation == wanted; });
    // Brings the tab along when the type was changed by code, for instance by an added annotation.
    if (m_tabMatrix && m_tabMatrix->currentIndex() != wanted)
        m_tabMatrix->setCurrentIndex(wanted);
}

void AssetBinAnnotationController::setAnnotationType(int annotationType) {
    // Must be set before `refresh`, since the tabs' handler compares against it while the tab is
    // being moved.
    m_annotationType = annotationType;
    refresh();
}

void AssetBinAnnotationController::addToTimeline() {
    if (m_parent)
        m_parent->addAssetsToTimelineAtPlayhead(selectedAssets());
}

// Only tells the library. The grid loses an annotation when the library's notice arrives in
// `annotationDeleted` or `refreshAnnotations`.
void AssetBinAnnotationController::deleteAnnotationsBinItem() {
    SharedAnnotationProvider& library = SharedAnnotationProvider::sharedAnnotationProvider();
    for (AssetPtr const& asset : selectedAssets())
        if (auto const annotation = std::dynamic_pointer_cast<AnnotationDescriptor>(asset))
            library.deleteAnnotation(annotation);
}

// The provider expects the asset type, so the tab's number is converted first.
void AssetBinAnnotationController::restoreDefaultsForCurrentCategory() {
    SharedAnnotationProvider::sharedAnnotationProvider().restoreDefaultsForAnnotationType(
        AnnotationDescriptor::assetTypeForAnnotationType(m_annotationType));
}

void AssetBinAnnotationController::showTutorials() {
    showHelpForTag(UserAssistanceManager::annotationsTag());
}

// Finds the item by the type stored as its data, not by position. Null for an unknown type or when
// the menu and its items are gone.
QAction* AssetBinAnnotationController::restoreDefaultsItem(int annotationType) const {
    for (QPointer<QAction> const& item : m_restoreItems)
        if (item && item->data().toInt() == annotationType)
            return item.data();
    return nullptr;
}

// Adding and deleting need a selection, so both items disappear without one. Of the restore items,
// only the one for the shown type remains.
void AssetBinAnnotationController::validateMenu() {
    bool const some = itemCount() > 0 && !selectedAssets().empty();
    for (QAction* item : {m_addItem.data(), m_deleteItem.data()})
        if (item) {
            item->setVisible(some);
            item->setEnabled(some);
        }
    for (QPointer<QAction> const& item : m_restoreItems)
        if (item) {
            bool const shown = item->data().toInt() == m_annotationType;
            item->setVisible(shown);
            item->setEnabled(shown);
        }
}

} // namespace VtEditor
