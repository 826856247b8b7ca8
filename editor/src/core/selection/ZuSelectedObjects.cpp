#include "editor/core/selection/ZuSelectedObjects.h"

#include "actionlib/ZuProject.h"
#include "editor/core/selection/SelectedObjectOperator.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

using ReadLock = VtMediaLib::ReadWriteMutex::ScopedReadLock;
using WriteLock = VtMediaLib::ReadWriteMutex::ScopedWriteLock;

namespace {

// The visitor's call for the entry's kind.
void visitEntry(SelectedObjectOperator& op, SelectedObject const& entry) {
    std::visit([&op](auto const& object) { op(object); }, entry);
}

} // namespace

ZuSelectedObjects::ZuSelectedObjects(VtMediaLib::ReadWriteMutex* projectMutex)
    : m_projectMutex(projectMutex) {}

ZuSelectedObjects::~ZuSelectedObjects() = default;

// --- changing the set ---------------------------------------------------------------------------------

void ZuSelectedObjects::selectObject(SelectedObject const& object) {
    selectObjects({object});
}

void ZuSelectedObjects::selectObjects(std::vector<SelectedObject> const& objects) {
    WriteLock lock(*m_projectMutex);
    bool inserted = false;
    for (SelectedObject const& object : objects)
        inserted = m_selected.insert(object).second || inserted;
    if (!inserted)
        return;
    if (m_selected.size() >= 2)
        clearCaptionDataKeyframe();
    notify();
}

void ZuSelectedObjects::selectMedias(std::vector<MediaPtr> const& clips) {
    std::vector<SelectedObject> objects;
    for (MediaPtr const& clip : clips) {
        objects.emplace_back(clip);
        for (auto link = clip->linkBegin(); link != clip->linkEnd(); ++link) {
            if (MediaPtr linked = link->lock())
                objects.emplace_back(linked);
        }
    }
    selectObjects(objects);
}

void ZuSelectedObjects::selectMedia(MediaPtr const& clip) {
    selectMedias({clip});
}

void ZuSelectedObjects::setSelectedMedia(std::vector<MediaPtr> const& clips) {
    WriteLock lock(*m_projectMutex);
    m_selected.clear();
    if (clips.empty())
        notify();
    else
        selectMedias(clips);
}

void ZuSelectedObjects::deselectObject(SelectedObject const& object) {
    WriteLock lock(*m_projectMutex);
    if (m_selected.erase(object) == 0)
        return;
    clearCaptionDataKeyframe();
    notify();
}

void ZuSelectedObjects::deselectMedia(MediaPtr const& clip) {
    deselectObject(clip);
    std::vector<MediaPtr> linked;
    {
        ReadLock lock(*m_projectMutex);
        for (auto link = clip->linkBegin(); link != clip->linkEnd(); ++link) {
            if (MediaPtr other = link->lock())
                linked.push_back(other);
        }
    }
    for (MediaPtr const& other : linked)
        deselectObject(other);
}

void ZuSelectedObjects::deselectAll() {
    {
        ReadLock lock(*m_projectMutex);
        if (m_selected.empty() && !m_captionKeyFrame)
            return;
    }
    WriteLock lock(*m_projectMutex);
    m_selected.clear();
    clearCaptionDataKeyframe();
    notify();
}

template <typename Predicate> void ZuSelectedObjects::eraseIf(Predicate predicate) {
    for (auto entry = m_selected.begin(); entry != m_selected.end();) {
        if (predicate(*entry))
            entry = m_selected.erase(entry);
        else
            ++entry;
    }
}

void ZuSelectedObjects::deselectAllOfDifferentType(SelectedObject const& object) {
    WriteLock lock(*m_projectMutex);
    eraseIf([&object](SelectedObject const& entry) { return !sameKind(entry, object); });
    clearCaptionDataKeyframe();
    notify();
}

void ZuSelectedObjects::deselectAllOfType(SelectedObject const& object) {
    WriteLock lock(*m_projectMutex);
    eraseIf([&object](SelectedObject const& entry) { return sameKind(entry, object); });
    clearCaptionDataKeyframe();
    notify();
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
    UndoStepRollback rollback(op.project());
    try {
        op.init();
        bool stopped = false;
        for (SelectedObject const& entry : copy) {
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
        rollback.rollBack();
        throw;
    }
}

bool ZuSelectedObjects::testSelectedObjects(SelectedObjectTester& tester) const {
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
    return m_selected;
}

ZuSelectedObjects::SavedSelection ZuSelectedObjects::saveSelection() const {
    ReadLock lock(*m_projectMutex);
    return std::make_shared<SelectedObjectSet>(m_selected);
}

void ZuSelectedObjects::restoreSelection(SavedSelection const& saved) {
    WriteLock lock(*m_projectMutex);
    m_selected.clear();
    if (saved)
        m_selected.insert(saved->begin(), saved->end());
    notify();
}

} // namespace VtEditor
