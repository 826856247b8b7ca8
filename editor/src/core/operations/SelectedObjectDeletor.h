// Delete and ripple delete of whatever is selected, as one undo step that brings the selection back
// on undo and empties it again on redo: clips go at once, one by one; actions, edge transitions,
// effects, clip speeds and markers are queued and removed together at the end; a selected time
// region is cut out of its tracks. Ripple delete also closes the gaps the removed clips and the
// region leave, and a region over all tracks takes the markers along. The tester enables the delete
// and ripple-delete commands. Stack objects of their callers; main thread.
#pragma once

#include "editor/core/selection/SelectedObjectOperator.h"
#include "medialib/datatypes/Range.h"

#include <memory>
#include <string>
#include <vector>

namespace ZuMediaLib {
class CommandListCmd;
}

namespace VtMediaLib {
class Clipping;
class Command;
} // namespace VtMediaLib

namespace VtEditor {

class ZuSelectedObjects;

class SelectedObjectDeletor : public SelectedObjectOperator {
public:
    // Where a removed clip was: its start and length on the track, before the removal.
    struct RippleDeleteInfo {
        VtMediaLib::Range<long long> range;
        std::shared_ptr<VtMediaLib::Track const> track;

        // By start, then by length.
        bool operator<(RippleDeleteInfo const& other) const;
    };

    SelectedObjectDeletor(std::shared_ptr<ZuMediaLib::ZuProject> project,
                          std::shared_ptr<ZuSelectedObjects> selection, bool ripple);
    ~SelectedObjectDeletor() override;

    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    // A track cannot be deleted here: std::runtime_error, and the whole delete is taken back.
    void operator()(std::shared_ptr<VtMediaLib::Track const> track) override;
    void operator()(std::shared_ptr<ZuMediaLib::Action const> action) override;
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const> transition) override;
    void operator()(std::shared_ptr<SelectedRegion const> region) override;
    void operator()(SelectedKeyFrame<std::string> marker) override;
    void operator()(std::shared_ptr<VtMediaLib::Effect const> effect) override;
    void operator()(std::shared_ptr<ClipSpeedEffect const> clipSpeed) override;

    void init() override;
    void finalize() override;

    // Closes the gap of every removed clip, the latest first, so that no move shifts a gap still to
    // be closed.
    void deleteRippleDeleteRanges();
    std::string stepName() const;
    // Cuts the selected region out of its tracks (ripple: and closes it, moving the markers of a
    // region over all tracks); answers the piece cut. A cut the model refuses fails the delete.
    std::shared_ptr<VtMediaLib::Clipping> clipRegions(bool ripple, ZuSelectedObjects const& selection);

private:
    void executeAndJoin(std::shared_ptr<VtMediaLib::Command> command);
    void shiftMarkers(long long start, long long end);

    std::shared_ptr<ZuSelectedObjects> m_selection;
    bool m_ripple;
    bool m_regionSelected = false;
    // What is taken away, for the name of the step: clips, animations and anything else.
    int m_clips = 0;
    int m_animations = 0;
    int m_others = 0;
    std::shared_ptr<ZuMediaLib::CommandListCmd> m_commandList;
    std::vector<RippleDeleteInfo> m_rippleRanges;
};

// Whether delete (or ripple delete) has something to act on: a clip on a track; a region that is not
// empty, or any region for ripple delete; an action or edge transition for plain delete only; a
// marker, effect or clip speed always.
class SelectedObjectDeletableTester : public SelectedObjectTester {
public:
    SelectedObjectDeletableTester(std::shared_ptr<ZuMediaLib::ZuProject> project, bool ripple)
        : SelectedObjectTester(std::move(project)), m_ripple(ripple) {}

    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override;
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override;
    void operator()(std::shared_ptr<SelectedRegion const> region) override;
    void operator()(SelectedKeyFrame<std::string>) override { setIsValid(true); }
    void operator()(std::shared_ptr<VtMediaLib::Effect const>) override { setIsValid(true); }
    void operator()(std::shared_ptr<ClipSpeedEffect const>) override { setIsValid(true); }

private:
    bool m_ripple;
};

} // namespace VtEditor
