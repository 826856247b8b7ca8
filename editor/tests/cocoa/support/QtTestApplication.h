// The one Qt application of a test program of the Qt half, made on first use on Qt's offscreen
// platform (unless QT_QPA_PLATFORM names another) at device pixel ratio 1, and kept until the
// program ends. Main thread only.
#pragma once

class QApplication;

namespace VtEditorCocoaTest {

QApplication& qtApplication();

} // namespace VtEditorCocoaTest
