// The application object on the bus ("Application" at the root path): the list of open projects,
// the recording commands, the zoom of the project in front and adding media to the project of the
// last document, all handed to the application object and the scriptable projects. Its elements are
// the projects, by unique id. One per process; main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"

#include <memory>

namespace VtEditor {

class AppleScriptProject;

class AppleScriptApplication : public AppleScriptBusObject {
public:
    static std::shared_ptr<AppleScriptApplication> shared();

    QString objectPath() const override;
    std::vector<AppleScriptInterface> interfaces() override;
    std::shared_ptr<AppleScriptBusObject> element(QString const& kind, QString const& key) override;
    QStringList elementKinds() override;

    // The scriptable project of the last open document; null without one.
    static std::shared_ptr<AppleScriptProject> lastDocumentProject();
};

} // namespace VtEditor
