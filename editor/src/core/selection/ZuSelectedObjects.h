// The selection of one project window: an ordered set of selected objects of nine kinds (clips,
// tracks, time regions, actions, edge transitions, effects, clip speeds, marker keyframes, a
// callout's vector node), plus one selected caption keyframe held apart. Observers attach as to any
// model Subject and are told after each change. The selection never edits the model: operators,
// testers and media operations visit it. Made by the main window with the project's lock, shared
// with every controller, widget and operation; used on the main thread. The set is read under the
// project's read lock and changed under its write lock, and observers are told before it is let go.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "editor/core/selection/SelectionTester.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Subject.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class CaptionableMedia;
class ReadWriteMutex;
} // namespace VtMediaLib

namespace VtEditor {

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

    // --- whole selections ----------------------------------------------------------------------------
    SelectedObjectSet selectedSet() const;
    // A new set holding the very objects selected now (the caption keyframe is not part of it).
    SavedSelection saveSelection() const;
    // Replaces the set by the saved one and notifies once, also when nothing changed; the caption
    // fields stay.
    void restoreSelection(SavedSelection const& saved);

private:
    // Under the write lock already held: erase every entry matching the predicate.
    template <typename Predicate> void eraseIf(Predicate predicate);
    void clearCaptionDataKeyframe() { m_captionKeyFrame.reset(); }

    SelectedObjectSet m_selected;
    CaptionKeyFramePtr m_captionKeyFrame;
    std::shared_ptr<VtMediaLib::CaptionableMedia const> m_captionClip;
    VtMediaLib::ReadWriteMutex* m_projectMutex;
};

} // namespace VtEditor
