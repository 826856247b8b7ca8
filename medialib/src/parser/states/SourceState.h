// The state of one "Source" element of the source bin. It gathers the facts the document stored for
// the file (rectangle, one record per "SourceTrack") and the source's metadata; at the end of the
// element it settles the file against the disk (found, missing, refused, changed since the save)
// through the caller's handlers, loads the source into the project with one LoadSourceCmd, gives the
// source its metadata and any legacy screen-recording entries, and registers it under the document's
// "id".
// Belongs to the parser's stack; runs on the parse's thread.
#pragma once

#include "medialib/attributes/SubProject.h"
#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>
#include <system_error>

namespace VtMediaLib {

class MediaFileStats;
class Project;
class Source;
class ThreadSafe;
class VtMediaLibException;

class SourceState : public ParserState {
public:
    // The attribute lists of a "SourceTrack" element; never instantiated.
    class SourceTrack {
    public:
        SourceTrack() = delete;
        static char const* stateName() { return "SourceTrack"; }
        static char const* requiredAttributes() {
            return "range type editRate trackRect sampleRate bitDepth numChannels";
        }
        static char const* optionalAttributes() { return "filename metaData"; }
    };

    // Keeps the metadata of a source that is not loaded yet; copied onto the loaded source. Never
    // written to a document.
    class MetaDataStorage : public SubProject {
    public:
        explicit MetaDataStorage(std::weak_ptr<ThreadSafe const> lockOwner);
        ~MetaDataStorage() override;

        // Adds every entry held to the target's metadata, with its own type; nothing when none was
        // ever added.
        void copyMetaData(std::shared_ptr<SubProject const> const& target) const;

        std::weak_ptr<ThreadSafe const> projectMutex() const override { return m_lockOwner; }
        void generateMetaDataMap() const override;
        MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }

        void xmlName(XMLOptions& /*options*/) const override {}
        void xmlAttributes(XMLOptions& /*options*/) const override {}
        void xmlBody(XMLOptions& /*options*/, int /*indent*/) const override {}

    private:
        mutable std::unique_ptr<MetaDataMap> m_metaData;
        std::weak_ptr<ThreadSafe const> m_lockOwner;
    };

    // Reads `rect` at once (boost::bad_lexical_cast when it does not convert).
    SourceState(std::shared_ptr<Project> project, std::string const& storedPath, std::string const& id,
                std::string const& rect, std::string const& lastMod, Parser* parser);
    ~SourceState() override;

    static char const* stateName() { return "Source"; }
    static char const* requiredAttributes() { return "id src lastMod rect"; }
    static char const* optionalAttributes() { return ""; }

    // Where the file is looked for: the stored path under the parser's path prefix when something
    // exists there, or when the file system refuses to look there and nothing is at the stored path as
    // written; else the stored path as written. Never throws for what the file system answers.
    static std::string constructPath(std::string const& storedPath, Parser const* parser);
    // Whether the text is a date and time of the "lastMod" form (ISO 8601 basic, optional fraction of
    // a second); special values such as "not-a-date-time" are not dates.
    static bool isValidDate(std::string const& text);

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::unique_ptr<ParserState> startSourceTrack(char const* name, char const** attributes);

    void endSource();
    void loadOnlineSource(std::string const& path);
    void loadOfflineSource();
    void loadNullSource();
    void loadUnreadableSource(std::string const& path, VtMediaLibException const& error);
    // A file the system refuses to look at (a folder the user may not enter, a name too long) is
    // unreadable with the system's reason: offline from the stored facts, the rest of the document read.
    void loadRefusedSource(std::string const& path, std::error_code const& refusal);
    // Why a file that exists cannot be read, in words for the user.
    static std::string unreadableReason(std::string const& path, VtMediaLibException const& error);

private:
    void finishLoadedSource(std::shared_ptr<Source const> const& source);

    std::shared_ptr<Project> m_project;
    std::shared_ptr<MediaFileStats> m_stats;
    std::string m_path;
    std::string m_id;
    std::string m_lastMod;
    std::shared_ptr<MetaDataStorage> m_metaData;
};

} // namespace VtMediaLib
