/*
 * Changes the ordered selection set, works out which objects each change took out and put in, and
 * hands that difference to observers. The changing methods collect a SetChange directly, or swap
 * the old set aside and let notifyChangeFrom compare, and then end in notifyChange, which raises
 * the revision before it notifies. Caption keyframe changes call notify directly and leave the
 * revision alone. Visiting with an operator works on a copy with a rollback around it, while a
 * tester runs on the set itself under the read lock.
 */
#include "editor/core/selection/ZuSelectedObjects.h"

#include "actionlib/ZuProject.h"
#include "editor/core/selection/LinkedClips.h"
#include "editor/core/selection/SelectedObjectOperator.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <iterator>

namespace VtEditor {

using ReadLock = VtMediaLib::ReadWriteMutex::ScopedReadLock;
using WriteLock = VtMediaLib::ReadWriteMutex::ScopedWriteLock;

namespace {

// The visitor's call for the entry's kind.
void visitEntry(SelectedObjectOperator& op, SelectedObject const& entry) {
    // The generic lambda picks the operator's overload at compile time, so a kind added to the
    // variant needs a matching call in both operators and testers.
    std::visit([&op](auto const& object) { op(object); }, entry);
}

// Inserts the objects into the set in the set's order: each then goes in right after the one before,
// which the hint finds without walking the tree (a select all of 10,000 clips). Of equal objects the
// first given is taken. Calls `inserted` for each object that was not in the set yet, in order.
template <typename Inserted>
void insertSelectedInOrder(ZuSelectedObjects::HeldSet& set, std::vector<SelectedObject> const& objects,
                           Inserted inserted) {
    // With A and D in the set and C, B, C given, the order becomes B, C, C. B goes in before D, C
    // goes in before D, and the second C finds itself present, so only B and C are reported.
    SelectedObjectLess const less;
    std::vector<SelectedObject const*> ordered;
    ordered.reserve(objects.size());
    for (SelectedObject const& object : objects)
        ordered.push_back(&object);
    // Pointers are sorted instead of the objects, so no variant is moved. The stable sort keeps
    // equal objects in the order given, which is what lets the first of them win.
    auto const byLess = [&less](SelectedObject const* a, SelectedObject const* b) { return less(*a, *b); };
    // Objects often come in the set's order already (clips listed as they were made): then a check
    // of each neighbour pair does instead of a sort.
    if (!std::is_sorted(ordered.begin(), ordered.end(), byLess))
        std::stable_sort(ordered.begin(), ordered.end(), byLess);
    auto hint = set.begin();
    for (SelectedObject const* object : ordered) {
        // The hinted insert returns an iterator to the entry whether it was new or already there,
        // so only the size tells the two apart.
        std::size_t const before = set.size();
        hint = std::next(set.insert(hint, *object));
        if (set.size() != before)
            inserted(*object);
    }
}

} // namespace

// The locking methods dereference this pointer without a test, so it must not be null and must
// stay valid as long as they are called.
ZuSelectedObjects::ZuSelectedObjects(VtMediaLib::ReadWriteMutex* projectMutex)
    : m_projectMutex(projectMutex) {}

ZuSelectedObjects::~ZuSelectedObjects() = default;

// --- changing the set ---------------------------------------------------------------------------------

void ZuSelectedObjects::selectObject(SelectedObject const& object) {
    selectObjects({object});
}

// The write lock is held through the notification. When everything given is already selected, the
// method returns before touching the revision or the caption keyframe.
void ZuSelectedObjects::selectObjects(std::vector<SelectedObject> const& objects) {
    WriteLock lock(*m_projectMutex);
    auto change = std::make_shared<SetChange>();
    change->added.reserve(objects.size());
    // What came is listed in the set's order.
    insertSelectedInOrder(m_selected, objects,
                          [&change](SelectedObject const& object) { change->added.push_back(object); });
    if (change->added.empty())
        return;
    // The size of the whole set decides, not the number added: one clip joining one already
    // selected drops the keyframe. m_captionClip is not touched here.
    if (m_selected.size() >= 2)
        clearCaptionDataKeyframe();
    notifyChange(std::move(change));
}

// A clip given directly and reached again through a link is listed twice here;
// insertSelectedInOrder then keeps one entry.
void ZuSelectedObjects::selectMedias(std::vector<MediaPtr> const& clips) {
    std::vector<SelectedObject> objects;
    objects.reserve(clips.size());
    for (MediaPtr const& clip : clips) {
        objects.emplace_back(clip);
        forEachLinkedClip(*clip, [&objects](MediaPtr linked) { objects.emplace_back(std::move(linked)); });
    }
    selectObjects(objects);
}

void ZuSelectedObjects::selectMedia(MediaPtr const& clip) {
    selectMedias({clip});
}

void ZuSelectedObjects::setSelectedMedia(std::vector<MediaPtr> const& clips) {
    WriteLock lock(*m_projectMutex);
    // The set to swap with must use the same pool, because swapping pmr containers with unequal
    // allocators is undefined. It is declared after the lock, so its nodes go back to the
    // unsynchronized pool before the lock is released.
    HeldSet before(&m_nodes);
    before.swap(m_selected);
    std::vector<SelectedObject> objects;
    objects.reserve(clips.size());
    for (MediaPtr const& clip : clips) {
        objects.emplace_back(clip);
        forEachLinkedClip(*clip, [&objects](MediaPtr linked) { objects.emplace_back(std::move(linked)); });
    }
    insertSelectedInOrder(m_selected, objects, [](SelectedObject const&) {});
    if (m_selected.size() >= 2)
        clearCaptionDataKeyframe();
    // Comparing with the old set keeps clips selected before and after out of both lists: going
    // from A, B to B, C reports A removed and C added.
    notifyChangeFrom(before);
}

void ZuSelectedObjects::deselectObject(SelectedObject const& object) {
    WriteLock lock(*m_projectMutex);
    auto const found = m_selected.find(object);
    if (found == m_selected.end())
        return;
    auto change = std::make_shared<SetChange>();
    // Entries inside a set are const, but the value of an extracted node is not, so the object can
    // be moved out instead of copied. The empty node returns to the pool at the end of this
    // statement, still under the write lock.
    change->removed.push_back(std::move(m_selected.extract(found).value()));
    clearCaptionDataKeyframe();
    notifyChange(std::move(change));
}

// Linked clips are deselected even when the clip itself was not selected.
void ZuSelectedObjects::deselectMedia(MediaPtr const& clip) {
    deselectObject(clip);
    std::vector<MediaPtr> linked;
    {
        // The links are collected first and this lock ends with the block, because each
        // deselectObject call below takes the write lock for itself.
        ReadLock lock(*m_projectMutex);
        forEachLinkedClip(*clip, [&linked](MediaPtr other) { linked.push_back(std::move(other)); });
    }
    for (MediaPtr const& other : linked)
        deselectObject(other);
}

void ZuSelectedObjects::deselectAll() {
    {
        // Checking under the read lock keeps a repeated call on an empty selection from notifying.
        // The block releases it before the write lock is requested.
        ReadLock lock(*m_projectMutex);
        if (m_selected.empty() && !m_captionKeyFrame)
            return;
    }
    WriteLock lock(*m_projectMutex);
    eraseIf([](SelectedObject const&) { return true; });
}

// Notifies even when no entry matched: the revision then rises with an empty change.
template <typename Predicate> void ZuSelectedObjects::eraseIf(Predicate predicate) {
    auto change = std::make_shared<SetChange>();
    for (auto entry = m_selected.begin(); entry != m_selected.end();) {
        // The successor is taken before the entry may be extracted, since an extracted entry no
        // longer leads on through this set.
        auto const next = std::next(entry);
        if (predicate(*entry))
            change->removed.push_back(std::move(m_selected.extract(entry).value()));
        entry = next;
    }
    clearCaptionDataKeyframe();
    notifyChange(std::move(change));
}

void ZuSelectedObjects::deselectAllOfDifferentType(SelectedObject const& object) {
    WriteLock lock(*m_projectMutex);
    eraseIf([&object](SelectedObject const& entry) { return !sameKind(entry, object); });
}

void ZuSelectedObjects::deselectAllOfType(SelectedObject const& object) {
    WriteLock lock(*m_projectMutex);
    eraseIf([&object](SelectedObject const& entry) { return sameKind(entry, object); });
}

// --- asking ---------------------------------------------------------------------------------------------

bool ZuSelectedObjects::isObjectSelected(SelectedObject const& object) const {
    ReadLock lock(*m_projectMutex);
    return m_selected.count(object) != 0;
}

bool ZuSelectedObjects::isMediaSelected(MediaPtr const& clip) const {
    return isObjectSelected(clip);
}

int ZuSelectedObjects::numSelectedObjects() const {
    ReadLock lock(*m_projectMutex);
    return static_cast<int>(m_selected.size());
}

// The pointer converts to the variant alternative of its type, so the lookup is for an entry of
// that kind.
bool ZuSelectedObjects::isSelected(EffectPtr effect) const {
    return isObjectSelected(effect);
}

bool ZuSelectedObjects::isSelected(ActionPtr action) const {
    return isObjectSelected(action);
}

void ZuSelectedObjects::select(EffectPtr effect) {
    selectObject(effect);
}

void ZuSelectedObjects::select(ActionPtr action) {
    selectObject(action);
}

void ZuSelectedObjects::deselectAllObjectsOfDifferentType(EffectPtr effect) {
    deselectAllOfDifferentType(effect);
}

void ZuSelectedObjects::deselectAllObjectsOfDifferentType(ActionPtr action) {
    deselectAllOfDifferentType(action);
}

// --- the caption keyframe -------------------------------------------------------------------------------

void ZuSelectedObjects::selectCaptionKeyFrame(CaptionKeyFramePtr keyFrame) {
    WriteLock lock(*m_projectMutex);
    if (m_selected.size() >= 2)
        return;
    m_captionKeyFrame = std::move(keyFrame);
    // The revision stays as it was, so an observer that asks changeSince with its last revision
    // gets the empty change and can leave its set alone.
    notify();
}

void ZuSelectedObjects::selectCaption(CaptionKeyFramePtr keyFrame,
                                      std::shared_ptr<VtMediaLib::CaptionableMedia const> clip) {
    m_captionKeyFrame = std::move(keyFrame);
    m_captionClip = std::move(clip);
    notify();
}

void ZuSelectedObjects::deselectCaption() {
    m_captionKeyFrame.reset();
    m_captionClip.reset();
    notify();
}

// --- visiting -------------------------------------------------------------------------------------------

void ZuSelectedObjects::applyOperatorToSelectedObjects(SelectedObjectOperator& op) const {
    SelectedObjectSet const copy = selectedSet();
    if (copy.empty())
        return;
    // Created before init, so that commands executed there are taken back too.
    UndoStepRollback rollback(op.project());
    try {
        op.init();
        bool stopped = false;
        for (SelectedObject const& entry : copy) {
            // Cancelling is not a failure: the loop ends, finalize still runs, and what was
            // executed so far stays.
            if (op.cancelled()) {
                stopped = true;
                break;
            }
            visitEntry(op, entry);
        }
        // Asked once more after the last entry, as before each one.
        if (!stopped)
            op.cancelled();
        op.finalize();
    } catch (...) {
        // rollBack is noexcept, so the exception rethrown below is the one the operator raised.
        rollback.rollBack();
        throw;
    }
}

bool ZuSelectedObjects::testSelectedObjects(SelectedObjectTester& tester) const {
    // The tester runs inside this lock and directly on m_selected, so it must not change the
    // selection.
    ReadLock lock(*m_projectMutex);
    for (SelectedObject const& entry : m_selected) {
        visitEntry(tester, entry);
        if (tester.isValid())
            return true;
    }
    return false;
}

// --- whole selections -----------------------------------------------------------------------------------

SelectedObjectSet ZuSelectedObjects::selectedSet() const {
    ReadLock lock(*m_projectMutex);
    return SelectedObjectSet(m_selected.begin(), m_selected.end());
}

ZuSelectedObjects::SavedSelection ZuSelectedObjects::saveSelection() const {
    ReadLock lock(*m_projectMutex);
    return std::make_shared<SelectedObjectSet>(m_selected.begin(), m_selected.end());
}

// A null saved selection empties the set. The entries are copied out of the saved set, so the same
// save can be restored again.
void ZuSelectedObjects::restoreSelection(SavedSelection const& saved) {
    WriteLock lock(*m_projectMutex);
    HeldSet before(&m_nodes);
    before.swap(m_selected);
    if (saved)
        m_selected.insert(saved->begin(), saved->end());
    notifyChangeFrom(before);
}

// --- following the set's changes ------------------------------------------------------------------------

void ZuSelectedObjects::notifyChangeFrom(HeldSet const& before) {
    // Both sets are in the same order: one walk over the two finds what left and what came.
    auto change = std::make_shared<SetChange>();
    // A selection made from none, or emptied, lists every entry: its room is taken at once.
    if (before.empty())
        change->added.reserve(m_selected.size());
    if (m_selected.empty())
        change->removed.reserve(before.size());
    // With A, B, D before and B, C now, A is removed, B advances both sides, C is added, and D is
    // removed once the new set has ended.
    SelectedObjectLess const less;
    auto was = before.begin();
    auto is = m_selected.begin();
    while (was != before.end() || is != m_selected.end()) {
        // The end tests come before the comparisons, so neither end iterator is dereferenced.
        // Entries of which neither is less count as the same object.
        if (is == m_selected.end() || (was != before.end() && less(*was, *is))) {
            change->removed.push_back(*was++);
        } else if (was == before.end() || less(*is, *was)) {
            change->added.push_back(*is++);
        } else {
            ++was;
            ++is;
        }
    }
    notifyChange(std::move(change));
}

void ZuSelectedObjects::notifyChange(std::shared_ptr<SetChange const> change) {
    // Revision and change are stored before notify so that observers can ask changeSince from
    // inside their update. If an observer changes the set again there, the nested call raises the
    // revision and clears m_change, and observers told later by the outer call get null for the
    // revision they knew.
    ++m_revision;
    m_change = std::move(change);
    m_changeRevision = m_revision;
    notify();
    // Kept only while it is told: it holds the objects that left the selection.
    m_change.reset();
}

std::shared_ptr<ZuSelectedObjects::SetChange const>
ZuSelectedObjects::changeSince(std::uint64_t revision) const {
    // A non-null empty change means nothing happened, whereas null means the difference is
    // unknown; one shared object serves each such answer.
    static auto const none = std::make_shared<SetChange const>();
    ReadLock lock(*m_projectMutex);
    if (revision == m_revision)
        return none;
    // While the step from 7 to 8 is being told, revision 7 gets the change, 8 gets the empty one,
    // and 6 gets null.
    if (m_change && m_changeRevision == m_revision && revision + 1 == m_revision)
        return m_change;
    return nullptr;
}

} // namespace VtEditor
