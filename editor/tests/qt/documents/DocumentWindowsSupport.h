// What the documents' tests need before they show project windows: a project window's preview draws
// with OpenGL and opens the sound output, so the windows go on the private X server with a private
// sound server, made by the Qt application of the tests with the editor's object factory.
#pragma once

#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "qt/support/QtTestApplication.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <cstdlib>

namespace DocumentWindowsSupport {

// Does nothing without the X server: the tests then skip.
inline void setUpDocumentWindows() {
    if (!KryCaptureTest::XvfbServer::shared().running())
        return;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    KryCaptureTest::PulseServer::shared();
    VtEditorCocoaTest::qtApplication();
    if (!VtEditor::EditorObjectFactory::instance())
        VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
}

} // namespace DocumentWindowsSupport
