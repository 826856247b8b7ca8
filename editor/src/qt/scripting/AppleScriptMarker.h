// Markers as scripts see them: the keyframes of a text parameter (a timeline's or a clip's table of
// contents), each keyframe's time the marker's time and its value the marker's name ("Marker" at
// ".../marker/<id>"). `AppleScriptMarkerManager` keeps the scriptable markers of one parameter for
// its owner and turns a replaced list into keyframe commands. Marker ids are process-wide, from 1,
// given the first time a keyframe's id is asked for. Main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
template <class T> class KeyFrame;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace VtEditor {

class AppleScriptParametric;

class AppleScriptMarker : public AppleScriptBusObject {
public:
    using KeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<std::string> const>;
    using ParameterPtr = std::shared_ptr<VtMediaLib::Parameter<std::string> const>;

    // Unbound: what a script gave before the keyframe exists.
    AppleScriptMarker(double initialTime, std::string initialName)
        : m_initialTime(initialTime), m_initialName(std::move(initialName)) {}
    AppleScriptMarker(KeyFramePtr keyframe, AppleScriptParametric* parametric, ParameterPtr parameter);

    double time() const;
    std::string name() const;
    void setTime(double time);
    void setName(std::string const& name);
    int uniqueID() const;
    KeyFramePtr const& keyframe() const { return m_keyframe; }

    QString objectPath() const override;
    std::vector<AppleScriptInterface> interfaces() override;

private:
    KeyFramePtr m_keyframe;
    ParameterPtr m_parameter;
    AppleScriptParametric* m_parametric = nullptr;
    double m_initialTime = 0;
    std::string m_initialName;
};

class AppleScriptMarkerManager {
public:
    AppleScriptMarkerManager(AppleScriptParametric* parametric, AppleScriptMarker::ParameterPtr parameter);

    // The refreshed list, in time order.
    std::vector<std::shared_ptr<AppleScriptMarker>> const& markers();
    // Keyframes for the new (unbound) markers, one step each, and the keyframes the list no longer
    // holds removed, one step each; all of it taken back when a step fails.
    void setMarkers(std::vector<std::shared_ptr<AppleScriptMarker>> const& markers);
    void removeUnmatchedMarkers(std::vector<std::shared_ptr<AppleScriptMarker>> const& markers,
                                AppleScriptChange& change);
    std::shared_ptr<AppleScriptMarker> markerWithUniqueID(int id);

    // The container's make("markers", ...) and delete("markers", ...).
    QVariant make(QVariantList const& properties);
    void remove(QStringList const& paths);

private:
    bool isCurrent(AppleScriptMarker::KeyFramePtr const& keyframe) const;

    AppleScriptMarker::ParameterPtr m_parameter;
    AppleScriptParametric* m_parametric;
    std::vector<std::shared_ptr<AppleScriptMarker>> m_markers;
    std::map<AppleScriptMarker::KeyFramePtr, std::shared_ptr<AppleScriptMarker>> m_markerMap;
    std::map<int, std::shared_ptr<AppleScriptMarker>> m_markersById;
};

} // namespace VtEditor
