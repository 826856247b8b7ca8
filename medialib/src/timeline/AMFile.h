// The audio clip that plays a set of channels of one audio track of an imported media file: the
// tie to the file (source, track number, file name), the channel set, its own time-based editors,
// the clip-to-parameter time rule and the "AMFile" element; also splits into one clip per channel
// and merges clips of one track back. Held by shared pointer like every clip; the accessors take
// the project's read lock themselves, the tie and the channels never change after construction.
#pragma once

#include "medialib/timeline/AudioMediaImpl.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/detail/SourceLink.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VtMediaLib {

class Source;
class ThreadSafe;

class AMFile : public AudioMediaImpl, public TrackClip {
public:
    using ChannelSet = std::set<unsigned>;
    using AMFileSet = std::set<std::shared_ptr<AMFile const>>;

    // --- a file known by name, no source; nothing is checked ---
    AMFile(Range<long long> const& mediaRange, unsigned sampleRate, unsigned bitDepth,
           std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName, double maxMediaEnd,
           double minMediaStart, unsigned trackNumber, unsigned channel);
    AMFile(Range<long long> const& mediaRange, unsigned sampleRate, unsigned bitDepth,
           std::weak_ptr<ThreadSafe const> const& lock, std::string const& fileName, double maxMediaEnd,
           double minMediaStart, unsigned trackNumber, ChannelSet const& channels);

    // --- a track of a source, which the clip does not keep alive (its copies do); media limits
    // are the source's time range ---
    // Throws VtMediaLibException "trying to make a amfile with an invalid channels" for a channel
    // the track does not have.
    AMFile(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
           std::shared_ptr<Source const> const& source, unsigned trackNumber, ChannelSet const& channels);
    // Throws "trying to make a amfile with an invalid source track" for a track that is not audio,
    // "trying to make a amfile with an invalid channel" for a channel the track does not have.
    AMFile(Range<long long> const& mediaRange, std::weak_ptr<ThreadSafe const> const& lock,
           std::shared_ptr<Source const> const& source, unsigned trackNumber, unsigned channel);

    // A copy with its own editors; the file name field holds the copied clip's resolved fileName().
    AMFile(AMFile const& other);
    // A copy of the clip playing only the given channel ("trying to copy a channel that doesn't
    // exist in this amfile" when the clip does not play it). No edge modifications, links, track.
    AMFile(std::shared_ptr<AMFile const> const& clip, unsigned channel);
    // The union of the channels of clips of one source, track and media range; the first clip of
    // the set is the template whose audio part is copied. Throws "trying to merge amfiles with
    // different sources" / "... different tracks" / "... different media ranges", and
    // VtMediaLibException for an empty set.
    explicit AMFile(AMFileSet const& clips);
    AMFile& operator=(AMFile const&) = delete;
    ~AMFile() override;

    // --- the file ---
    // Empty for a clip made from a file name.
    std::shared_ptr<Source const> source() const;
    unsigned trackNumber() const;
    // The track's own file from the source's statistics, or their main file when the track has
    // none; the stored name without a source.
    std::string fileName() const;
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;
    MediaKind mediaKind() const override;

    // --- channels ---
    // The clip's own set, which never changes.
    ChannelSet const& channels() const;
    // The size of the channel set (not the track's channel count).
    int numChannels() const override;
    // One new clip per channel, ascending, on no track. The clip must be held by a shared pointer.
    std::vector<std::shared_ptr<AudioMedia>> splitChannels() const override;

    // Channels ascending, joined by "," ("0,1"); nothing for the empty set.
    static void writeChannels(std::ostream& out, ChannelSet const& channels);
    // Numbers joined by ","; stops at the first character after a number that is not ",". Text
    // that does not start with a number gives the numbers read so far.
    static ChannelSet readChannels(std::istream& in);

    // --- editing ---
    MediaEditor* mediaEditor() override;
    MediaEditor const* mediaEditor() const override;
    RationalMediaEditor* rationalMediaEditor() override;
    RationalMediaEditor const* rationalMediaEditor() const override;

    // --- time: parameters are keyed in the source's ticks ---
    // media start + t / speed
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    // (r - media start) * speed
    SafeRational fromParameterTime(ParameterPtr p, RationalTime r) const override;
    // Table of contents, volume, captions.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;

    // "amfile"
    std::string description() const override;
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    // Under the read lock, with this clip's edge modifications re-made on the copy.
    AMFile* clone() const override;

    // --- the "AMFile" element ---
    void xmlName(XMLOptions& options) const override;
    // The audio clip's attributes, then "trackNumber", "src" (-1 without a source), "channelNumber".
    void xmlAttributes(XMLOptions& options) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

private:
    std::string m_fileName;
    unsigned m_trackNumber;
    SourceLink m_source;
    ChannelSet m_channels;
    std::unique_ptr<MediaEditor> m_editor;
    std::unique_ptr<RationalMediaEditor> m_rationalEditor;
};

} // namespace VtMediaLib
