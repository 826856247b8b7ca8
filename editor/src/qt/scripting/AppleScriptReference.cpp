#include "editor/qt/scripting/AppleScriptReference.h"

#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptBus.h"

#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace VtEditor {

namespace AppleScriptReference {

char const* const beginMarker =
    "<!-- reference: generated from the bus's registration; do not edit by hand -->";
char const* const endMarker = "<!-- end of the generated reference -->";

namespace {

// What the reference says of each member, by "Interface.member"; for a method, what it answers and
// the errors it raises beside those of its keys.
std::map<QString, QString> const& notes() {
    static std::map<QString, QString> const table = {
        // --- path forms
        {"/org/veltrano/Veltrano", "the application: its projects and the recording controls"},
        {"/org/veltrano/Veltrano/project/<id>", "an open project; ids run 1, 2, 3, ... in the order projects "
                                                "open and are never given twice in a run"},
        {"/org/veltrano/Veltrano/project/<id>/track/<id>",
         "a track of the project's timeline; ids run from 0 in the order the tracks were first seen (index "
         "0, the bottom track, first for an opened project) and are never given twice while the project is "
         "open, so a path "
         "names one track for its lifetime (an undone delete brings the track back at its path). Its place "
         "is its index"},
        {"/org/veltrano/Veltrano/project/<id>/source/<id>",
         "an imported file of the project's media bin; source ids run over all projects of the run"},
        {"/org/veltrano/Veltrano/project/<id>/marker/<id>", "a marker of the project's timeline"},
        {"/org/veltrano/Veltrano/project/<id>/clip/<id>",
         "a clip on one of the project's tracks; clip ids run over all projects of the run and stay with the "
         "clip when it moves to another track. A text callout also answers TextBox"},
        {"/org/veltrano/Veltrano/project/<id>/clip/<id>/marker/<id>", "a marker of the clip"},
        {"/org/veltrano/Veltrano/project/<id>/clip/<id>/action/<id>",
         "an animation of the clip; action ids run over all clips of the run and are never given twice, so "
         "a path names one action for its lifetime, whatever is added before it"},
        {"/org/veltrano/Veltrano/project/<id>/clip/<id>/action/<id>/start",
         "the action's keyframe at its start (the action's property start)"},
        {"/org/veltrano/Veltrano/project/<id>/clip/<id>/action/<id>/endFrame",
         "the action's keyframe at its end (the action's property endFrame)"},
        {"/org/veltrano/Veltrano/project/<id>/clip/<id>/filter/<id>",
         "a drop shadow on the clip, whether a script added it with addFilter, it was added in the window "
         "or it was read with the project from its package; filter ids run over all clips of the run and "
         "are never given twice, so two drop shadows of a clip are two paths. An undone addFilter takes it "
         "away"},

        // --- errors
        {"CannotMakeMedia error", "clips are not made with make: add a file with addMedia"},
        {"CannotOpenFile error",
         "the file given does not import (missing, or of a kind the editor does not read), or a package "
         "given to OpenDocuments does not read (the message names each such package and why)"},
        {"NoSuchObject error", "no object at the path (it went, or never was)"},
        {"InvalidArgument error",
         "an argument the method does not take (the message names it and the keys it takes), a missing one, "
         "or a value out of its range, which the message names (a relative path, a time past the last tick, "
         "a "
         "crop wider than the picture); nothing changes and nothing is announced"},
        {"ReadOnly error", "the property can only be read"},
        {"WriteOnly error", "the property can only be set"},
        {"ModelError error",
         "the project refused the change (the message says why); nothing of the call stays"},
        {"Busy error", "the project is already exporting, or a close or quit would stop a running export "
                       "(close or quit with cancelExport true to stop it)"},
        {"NoSuchFile error", "nothing is at the path given (OpenDocuments)"},
        {"NotAProject error",
         "the path given is no project package, a folder ending in .vlproj that holds its project document "
         "(OpenDocuments)"},
        {"CannotWriteFile error",
         "the file cannot be written there: its folder is missing or cannot be written, or a folder has its "
         "name; a project's package that another window shows, or that another program saved since the "
         "project was opened or last saved"},
        {"Quitting error",
         "the editor is quitting: from the moment a quit is decided until the editor has left the bus, every "
         "call answers this (the bus's own Peer.Ping and Introspect are still answered). A call after the "
         "editor has left the bus starts a new one through the bus's activation"},
        {"NoAnswer error",
         "a close or quit with saveChanges ask had no answer from the user within its timeout: the question "
         "went as its Cancel does and nothing closed"},
        {"UnknownProperty error", "the object has no property of that name"},
        {"UnknownInterface error", "the object has no interface of that name"},
        {"InvalidArgs error", "a value of the wrong type, or arguments of the wrong signature"},
        {"UnknownObject error",
         "Introspect of a path that names no object (it went, or never was) and no folder of elements an "
         "object lists"},

        // --- Application
        {"Application.projects", "the open projects, in the order they opened"},
        {"Application.zoomValue",
         "the timeline zoom of the project window opened last (0 without a window); it changes as that "
         "window's timeline is zoomed and when another project opens. It is not the screen recorder's"},
        {"Application.isRecording", "true from the start of a recording until it is stopped"},
        {"Application.questionWaiting",
         "true while the question whether to save a project's changes shows and waits for the user's answer, "
         "whether a script's close or quit or the user asked it"},
        {"Application.cameras", "the names of the cameras the recorder can record"},
        {"Application.microphones", "the names of the microphones the recorder can record"},
        {"Application.startRecording",
         "starts a recording with the recorder's settings, changed by the keys given; answers nothing. Watch "
         "isRecording for its start. A recording of nothing (screen, microphone, camera and systemAudio all "
         "false, as given or as the recorder has them) is refused with InvalidArgument and nothing starts; "
         "recordingRegion and the device keys are not taken (the recorder window's own choices stay)"},
        {"Application.stopRecording",
         "stops the recording; answers the recording bundle's absolute path (empty when none was running). "
         "The bundle lands in a project as a recording made by hand does. A stop while the countdown before "
         "the recording runs gives the recording up, as Escape does: it answers '', and no bundle is left "
         "and none is offered for recovery"},
        {"Application.pauseRecording", "pauses the running recording"},
        {"Application.resumeRecording", "resumes the paused recording"},
        {"Application.addMedia", "addMedia of the project in front (the last opened); answers the first clip "
                                 "placed. NoSuchObject when "
                                 "no project is open, CannotOpenFile when the file does not import"},
        {"Application.newProject",
         "opens a new untitled project in a window of its own, as File > New does; answers its path"},
        {"Application.quit",
         "quits the editor as File > Quit does, once every project with unsaved changes was dealt with as "
         "saveChanges says; answers true before the windows close (watch the name leave the bus: the editor "
         "ends within seconds, whatever is open or closing then), false when the user cancelled a question. "
         "With ask the answer waits for the user's (questionWaiting is true "
         "meanwhile), NoAnswer past the timeout. With yes, InvalidArgument when a changed project has no "
         "package yet "
         "(nothing is saved then). Busy while a project exports, unless cancelExport is true (nothing quits "
         "then); the Export finished or Export Failed box an export from the window shows at its end is no "
         "export, and a quit closes it with the window"},

        // --- Project
        {"Project.uniqueID", "the id in the project's path"},
        {"Project.path", "the project package's path; empty for an untitled project"},
        {"Project.name", "the project's name as its window's title shows it (\"Untitled\" before a save)"},
        {"Project.editRate", "ticks a second: the unit of every time of the project"},
        {"Project.playhead",
         "the playhead of the project's window in ticks (0 without a window); a set moves it, kept within "
         "the timeline. Where addMedia places clips without atTime. InvalidArgument for a negative time"},
        {"Project.width", "the canvas width in pixels, from 8 to 2048 as the Adjust Canvas window takes it "
                          "(InvalidArgument outside); a set is truncated to a whole number, one Undo step. "
                          "Every width exports: an odd one as the even width below it (1019 as 1018, the "
                          "canvas's last column left out), from a script, the window and VtExporter alike"},
        {"Project.height", "the canvas height in pixels, from 8 to 2048 as the Adjust Canvas window takes it "
                           "(InvalidArgument outside); a set is truncated to a whole number, one Undo step. "
                           "Every height exports: an odd one as the even height below it (721 as 720, the "
                           "canvas's last row left out), from a script, the window and VtExporter alike"},
        {"Project.isExporting", "true while a scripted export runs"},
        {"Project.exportStatus",
         "the last scripted export's state: -1 before any, 0 running, 1 succeeded, 2 cancelled, 3 failed"},
        {"Project.exportError",
         "why the last scripted export failed (exportStatus 3), in words; empty while none has failed. It is "
         "announced with isExporting and exportStatus at the export's end"},
        {"Project.duration", "the timeline's length in ticks (to the end of its last clip)"},
        {"Project.modified", "true while the project has changes that are not saved"},
        {"Project.tracks",
         "the timeline's tracks by index, the bottom track first (index 0: the lowest row of "
         "the timeline, whose clips the others cover in the picture); make tracks adds at the "
         "end, on top, delete removes"},
        {"Project.sources",
         "the media bin's sources; make sources imports files, delete unloads unused ones"},
        {"Project.markers", "the timeline's markers in time order"},
        {"Project.addMedia",
         "imports the file (unless the bin has it) and places its clips on the first track with room, one "
         "Undo "
         "step; answers the first clip placed. CannotOpenFile when the file does not import; InvalidArgument "
         "when its clips would end past tick 16777216 (\"atTime is a time in ticks from 0 to 16777126 for a "
         "file of 90 ticks, not 16777216\"), nothing imported"},
        {"Project.exportToFile",
         "starts an export of the whole timeline to an H.264 and AAC movie at the canvas size; answers at "
         "once. Watch isExporting and exportStatus (PropertiesChanged) for its end, and exportError for why "
         "it "
         "failed. Busy while an export runs, CannotWriteFile at once when the movie's folder is missing or "
         "cannot be written or the name is a folder's (\"/home/me/Videos is a folder, not a movie file\"), "
         "InvalidArgument at once for a name ending in / (\"/home/me/new/ ends in /, which names a folder, "
         "not a movie file\") or one that is only an extension (\"the movie's name .mp4 is only an "
         "extension: give it a name before it, as movie.mp4\"), CannotWriteFile at once when a file has the "
         "movie's name and replacing is not true (\"/home/me/b.mp4 already exists: give replacing true to "
         "replace it, or another file\"), ModelError at once for a canvas under 8 pixels either way. A media "
         "file the project uses that is missing or cannot be read fails the export (exportStatus 3), and "
         "exportError names each such file (\"media file not available: /home/me/take.mov: the file is "
         "missing\"): no movie is made with clips left out"},
        {"Project.save",
         "saves the project into its package, as File > Save does, showing nothing. InvalidArgument for an "
         "untitled project (use saveAs), CannotWriteFile when another program saved the package since the "
         "project was opened or last saved (\"... changed on disk since it was opened or last saved here\"; "
         "saveAs with replacing true saves over it), ModelError, saying why, when the save failed"},
        {"Project.saveAs",
         "saves the project into a new package, as File > Save As does; the project keeps its object path "
         "and its path becomes the new package's. CannotWriteFile at once when the package's folder is "
         "missing or cannot be written, when the name is longer than the folder's file system holds, or "
         "when a file or folder has its name and replacing is not true; CannotWriteFile, naming the window, "
         "for a package another project window shows, even with replacing. It shows nothing: a save that "
         "fails answers CannotWriteFile saying why (ModelError for a written document that does not read "
         "back), and the project keeps its path"},
        {"Project.revert",
         "drops the unsaved changes, as File > Revert to Saved does: the window closes and the package opens "
         "again as a new project at a new path (InterfacesRemoved, then InterfacesAdded); the editor runs on "
         "even when it was the only project. ModelError when there is nothing to go back to"},
        {"Project.undo",
         "takes the last step back, as Edit > Undo does; answers the menu item's title for it, which "
         "names the step (\"Undo Add Marker\", \"Undo Opacity\", \"Undo Delete Animation\"). A property "
         "set is one step, named by what it changes: \"Move\" (a clip's time), \"Trim\" (endTime), "
         "\"Rename Clip\" (a clip's name), \"Opacity\", \"Volume\", \"Position\" (x, y, z), \"Rotation\" "
         "(zRotation, yRotation), \"Scale\" (scale, xScale, yScale), \"Crop\" (the four crops), "
         "\"Canvas Size\" (a project's width, height), \"Rename Marker\" and \"Move Marker\" (a marker's "
         "name, time), \"Edit Text\" (a text box's value, richValue), \"Shadow Offset\", \"Shadow Blur\" "
         "and \"Shadow Color\" (a drop shadow's offset, blur, color); a set that changes nothing (of a "
         "property "
         "that can be read, leaving every property of the object that a script sets as it was; of a property "
         "that can only be set, a sound's volume, a keyframe's zRotation, yRotation or scale, a drop "
         "shadow's value, to the value the clip holds) is no step and leaves the project as edited as it "
         "was, the step that waits to be redone included. "
         "ModelError when there is "
         "nothing to undo"},
        {"Project.redo",
         "makes the step undone last again, as Edit > Redo does; answers the menu item's title for it. "
         "ModelError when there is nothing to redo"},
        {"Project.close",
         "closes the project's window, unsaved changes dealt with as saveChanges says; answers true once its "
         "window has gone and the project has left projects (InterfacesRemoved follows), so that its package "
         "can be opened again at once (a window whose preview still renders a frame first finishes it); "
         "false when the user cancelled the question. With ask the answer waits for the user's "
         "(questionWaiting is true "
         "meanwhile), NoAnswer past the timeout. With yes, InvalidArgument for an untitled "
         "project with changes. Busy while the project exports, unless cancelExport is true (the export "
         "stops unfinished; nothing closes otherwise). Closing the last project ends the editor, as closing "
         "its last window does; "
         "an editor the bus started ends with its last project even while its welcome window shows"},
        {"Project.description",
         "a line with the project's path (\"an untitled project\" without one) and its counts of sources and "
         "tracks: \"/home/me/Talk.vlproj: 2 sources, 3 tracks\""},
        {"Project.make",
         "makes elements of the kind the key names and answers their paths: \"tracks\" (no properties; new "
         "tracks go at the end), \"sources\" (\"sourcePath\": an absolute path; a file that does not load is "
         "skipped), \"markers\" (\"time\": ticks from 0 to 16777216, \"name\": text); one Undo step per "
         "statement. InvalidArgument for a property the kind does not take, naming the ones it takes, and "
         "for a time outside that range. A tick holds one marker: ModelError, and none of the statement's "
         "made, for a tick that has one (\"tick 30 holds a marker already, "
         "/org/veltrano/Veltrano/project/1/marker/2: a tick holds one marker\") or two of the statement's "
         "at one tick (\"two of the markers to make are at tick 30: a tick holds one marker\")"},
        {"Project.delete",
         "deletes the elements at the paths of the kind the key names: \"tracks\", \"sources\" (not one "
         "whose "
         "clips are on the timeline: ModelError), \"markers\"; NoSuchObject for a path that names none"},

        // --- Track
        {"Track.index", "the track's place, from 0 for the bottom track upwards"},
        {"Track.trackRect",
         "the track's row in the project window's timeline: x, y, width, height in screen pixels, y "
         "downwards from the top of the screen; empty without a window"},
        {"Track.medias", "the track's clips in time order"},
        {"Track.textBoxs", "the track's text callouts in time order"},
        {"Track.addMedia",
         "addMedia of the project, placing on this track or, where its clips do not fit, on the next one "
         "up with room (a higher index), a new track made on top when none has"},
        {"Track.moveMediaToTrack",
         "moves the clip to the other track at the same time, one Undo step; ModelError naming the clips in "
         "the way when it would overlap a clip there (\"the clip from tick 0 to 90 would overlap "
         "/org/veltrano/Veltrano/project/1/clip/4 (from tick 60 to 150) on the target track\")"},
        {"Track.cloneMedia", "copies the clip onto the track or project given; answers the copy. "
                             "InvalidArgument for a time at which the copy would end past tick 16777216"},
        {"Track.make", "key \"textBoxs\": makes text callouts and answers their paths. Properties: \"value\" "
                       "(plain text, "
                       "shown in white at 24 points) or \"richValue\" (RTF), \"time\" and \"duration\" in "
                       "ticks (duration "
                       "0: "
                       "the callout preference); each box goes on this track or, where it is taken at the "
                       "box's time, on "
                       "the next one up with room (a higher index), a new track made on top when none has "
                       "one. A box ends by tick 16777216: InvalidArgument for a time past the last tick less "
                       "its duration, and none of the statement's made. Key \"medias\": CannotMakeMedia, "
                       "use addMedia"},
        {"Track.delete", "key \"medias\" or \"textBoxs\": deletes those clips of the track, one Undo step"},

        // --- Source
        {"Source.sourcePath",
         "the path the source was made from; empty for a source listed from the bin. Setting it changes only "
         "this text: the source keeps its file"},
        {"Source.description",
         "a line with the file's path, whether it is online and its track count: \"/home/me/talk.mov: "
         "online, 2 tracks\""},

        // --- Marker
        {"Marker.time", "the marker's time in ticks of its owner (the timeline or the clip), from 0 to "
                        "16777216 (InvalidArgument outside)"},
        {"Marker.name", "the marker's name"},
        {"Marker.uniqueID", "the id in the marker's path"},

        // --- Media
        {"Media.time",
         "the clip's start on its track, in ticks from 0 to 16777216 less its duration, so that it ends by "
         "the last tick (InvalidArgument outside: \"time is a time in ticks from 0 to 16777126 for a clip of "
         "90 ticks, not 16777215\"); a set moves the clip, its duration kept, and a whole tick reads back as "
         "set. ModelError naming the clips in the way when it would overlap another (\"the clip from tick "
         "100 to 190 would overlap /org/veltrano/Veltrano/project/1/clip/4 (from tick 90 to 180)\")"},
        {"Media.endTime",
         "the clip's end on its track, in ticks from its duration to 16777216, so that it starts at tick 0 "
         "or later (InvalidArgument outside: \"endTime is a time in ticks from 90 to 16777216 for a clip of "
         "90 ticks, not 50\"); a set moves the clip to end there, its duration kept; ModelError as for "
         "time when it would overlap another"},
        {"Media.duration", "the clip's length in ticks"},
        {"Media.name", "the clip's name"},
        {"Media.width",
         "the clip's picture width in pixels at its first frame (0 for a clip without a picture)"},
        {"Media.height",
         "the clip's picture height in pixels at its first frame (0 for a clip without a picture)"},
        {"Media.opacity", "from 0 (clear) to 1 (opaque); InvalidArgument outside, as the Properties panel "
                          "takes 0 to 100 %"},
        {"Media.x",
         "the picture's translation along the canvas's x axis, in pixels. A clip without a picture "
         "of its own (a sound, a caption) reads 1 here, as for every picture value, and a set "
         "changes nothing. Like every picture value, at most 3.40282e+38 either way, the largest number "
         "a project saves (InvalidArgument past it)"},
        {"Media.y", "the picture's translation along the canvas's y axis, in pixels (1 for a clip without a "
                    "picture), at most 3.40282e+38 either way"},
        {"Media.zRotation",
         "the turn in the canvas plane (rotation component 2; 1 for a clip without a picture), at most "
         "3.40282e+38 either way"},
        {"Media.yRotation",
         "the turn about the vertical axis (rotation component 1; 1 for a clip without a picture), at most "
         "3.40282e+38 either way"},
        {"Media.scale",
         "the picture's scale, 1 for its own size: read, the mean of the two directions; set, both. From 0 "
         "to 10 (InvalidArgument outside, as the Properties panel takes 0 to 1000 %)"},
        {"Media.xScale", "the picture's horizontal scale, from 0 to 10"},
        {"Media.yScale", "the picture's vertical scale, from 0 to 10"},
        {"Media.leftCrop",
         "pixels cut off the picture's left edge at the clip's first tick, from 0 to the picture's width "
         "(InvalidArgument outside; 0 and a set that changes nothing for a clip without a picture)"},
        {"Media.topCrop", "pixels cut off the picture's top edge, from 0 to the picture's height"},
        {"Media.rightCrop", "pixels cut off the picture's right edge, from 0 to the picture's width"},
        {"Media.bottomCrop", "pixels cut off the picture's bottom edge, from 0 to the picture's height"},
        {"Media.volume", "the sound's gain, 1 for its own level, from 0 to 5 (InvalidArgument outside, as "
                         "the Properties panel takes 0 to 500 %)"},
        {"Media.source", "the file the clip plays"},
        {"Media.preRoll", "the file's time at the clip's first tick, in ticks"},
        {"Media.postRoll", "always 0"},
        {"Media.uniqueID", "the id in the clip's path"},
        {"Media.project", "the clip's project"},
        {"Media.markers", "the clip's own markers"},
        {"Media.actions", "the clip's animations, in the clip's list order"},
        {"Media.filters", "the clip's drop shadows in the clip's order, however they came (addFilter, the "
                          "window, the saved project)"},
        {"Media.numberOfEffects", "how many effects the clip has"},
        {"Media.mediaRect",
         "the clip's box in the project window's timeline: x, y, width, height in screen pixels with y "
         "flipped "
         "about 2000 (y counts upwards from 2000 pixels below the top of the screen: 2000 - top - height), "
         "unlike Track.trackRect; empty without a window"},
        {"Media.kind",
         "what the clip is: \"movie\", \"still\", \"sound\", \"recording\" (a screen recording), "
         "\"callout\", \"textBox\", \"caption\", \"group\" or \"transition\""},
        {"Media.isVisual", "true for a clip with a picture"},
        {"Media.isVideo", "true for a movie clip"},
        {"Media.isAudio", "true for a sound clip"},
        {"Media.hasCursorInfo", "true for a screen recording with recorded cursor data"},
        {"Media.trimMedia", "trims or extends either edge, kept at least one tick long, inside its file, "
                            "after tick 0, by tick 16777216 and clear of "
                            "its neighbours; the start first, one Undo step each"},
        {"Media.split",
         "splits the clip; answers the right-hand part, or \"/\" when the time is not inside the clip (at "
         "or before its start, at or after its end: nothing is split). A clip moves to another track with "
         "its "
         "track's moveMediaToTrack"},
        {"Media.addTransition", "adds a transition at the clip's start or end, one Undo step. "
                                "InvalidArgument for an unknown name or "
                                "a type other than in or out, and for a duration under one tick"},
        {"Media.addAction", "adds a centre action over that span; answers the new action"},
        {"Media.addFilter", "appends the effect to the clip; answers the filter (\"/\" for an effect without "
                            "a scriptable face). "
                            "ModelError for a name the catalogue lacks, naming it (\"the effect catalogue "
                            "has no effect named Sparkle\")"},
        {"Media.saveFrame", "writes the frame as a PNG on the desktop; answers the file's path"},
        {"Media.make", "key \"markers\": makes clip markers (\"time\": ticks of the clip, \"name\": text)"},
        {"Media.delete", "key \"markers\": deletes those markers of the clip"},

        // --- TextBox
        {"TextBox.value", "the text as plain text; a set keeps the style of the first character"},
        {"TextBox.richValue", "the text as an RTF document; a set takes an RTF document"},

        // --- Action
        {"Action.start", "the keyframe at the action's start"},
        {"Action.endFrame", "the keyframe at the action's end"},
        {"Action.time", "where the action starts, in ticks of the clip's own time"},
        {"Action.endTime", "where the action ends, in ticks of the clip's own time"},
        {"Action.uniqueID", "the action's id, as in its path"},
        {"Filter.uniqueID", "the filter's id, as in its path"},

        // --- Keyframe
        {"Keyframe.x", "the clip's x translation (pixels) at the keyframe's moment"},
        {"Keyframe.y", "the clip's y translation (pixels) at the keyframe's moment"},
        {"Keyframe.z", "the clip's z translation at the keyframe's moment"},
        {"Keyframe.opacity", "the clip's opacity (0 to 1, InvalidArgument outside) at the keyframe's moment"},
        {"Keyframe.leftCrop",
         "pixels cut off the left edge at the keyframe's moment, from 0 to the picture's width "
         "(InvalidArgument outside)"},
        {"Keyframe.topCrop",
         "pixels cut off the top edge at the keyframe's moment, from 0 to the picture's height"},
        {"Keyframe.rightCrop",
         "pixels cut off the right edge at the keyframe's moment, from 0 to the picture's width"},
        {"Keyframe.bottomCrop",
         "pixels cut off the bottom edge at the keyframe's moment, from 0 to the picture's height"},
        {"Keyframe.zRotation", "the turn in the canvas plane at the keyframe's moment, kept as given"},
        {"Keyframe.yRotation",
         "the turn about the vertical axis at the keyframe's moment, in degrees (kept in radians)"},
        {"Keyframe.scale", "the clip's scale (both directions, 0 to 10) at the keyframe's moment, one Undo "
                           "step"},

        // --- filters
        {"Filter.name", "the effect's name (DropShadow)"},
        {"DropShadow.offset", "the shadow's distance in pixels (0 to 250), at the clip's first tick"},
        {"DropShadow.blur", "the shadow's blur radius in pixels (0 to 50), at the clip's first tick"},
        {"DropShadow.color",
         "the shadow's colour, at the clip's first tick; its four components are one Undo "
         "step"},
    };
    return table;
}

QString typeWords(QString const& signature) {
    static std::map<QString, QString> const words = {
        {"i", "int32"},
        {"d", "double"},
        {"s", "string"},
        {"b", "boolean"},
        {"o", "object path"},
        {"ao", "object paths"},
        {"as", "strings"},
        {"ad", "doubles"},
        {"a{sv}", "dictionary"},
        {"aa{sv}", "dictionaries"},
        {"(dddd)", "colour: red, green, blue, alpha from 0 to 1"},
        {"(nnnn)", "four int16"},
    };
    auto const found = words.find(signature);
    return "`" + signature + "`" + (found == words.end() ? QString() : " (" + found->second + ")");
}

// The path with its keys as placeholders: "project/3/track/0" is "project/<id>/track/<index>".
QString pathForm(QString const& path) {
    static std::map<QString, QString> const keys = {
        {"project", "<id>"}, {"track", "<id>"},  {"source", "<id>"}, {"marker", "<id>"},
        {"clip", "<id>"},    {"action", "<id>"}, {"filter", "<id>"}};
    QStringList const segments = path.mid(AppleScriptBus::rootPath.size() + 1).split('/', Qt::SkipEmptyParts);
    QString form = AppleScriptBus::rootPath;
    for (int i = 0; i < segments.size(); ++i) {
        form += '/' + segments[i];
        auto const key = keys.find(segments[i]);
        if (key != keys.end() && i + 1 < segments.size()) {
            form += '/' + key->second;
            ++i;
        }
    }
    return form;
}

struct Tree {
    // Each path form once, with every interface its objects answer, each once: those all of them
    // answer first (a clip answers Media, a text callout TextBox too).
    std::vector<std::pair<QString, QStringList>> forms;
    // Each interface once, as the first object of its kind registers it.
    std::vector<AppleScriptInterface> interfaces;
};

// Walks the tree from the application object down through what introspection lists.
Tree walk() {
    Tree tree;
    std::set<QString> seenInterfaces;
    // Each form's interface lists as its objects gave them, in the order the forms were met.
    std::vector<std::pair<QString, std::vector<QStringList>>> seenForms;
    std::deque<QString> paths{AppleScriptBus::rootPath};
    QRegularExpression const node("<node name=\"([^\"]+)\"/>");
    while (!paths.empty()) {
        QString const path = paths.front();
        paths.pop_front();
        if (std::shared_ptr<AppleScriptBusObject> const object = AppleScriptBus::resolve(path)) {
            QStringList names;
            for (AppleScriptInterface const& interface : object->interfaces()) {
                names << interface.name;
                if (seenInterfaces.insert(interface.name).second)
                    tree.interfaces.push_back(interface);
            }
            QString const form = pathForm(path);
            auto const found = std::find_if(seenForms.begin(), seenForms.end(),
                                            [&](auto const& seen) { return seen.first == form; });
            if (found == seenForms.end())
                seenForms.push_back({form, {names}});
            else if (std::find(found->second.begin(), found->second.end(), names) == found->second.end())
                found->second.push_back(names);
        }
        QString const xml = AppleScriptBus::introspect(path);
        for (auto match = node.globalMatch(xml); match.hasNext();)
            paths.push_back(path + '/' + match.next().captured(1));
    }
    for (auto const& [form, lists] : seenForms) {
        QStringList common;
        QStringList some;
        for (QStringList const& names : lists)
            for (QString const& name : names) {
                bool const everywhere =
                    std::all_of(lists.begin(), lists.end(),
                                [&](QStringList const& other) { return other.contains(name); });
                QStringList& into = everywhere ? common : some;
                if (!into.contains(name))
                    into << name;
            }
        // The application object also answers the requests of the desktop and of later starts.
        if (form == AppleScriptBus::rootPath)
            common << "Documents";
        tree.forms.emplace_back(form, common + some);
    }
    return tree;
}

QString noteOf(QString const& key) {
    auto const found = notes().find(key);
    return found == notes().end() ? QString("(undocumented)") : found->second;
}

// The application object's interface for the desktop and for later starts of the editor, which the
// single-instance server answers beside the scripting tree.
QString documentsSection() {
    return "\n### " + AppleScriptBus::interfacePrefix +
           "Documents\n\n"
           "#### OpenDocuments(as paths)\n\n"
           "opens the project packages as File > Open does (a recording bundle, .vlrec, lands in the project "
           "in "
           "front); answers once the packages have opened, their windows shown. A package "
           "whose window is closing (by hand, or a close still on its way) opens again once the closing "
           "project has gone. Nothing "
           "opens and nothing shows when a path is refused: InvalidArgument for a relative path, NoSuchFile "
           "when nothing is there, NotAProject for a file or folder that is no project package. A package "
           "whose project document does not read (cut short, empty, of bytes that are no document, a value "
           "it cannot take) opens nothing and shows nothing: the others open, and the call answers "
           "CannotOpenFile, whose message names each such package and why. Any other "
           "argument (one path as a string, a number, none) is refused with "
           "`org.freedesktop.DBus.Error.InvalidArgs`, which names `paths`. Watch Application.projects for "
           "the "
           "project.\n\n"
           "#### ActivateAction(s name)\n\n"
           "runs one of the desktop entry's actions, `start-recording` or `stop-recording`; another name, or "
           "an "
           "argument that is no string, is refused with `org.freedesktop.DBus.Error.InvalidArgs`.\n";
}

QString access(AppleScriptProperty const& property) {
    QString const access = property.read && property.write ? "read, write" : property.read ? "read" : "write";
    return property.read && !property.announced ? access + "; changes not announced" : access;
}

} // namespace

// The path forms of the tree that the ObjectManager does not list.
QStringList unmanagedForms(Tree const& tree) {
    std::set<QString> managed;
    for (auto const& [path, interfaces] : AppleScriptAnnouncer::managedObjects())
        managed.insert(pathForm(path));
    QStringList forms;
    for (auto const& [form, names] : tree.forms)
        if (form != AppleScriptBus::rootPath && !managed.count(form))
            forms << form;
    return forms;
}

QString markdown() {
    Tree const tree = walk();
    QString text;
    text += QString(beginMarker) + "\n\n";
    text += "## Objects\n\n"
            "Every object answers at the service `" +
            AppleScriptBus::serviceName +
            "` on the session bus, at one of these paths, with `org.freedesktop.DBus.Properties` and "
            "`org.freedesktop.DBus.Introspectable` beside its own interfaces (each named `" +
            AppleScriptBus::interfacePrefix +
            "<Interface>`). Introspection lists each object's child nodes, so `gdbus introspect --recurse` "
            "walks the tree. The application object also answers `" +
            AppleScriptBus::objectManagerInterface +
            "`.\n\n"
            "| Path | Interfaces | What it is |\n|---|---|---|\n";
    for (auto const& [form, names] : tree.forms)
        text += "| `" + form + "` | " + names.join(", ") + " | " + noteOf(form) + " |\n";
    text += "\n## Interfaces\n";
    for (AppleScriptInterface const& interface : tree.interfaces) {
        text += "\n### " + AppleScriptBus::interfacePrefix + interface.name + "\n\n";
        if (!interface.properties.empty()) {
            text += "| Property | Type | Access | Meaning |\n|---|---|---|---|\n";
            for (AppleScriptProperty const& property : interface.properties)
                text += "| `" + property.name + "` | " + typeWords(property.signature) + " | " +
                        access(property) + " | " + noteOf(interface.name + '.' + property.name) + " |\n";
        }
        for (AppleScriptMethod const& method : interface.methods) {
            QStringList in;
            for (auto const& [name, type] : method.in)
                in << type + " " + name;
            text += "\n#### " + method.name + "(" + in.join(", ") + ")" +
                    (method.out.isEmpty() ? QString() : " → `" + method.out + "`") + "\n\n" +
                    noteOf(interface.name + '.' + method.name) + ".\n";
            if (!method.keys.empty()) {
                text += "\n| Key | Type | Meaning |\n|---|---|---|\n";
                for (AppleScriptKey const& key : method.keys)
                    text += "| `" + key.name + "` | " + typeWords(key.signature) + " | " + key.note + " |\n";
            } else if (method.in.size() == 1 && method.in.front().second == "a{sv}") {
                text += "\nIt takes no keys: pass `{}`.\n";
            }
        }
        if (interface.name == "Application")
            text += documentsSection();
    }
    text +=
        "\n## Signals\n\n"
        "| Object | Signal | When |\n|---|---|---|\n"
        "| every object | `org.freedesktop.DBus.Properties.PropertiesChanged(s "
        "interface, a{sv} changed, as invalidated)` | a readable property of one of the object's interfaces "
        "changed value, whatever changed it (a script, an edit in the window, Undo); `changed` holds the new "
        "values, `invalidated` is empty. Properties whose access says \"changes not announced\" (their "
        "introspection annotation `org.freedesktop.DBus.Property.EmitsChangedSignal` is `false`) are read "
        "when needed |\n"
        "| `" +
        AppleScriptBus::rootPath +
        "` | `org.freedesktop.DBus.ObjectManager.InterfacesAdded(o object, a{sa{sv}} interfaces)` | a "
        "project, track, source, marker or clip appeared: its interfaces with all their readable "
        "properties |\n"
        "| `" +
        AppleScriptBus::rootPath +
        "` | `org.freedesktop.DBus.ObjectManager.InterfacesRemoved(o object, as interfaces)` | such an "
        "object went |\n\n"
        "`org.freedesktop.DBus.ObjectManager.GetManagedObjects()` at the application object answers every "
        "such object with its interfaces and properties.";
    // What the ObjectManager leaves out, found as the forms of the tree it does not list.
    QStringList const unmanaged = unmanagedForms(tree);
    if (!unmanaged.isEmpty()) {
        QStringList named;
        for (QString const& form : unmanaged)
            named << "`" + form + "`";
        text += " It leaves out the objects that belong to a clip, " + named.join(", ") +
                ": they come and go with their clip's `markers`, `actions` and `filters` properties, which "
                "PropertiesChanged tells at the clip, so that its answer holds one entry a clip however much "
                "each clip carries.";
    }
    text += "\n";
    text += "\n## Errors\n\n| Error | Meaning |\n|---|---|\n";
    for (int kind = 0; kind <= int(AppleScriptError::Kind::UnknownObject); ++kind) {
        QString const name = AppleScriptError(AppleScriptError::Kind(kind), std::string()).errorName();
        text += "| `" + name + "` | " + noteOf(name.section('.', -1) + " error") + " |\n";
    }
    text += "\n" + QString(endMarker) + "\n";
    return text;
}

QStringList missingNotes() {
    Tree const tree = walk();
    QStringList missing;
    for (auto const& [form, names] : tree.forms)
        if (!notes().count(form))
            missing << form;
    for (int kind = 0; kind <= int(AppleScriptError::Kind::UnknownObject); ++kind) {
        QString const name = AppleScriptError(AppleScriptError::Kind(kind), std::string()).errorName();
        if (!notes().count(name.section('.', -1) + " error"))
            missing << name;
    }
    for (AppleScriptInterface const& interface : tree.interfaces) {
        for (AppleScriptProperty const& property : interface.properties)
            if (!notes().count(interface.name + '.' + property.name))
                missing << interface.name + '.' + property.name;
        for (AppleScriptMethod const& method : interface.methods) {
            if (!notes().count(interface.name + '.' + method.name))
                missing << interface.name + '.' + method.name;
            for (AppleScriptKey const& key : method.keys)
                if (key.note.isEmpty())
                    missing << interface.name + '.' + method.name + '.' + key.name;
        }
    }
    return missing;
}

} // namespace AppleScriptReference

} // namespace VtEditor
