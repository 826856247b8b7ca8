// The one Qt application of a test program of the Qt half, made on first use on Qt's offscreen
// platform (unless QT_QPA_PLATFORM names another) at device pixel ratio 1, and kept until the
// program ends. Main thread only.
#pragma once

class QApplication;

namespace VtEditorCocoaTest {

QApplication& qtApplication();

// Points XDG_CONFIG_HOME, once, at a settings folder of the program's own, removed when the program
// exits: after settings made on it, when called before they are made.
void useProgramConfigFolder();

// Points HOME, once, at a folder of the program's own, removed when the program exits, and
// XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR at "config", "data" and "run" inside it (the last
// the user's alone, as a runtime folder must be).
void useProgramHome();

} // namespace VtEditorCocoaTest
