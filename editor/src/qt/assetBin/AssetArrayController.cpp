/*
 * Keeps one category's assets in two arrays: the content as it was given, and the arranged list
 * that a filter and an ordering derive from it. Changes to content, filter or ordering end in
 * `rearrange`, which rebuilds the arranged list and carries the selection over by asset, since the
 * selection is stored as indexes that a rebuild makes stale. Observers are told only after both
 * are up to date, first of the arrangement and then of the selection.
 */
#include "editor/qt/assetBin/AssetArrayController.h"

#include "editor/qt/assetBin/AssetBinController.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <iterator>

namespace VtEditor {

AssetArrayController::~AssetArrayController() {
    // A handler still set means a category went without its cleanup; the asset bin may still call it.
    if (m_assetHandler)
        VtLog::error("AssetArrayController released with its handler set: Nil==m_assetHandler");
}

void AssetArrayController::setContent(std::vector<Asset> content) {
    m_content = std::move(content);
    rearrange();
}

void AssetArrayController::addObject(Asset const& object) {
    if (m_clearsFilterOnInsertion)
        m_filter = nullptr;
    m_content.push_back(object);
    rearrange();
    if (m_selectsInsertedObjects) {
        // The index has to be looked up after `rearrange`, because sorting may have moved the
        // asset. It is -1 when a filter that was kept hides the new asset, and then the selection
        // is emptied.
        long const index = indexOfArrangedObject(object);
        setSelectionIndexes(index < 0 ? std::vector<std::size_t>{}
                                      : std::vector<std::size_t>{static_cast<std::size_t>(index)});
    }
}

void AssetArrayController::removeObject(Asset const& object) {
    // Compares pointers, so an equal-looking asset held by another pointer is not found. An
    // unknown asset causes no notice.
    auto const found = std::find(m_content.begin(), m_content.end(), object);
    if (found == m_content.end())
        return;
    m_content.erase(found);
    rearrange();
}

void AssetArrayController::setSortOrdering(Ordering ordering) {
    m_ordering = std::move(ordering);
    rearrange();
}

void AssetArrayController::setFilterPredicate(Predicate predicate) {
    m_filter = std::move(predicate);
    rearrange();
}

long AssetArrayController::indexOfArrangedObject(Asset const& object) const {
    auto const found = std::find(m_arranged.begin(), m_arranged.end(), object);
    return found == m_arranged.end() ? -1 : static_cast<long>(std::distance(m_arranged.begin(), found));
}

// Brings any list into the form the selection must have: ascending, without duplicates, in range.
// With three arranged assets, {4, 1, 1} becomes {1}. Setting the same selection again tells
// nobody.
void AssetArrayController::setSelectionIndexes(std::vector<std::size_t> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [this](std::size_t index) { return index >= m_arranged.size(); }),
                  indexes.end());
    if (indexes == m_selection)
        return;
    m_selection = std::move(indexes);
    notifySelection();
}

void AssetArrayController::addSelectionIndexes(std::vector<std::size_t> const& indexes) {
    std::vector<std::size_t> all = m_selection;
    all.insert(all.end(), indexes.begin(), indexes.end());
    setSelectionIndexes(std::move(all));
}

std::vector<AssetArrayController::Asset> AssetArrayController::selectedObjects() const {
    std::vector<Asset> selected;
    selected.reserve(m_selection.size());
    // No range check is needed, as `setSelectionIndexes` and `rearrange` store only indexes valid
    // for the current `m_arranged`.
    for (std::size_t index : m_selection)
        selected.push_back(m_arranged[index]);
    return selected;
}

int AssetArrayController::addObserver(Listener arrangedChanged, Listener selectionChanged) {
    // Ids start at 1, so a caller can keep 0 for "not registered".
    int const id = m_nextObserver++;
    m_observers[id] = {std::move(arrangedChanged), std::move(selectionChanged)};
    return id;
}

void AssetArrayController::removeObserver(int registration) {
    m_observers.erase(registration);
}

bool AssetArrayController::writeRowsToPasteboard(std::vector<std::size_t> const& rows,
                                                 QMimeData& pasteboard) {
    if (rows.empty() || rows.front() >= m_arranged.size())
        return true;
    // Taken before the selection changes: the selection's observers may rearrange the array, after
    // which the row could mean another asset. It is the first row as passed, not the lowest one.
    Asset const first = m_arranged[rows.front()];
    setSelectionIndexes(rows);
    if (m_assetHandler)
        m_assetHandler->copyDraggableAsset(first, pasteboard);
    return true;
}

void AssetArrayController::rearrange() {
    // Must come first, while `m_selection` still matches the old `m_arranged`.
    std::vector<Asset> const selectedBefore = selectedObjects();
    std::vector<Asset> arranged;
    arranged.reserve(m_content.size());
    // A null asset stays in the content but is never arranged, so the filter and the ordering can
    // dereference freely.
    for (Asset const& asset : m_content)
        if (asset && (!m_filter || m_filter(*asset)))
            arranged.push_back(asset);
    if (m_ordering)
        std::stable_sort(arranged.begin(), arranged.end(),
                         [this](Asset const& a, Asset const& b) { return m_ordering(*a, *b); });
    m_arranged = std::move(arranged);
    std::vector<std::size_t> selection;
    for (Asset const& asset : selectedBefore) {
        long const index = indexOfArrangedObject(asset);
        if (index >= 0)
            selection.push_back(static_cast<std::size_t>(index));
    }
    std::sort(selection.begin(), selection.end());
    // Compares indexes, so a selected asset that merely moves, say from 2 to 0, also counts as a
    // change.
    bool const selectionChanged = selection != m_selection;
    m_selection = std::move(selection);
    notifyArranged();
    if (selectionChanged)
        notifySelection();
}

void AssetArrayController::notifyArranged() {
    // An observer may go while it is told (a view closing): work on a copy.
    auto const observers = m_observers;
    for (auto const& [id, observer] : observers)
        if (observer.arranged && m_observers.count(id))
            observer.arranged();
}

void AssetArrayController::notifySelection() {
    // A copy for the same reason as in `notifyArranged`; the `count` check skips an observer
    // removed earlier in the same round.
    auto const observers = m_observers;
    for (auto const& [id, observer] : observers)
        if (observer.selection && m_observers.count(id))
            observer.selection();
}

} // namespace VtEditor
