// The project reader of VtExporter: the model's parser with its own answers to missing and changed
// media files (a missing or unreadable file leaves its source offline and is noted with why, so that
// the program can refuse the export or render it offline; a changed file is taken as it is now) and
// the action layer's extra data skipped. One parse on the program's main thread.
#pragma once

#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/Parser.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace VtExporter {

// Consumes an extra-data element with everything inside it, changing nothing.
class ExtraDataIgnorerState : public VtMediaLib::ExtraDataState {
public:
    explicit ExtraDataIgnorerState(VtMediaLib::Parser* parser) : ExtraDataState(parser) {}

    std::unique_ptr<VtMediaLib::ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const*) override {}
    void setParent(std::shared_ptr<VtMediaLib::SubProject>) override {}
    void setKey(std::string const&) override {}
    void setAttributes(char const**) override {}
    std::unique_ptr<VtMediaLib::ExtraDataState> clone() const override;
};

class CLParser : public VtMediaLib::Parser {
public:
    // Missing files are named on `log`.
    explicit CLParser(std::ostream& log);

    // No replacement: the clip stays without its file.
    std::string handleMissingFile(std::string const& path) override;
    void handleUnreadableFile(std::string const& path, std::string const& reason) override;
    bool handleChangedFile(std::string const& path, VtMediaLib::MediaFileStats const* recorded,
                           VtMediaLib::MediaFileStats const* current) override;

    // Every media file the project could not have, in the order met: "<path>: <why>", a path the
    // document names relative to its folder (as a recorder's document names its bundle's files)
    // joined to that folder.
    std::vector<std::string> const& offlineMedia() const { return m_offlineMedia; }
    // Whether the file is one of those, however the path names it.
    bool isOffline(std::string const& path) const;

private:
    // The file a path of the document stands for.
    std::string whereLookedFor(std::string const& path) const;
    // False when the file was noted before.
    bool noteOffline(std::string const& file, std::string const& why);

    std::ostream& m_log;
    std::vector<std::string> m_offlineMedia;
    std::set<std::filesystem::path> m_offlineFiles;
};

} // namespace VtExporter
