/*
 * Reads a project while recording which of its media files cannot be used. Missing and unreadable
 * files both pass through noteOffline, which keys them by normalised absolute path, so each is
 * logged and listed once and isOffline can later find it under another spelling. MediaActionBin
 * extra data is handed to a state that keeps nothing from it.
 */
#include "CLParser.h"

#include "medialib/parser/states/NullState.h"

#include <filesystem>

namespace VtExporter {

std::unique_ptr<VtMediaLib::ParserState> ExtraDataIgnorerState::startElement(char const*, char const**) {
    return std::make_unique<VtMediaLib::NullState>(parser());
}

std::unique_ptr<VtMediaLib::ExtraDataState> ExtraDataIgnorerState::clone() const {
    return std::make_unique<ExtraDataIgnorerState>(parser());
}

CLParser::CLParser(std::ostream& log) : Parser(nullptr, nullptr), m_log(log) {
    for (char const* parent : {"ScreenIMFile", "ScreenVMFile", "VMFile", "AMFile", "IMFile", "Callout"})
        addExtraDataState<ExtraDataIgnorerState>(parent, "MediaActionBin");
}

std::string CLParser::whereLookedFor(std::string const& path) const {
    std::filesystem::path const named(path);
    if (named.is_absolute() || pathPrefix().empty())
        return path;
    // With prefix "/p/a", "../m/x.avi" becomes "/p/m/x.avi".
    return (std::filesystem::path(pathPrefix()) / named).lexically_normal().string();
}

namespace {

std::filesystem::path comparable(std::string const& path) {
    std::error_code error;
    std::filesystem::path const whole = std::filesystem::absolute(path, error);
    // Purely lexical, so symbolic links to one file still count as different files. If no absolute
    // path can be formed, the path is compared as given.
    return (error ? std::filesystem::path(path) : whole).lexically_normal();
}

} // namespace

// A file is noted once, however often the project and the recordings it holds name it.
bool CLParser::noteOffline(std::string const& file, std::string const& why) {
    // The first reason noted for a file stands; a later one is dropped.
    if (!m_offlineFiles.insert(comparable(file)).second)
        return false;
    m_offlineMedia.push_back(file + ": " + why);
    return true;
}

// A relative path is resolved against the working directory, not pathPrefix(), so pass it already
// joined.
bool CLParser::isOffline(std::string const& path) const {
    return m_offlineFiles.count(comparable(path)) != 0;
}

std::string CLParser::handleMissingFile(std::string const& path) {
    std::string const file = whereLookedFor(path);
    if (noteOffline(file, "the file is missing"))
        m_log << "VtExporter: missing media file: " << file << std::endl;
    return std::string();
}

// The reader names an unreadable file as it opened it, already joined to the document's folder.
void CLParser::handleUnreadableFile(std::string const& path, std::string const& reason) {
    if (noteOffline(path, reason))
        m_log << "VtExporter: unreadable media file: " << path << " (" << reason << ")" << std::endl;
}

// Accepts the file whatever its stats say, and does not mark it offline.
bool CLParser::handleChangedFile(std::string const&, VtMediaLib::MediaFileStats const*,
                                 VtMediaLib::MediaFileStats const*) {
    return true;
}

} // namespace VtExporter
