// Brings the selection, the playhead and the edit-mode flag to the action controllers and the effect
// drawers of a timeline's clips, but only to those whose clip a change concerns: to the arrows of the
// clips whose being selected (with what selects them indirectly) changed, to the drawers of the clips
// whose effects or clip speed were selected before or after the change, on an edit-mode change to the
// arrows of selected clips whose animations have an end point to show, and on a playhead step to those
// of them whose end points change between the playhead's old and new tick. One
// per timeline, owned by the effects controller of all clips; each clip's controllers register for
// their clip while they live. Main thread only.
#pragma once

#include "rendering/core/SubObserver.h"

#include <algorithm>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <vector>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace VtEditor {

class ActionController;
class EffectDrawerController;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class ActionHighlightDispatcher {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    // Playhead ticks → the controllers whose end points stay from (or up to) them.
    using TickIndex = std::pmr::multimap<long long, ActionController*>;
    // Where a controller that follows the playhead stands in the dispatcher's indexes; the
    // controller holds it for the dispatcher.
    struct PlayheadEntry {
        bool following = false;
        TickIndex::iterator from;
        TickIndex::iterator to;
    };

    // Any of the three may be null.
    ActionHighlightDispatcher(std::shared_ptr<ZuSelectedObjects> selection,
                              std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                              std::shared_ptr<SharedValue<bool>> globalEditMode);
    ~ActionHighlightDispatcher();
    ActionHighlightDispatcher(ActionHighlightDispatcher const&) = delete;
    ActionHighlightDispatcher& operator=(ActionHighlightDispatcher const&) = delete;

    // The controller is told at once whether its clip is selected.
    void registerController(MediaPtr const& media, ActionController* controller);
    void unregisterController(MediaPtr const& media, ActionController* controller);
    // Whether the controller has arrows or end points to show, and so is told of its clip's selection
    // changes; one without asks isHighlighted when it gets some.
    void setHasArrows(MediaPtr const& media, ActionController* controller, bool hasArrows);
    void registerDrawer(MediaPtr const& media, EffectDrawerController* drawer);
    void unregisterDrawer(MediaPtr const& media, EffectDrawerController* drawer);
    // Whether the controller's end points follow the playhead (its clip is selected and animated), and
    // the playhead ticks [from, to) over which they stay as they are: a playhead step tells only the
    // followers whose range the new tick lies outside of.
    void setFollowsPlayhead(ActionController* controller, PlayheadEntry& entry, bool follows, long long from,
                            long long to);
    bool isHighlighted(MediaPtr const& media) const {
        return std::binary_search(m_highlighted.begin(), m_highlighted.end(), media);
    }

private:
    void selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection);
    void playheadChanged(std::shared_ptr<VtRenderLib::SharedPlayheadData> const& playhead);
    void globalEditModeChanged(std::shared_ptr<SharedValue<bool>> const& flag);
    void tell(MediaPtr const& media, bool highlighted);
    // The clips the selection shows as selected, itself or through what it selects on them.
    static std::vector<MediaPtr> highlightedClips(ZuSelectedObjects const& selection);
    // The clips whose effects or clip speed are selected.
    static std::set<MediaPtr> clipsWithSelectedEffects(ZuSelectedObjects const& selection);

    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<SharedValue<bool>> m_globalEditMode;
    // The nodes of the drawers' map and of the followers' indexes: every clip's drawer registers as a
    // project opens, and a select all of every animated clip makes the followers' nodes anew.
    std::pmr::unsynchronized_pool_resource m_nodes;
    // The controllers with arrows, hashed: a select all asks it once for each of 10,000 clips, most of
    // them without animations and so not in it.
    std::unordered_multimap<MediaPtr, ActionController*> m_controllersWithArrows;
    // Sorted, without repeats: rebuilt whole at every selection change, which a vector does without
    // a node per clip.
    std::vector<MediaPtr> m_highlighted;
    std::pmr::multimap<MediaPtr, EffectDrawerController*> m_drawers{&m_nodes};
    std::set<MediaPtr> m_withSelectedEffects;
    // The followers by the first tick of their steady range and by the tick that ends it.
    TickIndex m_followersFrom{&m_nodes};
    TickIndex m_followersTo{&m_nodes};
    // Those a playhead step tells; kept to keep its room.
    std::vector<ActionController*> m_toTell;
    std::unique_ptr<VtRenderLib::SubObserver<ActionHighlightDispatcher, ZuSelectedObjects>>
        m_selectionObserver;
    std::unique_ptr<VtRenderLib::SubObserver<ActionHighlightDispatcher, VtRenderLib::SharedPlayheadData>>
        m_playheadObserver;
    std::unique_ptr<VtRenderLib::SubObserver<ActionHighlightDispatcher, SharedValue<bool>>>
        m_editModeObserver;
};

} // namespace VtEditor
