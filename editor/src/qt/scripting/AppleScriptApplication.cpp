/*
 * Builds the root object that scripts meet first: a table of properties and methods whose small
 * handlers pass the work to the running VeltranoZuApp, the standard suite or a scriptable project.
 * The bus asks interfaces() for the table, picks an entry by name and runs its handler, so a value
 * is read at that moment and none is cached here. The recorder, zoom and device handlers allow for
 * there being no application object. Failures leave as AppleScriptError, which the bus turns into
 * an error reply. Below the root, element() finds projects by number.
 */
#include "editor/qt/scripting/AppleScriptApplication.h"

#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/scripting/AppleScriptStandardSuite.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QUrl>
#include <cstdint>
#include <cstring>

namespace VtEditor {

// The one instance is made at the first call and kept until the process ends.
// AppleScriptBus::resolve starts its walk down a path from it, so a lookup does not build a second
// root.
std::shared_ptr<AppleScriptApplication> AppleScriptApplication::shared() {
    static std::shared_ptr<AppleScriptApplication> const application =
        std::make_shared<AppleScriptApplication>();
    return application;
}

QString AppleScriptApplication::objectPath() const {
    return AppleScriptBus::rootPath;
}

// Walks the controller's list from its end and stops at the first document that has a scriptable
// project. With documents A, B and C where C has none, the answer is B's. The result is null when
// there is no controller or no document has a project, and addMedia turns that into NoSuchObject.
std::shared_ptr<AppleScriptProject> AppleScriptApplication::lastDocumentProject() {
    VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController();
    if (!controller)
        return nullptr;
    std::vector<EditorDocument*> const documents = controller->documents();
    for (auto document = documents.rbegin(); document != documents.rend(); ++document)
        if (std::shared_ptr<AppleScriptProject> project = (*document)->scriptingProject())
            return project;
    return nullptr;
}

namespace {

// "(nnnn)": top, left, bottom, right, as the application object takes a QuickDraw rectangle.
QByteArray appleScriptRegionBytes(QVariant const& value) {
    // The type is tested first because only a value still in its D-Bus form can be asked for its
    // signature. Reading four shorts out of a structure of another shape would not give the sides
    // of a rectangle.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>() ||
        value.value<QDBusArgument>().currentSignature() != "(nnnn)")
        throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                               "\"recordingRegion\" must be (nnnn): top, left, bottom, right");
    // Being const, this copy picks the reading overloads of beginStructure and endStructure; the
    // non-const ones are for writing an argument.
    QDBusArgument const argument = value.value<QDBusArgument>();
    std::int16_t sides[4] = {};
    argument.beginStructure();
    argument >> sides[0] >> sides[1] >> sides[2] >> sides[3];
    argument.endStructure();
    // The four shorts become 8 bytes in the machine's own byte order, top first: (10, 20, 110,
    // 220) puts 10 in bytes 0 and 1 and 220 in bytes 6 and 7.
    QByteArray bytes(sizeof(sides), '\0');
    std::memcpy(bytes.data(), sides, sizeof(sides));
    return bytes;
}

} // namespace

// The name of the first interface is also the key under which element kinds are registered for
// this object, so renaming it would lose them. A property with an empty write handler answers Set
// with ReadOnly. A closing false takes the property out of those whose changes are told, which
// introspection then reports.
std::vector<AppleScriptInterface> AppleScriptApplication::interfaces() {
    AppleScriptInterface application{"Application", {}, {}};
    application.properties = {
        {"projects",
         "ao",
         [] {
             QStringList paths;
             for (AppleScriptProject* project : AppleScriptProject::projects())
                 paths << project->objectPath();
             return AppleScriptValue::paths(paths);
         },
         {}},
        {"zoomValue",
         "d",
         [] { return QVariant(VeltranoZuApp::mainApp() ? VeltranoZuApp::mainApp()->zoomValue() : 0.0); },
         {},
         false},
        {"isRecording",
         "b",
         [] { return QVariant(VeltranoZuApp::mainApp() && VeltranoZuApp::mainApp()->isRecording()); },
         {}},
        {"questionWaiting", "b", [] { return QVariant(AppleScriptStandardSuite::questionWaiting()); }, {}},
        {"cameras",
         "as",
         [] {
             return QVariant(VeltranoZuApp::mainApp() ? VeltranoZuApp::mainApp()->cameras() : QStringList());
         },
         {},
         false},
        {"microphones",
         "as",
         [] {
             return QVariant(VeltranoZuApp::mainApp() ? VeltranoZuApp::mainApp()->microphones()
                                                      : QStringList());
         },
         {},
         false},
    };
    application.methods = {
        AppleScriptMethod::named(
            "startRecording", "",
            {{"recordingRegion", "(nnnn)",
              "the screen region to record: top, left, bottom, right in screen pixels; default: the "
              "recorder's own choice"},
             {"audioDevice", "s", "the microphone to record, by its name in microphones"},
             {"videoDevice", "s", "the camera to record, by its name in cameras"},
             {"systemAudio", "b", "records the system's sound; default: the recorder's setting"},
             {"microphone", "b", "records the microphone; default: the recorder's setting"},
             {"camera", "b", "records the camera; default: the recorder's setting"},
             {"screen", "b", "records the screen; default: the recorder's setting"}},
            [](AppleScriptArguments const& arguments) {
                VeltranoZuApp::StartRecordingArguments start;
                if (arguments.has("recordingRegion"))
                    start.recordingRegion = appleScriptRegionBytes(arguments.value("recordingRegion"));
                // A key the script left out gives an empty optional and not false, so "not said"
                // and "switched off" stay apart when the recorder falls back on its own setting.
                start.audioDevice = arguments.text("audioDevice");
                start.videoDevice = arguments.text("videoDevice");
                start.systemAudio = arguments.boolean("systemAudio");
                start.microphone = arguments.boolean("microphone");
                start.camera = arguments.boolean("camera");
                start.screen = arguments.boolean("screen");
                // Without an application object the call ends quietly as a success; with one, a
                // false from startRecording becomes an InvalidArgument error.
                if (VeltranoZuApp* app = VeltranoZuApp::mainApp(); app && !app->startRecording(start))
                    throw AppleScriptError(AppleScriptError::Kind::InvalidArgument,
                                           "startRecording has nothing to record: screen, microphone, camera "
                                           "and systemAudio are all false");
                return QVariant();
            }),
        AppleScriptMethod::named("stopRecording", "s", {},
                                 [](AppleScriptArguments const&) {
                                     VeltranoZuApp* app = VeltranoZuApp::mainApp();
                                     // The bundle's address as every other file of the bus is given:
                                     // an absolute path.
                                     QString const bundle = app ? app->stopRecording() : QString();
                                     return QVariant(bundle.isEmpty() ? QString()
                                                                      : QUrl(bundle).toLocalFile());
                                 }),
        AppleScriptMethod::named("pauseRecording", "", {},
                                 [](AppleScriptArguments const&) {
                                     if (VeltranoZuApp* app = VeltranoZuApp::mainApp())
                                         app->pauseRecording();
                                     return QVariant();
                                 }),
        AppleScriptMethod::named("resumeRecording", "", {},
                                 [](AppleScriptArguments const&) {
                                     if (VeltranoZuApp* app = VeltranoZuApp::mainApp())
                                         app->resumeRecording();
                                     return QVariant();
                                 }),
        AppleScriptMethod::named("addMedia", "o",
                                 {{"file", "s", "the movie, sound or picture file to add: an absolute path"},
                                  {"atTime", "d",
                                   "where its clips start, in ticks; default: the playhead of the project's "
                                   "window (0 without a window)"}},
                                 [](AppleScriptArguments const& arguments) {
                                     // The shared pointer keeps the project alive until addMedia
                                     // has returned, even if its document lets go of it meanwhile.
                                     std::shared_ptr<AppleScriptProject> const project =
                                         lastDocumentProject();
                                     if (!project)
                                         throw AppleScriptError(AppleScriptError::Kind::NoSuchObject,
                                                                "no project is open");
                                     return AppleScriptValue::path(project->addMedia(arguments, 0));
                                 }),
        AppleScriptMethod::named("newProject", "o", {},
                                 [](AppleScriptArguments const&) {
                                     return AppleScriptValue::path(AppleScriptStandardSuite::newProject());
                                 }),
        AppleScriptMethod::named(
            "quit", "b",
            {AppleScriptStandardSuite::saveChangesKey(), AppleScriptStandardSuite::cancelExportKey(),
             AppleScriptStandardSuite::answerTimeoutKey()},
            [](AppleScriptArguments const& arguments) {
                // The three options are read before quit() is entered, so one whose reading throws
                // leaves the editor running as it was.
                return QVariant(
                    AppleScriptStandardSuite::quit(AppleScriptStandardSuite::saveChangesOf(arguments),
                                                   AppleScriptStandardSuite::cancelExportOf(arguments),
                                                   AppleScriptStandardSuite::answerTimeoutOf(arguments)));
            }),
    };
    return {application};
}

std::shared_ptr<AppleScriptBusObject> AppleScriptApplication::element(QString const& kind,
                                                                      QString const& key) {
    // Kinds other than projects are looked up among those registered for this object's interface.
    if (kind != "project")
        return AppleScriptBusObject::element(kind, key);
    bool number = false;
    // A key that is no whole number, such as "abc" or an empty one, clears the flag. Without the
    // flag it would be taken for project 0, since toInt gives 0 on failure.
    int const id = key.toInt(&number);
    return number ? AppleScriptProject::projectWithUniqueID(id) : nullptr;
}

// Projects are not in the registered table, so their kind is put in front by hand. The word must
// be the one element() compares with, or introspection would list a node that no path can enter.
QStringList AppleScriptApplication::elementKinds() {
    return QStringList{"project"} + AppleScriptBusObject::elementKinds();
}

} // namespace VtEditor
