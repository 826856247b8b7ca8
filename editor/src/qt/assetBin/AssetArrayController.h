// The array of assets one asset-bin category shows, arranged (filtered and sorted) for its view,
// with the selection of the arranged assets: what the category's collection view shows and selects,
// and what hands a dragged table row to the asset bin. Made and owned by a category controller,
// which clears the handler (the asset bin, not owned) before releasing it. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMimeData;

namespace VtEditor {

class AssetBinController;
class AssetProtocol;

class AssetArrayController {
public:
    using Asset = std::shared_ptr<AssetProtocol>;
    using Predicate = std::function<bool(AssetProtocol const&)>;
    // Whether the first asset goes before the second.
    using Ordering = std::function<bool(AssetProtocol const&, AssetProtocol const&)>;
    using Listener = std::function<void()>;

    AssetArrayController() = default;
    // Releasing it while a handler is set is a programming error, logged.
    ~AssetArrayController();
    AssetArrayController(AssetArrayController const&) = delete;
    AssetArrayController& operator=(AssetArrayController const&) = delete;

    void setAssetHandler(AssetBinController* handler) { m_assetHandler = handler; }
    AssetBinController* assetHandler() const { return m_assetHandler; }

    // --- content -----------------------------------------------------------------------------------
    void setContent(std::vector<Asset> content);
    std::vector<Asset> const& content() const { return m_content; }
    // Inserts at the end of the content: clears the filter first when it is set to, and selects the
    // new asset alone when it is set to.
    void addObject(Asset const& object);
    void removeObject(Asset const& object);

    // --- arrangement -------------------------------------------------------------------------------
    // A stable sort: assets the ordering does not tell apart keep the content's order.
    void setSortOrdering(Ordering ordering);
    // Only assets the predicate passes are arranged; none: all are.
    void setFilterPredicate(Predicate predicate);
    bool hasFilterPredicate() const { return static_cast<bool>(m_filter); }
    void setClearsFilterPredicateOnInsertion(bool clears) { m_clearsFilterOnInsertion = clears; }
    void setSelectsInsertedObjects(bool selects) { m_selectsInsertedObjects = selects; }
    std::vector<Asset> const& arrangedObjects() const { return m_arranged; }
    // The arranged index of the asset; -1 when it is not arranged.
    long indexOfArrangedObject(Asset const& object) const;

    // --- selection (ascending indexes into the arranged assets) --------------------------------------
    std::vector<std::size_t> const& selectionIndexes() const { return m_selection; }
    void setSelectionIndexes(std::vector<std::size_t> indexes);
    void addSelectionIndexes(std::vector<std::size_t> const& indexes);
    std::vector<Asset> selectedObjects() const;

    // --- observers ---------------------------------------------------------------------------------
    // Told after the arranged assets or the selection changed; answers the registration's id.
    int addObserver(Listener arrangedChanged, Listener selectionChanged);
    void removeObserver(int registration);

    // A table showing the arranged assets drags the rows: they become the selection, and the first
    // row's asset goes to the handler's drag onto the pasteboard. True.
    bool writeRowsToPasteboard(std::vector<std::size_t> const& rows, QMimeData& pasteboard);

private:
    // Arranges the content again, keeping the selected assets selected where they stay arranged.
    void rearrange();
    void notifyArranged();
    void notifySelection();

    AssetBinController* m_assetHandler = nullptr;
    std::vector<Asset> m_content;
    std::vector<Asset> m_arranged;
    std::vector<std::size_t> m_selection;
    Ordering m_ordering;
    Predicate m_filter;
    bool m_clearsFilterOnInsertion = true;
    bool m_selectsInsertedObjects = true;
    struct Observer {
        Listener arranged;
        Listener selection;
    };
    std::map<int, Observer> m_observers;
    int m_nextObserver = 1;
};

} // namespace VtEditor
