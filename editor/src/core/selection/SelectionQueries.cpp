// The read side of the selection: the lists derived from it, the time region, the caption, and the
// media operations built on the clip list.
#include "actionlib/Action.h"
#include "actionlib/EdgeTransition.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/selection/LinkedClips.h"
#include "editor/core/selection/SelectedMediaOperation.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/VisualMedia.h"

#include <type_traits>
#include <variant>

namespace VtEditor {

using ReadLock = VtMediaLib::ReadWriteMutex::ScopedReadLock;
using MediaPtr = ZuSelectedObjects::MediaPtr;
using MediaList = ZuSelectedObjects::MediaList;

namespace {

// The parent is held weakly, so a clip whose track is gone counts as off track too.
bool isMediaOnTrack(MediaPtr const& clip) {
    return clip->parentTrack().lock() != nullptr;
}

// The visitor behind the clip and track lists: what each kind of entry adds, into a list or a vector.
// The filter is a MediaFilter, or a function object the compiler can call directly for a list of
// 10,000 clips.
template <typename Clips, typename Filter = ZuSelectedObjects::MediaFilter> class ListMaker {
public:
    ListMaker(bool indirect, Filter const& filter) : m_indirect(indirect), m_filter(filter) {}

    // A clip entry adds just itself, even when `m_indirect` is set; its links are not followed
    // here.
    void operator()(MediaPtr const& clip) {
        if (clip && accepts(clip))
            clips.push_back(clip);
    }
    void operator()(std::shared_ptr<VtMediaLib::Track const> const& track) { tracks.push_back(track); }
    void operator()(std::shared_ptr<SelectedRegion const> const&) {}
    // For clips reached through an action, transition, effect or clip speed the filter is not
    // asked; addWithLinks requires only that the clip is on a track.
    void operator()(std::shared_ptr<ZuMediaLib::Action const> const& action) {
        if (m_indirect && action)
            addWithLinks(action->parametric());
    }
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const> const& transition) {
        if (m_indirect && transition)
            addWithLinks(transition->media());
    }
    void operator()(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
        if (!m_indirect || !effect)
            return;
        // Effects of tracks and mixers add nothing.
        std::shared_ptr<VtMediaLib::Effectable> owner = effect->parentEffectable().lock();
        // An owner that is gone locks to null and the cast of null is null, so such an effect adds
        // nothing either.
        if (auto clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(owner))
            addWithLinks(clip);
    }
    void operator()(std::shared_ptr<ClipSpeedEffect const> const& clipSpeed) {
        if (m_indirect && clipSpeed)
            addWithLinks(clipSpeed->media());
    }
    void operator()(SelectedKeyFrame<std::string> const&) {}
    // Unlike the other indirect kinds, a callout node adds its callout and the links even when
    // `m_indirect` is false. The filter judges the callout alone.
    void operator()(CalloutVectorNode const& node) {
        if (node.first && accepts(node.first))
            addWithLinks(node.first);
    }

    // Duplicates are kept. With clip A linked to B, and both A and an action on A selected, an
    // indirect list reads A, A, B.
    Clips clips;
    std::list<std::shared_ptr<VtMediaLib::Track const>> tracks;

private:
    bool accepts(MediaPtr const& clip) const {
        // A MediaFilter may be empty, which accepts every clip; other filter types are called
        // without that test.
        if constexpr (std::is_same_v<Filter, ZuSelectedObjects::MediaFilter>)
            return !m_filter || m_filter(clip);
        else
            return m_filter(clip);
    }

    // The clip and every linked clip that still exists, when the clip is still on a track.
    void addWithLinks(MediaPtr const& clip) {
        if (!clip || !isMediaOnTrack(clip))
            return;
        clips.push_back(clip);
        // The linked clips are added without a check that they are on a track themselves.
        forEachLinkedClip(*clip, [this](MediaPtr linked) { clips.push_back(std::move(linked)); });
    }

    bool m_indirect;
    // Held by reference, so the filter must outlive the maker.
    Filter const& m_filter;
};

struct OnTrack {
    bool operator()(MediaPtr const& clip) const { return isMediaOnTrack(clip); }
};

template <typename T> struct IsSharedObjectKind : std::false_type {};
template <typename T> struct IsSharedObjectKind<std::shared_ptr<T const>> : std::true_type {};

// Calls `visit` with each entry of the kind, in order. The set orders by kind first, so the kind's
// entries stand together; within a kind of shared objects an empty pointer comes before every object,
// which finds the first without a walk over the others (a select all puts 10,000 clips before them).
template <typename Visit>
void forEachEntryOfKindIn(ZuSelectedObjects::HeldSet const& set, SelectedObject const& kind, Visit&& visit) {
    // Only the type of `kind` matters, not its value, so a caller may pass a real entry or an
    // empty one. Kinds that are not shared pointers start at the beginning of the set.
    auto entry = std::visit(
        [&set](auto const& probe) {
            using T = std::decay_t<decltype(probe)>;
            if constexpr (IsSharedObjectKind<T>::value)
                return set.lower_bound(SelectedObject(std::in_place_type<T>));
            else
                return set.begin();
        },
        kind);
    // The walk ends at the first entry of a later kind. For actions (index 3) it starts at the
    // first action and stops at index 4 or above; with no action in the set it does not run at
    // all. The sameKind test is needed for walks from the beginning, which pass earlier kinds
    // first.
    for (; entry != set.end() && entry->index() <= kind.index(); ++entry)
        if (sameKind(*entry, kind))
            visit(*entry);
}

template <typename T> std::list<T> entriesOfKind(ZuSelectedObjects::HeldSet const& set) {
    std::list<T> result;
    // The probe is an empty value of the kind, and std::get cannot throw because the visitor
    // receives entries of that kind only.
    forEachEntryOfKindIn(set, SelectedObject(std::in_place_type<T>),
                         [&result](SelectedObject const& entry) { result.push_back(std::get<T>(entry)); });
    return result;
}

// One part of each clip, each clip classified on its own; clips without that part add nothing.
template <typename Part>
std::list<Part> partsOf(MediaList const& clips, Part AudioOrVideoMediaDispatcher::*part) {
    std::list<Part> result;
    for (MediaPtr const& clip : clips) {
        // A fresh dispatcher for each clip keeps a part set by an earlier clip from being counted
        // again.
        AudioOrVideoMediaDispatcher parts;
        clip->receiveDispatcher(&parts);
        if (parts.*part)
            result.push_back(parts.*part);
    }
    return result;
}

} // namespace

MediaList ZuSelectedObjects::selectedMediaList(bool indirect) const {
    return selectedMediaList(indirect, isMediaOnTrack);
}

MediaList ZuSelectedObjects::selectedMediaList(bool indirect, MediaFilter const& filter) const {
    // Held while the filter runs as well, so a filter must not ask for the write lock.
    ReadLock lock(*m_projectMutex);
    ListMaker<MediaList> maker(indirect, filter);
    for (SelectedObject const& entry : m_selected)
        std::visit(maker, entry);
    // `clips` is a member of the local maker, so without the move the return would copy the whole
    // list.
    return std::move(maker.clips);
}

std::vector<MediaPtr> ZuSelectedObjects::selectedMediaVector(bool indirect) const {
    // Declared before the maker, which keeps a reference to it.
    OnTrack const filter;
    ReadLock lock(*m_projectMutex);
    ListMaker<std::vector<MediaPtr>, OnTrack> maker(indirect, filter);
    // One slot for each entry is enough for a selection of plain clips; links can still make the
    // vector grow.
    maker.clips.reserve(m_selected.size());
    for (SelectedObject const& entry : m_selected)
        std::visit(maker, entry);
    return std::move(maker.clips);
}

bool ZuSelectedObjects::isMediaIndirectlySelected(MediaPtr const& clip) const {
    // The indirect list also holds clips that are merely linked with the owner of a selected
    // action, transition, effect or clip speed. A selected clip that has left its track is dropped
    // by the list's filter, so its own entry does not make the answer true.
    MediaList const clips = selectedMediaList(true);
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

std::list<ZuSelectedObjects::TrackPtr> ZuSelectedObjects::selectedTrackList() const {
    ReadLock lock(*m_projectMutex);
    return entriesOfKind<TrackPtr>(m_selected);
}

std::list<std::shared_ptr<VtMediaLib::VisualMedia const>>
ZuSelectedObjects::selectedVisualMediaList(bool indirect) const {
    // The read lock ends inside selectedMediaList; the clips are sorted into parts afterwards,
    // kept alive by the returned list.
    return partsOf(selectedMediaList(indirect), &AudioOrVideoMediaDispatcher::visualMedia);
}

MediaList ZuSelectedObjects::selectedVisualMediaListReturnedMediaList(bool indirect) const {
    MediaList result;
    for (auto const& visual : selectedVisualMediaList(indirect))
        result.push_back(visual);
    return result;
}

std::list<std::shared_ptr<VtMediaLib::AudioMedia const>> ZuSelectedObjects::selectedAudioMediaList() const {
    return partsOf(selectedMediaList(false), &AudioOrVideoMediaDispatcher::audioMedia);
}

std::list<std::shared_ptr<PreviewMedia const>>
ZuSelectedObjects::selectedPreviewMediaList(AbstractEditorObjectFactory* factory, bool indirect) const {
    std::list<std::shared_ptr<PreviewMedia const>> result;
    for (MediaPtr const& clip : selectedMediaList(indirect)) {
        // A clip for which the factory returns null is left out, so the result can be shorter than
        // the clip list.
        if (std::shared_ptr<PreviewMedia> preview = factory->createPreviewMedia(clip))
            result.push_back(preview);
    }
    return result;
}

std::list<SelectedObject> ZuSelectedObjects::selectedObjectList() const {
    ReadLock lock(*m_projectMutex);
    // A copy made under the lock, so a caller can change the selection while walking the result.
    return std::list<SelectedObject>(m_selected.begin(), m_selected.end());
}

std::list<SelectedObject> ZuSelectedObjects::selectedObjectOfTypeList(SelectedObject const& kind) const {
    ReadLock lock(*m_projectMutex);
    std::list<SelectedObject> result;
    forEachEntryOfKindIn(m_selected, kind,
                         [&result](SelectedObject const& entry) { result.push_back(entry); });
    return result;
}

std::list<std::shared_ptr<ZuMediaLib::EdgeTransition const>>
ZuSelectedObjects::selectedEdgeTransitionList() const {
    ReadLock lock(*m_projectMutex);
    return entriesOfKind<std::shared_ptr<ZuMediaLib::EdgeTransition const>>(m_selected);
}

std::list<ZuSelectedObjects::ActionPtr> ZuSelectedObjects::selectedActionList() const {
    ReadLock lock(*m_projectMutex);
    return entriesOfKind<ActionPtr>(m_selected);
}

std::list<CalloutVectorNode> ZuSelectedObjects::selectedVectorNodeList() const {
    ReadLock lock(*m_projectMutex);
    return entriesOfKind<CalloutVectorNode>(m_selected);
}

// --- the time region ------------------------------------------------------------------------------------

namespace {

// A region counts only when it is the sole entry: a region together with one clip gives null, as
// does a single entry of another kind.
std::shared_ptr<SelectedRegion const> soleRegion(ZuSelectedObjects::HeldSet const& set) {
    if (set.size() != 1)
        return nullptr;
    auto const* region = std::get_if<std::shared_ptr<SelectedRegion const>>(&*set.begin());
    return region ? *region : nullptr;
}

} // namespace

// Without a sole region the range is (0, 0) and `tracks` stays as it was. Otherwise the region's
// tracks are appended, so what the caller already had in the vector remains in front. A region
// from 100 to 250 returns start 100 and duration 150.
VtMediaLib::Range<long long> ZuSelectedObjects::selectedTrackRegions(std::vector<TrackPtr>& tracks) const {
    ReadLock lock(*m_projectMutex);
    std::shared_ptr<SelectedRegion const> region = soleRegion(m_selected);
    if (!region)
        return VtMediaLib::Range<long long>(0, 0);
    for (TrackPtr const& track : region->tracks())
        tracks.push_back(track);
    return region->range();
}

VtMediaLib::Range<long long> ZuSelectedObjects::selectedTimeRange() const {
    std::vector<TrackPtr> scratch;
    return selectedTrackRegions(scratch);
}

SelectedRegion ZuSelectedObjects::selectedRegion() const {
    ReadLock lock(*m_projectMutex);
    std::shared_ptr<SelectedRegion const> region = soleRegion(m_selected);
    // Returns a copy, so the caller's region does not follow later changes of the selection.
    return region ? *region : SelectedRegion(0, 0, {}, false);
}

SelectedKeyFrame<VtMediaLib::CaptionData> ZuSelectedObjects::selectedCaption() const {
    // Without a clip there is nothing to ask for captions; the keyframe is still passed on, with a
    // null owner and parameter.
    if (!m_captionClip)
        return SelectedKeyFrame<VtMediaLib::CaptionData>(m_captionKeyFrame, nullptr, nullptr);
    return SelectedKeyFrame<VtMediaLib::CaptionData>(m_captionKeyFrame, m_captionClip,
                                                     m_captionClip->captions());
}

// --- media operations -------------------------------------------------------------------------------------

void ZuSelectedObjects::applyOperationToSelectedMedia(SelectedMediaOperation& operation) const {
    // The list is complete and the read lock released before the first edit, so the operation can
    // execute commands and change the selection without disturbing this walk.
    MediaList const clips = selectedMediaList(false);
    // Must be built before the first command, since it records the state to return to.
    UndoStepRollback rollback(operation.project());
    try {
        for (MediaPtr const& clip : clips) {
            // Asked right before each apply, so the answer for a later clip can reflect edits made
            // to earlier ones.
            if (operation.canApply(clip))
                operation.apply(clip);
        }
        // Runs even if no clip was accepted, and inside the try, so a failure here also takes back
        // the edits already made.
        operation.finalize();
    } catch (...) {
        // rollBack is noexcept, so the exception rethrown next is still the one that stopped the
        // edit.
        rollback.rollBack();
        throw;
    }
}

bool ZuSelectedObjects::canApplyOperationToSelectedMedia(SelectedMediaOperation const& operation) const {
    // Takes the same direct list as applyOperationToSelectedMedia; an empty one gives false.
    for (MediaPtr const& clip : selectedMediaList(false)) {
        if (operation.canApply(clip))
            return true;
    }
    return false;
}

} // namespace VtEditor
