// The recorder program: parses the command line, builds the facade with its status printer and disk
// watch, runs one recording under the editor's commands (or from the command line until the quit hot
// key) and answers the process's exit code. Called once, by main(), on the main thread.
#pragma once

namespace VtRecorder {

int recorderMain(int argc, char const* const* argv);

} // namespace VtRecorder
