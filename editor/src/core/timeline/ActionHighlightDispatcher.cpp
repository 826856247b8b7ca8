#include "editor/core/timeline/ActionHighlightDispatcher.h"

#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ActionController.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/SharedPlayheadData.h"

#include <vector>

namespace VtEditor {

ActionHighlightDispatcher::ActionHighlightDispatcher(
    std::shared_ptr<ZuSelectedObjects> selection, std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
    std::shared_ptr<SharedValue<bool>> globalEditMode)
    : m_selection(std::move(selection)), m_globalEditMode(std::move(globalEditMode)) {
    if (m_selection) {
        for (MediaPtr const& clip : m_selection->selectedMediaList(true))
            m_highlighted.insert(clip);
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
    m_controllers.emplace(media, controller);
    controller->setHighlighted(isHighlighted(media));
}

void ActionHighlightDispatcher::unregisterController(MediaPtr const& media, ActionController* controller) {
    auto const [first, last] = m_controllers.equal_range(media);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == controller) {
            m_controllers.erase(entry);
            break;
        }
    }
    m_playheadFollowers.erase(controller);
}

void ActionHighlightDispatcher::setFollowsPlayhead(ActionController* controller, bool follows) {
    if (follows)
        m_playheadFollowers.insert(controller);
    else
        m_playheadFollowers.erase(controller);
}

void ActionHighlightDispatcher::tell(MediaPtr const& media, bool highlighted) {
    auto const [first, last] = m_controllers.equal_range(media);
    // A controller may register another clip's controller while it is told; walk a copy.
    std::vector<ActionController*> controllers;
    for (auto entry = first; entry != last; ++entry)
        controllers.push_back(entry->second);
    for (ActionController* controller : controllers)
        controller->setHighlighted(highlighted);
}

// Only the clips whose being selected changed hear of it: the end points of a clip's animations
// depend on its own selection alone.
void ActionHighlightDispatcher::selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection) {
    std::set<MediaPtr> now;
    for (MediaPtr const& clip : selection->selectedMediaList(true))
        now.insert(clip);
    std::set<MediaPtr> const before = std::move(m_highlighted);
    m_highlighted = now;
    for (MediaPtr const& clip : before)
        if (!now.count(clip))
            tell(clip, false);
    for (MediaPtr const& clip : now)
        if (!before.count(clip))
            tell(clip, true);
}

void ActionHighlightDispatcher::playheadChanged(std::shared_ptr<VtRenderLib::SharedPlayheadData> const&) {
    if (!m_globalEditMode || m_globalEditMode->value)
        return;
    std::vector<ActionController*> const followers(m_playheadFollowers.begin(), m_playheadFollowers.end());
    for (ActionController* controller : followers)
        controller->playheadChanged();
}

void ActionHighlightDispatcher::globalEditModeChanged(std::shared_ptr<SharedValue<bool>> const&) {
    std::vector<ActionController*> const followers(m_playheadFollowers.begin(), m_playheadFollowers.end());
    for (ActionController* controller : followers)
        controller->globalEditModeChanged();
}

} // namespace VtEditor
