// The scriptable face of one source of a project's source bin ("Source" at ".../source/<id>"). A
// script makes one from a path, which imports the file, and deletes one, which unloads it. Source
// ids run 1, 2, ... over the run in the order sources are bound. Owned by its project's source map;
// main thread only. Also the refusal of the make command for clips, which scripts place by adding
// media files instead.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Source;
}

namespace VtEditor {

class AppleScriptProject;

class AppleScriptSource : public AppleScriptBusObject {
public:
    // Unbound, with the path a script gave.
    explicit AppleScriptSource(QString sourcePath) : m_sourcePath(std::move(sourcePath)) {}
    // Bound: takes the next source id.
    AppleScriptSource(std::shared_ptr<VtMediaLib::Source const> source, AppleScriptProject* project);

    // Binds an unbound source to the source its load put into the bin.
    void bind(std::shared_ptr<VtMediaLib::Source const> source, AppleScriptProject* project);

    QString const& sourcePath() const { return m_sourcePath; }
    void setSourcePath(QString path) { m_sourcePath = std::move(path); }
    std::shared_ptr<VtMediaLib::Source const> const& source() const { return m_source; }
    int uniqueID() const { return m_id; }

    QString objectPath() const override;
    std::vector<AppleScriptInterface> interfaces() override;
    QString description() const;

private:
    AppleScriptProject* m_project = nullptr;
    std::shared_ptr<VtMediaLib::Source const> m_source;
    int m_id = 0;
    QString m_sourcePath;
};

// The make command's refusal of clips: CannotMakeMedia, "Cannot make new media.  Use addFile instead.".
[[noreturn]] void refuseToMakeMedia();

} // namespace VtEditor
