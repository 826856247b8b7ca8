/*
 * Presents the keyframes of a text parameter as marker objects and turns script edits into add,
 * change, move and remove keyframe commands. A marker is either bound to a keyframe, reading and
 * writing through it, or unbound, holding just a time and a name until setMarkers makes a keyframe
 * from them. The manager keeps three views of the same bound markers, a list in time order, a map
 * by keyframe and a map by id, and markers() brings all three in line with the parameter. Edits go
 * to the parameter and not to these views, so a caller that needs the result asks markers() again
 * afterwards.
 */
#include "editor/qt/scripting/AppleScriptMarker.h"

#include "actionlib/ZuProject.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/qt/scripting/AppleScriptParametric.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parameters/ParametricHolder.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace VtEditor {
namespace {

using AppleScriptTextParameter = VtMediaLib::Parameter<std::string>;

// One table serves the markers of all clips and timelines, so an id names one keyframe across the
// process.
AppleScriptIds<VtMediaLib::KeyFrame<std::string>>& appleScriptMarkerIds() {
    static AppleScriptIds<VtMediaLib::KeyFrame<std::string>> ids;
    return ids;
}

// A scripted time in whole ticks, toward zero.
long long appleScriptTicks(double time) {
    // Drops the fraction: 12.9 becomes 12 and -0.5 becomes 0. Times are compared and written
    // through this helper, so both sides of a comparison round the same way.
    return static_cast<long long>(std::trunc(time));
}

} // namespace

AppleScriptMarker::AppleScriptMarker(KeyFramePtr keyframe, AppleScriptParametric* parametric,
                                     ParameterPtr parameter)
    : m_keyframe(std::move(keyframe)), m_parameter(std::move(parameter)), m_parametric(parametric) {}

// A keyframe stores its time in the parameter's own time; the owner converts it, so a script sees
// the time of the timeline or clip that holds the marker.
double AppleScriptMarker::time() const {
    if (!m_keyframe)
        return m_initialTime;
    return m_parametric->parametric()->fromParameterTime(m_parameter, m_keyframe->time()).asDouble();
}

std::string AppleScriptMarker::name() const {
    return m_keyframe ? m_keyframe->value() : m_initialName;
}

// On an unbound marker this just stores the text, with no command. On a bound one the command
// finds the keyframe by its tick in the owner's time.
void AppleScriptMarker::setName(std::string const& name) {
    if (!m_keyframe) {
        VtLog::info("Setting initial name");
        m_initialName = name;
        return;
    }
    AppleScriptChange change(m_parametric->zuProject(), "Rename Marker");
    change.execute(VtMediaLib::ChangeParameterKeyFrameCmd<AppleScriptTextParameter>::create(
        VtMediaLib::ParametricHolder(m_parametric->parametric()), m_parameter,
        VtMediaLib::SafeRational(appleScriptTicks(time())), name));
    change.commit();
}

void AppleScriptMarker::setTime(double newTime) {
    if (!m_keyframe) {
        VtLog::info("Setting initial time");
        m_initialTime = newTime;
        return;
    }
    double const current = time();
    // Setting the time the marker already has makes no command and so no step to undo.
    if (newTime == current)
        return;
    AppleScriptChange change(m_parametric->zuProject(), "Move Marker");
    change.execute(MoveParameterKeyFrameCmd<AppleScriptTextParameter>::create(
        m_parametric->parametric(), m_parameter, VtMediaLib::SafeRational(appleScriptTicks(current)),
        VtMediaLib::SafeRational(appleScriptTicks(newTime))));
    change.commit();
}

// Ids start at 1, so 0 stands for a marker that has no keyframe yet.
int AppleScriptMarker::uniqueID() const {
    return m_keyframe ? appleScriptMarkerIds().idFor(m_keyframe) : 0;
}

QString AppleScriptMarker::objectPath() const {
    // The bus path "/" stands for no object, as make() also uses it.
    if (!m_keyframe)
        return "/";
    return AppleScriptBus::elementPath(m_parametric->objectPath(), "marker", QString::number(uniqueID()));
}

std::vector<AppleScriptInterface> AppleScriptMarker::interfaces() {
    AppleScriptInterface marker{"Marker", {}, {}};
    marker.properties = {
        {"time", "d", [this] { return QVariant(time()); },
         [this](QVariant const& value) { setTime(AppleScriptValue::time(value, "time")); }},
        {"name", "s", [this] { return QVariant(QString::fromStdString(name())); },
         [this](QVariant const& value) { setName(AppleScriptValue::text(value, "name").toStdString()); }},
        {"uniqueID", "i", [this] { return QVariant(uniqueID()); }, {}},
    };
    return {marker};
}

// ----- the manager --------------------------------------------------------------------------------

AppleScriptMarkerManager::AppleScriptMarkerManager(AppleScriptParametric* parametric,
                                                   AppleScriptMarker::ParameterPtr parameter)
    : m_parameter(std::move(parameter)), m_parametric(parametric) {}

// Refreshes in three passes: wrap keyframes not seen before, drop markers whose keyframe has gone,
// then sort. Existing marker objects are kept, so a script's path to a marker stays valid while
// its keyframe does. Without a parameter the list stays empty.
std::vector<std::shared_ptr<AppleScriptMarker>> const& AppleScriptMarkerManager::markers() {
    if (!m_parameter)
        return m_markers;
    // The walk starts from the first keyframe's time, which exists only when there is at least one
    // keyframe.
    if (m_parameter->numKeyFrames() > 0) {
        VtMediaLib::RationalTime t = m_parameter->firstKeyFrameTime();
        for (int i = 0; i < m_parameter->numKeyFrames(); ++i) {
            AppleScriptMarker::KeyFramePtr const keyframe = m_parameter->keyframeAtTime(t);
            if (keyframe && !m_markerMap.count(keyframe)) {
                auto marker = std::make_shared<AppleScriptMarker>(keyframe, m_parametric, m_parameter);
                m_markerMap.emplace(keyframe, marker);
                // Asking for uniqueID here gives the keyframe its id, so the marker can be found
                // by path from now on.
                m_markersById.emplace(marker->uniqueID(), marker);
                // Put in time order below.
                m_markers.push_back(std::move(marker));
            }
            t = m_parameter->nextKeyFrameTime(t);
        }
    }
    std::shared_ptr<VtMediaLib::Parametric const> const owner = m_parametric->parametric();
    std::set<AppleScriptMarker const*> gone;
    for (auto entry = m_markerMap.begin(); entry != m_markerMap.end();) {
        if (isCurrent(entry->first)) {
            ++entry;
            continue;
        }
        gone.insert(entry->second.get());
        // Uses the marker held by the map entry, so it has to come before that entry is erased.
        m_markersById.erase(entry->second->uniqueID());
        entry = m_markerMap.erase(entry);
    }
    // The set holds raw pointers; they stay valid up to this point because m_markers still owns
    // the markers, although both maps have let them go.
    if (!gone.empty())
        std::erase_if(m_markers, [&](auto const& marker) { return gone.count(marker.get()) != 0; });
    // Time order, also after a keyframe moved.
    std::stable_sort(m_markers.begin(), m_markers.end(), [](auto const& a, auto const& b) {
        return a->keyframe()->time() < b->keyframe()->time();
    });
    return m_markers;
}

// Gone when its keyframe is no longer the parameter's at its time.
bool AppleScriptMarkerManager::isCurrent(AppleScriptMarker::KeyFramePtr const& keyframe) const {
    // Compares the keyframe object and not just its time: another keyframe put at the same tick
    // makes the old marker go, while the same object at a new time stays current.
    VtMediaLib::RationalTime const at = keyframe->time();
    return m_parameter->hasKeyFrameAtTime(at) && m_parameter->keyframeAtTime(at) == keyframe;
}

// Makes the parameter's keyframes match the list, by tick. Keyframes at 10 and 20 with a list of
// 10 and 30 first gain 30, which makes three; two listed markers are fewer than three keyframes,
// so the one at 20 is then removed.
void AppleScriptMarkerManager::setMarkers(std::vector<std::shared_ptr<AppleScriptMarker>> const& markers) {
    if (!m_parameter)
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "this object has no markers");
    std::shared_ptr<VtMediaLib::Parametric const> const owner = m_parametric->parametric();
    // What watches the markers (the window's marker rail lays out all of them) hears of the whole
    // statement once, not of each marker: 3,000 markers would cost 3,000 layouts of up to 3,000.
    VtMediaLib::NotifyDelay const oneNotice;
    // A list with fewer markers is a delete, one with more a make.
    AppleScriptChange change(m_parametric->zuProject(), int(markers.size()) < m_parameter->numKeyFrames()
                                                            ? "Delete Marker"
                                                            : "Add Marker");
    for (auto const& marker : markers) {
        long long const ticks = appleScriptTicks(marker->time());
        // A marker whose tick has a keyframe is taken as present, which skips the bound markers of
        // the list; a different name in the list does not change that keyframe.
        if (m_parameter->hasKeyFrameAtTime(
                owner->toParameterTime(m_parameter, VtMediaLib::SafeRational(ticks))))
            continue;
        change.execute(VtMediaLib::AddParameterKeyFrameCmd<AppleScriptTextParameter>::create(
            owner, m_parameter, VtMediaLib::SafeRational(ticks), marker->name(), 0));
    }
    // Counted again after the additions, since these raise the number of keyframes. Equal counts
    // mean that nothing is left over.
    if (int(markers.size()) < m_parameter->numKeyFrames())
        removeUnmatchedMarkers(markers, change);
    change.commit();
}

// Works in two passes: the ticks to remove are collected first and the commands run afterwards,
// because a removal would disturb the walk from one keyframe time to the next.
void AppleScriptMarkerManager::removeUnmatchedMarkers(
    std::vector<std::shared_ptr<AppleScriptMarker>> const& markers, AppleScriptChange& change) {
    std::shared_ptr<VtMediaLib::Parametric const> const owner = m_parametric->parametric();
    // Both sides are compared in the owner's time: the listed markers as whole ticks, the
    // keyframes converted from parameter time.
    std::set<VtMediaLib::SafeRational> kept;
    for (auto const& marker : markers)
        kept.insert(VtMediaLib::SafeRational(appleScriptTicks(marker->time())));
    std::vector<long long> unmatched;
    VtMediaLib::RationalTime t = m_parameter->firstKeyFrameTime();
    for (int i = 0, count = m_parameter->numKeyFrames(); i < count; ++i) {
        VtMediaLib::SafeRational const ownerTime = owner->fromParameterTime(m_parameter, t);
        if (!kept.count(ownerTime))
            unmatched.push_back(VtMediaLib::RationalUtil::toVtTime(ownerTime));
        t = m_parameter->nextKeyFrameTime(t);
    }
    for (long long const ticks : unmatched)
        change.execute(VtMediaLib::RemoveParameterKeyFrameCmd<AppleScriptTextParameter>::create(
            owner, m_parameter, VtMediaLib::SafeRational(ticks)));
}

std::shared_ptr<AppleScriptMarker> AppleScriptMarkerManager::markerWithUniqueID(int id) {
    // A look at the tree resolves every marker's path: a marker still bound to its keyframe is found
    // without a walk of all keyframes.
    if (auto const known = m_markersById.find(id);
        known != m_markersById.end() && isCurrent(known->second->keyframe()))
        return known->second;
    // The id is new to the maps or its marker is out of date, so the maps are refreshed before the
    // second look-up decides.
    markers();
    auto const found = m_markersById.find(id);
    return found == m_markersById.end() ? nullptr : found->second;
}

// Checks all the entries before it changes anything, then returns the paths of the new markers in
// the order the script gave them.
QVariant AppleScriptMarkerManager::make(QVariantList const& properties) {
    // A copy, so that the new markers can be appended without touching the manager's own list.
    std::vector<std::shared_ptr<AppleScriptMarker>> list = markers();
    std::vector<std::shared_ptr<AppleScriptMarker>> added;
    for (QVariant const& entry : properties) {
        AppleScriptArguments const values(entry.toMap());
        appleScriptCheckProperties(values.values(), "a marker", {"time", "name"});
        // Given, and a time from 0.
        values.requiredNumber("time");
        double const time = *values.time("time");
        // A marker made without a name is named by nothing: an empty name.
        added.push_back(
            std::make_shared<AppleScriptMarker>(time, values.text("name").value_or(QString()).toStdString()));
    }
    // A tick holds one marker: one already there, or two of the statement at one tick, make none of
    // the statement's, and the script is told which tick and which marker has it.
    std::map<long long, std::shared_ptr<AppleScriptMarker>> taken;
    for (auto const& marker : list)
        taken.emplace(appleScriptTicks(marker->time()), marker);
    // Ticks and not raw times are compared, so two new markers at 10.2 and 10.8 clash, both being
    // at tick 10.
    std::set<long long> made;
    for (auto const& marker : added) {
        long long const ticks = appleScriptTicks(marker->time());
        if (auto const there = taken.find(ticks); there != taken.end())
            throw AppleScriptError(AppleScriptError::Kind::ModelError,
                                   ("tick " + QString::number(ticks) + " holds a marker already, " +
                                    there->second->objectPath() + ": a tick holds one marker")
                                       .toStdString());
        if (!made.insert(ticks).second)
            throw AppleScriptError(AppleScriptError::Kind::ModelError,
                                   ("two of the markers to make are at tick " + QString::number(ticks) +
                                    ": a tick holds one marker")
                                       .toStdString());
    }
    list.insert(list.end(), added.begin(), added.end());
    setMarkers(list);
    // The objects in added stay unbound and have no path. The bound markers made by the refresh
    // are found by tick, which is unique here after the checks above.
    std::map<long long, std::shared_ptr<AppleScriptMarker>> bound;
    for (auto const& candidate : markers())
        bound[appleScriptTicks(candidate->time())] = candidate;
    QStringList paths;
    for (auto const& marker : added) {
        auto const at = bound.find(appleScriptTicks(marker->time()));
        paths << (at != bound.end() ? at->second->objectPath() : QString("/"));
    }
    return AppleScriptValue::paths(paths);
}

// Deleting is handing over the list without the named markers; setMarkers then finds their
// keyframes unmatched and removes them.
void AppleScriptMarkerManager::remove(QStringList const& paths) {
    setMarkers(appleScriptListWithout(markers(), paths, "marker"));
}

} // namespace VtEditor
