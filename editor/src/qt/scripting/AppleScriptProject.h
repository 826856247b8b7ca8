// The scriptable face of one open project ("Project" at ".../project/<uniqueID>"): its canvas size,
// its tracks, sources and markers as element lists replaced whole, adding media files and the
// scripted export. Every change runs as commands through the project, so it stands in the undo
// history. Each scriptable project takes the next process-wide id (1, 2, ...) and is listed by the
// application while it lives; its document owns it and lets it go when it closes. Main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptParametric.h"

#include <QRectF>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Media;
class Source;
class Track;
} // namespace VtMediaLib

namespace VtRenderLib {
class QTVtExporterRunner;
}

namespace VtEditor {

class AppleScriptExportHandler;
class AppleScriptMarkerManager;
class AppleScriptSource;
class AppleScriptTrack;
class EditorDocument;

class AppleScriptProject : public AppleScriptBusObject,
                           public AppleScriptParametric,
                           public std::enable_shared_from_this<AppleScriptProject> {
public:
    // Registered under the next id; the document may be null (a project without a window).
    static std::shared_ptr<AppleScriptProject> create(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                      EditorDocument* document);
    ~AppleScriptProject() override;
    AppleScriptProject(AppleScriptProject const&) = delete;
    AppleScriptProject& operator=(AppleScriptProject const&) = delete;

    // Every registered scriptable project in ascending id order; the one with the id, or null.
    static std::vector<AppleScriptProject*> projects();
    static std::shared_ptr<AppleScriptProject> projectWithUniqueID(int id);

    int uniqueID() const { return m_projectID; }
    EditorDocument* document() const { return m_document; }
    void setDocument(EditorDocument* document) { m_document = document; }

    // --- AppleScriptParametric
    std::shared_ptr<VtMediaLib::Parametric const> parametric() const override;
    std::shared_ptr<ZuMediaLib::ZuProject> zuProject() const override { return m_project; }
    QString objectPath() const override;

    // --- the bus
    std::vector<AppleScriptInterface> interfaces() override;
    std::shared_ptr<AppleScriptBusObject> element(QString const& kind, QString const& key) override;
    QStringList elementKinds() override;

    // --- properties
    QString path() const;
    // The name the window's title shows; empty without a window.
    QString name() const;
    // Ticks a second.
    double editRate() const;
    // The window's playhead in ticks (0 without a window); a new time is kept within the timeline.
    double playhead() const;
    void setPlayhead(double ticks);
    float width() const;
    float height() const;
    void setWidth(float width);
    void setHeight(float height);

    // --- element lists, refreshed from the model on each read
    std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks();
    void setTracks(std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks);
    std::vector<std::shared_ptr<AppleScriptSource>> const& sources();
    void setSources(std::vector<std::shared_ptr<AppleScriptSource>> const& sources);
    AppleScriptMarkerManager& markerManager() { return *m_markerManager; }

    // The id in a track's path: from 0, in the order the tracks were first seen, never given twice while
    // the project is open. The first track met that has none gives one to every track of the mixer in
    // the mixer's order, so an opened project's ids follow its tracks whichever is asked for first. It
    // names its track as long as the track lives, also while only the undo history holds it.
    int trackID(std::shared_ptr<VtMediaLib::Track const> const& track);

    // Whether the track lies in the project's unified mixer, told without a walk of its tracks.
    bool isInMixer(std::shared_ptr<VtMediaLib::Track const> const& track) const;
    // The scriptable track of a model track of the unified mixer; null for none.
    std::shared_ptr<AppleScriptTrack>
    trackForVtMediaLibTrack(std::shared_ptr<VtMediaLib::Track const> const& track);

    // Imports the "file" when the bin lacks it and places its clips from the track index up, at
    // "atTime" (ticks) or the playhead; answers the first placed clip's path ("/" for none).
    QString addMedia(AppleScriptArguments const& arguments, int trackIndex);
    // The path of a clip of this project: ".../clip/<id>".
    QString pathForMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const;

    // The clip's box on the window's timeline in the platform's screen coordinates (x, y, width,
    // height); empty without a window.
    QRectF rectForMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const;

    // --- scripted export
    void exportToFile(AppleScriptArguments const& arguments);
    bool isExporting() const { return m_exportHandler != nullptr; }
    // The last export's run state: 0 running, 1 succeeded, 2 cancelled, 3 failed; -1 before any.
    int exportStatus() const;
    // Why the last scripted export failed; empty while none has failed.
    QString const& exportError() const { return m_exportError; }
    void finishedExporting();
    // The document was saved (or a save failed): its unsaved-changes state may differ.
    void documentSaved();

    QString description();

private:
    // Gives an id to each track of the mixer that has none, in the mixer's order.
    void giveTrackIDs();
    AppleScriptProject(std::shared_ptr<ZuMediaLib::ZuProject> project, EditorDocument* document);

    // The document whose window shows the project; NoSuchObject for a project without one.
    EditorDocument& windowDocument() const;
    QVariant make(QString const& key, QVariantList const& properties);
    void remove(QString const& key, QStringList const& paths);
    void createTracks(std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks,
                      AppleScriptChange& change);
    void deleteTracks(std::vector<std::shared_ptr<AppleScriptTrack>> const& tracks,
                      AppleScriptChange& change);
    // The scriptable track of a track of the unified mixer, made the first time it is asked for.
    std::shared_ptr<AppleScriptTrack> scriptableTrack(std::shared_ptr<VtMediaLib::Track const> const& track);

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    EditorDocument* m_document = nullptr;
    std::vector<std::shared_ptr<AppleScriptTrack>> m_appleScriptTracks;
    std::vector<std::shared_ptr<AppleScriptSource>> m_appleScriptSources;
    std::map<std::shared_ptr<VtMediaLib::Track const>, std::shared_ptr<AppleScriptTrack>>
        m_appleScriptTrackMap;
    std::map<std::shared_ptr<VtMediaLib::Source const>, std::shared_ptr<AppleScriptSource>>
        m_appleScriptSourceMap;
    std::shared_ptr<VtRenderLib::QTVtExporterRunner> m_exporterRunner;
    std::unique_ptr<AppleScriptExportHandler> m_exportHandler;
    QString m_exportFile;
    QString m_exportError;
    int m_projectID = 0;
    AppleScriptIds<VtMediaLib::Track> m_trackIds{0};
    std::unique_ptr<AppleScriptMarkerManager> m_markerManager;
    class Changes;
    std::unique_ptr<Changes> m_changes;
};

} // namespace VtEditor
