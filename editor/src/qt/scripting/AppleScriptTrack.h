// The scriptable face of one track of the unified mixer ("Track" at ".../track/<id>", the id its
// project gave it, which stays when tracks above it come and go): its index,
// its screen rectangle, its clips and text boxes as lists of clip paths, adding media onto it,
// deleting its clips, and moving and duplicating clips to other tracks. A scriptable track that a
// script makes is unbound until its project binds it to the track the new-track command made. Owned
// by its project's track map; main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class AppleScriptProject;

class AppleScriptTrack : public AppleScriptBusObject {
public:
    // Unbound.
    AppleScriptTrack() = default;
    AppleScriptTrack(std::shared_ptr<VtMediaLib::Track const> track, AppleScriptProject* project);
    // Its kept tables' handlers reach this object.
    AppleScriptTrack(AppleScriptTrack const&) = delete;
    AppleScriptTrack& operator=(AppleScriptTrack const&) = delete;

    std::shared_ptr<VtMediaLib::Track const> const& track() const { return m_track; }
    void setTrack(std::shared_ptr<VtMediaLib::Track const> track) {
        m_track = std::move(track);
        m_path.clear();
    }
    AppleScriptProject* project() const { return m_project; }
    void setProject(AppleScriptProject* project) {
        m_project = project;
        m_path.clear();
    }

    // The index in the unified mixer; -1 when unbound or out of the mixer.
    int index() const;
    QString objectPath() const override;
    std::vector<AppleScriptInterface> interfaces() override;
    std::vector<AppleScriptInterface> const* keptInterfaces() override;

    // The track's clips in start order, and those that are text boxes.
    std::vector<std::shared_ptr<VtMediaLib::Media const>> medias() const;
    std::vector<std::shared_ptr<VtMediaLib::Media const>> textBoxs() const;
    // Whether the clip answers as a text box too.
    static bool isTextBox(std::shared_ptr<VtMediaLib::Media const> const& clip);
    // The clip of this project that the path names; NoSuchObject otherwise.
    std::shared_ptr<VtMediaLib::Media const> mediaAtPath(QString const& path) const;

    // Takes the clips off the track as one step.
    void deleteMedia(std::vector<std::shared_ptr<VtMediaLib::Media const>> const& clips);
    // Moves the clip to the target track at its start, as one step; a collision there changes nothing.
    void moveMediaToTrack(AppleScriptArguments const& arguments);
    // Duplicates the clip onto the target track (or the first free track of the target project) at
    // its start or "WithProperties"' "time", as one step of the target project; answers the copy's path.
    QString cloneMedia(AppleScriptArguments const& arguments);

private:
    QVariant make(QString const& key, QVariantList const& properties);
    // Default text callouts with the given "time", "duration" (ticks) and "value" (text), each its own
    // step; answers their paths.
    QStringList makeTextBoxes(QVariantList const& properties);
    void remove(QString const& key, QStringList const& paths);

    AppleScriptProject* m_project = nullptr;
    std::shared_ptr<VtMediaLib::Track const> m_track;
    // The path while the track is in the project's mixer, made once: the project's id and the track's
    // stay while both live, and every look reads the path of every track.
    mutable QString m_path;
    // Made at the first ask; the handlers reach the track and its project as they are when called.
    std::vector<AppleScriptInterface> m_interfaces;
};

} // namespace VtEditor
