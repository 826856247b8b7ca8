// The run of VtExporter: reads the command line, the project and the combined settings (a preset
// when none is given), registers the codec plug-ins installed beside it and those it is given, runs
// the export the settings name and answers the exit status (0 success or help, 1 anything else).
// Messages go to standard output. The program's main thread.
#pragma once

namespace VtExporter {

int runExporter(int argc, char** argv);

// Stops and cleans up on termination requests: the files of an unfinished export are removed
// before the process ends by the signal.
void installSignalHandlers();

} // namespace VtExporter
