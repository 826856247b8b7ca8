#include "medialib/parser/states/SourceState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/AttributeInterface.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace VtMediaLib {

namespace {

// "a.dat;b.dat;": the names between the ";", empty ones dropped, nothing trimmed.
std::list<std::string> readMetaData(std::string const& text) {
    std::list<std::string> names;
    std::string::size_type begin = 0;
    while (begin <= text.size()) {
        auto end = text.find(';', begin);
        if (end == std::string::npos)
            end = text.size();
        if (end > begin)
            names.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

// "44100/1": both numbers unsigned 32-bit; the "/" is required. A zero denominator is refused naming
// the attribute, so that the reader's message says which value of the document is wrong.
MediaFileStats::Rate readRate(std::string const& text, char const* attribute) {
    auto const slash = text.find('/');
    if (slash == std::string::npos)
        throw UnreadableValue("not a rate: " + ValueReaderDetail::quoted(text));
    auto const numerator = readValue<std::uint32_t>(text.substr(0, slash));
    auto const denominator = readValue<std::uint32_t>(text.substr(slash + 1));
    if (denominator == 0)
        throw UnreadableValue(std::string("zero denominator in ") + attribute);
    return MediaFileStats::Rate(numerator, denominator);
}

// What the file system says of a path: something is there, nothing is, or it will not say (a folder
// on the way that the user may not enter, a name longer than the system allows); a refusal is a fact
// about one source's file, never a reason to give up the document.
struct PathLook {
    bool present = false;
    std::error_code refusal;
};

PathLook lookAt(std::string const& path) {
    std::error_code error;
    auto const status = std::filesystem::status(std::filesystem::path(path), error);
    if (std::filesystem::status_known(status))
        return {status.type() != std::filesystem::file_type::not_found, {}};
    return {false, error};
}

// The file's modification time in whole seconds, as a UTC date-time; none, with the system's reason,
// when it cannot be had.
std::optional<boost::posix_time::ptime> lastWriteTime(std::string const& path, std::error_code& refusal) {
    auto const fileTime = std::filesystem::last_write_time(std::filesystem::path(path), refusal);
    if (refusal)
        return std::nullopt;
    auto const systemTime = std::chrono::file_clock::to_sys(fileTime);
    auto const seconds = std::chrono::floor<std::chrono::seconds>(systemTime).time_since_epoch().count();
    return boost::posix_time::from_time_t(static_cast<std::time_t>(seconds));
}

// --- legacy screen-recording entries of a source ---

using StreamSetter = void (ScreenMetaData::*)(std::string const&);

struct LegacyStream {
    char const* entry;
    StreamSetter setter;
};

LegacyStream const kLegacyStreams[] = {
    {"screenCaretLocation", &ScreenMetaData::setCaretLocation},
    {"screenCursorAction", &ScreenMetaData::setCursorAction},
    {"screenCursorImagePath", &ScreenMetaData::setCursorImagePath},
    {"screenCursorLocation", &ScreenMetaData::setCursorLocation},
    {"screenCursorOpacity", &ScreenMetaData::setCursorOpacity},
    {"screenDirtyRects", &ScreenMetaData::setDirtyRects},
    {"screenKeyboardAction", &ScreenMetaData::setKeyboardAction},
    {"screenRecordingRegion", &ScreenMetaData::setRecordingRegion},
    {"screenTopmostWindowCoordinates", &ScreenMetaData::setTopmostWindowCoordinates},
    {"screenSlideTitles", &ScreenMetaData::setSlideTitles},
    {"screenSlideTexts", &ScreenMetaData::setSlideTexts},
    {"screenSlideComments", &ScreenMetaData::setSlideComments},
};

// Only text entries name side files; an entry of another type counts as absent.
void addScreenMetaDataHelper(std::shared_ptr<Project> const& project,
                             std::shared_ptr<VMFile const> const& clip,
                             SourceState::MetaDataStorage const& store) {
    std::shared_ptr<ScreenMetaData> const metaData(ScreenMetaData::create(
        std::weak_ptr<ThreadSafe const>(project), std::weak_ptr<FileRepresentation const>(clip),
        std::weak_ptr<ProjectEditRate const>(project), std::weak_ptr<Parametric const>(clip)));
    bool found = false;
    for (auto const& stream : kLegacyStreams) {
        if (!store.metaDataAttribute(stream.entry))
            continue;
        found = true;
        ((*metaData).*stream.setter)(store.metaDataValue(stream.entry));
    }
    if (found)
        project->execute(SetAttributeValueCmd<std::shared_ptr<ScreenMetaData const>>::create(
            clip->screenMetaData(), std::shared_ptr<ScreenMetaData const>(metaData)));
}

// The source's first visual clip, when it is a video clip; a still image first means none.
void addScreenMetaData(std::shared_ptr<Project> const& project, std::shared_ptr<Source const> const& source,
                       SourceState::MetaDataStorage const& store) {
    std::shared_ptr<VMFile const> clip;
    {
        // The iterators hold the project's read lock: let them go before the command runs.
        auto const begin = source->mediaBegin<VisualMedia const>();
        if (begin == source->mediaEnd<VisualMedia const>())
            return;
        clip = std::dynamic_pointer_cast<VMFile const>(*begin);
    }
    if (clip)
        addScreenMetaDataHelper(project, clip, store);
}

} // namespace

// --- metadata store ---

SourceState::MetaDataStorage::MetaDataStorage(std::weak_ptr<ThreadSafe const> lockOwner)
    : m_lockOwner(std::move(lockOwner)) {}

SourceState::MetaDataStorage::~MetaDataStorage() = default;

void SourceState::MetaDataStorage::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}

void SourceState::MetaDataStorage::copyMetaData(std::shared_ptr<SubProject const> const& target) const {
    if (!m_metaData)
        return;
    for (auto const& [name, value] : metaData())
        value->addAttributeValueToSubProjectsMetaData(name, target);
}

// --- source ---

SourceState::SourceState(std::shared_ptr<Project> project, std::string const& storedPath,
                         std::string const& id, std::string const& rect, std::string const& lastMod,
                         Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_stats(MediaFileStats::create()),
      m_path(constructPath(storedPath, parser)), m_id(id), m_lastMod(lastMod),
      m_metaData(std::make_shared<MetaDataStorage>(std::weak_ptr<ThreadSafe const>(m_project))) {
    m_stats->setFilename(m_path);
    m_stats->setRect(readValue<Rect<int>>(rect));
}

SourceState::~SourceState() = default;

std::string SourceState::constructPath(std::string const& storedPath, Parser const* parser) {
    std::string joined = parser->pathPrefix();
    // A path stored relative to the document ("./media/a.mov") joins the prefix without its leading
    // "./": the joined path is then the file's plain path, and a writer that makes paths relative
    // again gives back the stored text instead of growing it by one "./" each time. Documents that
    // already hold several "./" read back to the plain path as well.
    std::string_view stored = storedPath;
    if (!joined.empty())
        while (stored.starts_with("./")) {
            stored.remove_prefix(2);
            while (stored.starts_with('/'))
                stored.remove_prefix(1);
        }
    if (!stored.empty()) {
        if (!joined.empty() && joined.back() != '/' && stored.front() != '/')
            joined += '/';
        joined += stored;
    }
    PathLook const underPrefix = lookAt(joined);
    if (underPrefix.present)
        return joined;
    // Refused under the prefix and plainly absent as written: the file is most likely the refused one,
    // and the user is better told why it cannot be had than that it is gone.
    if (underPrefix.refusal) {
        PathLook const asWritten = lookAt(storedPath);
        if (!asWritten.present && !asWritten.refusal)
            return joined;
    }
    return storedPath;
}

bool SourceState::isValidDate(std::string const& text) {
    try {
        return !boost::posix_time::from_iso_string(text).is_special();
    } catch (std::exception const&) {
        return false;
    }
}

std::unique_ptr<ParserState> SourceState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "SourceTrack") == 0)
        return startSourceTrack(name, attributes);
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_metaData, m_project, parser());
    throwUnexpectedName(name, stateName());
}

std::unique_ptr<ParserState> SourceState::startSourceTrack(char const* /*name*/, char const** attributes) {
    AttributeMap map = genMap<SourceTrack>(attributes);
    MediaFileStats::TrackStats track;
    track.range = readValue<Range<long long>>(map["range"]);
    track.rangeEditRate = readRate(map["editRate"], "editRate");
    track.type = readValue<MediaFileStats::TrackType>(map["type"]);
    track.rect = readValue<Rect<int>>(map["trackRect"]);
    track.sampleRate = readRate(map["sampleRate"], "sampleRate");
    track.bitDepth = readValue<int>(map["bitDepth"]);
    track.numChannels = readValue<int>(map["numChannels"]);
    if (auto const found = map.find("filename"); found != map.end())
        track.filename = found->second;
    if (auto const found = map.find("metaData"); found != map.end())
        track.metaData = readMetaData(found->second);
    m_stats->addTrackStats(track);
    return std::make_unique<NullState>(parser());
}

void SourceState::endElement(char const* name) {
    if (std::strcmp(name, "Source") != 0)
        throwUnexpectedName(name, stateName());
    endSource();
}

void SourceState::endSource() {
    PathLook const look = lookAt(m_path);
    if (look.present)
        loadOnlineSource(m_path);
    else if (look.refusal)
        loadRefusedSource(m_path, look.refusal);
    else
        loadOfflineSource();
}

void SourceState::loadOfflineSource() {
    std::string const answer = parser()->handleMissingFile(m_path);
    if (answer.empty())
        loadNullSource();
    else
        loadOnlineSource(answer);
}

// A file that is there but does not read as a medium (empty, cut short, damaged, not a medium at all)
// leaves its source offline, as a missing file does: the rest of the project opens, and the handler
// hears which file and why. Loading makes no change before the file has been read, so a refused
// file leaves the project as it was. A changed file is read once: the source made of it, online or
// offline, takes the statistics read to compare it with the document.
void SourceState::loadOnlineSource(std::string const& path) {
    bool changed = true;
    if (isValidDate(m_lastMod)) {
        std::error_code refusal;
        auto const written = lastWriteTime(path, refusal);
        if (!written) {
            loadRefusedSource(path, refusal);
            return;
        }
        changed = *written > boost::posix_time::from_iso_string(m_lastMod);
    }
    std::unique_ptr<MediaFileStats> current;
    std::optional<MediaFileStats::Reuse> reuse;
    if (changed) {
        try {
            current = MediaFileStats::create(path);
        } catch (VtMediaLibException const& error) {
            loadUnreadableSource(path, error);
            return;
        }
        reuse.emplace(*current);
        if (!parser()->handleChangedFile(path, m_stats.get(), current.get())) {
            loadNullSource();
            return;
        }
    }
    auto const command = LoadSourceCmd::create(path);
    try {
        m_project->execute(command);
    } catch (VtMediaLibException const& error) {
        loadUnreadableSource(path, error);
        return;
    }
    finishLoadedSource(command->source());
}

void SourceState::loadUnreadableSource(std::string const& path, VtMediaLibException const& error) {
    parser()->handleUnreadableFile(path, unreadableReason(path, error));
    loadNullSource();
}

// The system's own words ("Permission denied", "File name too long") name the cause plainly enough.
void SourceState::loadRefusedSource(std::string const& path, std::error_code const& refusal) {
    parser()->handleUnreadableFile(path, refusal.message());
    loadNullSource();
}

std::string SourceState::unreadableReason(std::string const& path, VtMediaLibException const& error) {
    std::error_code failed;
    if (std::filesystem::is_regular_file(path, failed) && std::filesystem::file_size(path, failed) == 0 &&
        !failed)
        return "the file is empty";
    if (!MediaFileStats::isFileOpenable(path))
        return "the file is damaged or is not a movie, sound or picture";
    std::string reason = error.what();
    if (std::string_view const family = "IOException: "; reason.starts_with(family))
        reason.erase(0, family.size());
    return reason;
}

void SourceState::loadNullSource() {
    auto const source = Source::create(m_project, std::weak_ptr<ThreadSafe const>(m_project), m_stats);
    auto const command = LoadSourceCmd::create(source);
    m_project->execute(command);
    finishLoadedSource(command->source());
}

void SourceState::finishLoadedSource(std::shared_ptr<Source const> const& source) {
    m_metaData->copyMetaData(source);
    addScreenMetaData(m_project, source, *m_metaData);
    auto const id = readValue<std::uint32_t>(m_id);
    parser()->symbolTable()->addSymbol<Source const>(id, source);
}

} // namespace VtMediaLib
