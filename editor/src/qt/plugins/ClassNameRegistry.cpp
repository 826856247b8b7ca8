#include "editor/qt/plugins/ClassNameRegistry.h"

#include <QByteArray>
#include <QMetaType>

namespace VtEditor {

namespace {

// The editor's classes that other parts of the program (the plug-in loader, the asset bin, scripting)
// know by name.
char const* const kEditorClassNames[] = {
    "NSObject",
    "PluginLoader",
    "VeltranoZuApp",
    "VeltranoZuAppDelegate",
    "VeltranoZuDocController",
    "VeltranoZuMainEditorWindow",
    "VeltranoZuPrefs",
    "VeltranoProject",
    "EditorDocument",
    "ActionDescriptor",
    "GenericAssetDescriptor",
    "TransitionDescriptor",
    "EffectsDescriptor",
    "CursorDescriptor",
    "MediaDescriptor",
    "AnnotationDescriptor",
    "VectorNodeAnnotationDescriptor",
    "AssetBinUtil",
    "ImportMediaDialogDelegate",
    "ImportAccViewController",
};

} // namespace

ClassNameRegistry& ClassNameRegistry::processRegistry() {
    static ClassNameRegistry registry;
    return registry;
}

ClassNameRegistry::ClassNameRegistry(Contents contents) {
    if (contents == Contents::editorClasses)
        m_names.insert(std::begin(kEditorClassNames), std::end(kEditorClassNames));
}

bool ClassNameRegistry::contains(std::string const& className) const {
    if (m_names.count(className))
        return true;
    // Qt knows its object classes by their pointer types ("QWidget*") once they are registered.
    QByteArray const name = QByteArray::fromStdString(className);
    return QMetaType::fromName(name).isValid() || QMetaType::fromName(name + '*').isValid();
}

void ClassNameRegistry::registerClassName(std::string const& className) {
    m_names.insert(className);
}

} // namespace VtEditor
