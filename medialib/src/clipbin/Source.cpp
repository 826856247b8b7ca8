/*
 * Turns the statistics of one media file into a source: a timeline of its own with linked clips
 * made from the file's tracks, a common time range and an online state. Creation has two steps,
 * since the clips need a shared pointer to the source: the constructor settles the online state,
 * then init works out the range and makes the clips. A later change of file reads and compares the
 * new statistics before anything is replaced, keeps the existing clips and then notifies. The
 * document output is written from the statistics, followed by the metadata.
 */
#include "medialib/clipbin/Source.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/detail/SourceTracks.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/exceptions/AddRemoveException.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "vtlog/Log.h"

#include <ctime>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace VtMediaLib {

using namespace SourceTracks;

namespace {

// --- the clips made from the file's tracks ---------------------------------------------------------

std::shared_ptr<VMFile> createVMFile(std::shared_ptr<Source> const& source, unsigned track) {
    // A video track that lists side data files is a screen recording; nothing else tells.
    if (!source->mediaFileStats()->metaData(track).empty()) {
        return ScreenVMFile::create(source->timeRange(), source->projectMutex(), source, track);
    }
    return std::shared_ptr<VMFile>(
        VMFile::create(source->timeRange(), source->projectMutex(), source, track));
}

// Runs for each video track's clip, whether screen recording or not, before the clip is placed in
// the timeline.
void addMetaData(std::shared_ptr<VMFile> const& clip, Source::ScreenMetaDataMap& map,
                 std::weak_ptr<ProjectEditRate const> const& editRate) {
    map[clip] = clip->setupScreenMetaData(editRate);
}

// Placing a clip may collide or be refused by a mixer; the source keeps the clip regardless.
template <class Place> void placeIgnoringRefusals(Place place) {
    // Only these two refusals are swallowed; other exceptions end the making of the source. A
    // mixer or track made before the refusal stays in the timeline, and the clip is still linked
    // and found by its track number.
    try {
        place();
    } catch (CollisionException const&) {
    } catch (AddRemoveException const&) {
    }
}

void addMediaToTimeline(Timeline& timeline, std::shared_ptr<AMFile> const& clip) {
    placeIgnoringRefusals([&] {
        // The first audio clip decides the mixer's sample rate and bit depth; later ones join the
        // mixer as it is. Each clip gets a new track, so the clips of one file do not compete for
        // the same place.
        std::shared_ptr<AudioMixer> mixer =
            timeline.hasAudioMixer() ? timeline.audioMixer()
                                     : timeline.newAudioMixer(clip->attributeSampleRate()->value(),
                                                              clip->attributeBitDepth()->value(), 1);
        mixer->newTrack<AudioTrack>(-1)->addMedia(clip, 0);
    });
}

void addMediaToTimeline(Timeline& timeline, MediaFileStats const& stats,
                        std::shared_ptr<VisualMedia> const& clip) {
    placeIgnoringRefusals([&] {
        // The mixer takes the size of the whole file's rectangle, not that of the clip's own
        // track, so it does not depend on which visual track comes first.
        std::shared_ptr<VisualMixer> mixer =
            timeline.hasVisualMixer() ? timeline.visualMixer()
                                      : timeline.newVisualMixer(static_cast<float>(stats.rect().width()),
                                                                static_cast<float>(stats.rect().height()));
        // The track wants a Media, and the clip arrives as a VisualMedia; the cast reaches the
        // other side of the same object, as the image and video clips made here are both.
        mixer->newTrack<VisualTrack>(-1)->addMedia(std::dynamic_pointer_cast<Media>(clip), 0);
    });
}

std::shared_ptr<Media> createAndAddAudioMedias(std::shared_ptr<Source> const& source, unsigned track) {
    AMFile::ChannelSet channels;
    int const count = source->mediaFileStats()->numChannels(track);
    // The clip uses all channels of the track, numbered from 0: two channels give the set {0, 1},
    // and a count of zero gives an empty set.
    for (int c = 0; c < count; ++c)
        channels.insert(static_cast<unsigned>(c));
    auto const clip = std::make_shared<AMFile>(source->timeRange(), source->projectMutex(),
                                               std::shared_ptr<Source const>(source), track, channels);
    addMediaToTimeline(*source->timeline(), clip);
    return clip;
}

// Every clip linked with the first one, each link made once.
void linkNewMedias(std::vector<std::shared_ptr<Media>> const& medias) {
    if (medias.empty())
        return;
    std::shared_ptr<Media> const& first = medias.front();
    // The links form a star: clips A, B and C get the links A-B and A-C. The test matters because
    // this runs again after each track and meets the pairs linked earlier.
    for (std::size_t i = 1; i < medias.size(); ++i)
        if (!first->isLinkedWith(medias[i]))
            first->addLink(medias[i]);
}

// Makes the clips in track order and files each under its index in the statistics. The source's
// time range must be set before, because audio and video clips are built with it.
void createAndAddMedias(std::shared_ptr<Source> const& source, Source::ScreenMetaDataMap& screenMetaData,
                        std::weak_ptr<ProjectEditRate const> const& editRate,
                        Source::MediaByTrackMap& mediaByTrack) {
    std::vector<std::shared_ptr<Media>> made;
    for (unsigned i = 0; i < source->mediaFileStats()->numTracks(); ++i) {
        switch (source->mediaFileStats()->trackType(i)) {
        case MediaFileStats::Audio: {
            auto const clip = createAndAddAudioMedias(source, i);
            made.push_back(clip);
            mediaByTrack[i] = clip;
            break;
        }
        case MediaFileStats::StillImage: {
            // A still gets the fixed values 0 and 1, not the source's time range, which may be
            // longer when other tracks lie beside it.
            auto const clip = std::make_shared<IMFile>(0, 1, source->projectMutex(),
                                                       std::shared_ptr<Source const>(source), i);
            addMediaToTimeline(*source->timeline(), *source->mediaFileStats(), clip);
            made.push_back(clip);
            mediaByTrack[i] = clip;
            break;
        }
        case MediaFileStats::Video: {
            auto const clip = createVMFile(source, i);
            addMetaData(clip, screenMetaData, editRate);
            addMediaToTimeline(*source->timeline(), *source->mediaFileStats(), clip);
            made.push_back(clip);
            mediaByTrack[i] = clip;
            break;
        }
        // A type number outside the three known kinds makes no clip, so mediaForTrackNumber
        // returns null for that track.
        default:
            break;
        }
        // For three tracks the calls see one, two and three clips: the first links nothing, the
        // second adds A-B, the third finds A-B and adds A-C.
        linkNewMedias(made);
    }
}

// --- re-pointing the side files of screen recordings ---------------------------------------------------

class ScreenMetaDataUpdater : public MediaDispatcher {
public:
    ScreenMetaDataUpdater(std::string const& oldPath, std::string const& newPath)
        : m_old(oldPath), m_new(newPath) {}

    // The interface asks for a handler for each kind of clip. The empty ones leave the clip alone;
    // just the two video kinds carry side files to re-point here.
    void dispatchMedia(std::shared_ptr<AMFile>) override {}
    void dispatchMedia(std::shared_ptr<AudioTransition>) override {}
    void dispatchMedia(std::shared_ptr<Callout>) override {}
    void dispatchMedia(std::shared_ptr<Caption>) override {}
    void dispatchMedia(std::shared_ptr<Group>) override {}
    void dispatchMedia(std::shared_ptr<IMFile>) override {}
    void dispatchMedia(std::shared_ptr<ImageTransition>) override {}
    void dispatchMedia(std::shared_ptr<ScreenIMFile>) override {}
    void dispatchMedia(std::shared_ptr<ScreenVMFile> media) override { handleVMFile(*media); }
    void dispatchMedia(std::shared_ptr<StandardVMFile> media) override { handleVMFile(*media); }
    void dispatchMedia(std::shared_ptr<TextBox>) override {}
    void dispatchMedia(std::shared_ptr<UnifiedMedia>) override {}

private:
    using Getter = std::string const& (ScreenMetaData::*)() const;
    using Setter = void (ScreenMetaData::*)(std::string const&);

    // Does nothing for a clip without a metadata attribute or with an empty one, so ordinary
    // videos pass through unharmed.
    void handleVMFile(VMFile& clip) {
        VtLog::debug("handleVMFile: oldname = ", m_old, ", new name = ", m_new);
        auto const attribute = clip.screenMetaData();
        if (!attribute)
            return;
        // The attribute hands the metadata out for reading; the source owns the clip and may
        // re-point its files.
        auto const metaData = std::const_pointer_cast<ScreenMetaData>(attribute->value());
        if (!metaData)
            return;
        // Each row pairs the getter and setter of one side file. A new kind of side file needs a
        // row here, or its name keeps pointing to the old place after a change of file.
        static constexpr std::pair<Getter, Setter> kStreams[] = {
            {&ScreenMetaData::topmostWindowCoordinatesFilename, &ScreenMetaData::setTopmostWindowCoordinates},
            {&ScreenMetaData::cursorLocationFilename, &ScreenMetaData::setCursorLocation},
            {&ScreenMetaData::cursorOpacityFilename, &ScreenMetaData::setCursorOpacity},
            {&ScreenMetaData::cursorActionFilename, &ScreenMetaData::setCursorAction},
            {&ScreenMetaData::cursorImagePathFilename, &ScreenMetaData::setCursorImagePath},
            {&ScreenMetaData::dirtyRectsFilename, &ScreenMetaData::setDirtyRects},
            {&ScreenMetaData::recordingRegionFilename, &ScreenMetaData::setRecordingRegion},
            {&ScreenMetaData::slideTitlesFilename, &ScreenMetaData::setSlideTitles},
            {&ScreenMetaData::slideTextsFilename, &ScreenMetaData::setSlideTexts},
            {&ScreenMetaData::slideCommentsFilename, &ScreenMetaData::setSlideComments},
            {&ScreenMetaData::keyboardActionFilename, &ScreenMetaData::setKeyboardAction},
        };
        for (auto const& [get, set] : kStreams) {
            // The getter returns a reference into the metadata, so the name is copied before
            // replacePath edits it. It is written back whether or not it changed.
            std::string name = ((*metaData).*get)();
            replacePath(m_old, m_new, &name);
            ((*metaData).*set)(name);
        }
    }

    // References, not copies: both strings must outlive the updater, which therefore lives only
    // for one dispatch inside updateScreenMetaData.
    std::string const& m_old;
    std::string const& m_new;
};

void updateScreenMetaData(std::string const& oldPath, std::string const& newPath,
                          std::shared_ptr<VisualMedia> const& clip) {
    ScreenMetaDataUpdater updater(oldPath, newPath);
    // The clip itself picks the dispatchMedia overload for its concrete class, so no type test is
    // needed here.
    std::dynamic_pointer_cast<Media>(clip)->receiveDispatcher(&updater);
}

void updateScreenMetaData(std::string const& oldPath, std::string const& newPath,
                          AbstractVisualTrack& track) {
    for (auto const& [start, clip] : track.visualMedias())
        updateScreenMetaData(oldPath, newPath, clip);
}

void updateScreenMetaData(std::string const& oldPath, std::string const& newPath, VisualMixer& mixer) {
    // Tracks that are not AbstractVisualTrack give a null cast and are passed over.
    for (auto it = mixer.trackBegin(); it != mixer.trackEnd(); ++it)
        if (auto const track = std::dynamic_pointer_cast<AbstractVisualTrack>(*it))
            updateScreenMetaData(oldPath, newPath, *track);
}

void updateScreenMetaData(std::string const& oldPath, std::string const& newPath, Timeline& timeline) {
    // A source with audio tracks alone never had a visual mixer made, so the test must come before
    // visualMixer() is asked for.
    if (timeline.hasVisualMixer())
        updateScreenMetaData(oldPath, newPath, *timeline.visualMixer());
}

// --- document ------------------------------------------------------------------------------------------

std::string calcLastWriteTime(std::string const& path) {
    struct stat info {};
    // A missing file still yields a text, so an offline source can be written to the document.
    if (::stat(path.c_str(), &info) != 0)
        return "not-a-date-time";
    std::tm utc{};
    time_t const seconds = info.st_mtime;
    // UTC makes the text independent of the machine's time zone, and gmtime_r fills the caller's
    // struct instead of a shared one. Time 0 becomes 19700101T000000, 15 characters, well within
    // the buffer.
    gmtime_r(&seconds, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// "/rec/a.mov" gives "a.mov"; an empty path, as tracks of a single file have, stays empty.
std::string leafName(std::string const& path) {
    return std::filesystem::path(path).filename().string();
}

std::string genMetaDataString(std::list<std::string> const& files) {
    std::string text;
    // A semicolon follows each name, the last included: "/rec/a.dat" and "/rec/b.dat" become
    // "a.dat;b.dat;". An empty list gives an empty text.
    for (std::string const& file : files)
        text += leafName(file) + ';';
    return text;
}

std::ostream& writeSourceRate(std::ostream& out, MediaFileStats::Rate const& rate) {
    return out << rate.numerator() << '/' << rate.denominator();
}

} // namespace

// --- creation --------------------------------------------------------------------------------------------

Source::Source(Origin origin, std::shared_ptr<MediaFileStats> stats,
               std::weak_ptr<ThreadSafe const> projectMutex)
    : m_timeline(std::make_shared<Timeline>(projectMutex)), m_stats(std::move(stats)),
      m_projectMutex(std::move(projectMutex)) {
    // The statistics were just read from the file, so it counts as online without being opened a
    // second time.
    if (origin == Origin::Path) {
        m_online = true;
        return;
    }
    // Given statistics may describe a file that has since gone. With the error_code overload, a
    // path that cannot be examined is treated like a missing one instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(m_stats->filename(), error))
        return;
    // A file that is there but can no longer be read is as good as missing: the source is made
    // offline from its stored facts, so that the project holding it still opens.
    try {
        // A file that is present but no longer fits the stored facts leaves the source offline as
        // well. Exceptions other than IOException pass on to the caller.
        m_online = filesAreCompatableForChange(*m_stats, m_stats->filename());
    } catch (IOException const&) {
        m_online = false;
    }
}

std::shared_ptr<Source> Source::create(std::shared_ptr<ProjectEditRate const> const& editRate,
                                       std::weak_ptr<ThreadSafe const> const& projectMutex,
                                       std::shared_ptr<MediaFileStats> const& stats) {
    std::shared_ptr<Source> source(new Source(Origin::Stats, stats, projectMutex));
    // init calls shared_from_this, which works only once a shared pointer owns the object; it
    // cannot move into the constructor.
    source->init(editRate);
    return source;
}

std::shared_ptr<Source> Source::create(std::shared_ptr<ProjectEditRate const> const& editRate,
                                       std::weak_ptr<ThreadSafe const> const& projectMutex,
                                       std::string const& path) {
    // The file is read first, so an unreadable path throws before a source exists.
    std::shared_ptr<MediaFileStats> stats = MediaFileStats::create(path);
    std::shared_ptr<Source> source(new Source(Origin::Path, std::move(stats), projectMutex));
    source->init(editRate);
    return source;
}

void Source::init(std::shared_ptr<ProjectEditRate const> const& editRate) {
    if (!editRate)
        throw DanglingWeakPtrException<ProjectEditRate const>(std::weak_ptr<ProjectEditRate const>());
    Range<long long> const intersection = calcIntersection(*m_stats, editRate->editRate());
    // The first track decides: a leading still image fixes the range at 0 with duration 1,
    // whatever the intersection is. Statistics without tracks get no further than this, since
    // trackType(0) throws IndexException.
    m_timeRange = m_stats->trackType(0) == MediaFileStats::StillImage ? Range<long long>(0, 1) : intersection;
    // Tracks with no time in common, or an empty one, leave nothing to make clips of. The
    // exception leaves create, and the half-made source is released.
    if (m_timeRange.duration() <= 0)
        throw VtMediaLibException("source has timerange of zero");
    createAndAddMedias(shared_from_this(), m_screenMetaData, editRate, m_mediaByTrack);
}

Source::~Source() = default;

// --- accessors ---------------------------------------------------------------------------------------------

std::shared_ptr<Timeline> Source::timeline() {
    return m_timeline;
}

std::shared_ptr<Timeline const> Source::timeline() const {
    return safeAccessor(m_timeline);
}

// Reports the state settled at creation or by the last change; the disk is not looked at again.
bool Source::isOnline() const {
    return m_online;
}

Range<long long> const& Source::timeRange() const {
    return m_timeRange;
}

MediaFileStats const* Source::mediaFileStats() const {
    // The lock covers only the reading of the pointer. The statistics stay owned by the source and
    // are replaced on a change of file, so callers should ask again instead of keeping the
    // pointer.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_stats.get();
}

Rect<float> Source::trackRect(unsigned track) const {
    Rect<int> const r = m_stats->trackRect(track);
    return Rect<float>(static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                       static_cast<float>(r.height()));
}

std::shared_ptr<Media const> Source::mediaForTrackNumber(unsigned track) const {
    // find is used because looking up an unknown track must not add an entry; such a track gives
    // null.
    auto const found = m_mediaByTrack.find(track);
    return found == m_mediaByTrack.end() ? nullptr : found->second;
}

std::weak_ptr<ThreadSafe const> Source::projectMutex() const {
    return m_projectMutex;
}

void Source::generateMetaDataMap() const {
    // Starts a new empty map. Entries of an earlier map are dropped with it, and pointers handed
    // out by metaDataPtr then no longer hold.
    m_metaData = std::make_unique<MetaDataMap>();
}

SubProject::MetaDataMap* Source::metaDataPtr() const {
    return m_metaData.get();
}

// --- changing the file ---------------------------------------------------------------------------------

void Source::replaceStats(std::string const& path, char const* incompatibleMessage, bool repointSideFiles) {
    std::shared_ptr<MediaFileStats> fresh = MediaFileStats::create(path);
    // Nothing has been altered yet, so a file that cannot be read or does not fit leaves the
    // source as it was. Time range and clips are not worked out again afterwards, which is why the
    // new file has to be compatible.
    if (!filesAreCompatableForChange(*m_stats, *fresh))
        throw VtMediaLibException(incompatibleMessage);
    // A copy, because the next statement may free the statistics that own the string.
    std::string const oldPath = m_stats->filename();
    m_stats = std::move(fresh);
    if (repointSideFiles)
        updateScreenMetaData(oldPath, path, *m_timeline);
    m_online = true;
    // Comes last, so that observers find the new statistics and the online state in place.
    notify();
}

void Source::changeFile(std::string const& path) {
    replaceStats(path, "attempting to replace source's file with an incompatible file", true);
}

void Source::renameFile(std::string const& path) {
    // Passes false, so the side file names of screen recordings are left alone, unlike in
    // changeFile.
    replaceStats(path, "stats loader somehow not compatible during rename", false);
}

void Source::bringOnline() {
    try {
        changeFile(m_stats->filename());
    } catch (VtMediaLibException const&) {
        throw VtMediaLibException("unable to bring source online.");
    }
}

void Source::dropOffline() {
    // Statistics, timeline and clips all stay, so the project can still show and save the source,
    // and the file name remains known.
    m_online = false;
    notify();
}

// --- document and description ------------------------------------------------------------------------------

void Source::xmlName(XMLOptions& options) const {
    options << "Source";
}

void Source::xmlAttributes(XMLOptions& options) const {
    std::string const& file = m_stats->filename();
    // The path is modified first and escaped after, so the escaping covers the text that is really
    // written. The modification time is asked of the unmodified path, the one that exists on disk.
    options << "src=\"" << xmlEscape(options.modifyPath(file)) << "\" lastMod=\"" << calcLastWriteTime(file)
            << "\" rect=\"" << m_stats->rect() << '"';
}

void Source::xmlBody(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    // Elements carry no track number; their order in the document is the track order.
    for (unsigned i = 0; i < m_stats->numTracks(); ++i) {
        MediaFileStats::TrackStats const& t = m_stats->trackStats(i);
        writeXMLIndent(out, indent + 1);
        out << "<SourceTrack range=\"" << t.range << "\" type=\"" << static_cast<int>(t.type)
            << "\" editRate=\"";
        writeSourceRate(out, t.rangeEditRate) << "\" trackRect=\"" << t.rect << "\" sampleRate=\"";
        // Component and side files are written by leaf name alone, without their folder. Escaping
        // comes after the names are joined, so it covers the whole attribute.
        writeSourceRate(out, t.sampleRate)
            << "\" bitDepth=\"" << t.bitDepth << "\" numChannels=\"" << t.numChannels << "\" filename=\""
            << xmlEscape(leafName(t.filename)) << "\" metaData=\"" << xmlEscape(genMetaDataString(t.metaData))
            << "\" />\n";
    }
    metaDataXML(options, indent);
}

std::string Source::description() const {
    std::ostringstream out;
    out << "Source at " << static_cast<void const*>(this) << '\n';
    m_timeline->toXML(out);
    out << '\n' << m_stats->description() << '\n';
    return out.str();
}

} // namespace VtMediaLib
