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
    return (std::filesystem::path(pathPrefix()) / named).lexically_normal().string();
}

std::string CLParser::handleMissingFile(std::string const& path) {
    std::string const file = whereLookedFor(path);
    m_log << "VtExporter: missing media file: " << file << std::endl;
    m_offlineMedia.push_back(file + ": the file is missing");
    return std::string();
}

void CLParser::handleUnreadableFile(std::string const& path, std::string const& reason) {
    std::string const file = whereLookedFor(path);
    m_log << "VtExporter: unreadable media file: " << file << " (" << reason << ")" << std::endl;
    m_offlineMedia.push_back(file + ": " + reason);
}

bool CLParser::handleChangedFile(std::string const&, VtMediaLib::MediaFileStats const*,
                                 VtMediaLib::MediaFileStats const*) {
    return true;
}

} // namespace VtExporter
