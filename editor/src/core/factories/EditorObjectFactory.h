// Where the process's editor-object factory is installed: the program's entry point installs the
// platform's before the event loop starts; tests install their own. Main thread only.
#pragma once

namespace VtEditor {

class AbstractEditorObjectFactory;

class EditorObjectFactory {
public:
    // The installed factory, or null.
    static AbstractEditorObjectFactory* instance();
    // Installs the factory; null uninstalls. A second factory while one is installed throws
    // std::runtime_error "EditorObjectFactory already instantiated" and keeps the first.
    static void setInstance(AbstractEditorObjectFactory* factory);
};

} // namespace VtEditor
