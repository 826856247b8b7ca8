// The selection of one project window: an ordered set of selected objects of nine kinds (clips,
// tracks, time regions, actions, edge transitions, effects, clip speeds, marker keyframes, a
// callout's vector node), plus one selected caption keyframe held apart. Observers attach as to any
// model Subject and are told after each change. The selection never edits the model: operators,
// testers and media operations visit it. Made by the main window with the project's lock, shared
// with every controller, widget and operation; used on the main thread. The set is read under the
// project's read lock and changed under its write lock, and observers are told before it is let go.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/selection/SelectionTester.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Subject.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <set>
#include <vector>

namespace VtMediaLib {
class AudioMedia;
class CaptionableMedia;
class ReadWriteMutex;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractEditorObjectFactory;
class PreviewMedia;
class SelectedMediaOperation;
class SelectedObjectOperator;
class SelectedObjectTester;

class ZuSelectedObjects : public VtMediaLib::Subject,
                          public SelectionTester<std::shared_ptr<VtMediaLib::Effect const>>,
                          public SelectionTester<std::shared_ptr<ZuMediaLib::Action const>> {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using EffectPtr = std::shared_ptr<VtMediaLib::Effect const>;
    using ActionPtr = std::shared_ptr<ZuMediaLib::Action const>;
    using CaptionKeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const>;
    using SavedSelection = std::shared_ptr<SelectedObjectSet>;
    using MediaList = std::list<MediaPtr>;
    using MediaFilter = std::function<bool(MediaPtr const&)>;
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    // The set as held: its nodes come from the selection's own pool (see m_nodes).
    using HeldSet = std::pmr::set<SelectedObject, SelectedObjectLess>;

    // The lock is the project's; it is not owned.
    explicit ZuSelectedObjects(VtMediaLib::ReadWriteMutex* projectMutex);
    ~ZuSelectedObjects() override;

    // --- changing the set --------------------------------------------------------------------------
    // Each inserts what is not selected yet and notifies once when something was inserted; a set of
    // two or more entries drops the caption keyframe.
    void selectObject(SelectedObject const& object);
    void selectObjects(std::vector<SelectedObject> const& objects);
    // The clips with every linked clip that still exists, in one selectObjects call.
    void selectMedias(std::vector<MediaPtr> const& clips);
    void selectMedia(MediaPtr const& clip);
    // Empties the set (the caption keyframe stays), then selects the clips; one notification.
    void setSelectedMedia(std::vector<MediaPtr> const& clips);
    // Only when selected: erases it, drops the caption keyframe, notifies.
    void deselectObject(SelectedObject const& object);
    // The clip, then each linked clip that still exists: one notification per entry removed.
    void deselectMedia(MediaPtr const& clip);
    // Empties the set and the caption keyframe and notifies, unless both were empty.
    void deselectAll() override;
    // Erase every entry of another kind, or of the same kind; both always drop the caption keyframe
    // and notify.
    void deselectAllOfDifferentType(SelectedObject const& object);
    void deselectAllOfType(SelectedObject const& object);

    // --- asking --------------------------------------------------------------------------------------
    bool isObjectSelected(SelectedObject const& object) const;
    // The clip's own entry; links and indirect selection play no part.
    bool isMediaSelected(MediaPtr const& clip) const;
    // The caption keyframe is not counted.
    int numSelectedObjects() const;

    // --- one kind of object, for the widgets that show it -------------------------------------------
    bool isSelected(EffectPtr effect) const override;
    bool isSelected(ActionPtr action) const override;
    void select(EffectPtr effect) override;
    void select(ActionPtr action) override;
    void deselectAllObjectsOfDifferentType(EffectPtr effect) override;
    void deselectAllObjectsOfDifferentType(ActionPtr action) override;

    // --- the caption keyframe ------------------------------------------------------------------------
    // Stored and notified only while fewer than two entries are selected.
    void selectCaptionKeyFrame(CaptionKeyFramePtr keyFrame);
    CaptionKeyFramePtr selectedCaptionKeyFrame() const { return m_captionKeyFrame; }
    // Stores both and notifies, whatever the set holds. No lock.
    void selectCaption(CaptionKeyFramePtr keyFrame, std::shared_ptr<VtMediaLib::CaptionableMedia const> clip);
    // Empties both and notifies, also when they were empty. No lock.
    void deselectCaption();

    // --- visiting --------------------------------------------------------------------------------------
    // Copies the set under the read lock and visits the copy with no lock held, so that the operator
    // may execute commands and change the selection: init, then for each entry cancelled() and the
    // entry's call, then finalize. Nothing for an empty selection. When a call throws, the undo step
    // the operator opened is taken back (the model, the history and, through it, the selection are
    // as before) and the exception passes on; finalize is not called.
    void applyOperatorToSelectedObjects(SelectedObjectOperator& op) const;
    // Under the read lock for the whole run: true at the first entry after which the tester is valid.
    bool testSelectedObjects(SelectedObjectTester& tester) const;

    // --- lists derived from the selection: built whole under the read lock, in set order, not
    // de-duplicated (a clip reached twice is listed twice) -------------------------------------------
    // The selected clips that are still on a track. With `indirect`, also the clips (with their links)
    // of selected actions, edge transitions, clip effects and clip speeds. A selected callout node
    // always brings its callout with its links.
    MediaList selectedMediaList(bool indirect) const;
    // The same with a filter of the selected clips instead of the on-a-track test; an empty filter
    // takes every clip.
    MediaList selectedMediaList(bool indirect, MediaFilter const& filter) const;
    // selectedMediaList(indirect) in a vector, for readers that sort it (no node per clip).
    std::vector<MediaPtr> selectedMediaVector(bool indirect) const;
    bool isMediaIndirectlySelected(MediaPtr const& clip) const;
    std::list<TrackPtr> selectedTrackList() const;
    // The picture parts (a joined clip's too) of selectedMediaList(indirect); a group among them
    // raises the dispatcher's std::runtime_error.
    std::list<std::shared_ptr<VtMediaLib::VisualMedia const>> selectedVisualMediaList(bool indirect) const;
    MediaList selectedVisualMediaListReturnedMediaList(bool indirect) const;
    // The sound parts of the clips selected themselves.
    std::list<std::shared_ptr<VtMediaLib::AudioMedia const>> selectedAudioMediaList() const;
    // The canvas objects the factory makes for selectedMediaList(indirect); clips without one are
    // left out.
    std::list<std::shared_ptr<PreviewMedia const>>
    selectedPreviewMediaList(AbstractEditorObjectFactory* factory, bool indirect) const;
    std::list<SelectedObject> selectedObjectList() const;
    // The entries of the object's kind.
    std::list<SelectedObject> selectedObjectOfTypeList(SelectedObject const& kind) const;
    std::list<std::shared_ptr<ZuMediaLib::EdgeTransition const>> selectedEdgeTransitionList() const;
    std::list<ActionPtr> selectedActionList() const;
    std::list<CalloutVectorNode> selectedVectorNodeList() const;

    // --- the time region: only when it is the one selected entry ------------------------------------
    // Its tick range, its tracks appended to `tracks`; else (0, 0) and `tracks` unchanged.
    VtMediaLib::Range<long long> selectedTrackRegions(std::vector<TrackPtr>& tracks) const;
    VtMediaLib::Range<long long> selectedTimeRange() const;
    // A copy of it; else the empty region (0, 0, no tracks).
    SelectedRegion selectedRegion() const;

    // The caption keyframe with its clip and the clip's captions; owner and parameter empty when no
    // clip is stored. No lock.
    SelectedKeyFrame<VtMediaLib::CaptionData> selectedCaption() const;

    // --- media operations ------------------------------------------------------------------------------
    // Offers each clip of selectedMediaList(false) to the operation (apply where canApply), then
    // finalize, also for none. The list is built under the read lock, the operation runs without it.
    // When the operation throws, the commands it executed are taken back and the exception passes on.
    void applyOperationToSelectedMedia(SelectedMediaOperation& operation) const;
    // Whether canApply holds for at least one clip of selectedMediaList(false).
    bool canApplyOperationToSelectedMedia(SelectedMediaOperation const& operation) const;

    // --- whole selections ----------------------------------------------------------------------------
    SelectedObjectSet selectedSet() const;
    // A new set holding the very objects selected now (the caption keyframe is not part of it).
    SavedSelection saveSelection() const;
    // Replaces the set by the saved one and notifies once, also when nothing changed; the caption
    // fields stay.
    void restoreSelection(SavedSelection const& saved);

    // --- following the set's changes ---------------------------------------------------------------
    // What one change of the set took out and put in, each in set order.
    struct SetChange {
        std::vector<SelectedObject> removed;
        std::vector<SelectedObject> added;
    };
    // Counts the changes of the set; notifications of the caption keyframe alone leave it as it is.
    std::uint64_t revision() const { return m_revision; }
    // How the set went from the given revision to the present one, when that is known: nothing when
    // the revision is the present one, the change being told when it is the one change after it.
    // Otherwise (notifications held back or dropped, or a change made while an earlier one was being
    // told) null, and the caller compares whole sets. So an observer with 10,000 clips selected follows
    // a change without copying the set.
    std::shared_ptr<SetChange const> changeSince(std::uint64_t revision) const;

private:
    // Under the write lock already held: erase every entry matching the predicate.
    template <typename Predicate> void eraseIf(Predicate predicate);
    void clearCaptionDataKeyframe() { m_captionKeyFrame.reset(); }
    // Under the write lock, after the set changed from `before`: counts the change and notifies with
    // it kept for changeSince.
    void notifyChangeFrom(HeldSet const& before);
    void notifyChange(std::shared_ptr<SetChange const> change);

    // The nodes of the set, taken and given back only under the write lock. A select all of 10,000
    // clips makes 10,000 of them: from the pool they cost no trip through a heap full of holes, and
    // they lie side by side, so that each walk over the set in its order reads memory in order.
    std::pmr::unsynchronized_pool_resource m_nodes;
    HeldSet m_selected{&m_nodes};
    CaptionKeyFramePtr m_captionKeyFrame;
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_captionClip;
    VtMediaLib::ReadWriteMutex* m_projectMutex;
    std::uint64_t m_revision = 0;
    // The change being told, with the revision it led to; empty between notifications.
    std::shared_ptr<SetChange const> m_change;
    std::uint64_t m_changeRevision = 0;
};

} // namespace VtEditor
