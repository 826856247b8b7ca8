/*
 * Adds actions that end at the playhead to the selected clips, and tests beforehand whether that
 * is possible. canAddAction holds the rules for adders and testers alike. It may shorten the
 * duration it is given by reference; the adder passes its own member, so the start computed
 * afterwards fits the shortened length. The autoframe classes also search the clip for candidates,
 * and their adder replaces the adding step with its own command.
 */
#include "editor/core/operations/SelectedObjectActionAdder.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/AutoframeActionCmds.h"
#include "autoframe/AutoframeWorker.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtEditor {

namespace {

bool hasAutoframeCandidate(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    AutoframeCandidateFinder finder;
    finder.addQuery(clip);
    return !finder.getResults().empty();
}

} // namespace

SelectedObjectCustomActionAdder::SelectedObjectCustomActionAdder(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuMediaLib::ActionBin const> bin,
    std::shared_ptr<ZuMediaLib::ActionDescription> description, long long time, long long duration)
    : ClipResolving<SelectedObjectOperator>(std::move(project)), m_bin(std::move(bin)),
      m_description(std::move(description)), m_time(time), m_duration(duration, 1) {}

// Supplies a Center description for callers that bring none, among them the autoframe adder.
SelectedObjectCustomActionAdder::SelectedObjectCustomActionAdder(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuMediaLib::ActionBin const> bin,
    long long time, long long duration)
    : SelectedObjectCustomActionAdder(
          std::move(project), std::move(bin),
          std::make_shared<ZuMediaLib::ActionDescription>(ZuMediaLib::ActionDescription::Center), time,
          duration) {}

// The duration goes in as the wanted length and comes out as the length that fits between the
// preceding action and the playhead. The clip must not be null.
bool SelectedObjectCustomActionAdder::canAddAction(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                                   std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                                                   std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                   long long time, VtMediaLib::SafeRational& duration) {
    if (!clip->parentTrack().lock())
        return false;
    VtMediaLib::Range<long long> const range = clip->trackRange();
    long long const start = range.start();
    // Both ends are excluded: a clip that starts at 100 with duration 50 takes times from 101 to
    // 149.
    if (!(start < time && time < start + range.duration()))
        return false;
    AudioOrVideoMediaDispatcher parts;
    clip->receiveDispatcher(&parts);
    // A clip with both picture and sound fits either of the project's two bins; any other bin is
    // refused.
    bool const binFits = (parts.visualMedia && bin == project->actionBin()) ||
                         (parts.audioMedia && bin == project->audioActionBin());
    if (!binFits)
        return false;

    // From here on times count from the clip's start, to be comparable with the actions' ranges.
    VtMediaLib::SafeRational const playhead(time - start, 1);
    VtMediaLib::SafeRational begin = playhead - duration;
    if (auto const actions = bin->mediasActions(clip)) {
        for (auto const& action : *actions) {
            VtMediaLib::Range<VtMediaLib::SafeRational> const span = action->parametricTimeRange();
            VtMediaLib::SafeRational const actionEnd = span.start() + span.duration();
            // The playhead may stand on an action's exact start but not on its exact end: an
            // action from 40 to 60 refuses 41 to 60 and lets 40 pass.
            if (span.start() < playhead && playhead <= actionEnd)
                return false;
            // With playhead 60 and duration 30, begin is 30. An action from 20 to 40 moves begin
            // to 40 and cuts the duration to 20; another from 45 to 55 then leaves 55 and 5. An
            // action that just touches begin changes nothing. As begin moves only towards the
            // playhead, the order of the actions does not matter.
            if (begin <= actionEnd && span.start() < playhead) {
                begin = actionEnd;
                duration = playhead - actionEnd;
            }
        }
    }
    // Shortening cannot bring the length down to zero, because an action reaching the playhead has
    // already returned false. The first test therefore turns down a requested length of zero or
    // less.
    return duration > VtMediaLib::SafeRational(0, 1) && begin < VtMediaLib::SafeRational(range.duration(), 1);
}

// Counts back from the playhead: with the clip at 100, the time 160 and a duration of 20, the
// action starts at 40 and ends at 60. It reads the duration canAddAction has left, so it gives the
// right start only after that call.
VtMediaLib::SafeRational
SelectedObjectCustomActionAdder::actionStartTimeInParametricTime(VtMediaLib::Media const& clip) const {
    return VtMediaLib::SafeRational(m_time - clip.trackRange().start(), 1) - m_duration;
}

void SelectedObjectCustomActionAdder::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (canAddAction(project(), m_bin, clip, m_time, m_duration))
        addAction(clip);
}

// Relies on canAddAction having accepted this clip just before. Joining the command to the
// previous one keeps several clips in one undo step.
void SelectedObjectCustomActionAdder::addAction(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    project()->zuExecute(ZuMediaLib::AddActionCmd::create(
        clip, m_bin, *m_description, actionStartTimeInParametricTime(*clip), m_duration));
    project()->combineLastCommands();
}

// The project is copied, not moved, into the base constructor, because actionBin is read from it
// in the same argument list.
SelectedObjectAutoframeActionAdder::SelectedObjectAutoframeActionAdder(
    std::shared_ptr<ZuMediaLib::ZuProject> project, long long time, long long duration)
    : SelectedObjectCustomActionAdder(project, project->actionBin(), time, duration) {}

// The action's start is measured on the selected clip, which is the candidate or holds it at the
// same time.
void SelectedObjectAutoframeActionAdder::addAction(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    AutoframeCandidateFinder finder;
    finder.addQuery(clip);
    auto const timeline = project()->timeline();
    auto const width = static_cast<std::int32_t>(timeline->attributeWidth()->value());
    auto const height = static_cast<std::int32_t>(timeline->attributeHeight()->value());
    // Each candidate gets a worker of its own and a command joined to the one before; without
    // candidates nothing is added.
    for (auto const& candidate : finder.getResults()) {
        auto const engine = std::make_shared<AutoframeNS::AutoframeWorker>();
        project()->zuExecute(ZuMediaLib::AutoframeAddActionAtTimeCmd::create(
            candidate, engine, actionStartTimeInParametricTime(*clip), duration(), project()->actionBin(),
            width, height));
        project()->combineLastCommands();
    }
}

SelectedObjectCustomActionAdderTester::SelectedObjectCustomActionAdderTester(
    std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<ZuMediaLib::ActionBin const> bin,
    long long const& time, long long const& duration)
    : ClipResolving<SelectedObjectTester>(std::move(project)), m_bin(std::move(bin)), m_time(time),
      m_duration(duration, 1) {}

// One fitting clip makes the answer true, and a later clip that does not fit cannot take it back.
// A null bin is allowed here and leaves the answer unchanged.
void SelectedObjectCustomActionAdderTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (m_bin && SelectedObjectCustomActionAdder::canAddAction(project(), m_bin, clip, m_time, m_duration))
        setIsValid(true);
}

SelectedObjectAutoframeActionAdderTester::SelectedObjectAutoframeActionAdderTester(
    std::shared_ptr<ZuMediaLib::ZuProject> project, long long const& time, long long const& duration)
    : ClipResolving<SelectedObjectTester>(std::move(project)), m_time(time), m_duration(duration, 1) {}

// The candidate search comes first, so a clip without one does not reach the rules on time and
// room, and its visit leaves the duration as it was.
void SelectedObjectAutoframeActionAdderTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (hasAutoframeCandidate(clip) && SelectedObjectCustomActionAdder::canAddAction(
                                           project(), project()->actionBin(), clip, m_time, m_duration))
        setIsValid(true);
}

// Asks nothing about the playhead or existing actions: one clip with a candidate is enough.
void SelectedObjectAutoframeAdderTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    if (hasAutoframeCandidate(clip))
        setIsValid(true);
}

} // namespace VtEditor
