#include "CLParser.h"

#include "medialib/parser/states/NullState.h"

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

std::string CLParser::handleMissingFile(std::string const& path) {
    m_log << "VtExporter: missing media file: " << path << std::endl;
    m_offlineMedia.push_back(path + ": the file is missing");
    return std::string();
}

void CLParser::handleUnreadableFile(std::string const& path, std::string const& reason) {
    m_log << "VtExporter: unreadable media file: " << path << " (" << reason << ")" << std::endl;
    m_offlineMedia.push_back(path + ": " + reason);
}

bool CLParser::handleChangedFile(std::string const&, VtMediaLib::MediaFileStats const*,
                                 VtMediaLib::MediaFileStats const*) {
    return true;
}

} // namespace VtExporter
