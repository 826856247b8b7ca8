/*
 * Implements an audio clip that stands for a set of channels of one track, known either by a file
 * name or by a source. The constructors that take a source check the channels against it.
 * Splitting and merging are constructors too: a split makes one clip per channel, and a merge
 * unites the channels of clips that agree on source, track and media range. Source, track number,
 * file name and channels are read under the read lock, and the copying constructors take most of
 * their values through those getters.
 */
#include "medialib/timeline/AMFile.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/RationalTemporalEditor.h"
#include "medialib/timeline/TemporalEditor.h"
#include "medialib/timeline/detail/FileClipCopy.h"
#include "medialib/timeline/detail/SourceFacts.h"

#include <istream>
#include <ostream>

namespace VtMediaLib {

namespace {

// Every use in a constructor's initialisers checks, as their order is not fixed.
Source const& given(std::shared_ptr<Source const> const& source) {
    return SourceFacts::require(source, "an audio file clip");
}

// The clip whose audio part a merge copies; an empty set has none.
AMFile const& mergeTemplate(AMFile::AMFileSet const& clips) {
    if (clips.empty() || !*clips.begin())
        throw VtMediaLibException("trying to merge an empty set of amfiles");
    return **clips.begin();
}

// Sources are compared as pointers, so two source objects for the same file count as different.
// Other properties are not compared; the merged clip takes them from the first one.
void validateChannels(AMFile const& first, AMFile const& other) {
    if (first.source() != other.source())
        throw VtMediaLibException("trying to merge amfiles with different sources");
    if (first.trackNumber() != other.trackNumber())
        throw VtMediaLibException("trying to merge amfiles with different tracks");
    if (first.mediaRange() != other.mediaRange())
        throw VtMediaLibException("trying to merge amfiles with different media ranges");
}

void addChannels(AMFile const& clip, AMFile::ChannelSet& channels) {
    // A channel present in both clips is kept once: {0, 1} and {1, 2} give {0, 1, 2}.
    AMFile::ChannelSet const& own = clip.channels();
    channels.insert(own.begin(), own.end());
}

} // namespace

// --- made from a file name ---

AMFile::AMFile(Range<long long> const& mediaRange, unsigned sampleRate, unsigned bitDepth,
               std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName, double maxMediaEnd,
               double minMediaStart, unsigned trackNumber, unsigned channel)
    : AMFile(mediaRange, sampleRate, bitDepth, lock, fileName, maxMediaEnd, minMediaStart, trackNumber,
             ChannelSet{channel}) {}

// Track number and channels are taken as given, since there is no source to check them against.
// The limits arrive with the maximum first but go to the base with the minimum first; both are
// doubles, so a mix-up would still compile. The two editors are made anew for each clip, copies
// included, because each is bound to the clip it is given.
AMFile::AMFile(Range<long long> const& mediaRange, unsigned sampleRate, unsigned bitDepth,
               std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName, double maxMediaEnd,
               double minMediaStart, unsigned trackNumber, ChannelSet const& channels)
    : Media(), AudioMediaImpl(mediaRange, sampleRate, bitDepth, minMediaStart, maxMediaEnd, lock),
      m_fileName(fileName), m_trackNumber(trackNumber), m_channels(channels),
      m_editor(std::make_unique<TemporalEditor>(this)),
      m_rationalEditor(std::make_unique<RationalTemporalEditor>(this)) {}

// --- made from a source ---

AMFile::AMFile(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
               std::shared_ptr<Source const> const& source, unsigned trackNumber, ChannelSet const& channels)
    : Media(), AudioMediaImpl(mediaRange, SourceFacts::sampleRate(given(source), trackNumber),
                              SourceFacts::bitDepth(given(source), trackNumber),
                              SourceFacts::lowerMediaLimit(given(source)),
                              SourceFacts::upperMediaLimit(given(source)), lock),
      m_trackNumber(trackNumber), m_source(source), m_channels(channels),
      m_editor(std::make_unique<TemporalEditor>(this)),
      m_rationalEditor(std::make_unique<RationalTemporalEditor>(this)) {
    // Channels count from zero: with 2 available, 0 and 1 pass and 2 is refused. An empty set
    // passes, which the single-channel constructor below relies on.
    unsigned const available = SourceFacts::numChannels(*source, trackNumber);
    for (unsigned const channel : m_channels)
        if (channel >= available)
            throw VtMediaLibException("trying to make a amfile with an invalid channels");
}

// Delegates with an empty channel set, so that the track's type is checked before the channel and
// each failure has its own message. The delegated constructor has finished by then, so a throw
// here runs the destructor.
AMFile::AMFile(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
               std::shared_ptr<Source const> const& source, unsigned trackNumber, unsigned channel)
    : AMFile(mediaRange, lock, source, trackNumber, ChannelSet()) {
    if (SourceFacts::trackType(*source, trackNumber) != SourceFacts::audioTrack)
        throw VtMediaLibException("trying to make a amfile with an invalid source track");
    if (channel >= SourceFacts::numChannels(*source, trackNumber))
        throw VtMediaLibException("trying to make a amfile with an invalid channel");
    m_channels.insert(channel);
}

// --- copies, splits, merges ---

AMFile::AMFile(AMFile const& other)
    : Media(other), AudioMediaImpl(other), TrackClip(other), m_fileName(other.fileName()),
      m_trackNumber(other.trackNumber()), m_source(other.m_source), m_channels(other.channels()),
      m_editor(std::make_unique<TemporalEditor>(this)),
      m_rationalEditor(std::make_unique<RationalTemporalEditor>(this)) {}

// Makes one part of a split. The file name comes through the getter, so the new clip stores the
// name that the source gives at this moment, if there is a source.
AMFile::AMFile(std::shared_ptr<AMFile const> const& clip, unsigned channel)
    : Media(*clip), AudioMediaImpl(*clip), TrackClip(*clip), m_fileName(clip->fileName()),
      m_trackNumber(clip->trackNumber()), m_source(clip->m_source),
      m_editor(std::make_unique<TemporalEditor>(this)),
      m_rationalEditor(std::make_unique<RationalTemporalEditor>(this)) {
    // Membership counts, not range: with channels {0, 2}, asking for 1 throws.
    if (clip->channels().count(channel) == 0)
        throw VtMediaLibException("trying to copy a channel that doesn't exist in this amfile");
    m_channels.insert(channel);
}

// Each initialiser goes through mergeTemplate, so an empty set is refused before its first element
// is dereferenced, whichever initialiser runs first.
AMFile::AMFile(AMFileSet const& clips)
    : Media(mergeTemplate(clips)), AudioMediaImpl(mergeTemplate(clips)), TrackClip(mergeTemplate(clips)),
      m_fileName(mergeTemplate(clips).fileName()), m_trackNumber(mergeTemplate(clips).trackNumber()),
      m_source(mergeTemplate(clips).m_source), m_editor(std::make_unique<TemporalEditor>(this)),
      m_rationalEditor(std::make_unique<RationalTemporalEditor>(this)) {
    AMFile const& first = mergeTemplate(clips);
    addChannels(first, m_channels);
    // Starts at the second clip, as the first is the one compared against; a set of one just
    // yields its copy. A mismatch throws out of the constructor, and the given clips are only
    // read.
    for (auto it = std::next(clips.begin()); it != clips.end(); ++it) {
        validateChannels(first, **it);
        addChannels(**it, m_channels);
    }
}

AMFile::~AMFile() = default;

// A clip with channels {0, 1} gives two clips of one channel each and stays unchanged itself; one
// without channels gives an empty list.
std::vector<std::shared_ptr<AudioMedia>> AMFile::splitChannels() const {
    std::vector<std::shared_ptr<AudioMedia>> result;
    for (unsigned const channel : m_channels) {
        // Refuses a clip that no shared pointer owns.
        std::shared_ptr<AMFile const> const self(shared_from_this(), this);
        result.push_back(std::make_shared<AMFile>(self, channel));
    }
    return result;
}

// --- the file ---

std::shared_ptr<Source const> AMFile::source() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_source.get();
}

unsigned AMFile::trackNumber() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_trackNumber;
}

std::string AMFile::fileName() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    std::shared_ptr<Source const> const source = m_source.get();
    // The source is asked on each call and takes precedence; the stored name is only the fallback
    // when there is none.
    return source ? SourceFacts::trackFileName(*source, m_trackNumber) : m_fileName;
}

bool AMFile::isInstanceOf(std::shared_ptr<Source const> const& other) const {
    return m_source.refersTo(other);
}

MediaKind AMFile::mediaKind() const {
    return MediaKind::AMFile;
}

AMFile::ChannelSet const& AMFile::channels() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_channels;
}

int AMFile::numChannels() const {
    return static_cast<int>(m_channels.size());
}

// The separator starts empty, so {0, 1} becomes "0,1" with no comma at either end, and an empty
// set writes nothing. This is the form readChannels takes.
void AMFile::writeChannels(std::ostream& out, ChannelSet const& channels) {
    char const* separator = "";
    for (unsigned const channel : channels) {
        out << separator << channel;
        separator = ",";
    }
}

AMFile::ChannelSet AMFile::readChannels(std::istream& in) {
    ChannelSet channels;
    unsigned channel = 0;
    if (!(in >> channel))
        return channels;
    channels.insert(channel);
    // For "0,1" this sees the comma, reads 1 and stops at the end. A comma with no number after it
    // ends the list but keeps the channels read so far, and the stream is left failed.
    while (in.peek() == ',') {
        in.get();
        if (!(in >> channel))
            break;
        channels.insert(channel);
    }
    return channels;
}

// --- editing and time ---

MediaEditor* AMFile::mediaEditor() {
    // The clip keeps ownership of its editors, so a returned pointer must not be deleted or used
    // after the clip is gone.
    return m_editor.get();
}
MediaEditor const* AMFile::mediaEditor() const {
    return m_editor.get();
}
RationalMediaEditor* AMFile::rationalMediaEditor() {
    return m_rationalEditor.get();
}
RationalMediaEditor const* AMFile::rationalMediaEditor() const {
    return m_rationalEditor.get();
}

// With a media range starting at 10 and a scalar of 2, t = 6 gives 10 + 6 / 2 = 13. One lock spans
// both reads, so start and scalar belong to the same state. The parameter itself plays no part.
RationalTime AMFile::toParameterTime(ParameterPtr, SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return RationalTime(rationalMediaRange().start() + t / rationalScalar());
}

// The inverse of toParameterTime: with the same numbers, 13 gives (13 - 10) * 2 = 6.
SafeRational AMFile::fromParameterTime(ParameterPtr, RationalTime r) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return (r.asRational() - rationalMediaRange().start()) * rationalScalar();
}

std::unique_ptr<Parametric::ParameterList> AMFile::parameterVector() const {
    auto list = std::make_unique<Parametric::ParameterList>(projectMutex());
    list->push_back(toc());
    list->push_back(volume());
    list->push_back(captions());
    return list;
}

std::string AMFile::description() const {
    return "amfile";
}

void AMFile::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    // The pointer shares ownership with the clip's existing owners but points at the AMFile, which
    // selects the overload for this type. A clip that no shared pointer owns throws here.
    dispatcher->dispatchMedia(std::shared_ptr<AMFile const>(shared_from_this(), this));
}

void AMFile::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::shared_ptr<AMFile>(shared_from_this(), this));
}

AMFile* AMFile::clone() const {
    return FileClipCopy::cloneWithEdgeMods(*this);
}

// --- document ---

void AMFile::xmlName(XMLOptions& options) const {
    options.outStream() << "AMFile";
}

void AMFile::xmlAttributes(XMLOptions& options) const {
    AudioMediaImpl::xmlAttributes(options);
    options.outStream() << " trackNumber=\"" << m_trackNumber << '"';
    SourceFacts::writeSourceAttribute(m_source.get(), options);
    options.outStream() << " channelNumber=\"";
    writeChannels(options.outStream(), m_channels);
    options.outStream() << '"';
}

void AMFile::xmlOfAttributes(XMLOptions& options, int indent) const {
    AudioMediaImpl::xmlOfAttributes(options, indent);
}

} // namespace VtMediaLib
