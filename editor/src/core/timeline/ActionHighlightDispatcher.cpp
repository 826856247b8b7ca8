#include "editor/core/timeline/ActionHighlightDispatcher.h"

#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ActionController.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/EffectDrawerController.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace VtEditor {

namespace {

// Calls `visit` with each entry of the sorted `first` that the sorted `second` lacks, in order.
template <typename Visit>
void forEachOnlyInFirst(std::vector<ActionHighlightDispatcher::MediaPtr> const& first,
                        std::vector<ActionHighlightDispatcher::MediaPtr> const& second, Visit visit) {
    auto other = second.begin();
    for (auto const& entry : first) {
        while (other != second.end() && *other < entry)
            ++other;
        if (other == second.end() || entry < *other)
            visit(entry);
    }
}

} // namespace

ActionHighlightDispatcher::ActionHighlightDispatcher(
    std::shared_ptr<ZuSelectedObjects> selection, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<SharedValue<bool>> globalEditMode)
    : m_selection(std::move(selection)), m_globalEditMode(std::move(globalEditMode)) {
    if (m_selection) {
        m_highlighted = highlightedClips(*m_selection);
        m_withSelectedEffects = clipsWithSelectedEffects(*m_selection);
        m_selectionObserver =
            std::make_unique<VtRenderLib::SubObserver<ActionHighlightDispatcher, ZuSelectedObjects>>(
                this, &ActionHighlightDispatcher::selectionChanged, m_selection);
    }
    if (playhead)
        m_playheadObserver = std::make_unique<
            VtRenderLib::SubObserver<ActionHighlightDispatcher, VtRenderLib::SharedPlayheadData>>(
            this, &ActionHighlightDispatcher::playheadChanged, std::move(playhead));
    if (m_globalEditMode)
        m_editModeObserver =
            std::make_unique<VtRenderLib::SubObserver<ActionHighlightDispatcher, SharedValue<bool>>>(
                this, &ActionHighlightDispatcher::globalEditModeChanged, m_globalEditMode);
}

ActionHighlightDispatcher::~ActionHighlightDispatcher() = default;

void ActionHighlightDispatcher::registerController(MediaPtr const& media, ActionController* controller) {
    controller->setHighlighted(isHighlighted(media));
}

void ActionHighlightDispatcher::unregisterController(MediaPtr const& media, ActionController* controller) {
    setHasArrows(media, controller, false);
    setFollowsPlayhead(controller, controller->m_playheadEntry, false, 0, 0);
}

void ActionHighlightDispatcher::setHasArrows(MediaPtr const& media, ActionController* controller,
                                             bool hasArrows) {
    auto const [first, last] = m_controllersWithArrows.equal_range(media);
    auto const known =
        std::find_if(first, last, [controller](auto const& entry) { return entry.second == controller; });
    if (hasArrows && known == last)
        m_controllersWithArrows.emplace(media, controller);
    else if (!hasArrows && known != last)
        m_controllersWithArrows.erase(known);
}

void ActionHighlightDispatcher::registerDrawer(MediaPtr const& media, EffectDrawerController* drawer) {
    m_drawers.emplace(media, drawer);
}

void ActionHighlightDispatcher::unregisterDrawer(MediaPtr const& media, EffectDrawerController* drawer) {
    auto const [first, last] = m_drawers.equal_range(media);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == drawer) {
            m_drawers.erase(entry);
            break;
        }
    }
}

// Only the entries of the two kinds are copied out of the selection.
std::set<ActionHighlightDispatcher::MediaPtr>
ActionHighlightDispatcher::clipsWithSelectedEffects(ZuSelectedObjects const& selection) {
    std::set<MediaPtr> clips;
    for (SelectedObject const& entry :
         selection.selectedObjectOfTypeList(SelectedObject(std::shared_ptr<VtMediaLib::Effect const>()))) {
        auto const& effect = std::get<std::shared_ptr<VtMediaLib::Effect const>>(entry);
        if (auto clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock()))
            clips.insert(std::move(clip));
    }
    for (SelectedObject const& entry :
         selection.selectedObjectOfTypeList(SelectedObject(std::shared_ptr<ClipSpeedEffect const>())))
        clips.insert(std::get<std::shared_ptr<ClipSpeedEffect const>>(entry)->media());
    return clips;
}

void ActionHighlightDispatcher::setFollowsPlayhead(ActionController* controller, PlayheadEntry& entry,
                                                   bool follows, long long from, long long to) {
    if (entry.following && follows && entry.from->first == from && entry.to->first == to)
        return;
    if (entry.following) {
        m_followersFrom.erase(entry.from);
        m_followersTo.erase(entry.to);
    }
    entry.following = follows;
    if (!follows)
        return;
    entry.from = m_followersFrom.emplace(from, controller);
    entry.to = m_followersTo.emplace(to, controller);
}

void ActionHighlightDispatcher::tell(MediaPtr const& media, bool highlighted) {
    // A clip has one controller per timeline; none registers, goes or changes its arrows while it is
    // told.
    auto const [first, last] = m_controllersWithArrows.equal_range(media);
    for (auto entry = first; entry != last; ++entry)
        entry->second->setHighlighted(highlighted);
}

// Only the clips whose being selected changed hear of it: the end points of a clip's animations
// depend on its own selection alone.
std::vector<ActionHighlightDispatcher::MediaPtr>
ActionHighlightDispatcher::highlightedClips(ZuSelectedObjects const& selection) {
    std::vector<MediaPtr> clips = selection.selectedMediaVector(true);
    // Selected clips alone come in the selection's order, which is mostly the clips' own: a sort
    // only when they are not.
    if (!std::is_sorted(clips.begin(), clips.end()))
        std::sort(clips.begin(), clips.end());
    clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
    return clips;
}

void ActionHighlightDispatcher::selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection) {
    std::vector<MediaPtr> const before = std::exchange(m_highlighted, highlightedClips(*selection));
    std::vector<MediaPtr> const& now = m_highlighted;
    if (m_controllersWithArrows.size() < before.size() + now.size()) {
        // Fewer clips with arrows than clips in either selection (a select all changes 10,000, a tenth of
        // them animated): each controller looks its clip up in both, none of the others is looked for.
        for (auto const& [clip, controller] : m_controllersWithArrows) {
            bool const highlighted = isHighlighted(clip);
            if (highlighted != std::binary_search(before.begin(), before.end(), clip))
                controller->setHighlighted(highlighted);
        }
    } else {
        // Both sorted: the clips that stopped being selected, then those that started, told in place
        // without a list of them.
        forEachOnlyInFirst(before, now, [this](MediaPtr const& clip) { tell(clip, false); });
        forEachOnlyInFirst(now, before, [this](MediaPtr const& clip) { tell(clip, true); });
    }

    // A bar shows its selection: the drawers of clips whose effects were or are selected look again.
    std::set<MediaPtr> withEffects = clipsWithSelectedEffects(*selection);
    std::set<MediaPtr> concerned = withEffects;
    concerned.insert(m_withSelectedEffects.begin(), m_withSelectedEffects.end());
    m_withSelectedEffects = std::move(withEffects);
    for (MediaPtr const& clip : concerned) {
        auto const [first, last] = m_drawers.equal_range(clip);
        std::vector<EffectDrawerController*> drawers;
        for (auto entry = first; entry != last; ++entry)
            drawers.push_back(entry->second);
        for (EffectDrawerController* drawer : drawers)
            drawer->selectionChanged(selection);
    }
}

void ActionHighlightDispatcher::playheadChanged(
    std::shared_ptr<VtRenderLib::SharedPlayheadData> const& playhead) {
    if (!m_globalEditMode || m_globalEditMode->value)
        return;
    // Every follower's range held the tick of its last update: only those whose range starts after the
    // new tick or ends at or before it change, the clips whose end points the playhead's old and new
    // places lie on either side of. The others, however many, are not visited.
    long long const time = playhead->playheadTime();
    m_toTell.clear();
    for (auto entry = m_followersFrom.upper_bound(time); entry != m_followersFrom.end(); ++entry)
        m_toTell.push_back(entry->second);
    for (auto entry = m_followersTo.begin(); entry != m_followersTo.end() && entry->first <= time; ++entry)
        m_toTell.push_back(entry->second);
    // Gathered first: each one told moves in the indexes. A step changes only end points, so none comes
    // or goes meanwhile.
    for (ActionController* controller : m_toTell)
        controller->playheadChanged();
}

void ActionHighlightDispatcher::globalEditModeChanged(std::shared_ptr<SharedValue<bool>> const&) {
    std::vector<ActionController*> followers;
    followers.reserve(m_followersFrom.size());
    for (auto const& [tick, controller] : m_followersFrom)
        followers.push_back(controller);
    for (ActionController* controller : followers)
        controller->globalEditModeChanged();
}

} // namespace VtEditor
