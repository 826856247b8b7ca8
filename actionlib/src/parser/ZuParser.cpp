/*
 * Wraps the model's Parser and plugs the action layer's states into it. The constructor installs a
 * start state that this class shares with the parser, so after a parse it can ask that state for
 * the extended project made along the way. One list of clip elements serves both the reader's own
 * parser and a separate asset reader.
 */
#include "actionlib/parser/ZuParser.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParserStates.h"
#include "medialib/parser/AssetParser.h"
#include "medialib/parser/Parser.h"

namespace ZuMediaLib {

namespace {

// The clip elements that carry an entry naming their action bins.
constexpr char const* kActionBinEntryParents[] = {"VMFile",       "AMFile",  "IMFile", "ScreenIMFile",
                                                  "ScreenVMFile", "Callout", "Group"};

} // namespace

// m_startState is built from m_parser.get(), so m_parser has to stay declared before it in the
// class: members are initialized in declaration order.
ZuParser::ZuParser(VtMediaLib::MissingFileHandler* missingFileHandler,
                   VtMediaLib::ChangedFileHandler* changedFileHandler)
    : m_parser(std::make_unique<VtMediaLib::Parser>(missingFileHandler, changedFileHandler)),
      m_startState(std::make_shared<ZuStartState>(m_parser.get())) {
    m_parser->setStartState(m_startState);
    for (char const* parent : kActionBinEntryParents)
        m_parser->addExtraDataState<MediaActionBinState>(parent, "MediaActionBin");
}

void ZuParser::readActionBinEntries(VtMediaLib::AssetParser& parser) {
    for (char const* parent : kActionBinEntryParents)
        parser.addExtraDataState<MediaActionBinState>(parent, "MediaActionBin");
}

ZuParser::~ZuParser() = default;

std::string ZuParser::pathPrefix() const {
    return m_parser->pathPrefix();
}

void ZuParser::setPathPrefix(std::string const& prefix) {
    m_parser->setPathPrefix(prefix);
}

void ZuParser::setKeepsCommands(bool keeps) {
    m_parser->setKeepsCommands(keeps);
}

std::shared_ptr<ZuProject> ZuParser::parseProject(std::istream& stream) {
    m_parser->parseProject(stream);
    // Reached only when the parse did not throw, so a half-read project is not handed out.
    return m_startState->zuProject();
}

std::shared_ptr<ZuProject> ZuParser::parseProject(std::string const& path) {
    m_parser->parseProject(path);
    return m_startState->zuProject();
}

} // namespace ZuMediaLib
