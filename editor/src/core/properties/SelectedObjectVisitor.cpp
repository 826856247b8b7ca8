/*
 * Walks the selected items, leads most of them back to a clip or track, and counts what is met.
 * The walk picks a hook by the item's type; for clips and tracks the object then calls back the
 * overload for its own kind, which is where the analysis raises its counters. The hooks are
 * virtual, so a base step such as finding an effect's clip comes back into the analysis before the
 * derived method continues. Flags and the set of clips already dispatched are shared by the nested
 * calls and hold for one selected item. The finished counts, with a copy of the selection, serve
 * the comparison of two analyses.
 */
#include "editor/core/properties/SelectedObjectVisitor.h"

#include "actionlib/Action.h"
#include "actionlib/EdgeTransition.h"
#include "editor/core/mediafilters/CalloutType.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/selection/LinkedClips.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/util/MediaNamer.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "vtlog/Log.h"

#include <tuple>
#include <type_traits>

namespace VtEditor {

// --- the walk ---------------------------------------------------------------------------------------------

void AbstractSelectedObjectVisitor::visitSelectedObjects(ZuSelectedObjects const& selection) {
    // Cleared before the hook is asked, so a refused walk leaves both totals at zero;
    // didVisitSelectedObjects() is not called then.
    m_objectsVisited = 0;
    m_effectsAndNodes = 0;
    if (!willVisitSelectedObjects(selection))
        return;
    SelectedObjectSet const items = selection.selectedSet();
    for (SelectedObject const& item : items) {
        ++m_objectsVisited;
        // The hooks for actions, effects and clip speeds change these flags and do not restore
        // them, so each item must start from the defaults or it would inherit the state of the one
        // before.
        m_visitingAction = false;
        m_associateEffects = true;
        m_linkGroupDispatched.clear();
        visit(item);
    }
    // The set holds raw pointers, which must not be kept past the walk.
    m_linkGroupDispatched.clear();
    didVisitSelectedObjects();
}

void AbstractSelectedObjectVisitor::visit(SelectedObject const& item) {
    // An item of a type without a branch here does nothing, yet has already been counted in
    // m_objectsVisited.
    std::visit(
        [this](auto const& object) {
            using T = std::decay_t<decltype(object)>;
            if constexpr (std::is_same_v<T, std::shared_ptr<VtMediaLib::Media const>>) {
                dispatchGenericMedia(object);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<VtMediaLib::Track const>>) {
                dispatchGenericTrack(object);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<SelectedRegion const>>) {
                dispatchZonepicking(object);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<ZuMediaLib::Action const>>) {
                // The owner of an action need not be a clip; for another kind of owner the cast is
                // empty and nothing is dispatched.
                if (auto const clip =
                        std::dynamic_pointer_cast<VtMediaLib::Media const>(object->parametric())) {
                    m_visitingAction = true;
                    dispatchGenericMedia(clip);
                }
            } else if constexpr (std::is_same_v<T, std::shared_ptr<ZuMediaLib::EdgeTransition const>>) {
                // The transition's clip is visited as if selected itself, with its effects.
                // m_visitingAction stays false, so its linked clips are not followed.
                if (auto const clip = object->media())
                    dispatchGenericMedia(clip);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<VtMediaLib::Effect const>>) {
                dispatchEffect(object);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<ClipSpeedEffect const>>) {
                dispatchClipSpeedWithMedia(object->media());
            } else if constexpr (std::is_same_v<T, CalloutVectorNode>) {
                // The node's hook runs before its callout is visited. Association stays on, so a
                // callout with two effects adds 3 to m_effectsAndNodes: the effects and the node.
                dispatchVectorNode(object.second);
                dispatchGenericMedia(object.first);
                ++m_effectsAndNodes;
            }
        },
        item);
}

void AbstractSelectedObjectVisitor::dispatchGenericMedia(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (!clip)
        return;
    // Must come before the callback: for a video file under an action that call can reach
    // handleMedia(), whose linked clips lead back to this clip.
    m_linkGroupDispatched.insert(clip.get());
    // The clip answers by calling the dispatchMedia overload for its kind. Linked clips brought in
    // by that call are finished, effects included, before this clip's own effects are associated.
    clip->receiveDispatcher(static_cast<VtMediaLib::ConstMediaDispatcher*>(this));
    if (!m_associateEffects)
        return;
    associateClipSpeedEffectWithMedia(clip);
    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
    if (!effectable)
        return;
    m_effectsAndNodes += effectable->numEffects();
    auto const effects = effectable->allEffects();
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect)
        associateEffectWithMedia(*effect, clip);
}

void AbstractSelectedObjectVisitor::dispatchGenericTrack(
    std::shared_ptr<VtMediaLib::Track const> const& track) {
    if (track)
        track->receiveDispatcher(static_cast<VtMediaLib::ConstTrackDispatcher*>(this));
}

void AbstractSelectedObjectVisitor::dispatchEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock());
    if (!clip) {
        VtLog::warn("AbstractSelectedObjectVisitor::dispatchEffect expects a parent media");
        return;
    }
    // Keeps the clip's other effects and its clip speed out when just one effect is selected;
    // m_effectsAndNodes is not raised either. The flag stays off until the next item.
    m_associateEffects = false;
    dispatchGenericMedia(clip);
}

void AbstractSelectedObjectVisitor::dispatchClipSpeedWithMedia(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    m_associateEffects = false;
    dispatchGenericMedia(clip);
}

// Links are mutual, so a linked video file lists the file it was reached from: a clip of the group
// dispatched already is not dispatched again, which ends the walk over the group.
void AbstractSelectedObjectVisitor::handleMedia(std::shared_ptr<VtMediaLib::VMFile const> const& file) {
    // Links are followed only for an action; a video file selected directly stands alone.
    if (!m_visitingAction)
        return;
    // On the normal path dispatchGenericMedia has entered the file already; entering it again
    // changes nothing and covers a direct call.
    m_linkGroupDispatched.insert(file.get());
    // The links are gathered first, so no hook runs while they are being enumerated.
    std::vector<std::shared_ptr<VtMediaLib::Media const>> linked;
    forEachLinkedClip(*file, [&linked](std::shared_ptr<VtMediaLib::Media const> clip) {
        linked.push_back(std::move(clip));
    });
    for (auto const& clip : linked) {
        // Tested at each step, not while gathering, because a dispatch can take in later entries.
        // With video files A, B and C all linked, dispatching B from A also dispatches C, which A
        // then finds in the set.
        if (!m_linkGroupDispatched.count(clip.get()))
            dispatchGenericMedia(clip);
    }
}

// --- the analysis -----------------------------------------------------------------------------------------

bool SelectedObjectAnalysisVisitor::willVisitSelectedObjects(ZuSelectedObjects const& selection) {
    videoFiles = audioFiles = imageFiles = screenRecordings = imageTransitions = audioTransitions = 0;
    texts = callouts = arrows = shapes = highlighters = blurs = captions = captionKeyFrames = groups = 0;
    visualTracks = imageTracks = audioTracks = regionSelections = vectorNodes = 0;
    clipsWithCursorEffects = clipsWithCursorData = clipsSupportingCursorOpacity = 0;
    cursorEffects = audioEffects = visualEffects = selectedEffects = selectedClipSpeeds =
        clipsWithClipSpeedOn = 0;
    mediaName.clear();
    effectNames.clear();
    // Key frame and items are kept for operator!=, which needs the objects themselves to tell
    // apart selections with equal counts.
    selectedCaptionKeyFrame = selection.selectedCaptionKeyFrame();
    selectedItems = selection.selectedSet();
    return true;
}

void SelectedObjectAnalysisVisitor::dispatchGenericMedia(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    // Linked clips are visited inside this call and set mediaName too. Setting it afterwards
    // leaves the name of the item's own clip; with several items the last one walked wins.
    AbstractSelectedObjectVisitor::dispatchGenericMedia(clip);
    // The base method returns quietly on an empty clip, so the check is needed again before the
    // clip is named.
    if (!clip)
        return;
    // A group has no name of its own (the namer refuses it); the panels' timer walks the selection
    // again and again, so a selected group must not fail the walk.
    if (std::dynamic_pointer_cast<VtMediaLib::Group const>(clip))
        mediaName.clear();
    else
        mediaName = MediaNamer::genMediaName(clip);
    testClipSpeed(clip);
}

void SelectedObjectAnalysisVisitor::dispatchEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect) {
    // Visits the effect's clip first, so an effect selected on an image file raises imageFiles as
    // well as selectedEffects.
    AbstractSelectedObjectVisitor::dispatchEffect(effect);
    // Counted even when the parent clip is gone; the counts by name and kind below need the
    // parent.
    ++selectedEffects;
    if (!std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock())) {
        VtLog::warn(
            "SelectedObjectAnalysisVisitor::dispatchEffect(...) expected effect to have a parent media!");
        return;
    }
    std::string const name = effect->name();
    ++effectNames[name];
    auto const& library = VtMediaLib::EffectLibrary::instance();
    // The tests are independent, so one effect can raise more than one of these counters.
    if (library.isAudioEffectName(name))
        ++audioEffects;
    if (library.isCursorEffectName(name))
        ++cursorEffects;
    if (library.isVisualEffectName(name) || library.isScreenRecordingEffect(name))
        ++visualEffects;
}

void SelectedObjectAnalysisVisitor::dispatchClipSpeedWithMedia(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    AbstractSelectedObjectVisitor::dispatchClipSpeedWithMedia(clip);
    ++selectedClipSpeeds;
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) {
    ++audioFiles;
    // The captions parameter may be empty. Key frames are added, not clips: three caption key
    // frames add 3.
    if (auto const captionsParameter = media->captions())
        captionKeyFrames += captionsParameter->numKeyFrames();
    testClipSpeed(media);
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) {
    ++audioTransitions;
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) {
    // A type that matches none of these names raises no counter, so a new callout type needs a
    // branch here and, if it is visual, a term in numVisualMediaSelected().
    std::string const type = calloutType(*media);
    if (type == "Callout")
        ++callouts;
    else if (type == "Arrow")
        ++arrows;
    else if (type == "Shape")
        ++shapes;
    else if (type == "Highlighter")
        ++highlighters;
    else if (type == "Blur")
        ++blurs;
    else if (type == "Text")
        ++texts;
    testClipSpeed(media);
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) {
    ++captions;
    testClipSpeed(media);
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) {
    ++groups;
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) {
    ++imageFiles;
    testClipSpeed(media);
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) {
    ++imageTransitions;
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) {
    // A still screen recording counts both as an image and as a recording, so the two counters
    // overlap.
    ++imageFiles;
    ++screenRecordings;
    countCursorInformation(media);
    testClipSpeed(media);
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) {
    ++screenRecordings;
    countCursorInformation(media);
    // Adds the recording to videoFiles too and, under an action, follows its links.
    handleVideoFile(media);
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) {
    handleVideoFile(media);
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) {
    ++texts;
}

void SelectedObjectAnalysisVisitor::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    // One clip raises both the video and the audio counter. It does not pass through
    // handleVideoFile(), so no links are followed from here.
    ++videoFiles;
    ++audioFiles;
    if (auto const captionsParameter = media->captions())
        captionKeyFrames += captionsParameter->numKeyFrames();
    countCursorInformation(media);
    testClipSpeed(media);
}

void SelectedObjectAnalysisVisitor::handleVideoFile(std::shared_ptr<VtMediaLib::VMFile const> const& file) {
    ++videoFiles;
    // Under an action the linked clips raise their own counters here: a video file linked with one
    // audio file gives videoFiles 1 and audioFiles 1, while objectsVisited() rises by 1.
    handleMedia(file);
    testClipSpeed(file);
}

void SelectedObjectAnalysisVisitor::countCursorInformation(
    std::shared_ptr<VtMediaLib::Media const> const& clip) {
    ScreenRecordingFilter filter;
    // The filter is asked about the clip it has just accepted, so the questions below must follow
    // this call.
    if (!filter.acceptsMedia(clip))
        return;
    if (filter.mediaHasCursorData()) {
        // Opacity support is looked at only for clips with cursor data, so that count cannot
        // exceed clipsWithCursorData. Cursor effects are counted whether or not there is data.
        ++clipsWithCursorData;
        if (filter.mediaSupportsCursorOpacity())
            ++clipsSupportingCursorOpacity;
    }
    if (filter.numCursorEffects() > 0)
        ++clipsWithCursorEffects;
}

void SelectedObjectAnalysisVisitor::testClipSpeed(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (ClipSpeedUtil::clipSpeedAttributeForMedia(clip)->value())
        ++clipsWithClipSpeedOn;
}

int SelectedObjectAnalysisVisitor::numVisualMediaSelected() const {
    // Screen recordings are left out because they are already in imageFiles or videoFiles; adding
    // them would count such a clip twice.
    return imageFiles + videoFiles + texts + callouts + arrows + shapes + highlighters + blurs;
}

bool SelectedObjectAnalysisVisitor::operator!=(SelectedObjectAnalysisVisitor const& other) const {
    auto counts = [](SelectedObjectAnalysisVisitor const& a) {
        // Ties references, not copies, and one lambda serves both sides, so the fields are
        // compared in the same order.
        return std::tie(a.m_objectsVisited, a.m_effectsAndNodes, a.videoFiles, a.audioFiles, a.imageFiles,
                        a.screenRecordings, a.imageTransitions, a.audioTransitions, a.texts, a.callouts,
                        a.arrows, a.shapes, a.highlighters, a.blurs, a.captions, a.captionKeyFrames, a.groups,
                        a.visualTracks, a.imageTracks, a.audioTracks, a.regionSelections, a.vectorNodes,
                        a.clipsWithCursorEffects, a.clipsWithCursorData, a.cursorEffects, a.audioEffects,
                        a.visualEffects, a.selectedEffects, a.selectedClipSpeeds, a.clipsWithClipSpeedOn);
    };
    // The caption key frame is compared by pointer, so another key frame with equal content is a
    // difference.
    if (counts(*this) != counts(other) || effectNames.size() != other.effectNames.size() ||
        selectedCaptionKeyFrame != other.selectedCaptionKeyFrame ||
        selectedItems.size() != other.selectedItems.size())
        return true;
    // Needed when the totals agree: selecting another image file of the same makeup leaves the
    // counts equal, and only the items differ.
    return !sameSelection(selectedItems, other.selectedItems);
}

} // namespace VtEditor
