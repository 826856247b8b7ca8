#include "editor/qt/scripting/AppleScriptMarker.h"

#include "actionlib/ZuProject.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/qt/scripting/AppleScriptParametric.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parameters/ParametricHolder.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {
namespace {

using AppleScriptTextParameter = VtMediaLib::Parameter<std::string>;

AppleScriptIds<VtMediaLib::KeyFrame<std::string>>& appleScriptMarkerIds() {
    static AppleScriptIds<VtMediaLib::KeyFrame<std::string>> ids;
    return ids;
}

// A scripted time in whole ticks, toward zero.
long long appleScriptTicks(double time) {
    return static_cast<long long>(std::trunc(time));
}

} // namespace

AppleScriptMarker::AppleScriptMarker(KeyFramePtr keyframe, AppleScriptParametric* parametric,
                                     ParameterPtr parameter)
    : m_keyframe(std::move(keyframe)), m_parameter(std::move(parameter)), m_parametric(parametric) {}

double AppleScriptMarker::time() const {
    if (!m_keyframe)
        return m_initialTime;
    return m_parametric->parametric()->fromParameterTime(m_parameter, m_keyframe->time()).asDouble();
}

std::string AppleScriptMarker::name() const {
    return m_keyframe ? m_keyframe->value() : m_initialName;
}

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
    if (newTime == current)
        return;
    AppleScriptChange change(m_parametric->zuProject(), "Move Marker");
    change.execute(MoveParameterKeyFrameCmd<AppleScriptTextParameter>::create(
        m_parametric->parametric(), m_parameter, VtMediaLib::SafeRational(appleScriptTicks(current)),
        VtMediaLib::SafeRational(appleScriptTicks(newTime))));
    change.commit();
}

int AppleScriptMarker::uniqueID() const {
    return m_keyframe ? appleScriptMarkerIds().idFor(m_keyframe) : 0;
}

QString AppleScriptMarker::objectPath() const {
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

std::vector<std::shared_ptr<AppleScriptMarker>> const& AppleScriptMarkerManager::markers() {
    if (!m_parameter)
        return m_markers;
    if (m_parameter->numKeyFrames() > 0) {
        VtMediaLib::RationalTime t = m_parameter->firstKeyFrameTime();
        for (int i = 0; i < m_parameter->numKeyFrames(); ++i) {
            AppleScriptMarker::KeyFramePtr const keyframe = m_parameter->keyframeAtTime(t);
            if (keyframe && !m_markerMap.count(keyframe)) {
                auto marker = std::make_shared<AppleScriptMarker>(keyframe, m_parametric, m_parameter);
                m_markerMap.emplace(keyframe, marker);
                m_markers.insert(m_markers.begin() + std::min<std::ptrdiff_t>(i, m_markers.size()), marker);
            }
            t = m_parameter->nextKeyFrameTime(t);
        }
    }
    std::shared_ptr<VtMediaLib::Parametric const> const owner = m_parametric->parametric();
    for (auto entry = m_markerMap.begin(); entry != m_markerMap.end();) {
        // Gone when its keyframe is no longer the parameter's at its time.
        VtMediaLib::RationalTime const at = entry->first->time();
        if (m_parameter->hasKeyFrameAtTime(at) && m_parameter->keyframeAtTime(at) == entry->first) {
            ++entry;
            continue;
        }
        std::erase(m_markers, entry->second);
        entry = m_markerMap.erase(entry);
    }
    // Time order, also after a keyframe moved.
    std::stable_sort(m_markers.begin(), m_markers.end(), [](auto const& a, auto const& b) {
        return a->keyframe()->time() < b->keyframe()->time();
    });
    return m_markers;
}

void AppleScriptMarkerManager::setMarkers(std::vector<std::shared_ptr<AppleScriptMarker>> const& markers) {
    if (!m_parameter)
        throw AppleScriptError(AppleScriptError::Kind::ModelError, "this object has no markers");
    std::shared_ptr<VtMediaLib::Parametric const> const owner = m_parametric->parametric();
    // A list with fewer markers is a delete, one with more a make.
    AppleScriptChange change(m_parametric->zuProject(), int(markers.size()) < m_parameter->numKeyFrames()
                                                            ? "Delete Marker"
                                                            : "Add Marker");
    for (auto const& marker : markers) {
        long long const ticks = appleScriptTicks(marker->time());
        if (m_parameter->hasKeyFrameAtTime(
                owner->toParameterTime(m_parameter, VtMediaLib::SafeRational(ticks))))
            continue;
        change.execute(VtMediaLib::AddParameterKeyFrameCmd<AppleScriptTextParameter>::create(
            owner, m_parameter, VtMediaLib::SafeRational(ticks), marker->name(), 0));
    }
    if (int(markers.size()) < m_parameter->numKeyFrames())
        removeUnmatchedMarkers(markers, change);
    change.commit();
}

void AppleScriptMarkerManager::removeUnmatchedMarkers(
    std::vector<std::shared_ptr<AppleScriptMarker>> const& markers, AppleScriptChange& change) {
    std::shared_ptr<VtMediaLib::Parametric const> const owner = m_parametric->parametric();
    std::vector<long long> unmatched;
    VtMediaLib::RationalTime t = m_parameter->firstKeyFrameTime();
    for (int i = 0, count = m_parameter->numKeyFrames(); i < count; ++i) {
        VtMediaLib::SafeRational const ownerTime = owner->fromParameterTime(m_parameter, t);
        bool const matched = std::any_of(markers.begin(), markers.end(), [&](auto const& marker) {
            return VtMediaLib::SafeRational(appleScriptTicks(marker->time())) == ownerTime;
        });
        if (!matched)
            unmatched.push_back(VtMediaLib::RationalUtil::toVtTime(ownerTime));
        t = m_parameter->nextKeyFrameTime(t);
    }
    for (long long const ticks : unmatched)
        change.execute(VtMediaLib::RemoveParameterKeyFrameCmd<AppleScriptTextParameter>::create(
            owner, m_parameter, VtMediaLib::SafeRational(ticks)));
}

std::shared_ptr<AppleScriptMarker> AppleScriptMarkerManager::markerWithUniqueID(int id) {
    for (auto const& marker : markers())
        if (marker->uniqueID() == id)
            return marker;
    return nullptr;
}

QVariant AppleScriptMarkerManager::make(QVariantList const& properties) {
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
    for (std::size_t i = 0; i < added.size(); ++i) {
        long long const ticks = appleScriptTicks(added[i]->time());
        for (auto const& marker : list)
            if (appleScriptTicks(marker->time()) == ticks)
                throw AppleScriptError(AppleScriptError::Kind::ModelError,
                                       ("tick " + QString::number(ticks) + " holds a marker already, " +
                                        marker->objectPath() + ": a tick holds one marker")
                                           .toStdString());
        for (std::size_t j = 0; j < i; ++j)
            if (appleScriptTicks(added[j]->time()) == ticks)
                throw AppleScriptError(AppleScriptError::Kind::ModelError,
                                       ("two of the markers to make are at tick " + QString::number(ticks) +
                                        ": a tick holds one marker")
                                           .toStdString());
    }
    list.insert(list.end(), added.begin(), added.end());
    setMarkers(list);
    QStringList paths;
    for (auto const& marker : added) {
        long long const ticks = appleScriptTicks(marker->time());
        std::shared_ptr<AppleScriptMarker> bound;
        for (auto const& candidate : markers())
            if (appleScriptTicks(candidate->time()) == ticks)
                bound = candidate;
        paths << (bound ? bound->objectPath() : QString("/"));
    }
    return AppleScriptValue::paths(paths);
}

void AppleScriptMarkerManager::remove(QStringList const& paths) {
    setMarkers(appleScriptListWithout(markers(), paths, "marker"));
}

} // namespace VtEditor
