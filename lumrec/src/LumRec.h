// The recording-to-project conversion's entry: the project of a recording bundle (its screen movie
// with the recording's side data, its system audio and its camera movie) written as the bundle's
// "project.xml". Called by the recorder at the end of a recording and by the editor's recording
// recoverer, from any thread: the conversion itself runs on the main thread (through the installed
// MainThreadExecutor) and the caller waits for it; it leaves the process's current directory at
// `path`.
#pragma once

#include <string>

namespace LumRec {

// The empty text when everything was found; otherwise the warning that part of the recording is
// missing (the project is then written with what there was). A "project.xml" that cannot be
// written, and every error outside loading the bundle's files, is thrown to the caller on its own
// thread.
std::string createProjectXML(std::string recordingName, std::string path, std::string screenFileName,
                             std::string cameraFileName, bool hasScreenFile, bool hasCameraMovFile,
                             bool shouldBundleCameraAndMic);

} // namespace LumRec
