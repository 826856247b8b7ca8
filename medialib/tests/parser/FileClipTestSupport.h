// What the tests of the file-backed clip states share: a real project with every clip kind over files
// the fixture writes, read back through the whole reader, and small edits of its written document.
// The recording's side files are served from memory by the project's loader, which a fresh read of the
// movie cannot know; so the reader is told the recording changed since the save and keeps the facts the
// document stored, side files included. Header-only, one test thread.
#pragma once

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/parser/ChangedFileHandler.h"
#include "medialib/parser/MissingFileHandler.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/InternalProject.h"
#include "parser/ParserTestSupport.h"
#include "support/RealClipKinds.h"

#include <boost/lexical_cast.hpp>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace VtTest {

// Keeps the stored facts of the recording; any other changed or missing file ends the read.
class KeepRecordingFacts : public VtMediaLib::MissingFileHandler, public VtMediaLib::ChangedFileHandler {
public:
    std::string handleMissingFile(std::string const& path) override {
        throw std::logic_error("missing file " + path);
    }
    bool handleChangedFile(std::string const& path, VtMediaLib::MediaFileStats const*,
                           VtMediaLib::MediaFileStats const*) override {
        if (path.find("recording.mov") == std::string::npos)
            throw std::logic_error("changed file " + path);
        return false;
    }
};

// The written document of the project, object numbers and all.
inline std::string fullDocument(VtMediaLib::Project const& project) {
    std::ostringstream out;
    project.toXML(out);
    return out.str();
}

// The recording's source marked as written without a known time, so that its stored facts are kept.
inline std::string withRecordingFacts(std::string const& document) {
    static std::regex const recording("(src=\"[^\"]*recording\\.mov\" lastMod=\")[^\"]*\"");
    return std::regex_replace(document, recording, "$1not-a-date-time\"");
}

// `inside` put right after the start tag of the first element whose start tag begins with `startTag`.
inline std::string insertAfterStartTag(std::string document, std::string const& startTag,
                                       std::string const& inside) {
    auto const begin = document.find(startTag);
    if (begin == std::string::npos)
        throw std::logic_error("no " + startTag + " in the document");
    document.insert(document.find('>', begin) + 1, inside);
    return document;
}

// The value of the first `attribute` in the first start tag beginning with `startTag`.
inline std::string attributeOf(std::string const& document, std::string const& startTag,
                               std::string const& attribute) {
    auto const begin = document.find(startTag);
    auto const at = document.find(" " + attribute + "=\"", begin);
    if (begin == std::string::npos || at == std::string::npos || at > document.find('>', begin))
        throw std::logic_error("no " + attribute + " in " + startTag);
    auto const value = at + attribute.size() + 3;
    return document.substr(value, document.find('"', value) - value);
}

class DocumentReader {
public:
    std::shared_ptr<VtMediaLib::Project> read(std::string const& document) {
        parser = std::make_unique<VtMediaLib::Parser>(&handlers, &handlers);
        return parseText(*parser, withRecordingFacts(document));
    }

    // The error that ends the read, "bad_lexical_cast" for a conversion, or "no error".
    std::string failure(std::string const& document) {
        try {
            read(document);
        } catch (boost::bad_lexical_cast const&) {
            return "bad_lexical_cast";
        } catch (std::exception const& error) {
            return error.what();
        }
        return "no error";
    }

    template <class T>
    std::shared_ptr<T const> clip(std::string const& document, std::string const& startTag) {
        auto const id =
            boost::lexical_cast<VtMediaLib::SymbolTable::Ident>(attributeOf(document, startTag, "id"));
        return std::dynamic_pointer_cast<T const>(
            parser->symbolTable()->symbolForIdent<VtMediaLib::Media>(id));
    }

    KeepRecordingFacts handlers;
    std::unique_ptr<VtMediaLib::Parser> parser;
};

} // namespace VtTest
