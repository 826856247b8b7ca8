#include "editor/qt/scripting/AppleScriptSource.h"

#include "editor/qt/scripting/AppleScriptProject.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"

namespace VtEditor {
namespace {

int s_appleScriptSourceCounter = 0;

} // namespace

AppleScriptSource::AppleScriptSource(std::shared_ptr<VtMediaLib::Source const> source,
                                     AppleScriptProject* project) {
    bind(std::move(source), project);
}

void AppleScriptSource::bind(std::shared_ptr<VtMediaLib::Source const> source, AppleScriptProject* project) {
    m_source = std::move(source);
    m_project = project;
    m_id = ++s_appleScriptSourceCounter;
}

QString AppleScriptSource::objectPath() const {
    if (!m_source || !m_project)
        return "/";
    return AppleScriptBus::elementPath(m_project->objectPath(), "source", QString::number(m_id));
}

QString AppleScriptSource::description() const {
    VtMediaLib::MediaFileStats const* stats = m_source ? m_source->mediaFileStats() : nullptr;
    int const tracks = stats ? stats->numTracks() : 0;
    return QString("%1: %2, %3 %4")
        .arg(stats ? QString::fromStdString(stats->filename()) : QString("a source without a file"),
             m_source && m_source->isOnline() ? "online" : "offline")
        .arg(tracks)
        .arg(tracks == 1 ? "track" : "tracks");
}

std::vector<AppleScriptInterface> AppleScriptSource::interfaces() {
    AppleScriptInterface source{"Source", {}, {}};
    // The path a script gave. Set on a source that is already in the bin it is only this text: the
    // source keeps its file, as a source made from a path keeps the file it loaded.
    source.properties = {
        {"sourcePath", "s", [this] { return QVariant(m_sourcePath); },
         [this](QVariant const& path) { setSourcePath(AppleScriptValue::text(path, "sourcePath")); }}};
    source.methods = {AppleScriptMethod{
        "description", {}, "s", [this](QVariantList const&) { return QVariant(description()); }}};
    return {source};
}

void refuseToMakeMedia() {
    throw AppleScriptError(AppleScriptError::Kind::CannotMakeMedia,
                           "Cannot make new media: add a file with addMedia instead.");
}

} // namespace VtEditor
