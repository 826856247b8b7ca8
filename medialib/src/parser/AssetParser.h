// Reads a document holding one project asset (root "ProjectAsset", or "Project") into a new asset
// of a receiving project: the asset answers to that project's lock and edit rate, and shares the
// sources the project already holds. One reader serves any number of documents, one at a time, on
// the caller's thread.
#pragma once

#include "medialib/parser/Parser.h"
#include "medialib/parser/StartState.h"

#include <istream>
#include <memory>
#include <string>

namespace VtMediaLib {

class Asset;
class ChangedFileHandler;
class MissingFileHandler;
class Project;

// The start state of an asset document; it hands out the asset read, and no project.
class AssetStartState : public StartState {
public:
    explicit AssetStartState(Parser* parser) : StartState(parser) {}

    std::shared_ptr<Project> project() override { return nullptr; }
    // Empty until a root element has been read.
    virtual std::shared_ptr<Asset> asset() = 0;
};

class AssetStartStateImpl : public AssetStartState {
public:
    AssetStartStateImpl(std::shared_ptr<Project> project, Parser* parser);

    static char const* stateName() { return "AssetStartStateImpl"; }

    // "ProjectAsset" or "Project"; any other root is refused.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;
    std::shared_ptr<Asset> asset() override;

    // Makes the asset, checks the root's attributes, sets a "duration" other than -1 and returns the
    // state of the asset's content.
    std::unique_ptr<ParserState> startProjectAsset(char const* name, char const** attributes);

private:
    std::shared_ptr<Asset> m_asset;
    std::shared_ptr<Project> m_project;
};

class AssetParser {
public:
    // Either handler may be null; neither is owned.
    AssetParser(std::shared_ptr<Project> project, MissingFileHandler* missingFileHandler,
                ChangedFileHandler* changedFileHandler);
    AssetParser(AssetParser const&) = delete;
    AssetParser& operator=(AssetParser const&) = delete;
    virtual ~AssetParser();

    std::string pathPrefix() const;
    void setPathPrefix(std::string const& prefix);
    // Lets the documents hold an extra data element that a library above the model reads, as
    // Parser::addExtraDataState registers it.
    template <class T> void addExtraDataState(std::string const& parent, std::string const& child) {
        m_parser->addExtraDataState<T>(parent, child);
    }

    // The asset read; failures as Parser::parseProject reports them.
    std::shared_ptr<Asset> parseAsset(std::istream& stream);
    std::shared_ptr<Asset> parseAsset(std::string path);

private:
    std::unique_ptr<Parser> m_parser;
    std::shared_ptr<AssetStartState> m_startState;
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
