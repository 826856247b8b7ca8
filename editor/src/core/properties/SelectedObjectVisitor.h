// What the inspector learns of the selection before it chooses panels. `AbstractSelectedObjectVisitor`
// walks a copy of the selection once and turns each selected item into typed hooks: one per clip kind,
// one per track kind, and hooks for effects, clip speeds, callout nodes and time regions; while it
// visits a clip it associates the clip's effects and clip speed with it. An action brings its clip
// and the clips linked with it, each clip of a link group once. `SelectedObjectAnalysisVisitor`
// counts what it meets; two analyses compare unequal when the makeup of the selection changed.
// Reusable: each walk starts afresh. Main thread.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/TrackDispatcher.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace VtMediaLib {
class CaptionData;
class VMFile;
template <class T> class KeyFrame;
} // namespace VtMediaLib

namespace VtEditor {

class ZuSelectedObjects;

class AbstractSelectedObjectVisitor : public VtMediaLib::ConstMediaDispatcher,
                                      public VtMediaLib::ConstTrackDispatcher {
public:
    ~AbstractSelectedObjectVisitor() override = default;

    // One complete walk over the selection as it is now.
    void visitSelectedObjects(ZuSelectedObjects const& selection);

    // Answering false ends the walk before the first item.
    virtual bool willVisitSelectedObjects(ZuSelectedObjects const&) { return true; }
    virtual void didVisitSelectedObjects() {}
    // While an action is visited: the clips linked with the video file that still exist, each clip of
    // the link group once.
    virtual void handleMedia(std::shared_ptr<VtMediaLib::VMFile const> const& file);
    // The clip's own kind hook, then (with association on) its clip speed and effects, last first.
    virtual void dispatchGenericMedia(std::shared_ptr<VtMediaLib::Media const> const& clip);
    virtual void dispatchGenericTrack(std::shared_ptr<VtMediaLib::Track const> const& track);
    virtual void dispatchZonepicking(std::shared_ptr<SelectedRegion const> const&) {}
    virtual void dispatchVectorNode(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const&) {}
    // The effect's clip, without association.
    virtual void dispatchEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect);
    virtual void dispatchClipSpeedWithMedia(std::shared_ptr<VtMediaLib::Media const> const& clip);
    virtual void associateEffectWithMedia(std::shared_ptr<VtMediaLib::Effect const> const&,
                                          std::shared_ptr<VtMediaLib::Media const> const&) {}
    virtual void associateClipSpeedEffectWithMedia(std::shared_ptr<VtMediaLib::Media const> const&) {}

    int objectsVisited() const { return m_objectsVisited; }
    int effectsAndNodes() const { return m_effectsAndNodes; }

protected:
    bool m_visitingAction = false;
    bool m_associateEffects = true;
    int m_objectsVisited = 0;
    int m_effectsAndNodes = 0;

private:
    void visit(SelectedObject const& item);

    // The clips of the current action's link group already dispatched.
    std::set<VtMediaLib::Media const*> m_linkGroupDispatched;
};

class SelectedObjectAnalysisVisitor : public AbstractSelectedObjectVisitor {
public:
    bool willVisitSelectedObjects(ZuSelectedObjects const& selection) override;
    void dispatchGenericMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) override;
    void dispatchEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) override;
    void dispatchClipSpeedWithMedia(std::shared_ptr<VtMediaLib::Media const> const& clip) override;
    void dispatchZonepicking(std::shared_ptr<SelectedRegion const> const&) override { ++regionSelections; }
    void dispatchVectorNode(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const&) override {
        ++vectorNodes;
    }

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    void dispatchTrack(std::shared_ptr<VtMediaLib::VisualTrack const>) override { ++visualTracks; }
    void dispatchTrack(std::shared_ptr<VtMediaLib::ImageTrack const>) override { ++imageTracks; }
    void dispatchTrack(std::shared_ptr<VtMediaLib::AudioTrack const>) override { ++audioTracks; }
    void dispatchTrack(std::shared_ptr<VtMediaLib::GenericTrack const>) override { ++audioTracks; }

    // Pictures of every kind: image and video files, texts and the callouts of each type.
    int numVisualMediaSelected() const;

    // Whether the makeup of the selection differs (the media name and the effect names themselves
    // are not compared, only how many names there are).
    bool operator!=(SelectedObjectAnalysisVisitor const& other) const;
    bool operator==(SelectedObjectAnalysisVisitor const& other) const { return !(*this != other); }

    int videoFiles = 0;
    int audioFiles = 0;
    int imageFiles = 0;
    int screenRecordings = 0;
    int imageTransitions = 0;
    int audioTransitions = 0;
    int texts = 0;
    int callouts = 0;
    int arrows = 0;
    int shapes = 0;
    int highlighters = 0;
    int blurs = 0;
    int captions = 0;
    int captionKeyFrames = 0;
    int groups = 0;
    int visualTracks = 0;
    int imageTracks = 0;
    int audioTracks = 0;
    int regionSelections = 0;
    int vectorNodes = 0;
    int clipsWithCursorEffects = 0;
    int clipsWithCursorData = 0;
    int clipsSupportingCursorOpacity = 0;
    int cursorEffects = 0;
    int audioEffects = 0;
    int visualEffects = 0;
    int selectedEffects = 0;
    int selectedClipSpeeds = 0;
    int clipsWithClipSpeedOn = 0;
    std::string mediaName;
    std::map<std::string, int> effectNames;
    std::shared_ptr<VtMediaLib::KeyFrame<VtMediaLib::CaptionData> const> selectedCaptionKeyFrame;
    SelectedObjectSet selectedItems;

private:
    void countCursorInformation(std::shared_ptr<VtMediaLib::Media const> const& clip);
    void testClipSpeed(std::shared_ptr<VtMediaLib::Media const> const& clip);
    void handleVideoFile(std::shared_ptr<VtMediaLib::VMFile const> const& file);
};

} // namespace VtEditor
