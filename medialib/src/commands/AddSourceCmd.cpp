#include "commands/AddSourceCmd.h"

#include "clipbin/Source.h"
#include "commands/LinkCmd.h"
#include "datatypes/XMLOptions.h"
#include "exceptions/VtMediaLibException.h"
#include "timeline/AbstractVisualTrack.h"
#include "timeline/AudioMedia.h"
#include "timeline/AudioMixer.h"
#include "timeline/AudioTrack.h"
#include "timeline/Timeline.h"
#include "timeline/VisualMedia.h"
#include "timeline/VisualMixer.h"

#include <algorithm>
#include <utility>

namespace VtMediaLib {

namespace {

// The part of `range` that the source has; nothing when that is the whole source (or the range is
// empty), so that the plain whole-clip copy serves.
std::optional<Range<long long>> cutOf(Range<long long> const& range, long long extent) {
    if (range.duration() <= 0)
        return std::nullopt;
    long long const start = std::max(range.start(), 0LL);
    long long const end = std::min(range.end(), extent);
    if (start <= 0 && end >= extent)
        return std::nullopt;
    return Range<long long>(start, std::max(end - start, 0LL));
}

// Whether a track of the mixer is mapped in the command's base but not in the command's own record.
template <class T, class M, class Pairs>
bool anyUnrecorded(TrackMapCommand const& command, std::shared_ptr<M const> const& mixer, Pairs const& pairs) {
    if (!mixer)
        return false;
    for (auto it = mixer->trackBegin(); it != mixer->trackEnd(); ++it) {
        auto const track = std::dynamic_pointer_cast<T const>(std::shared_ptr<Track const>(*it));
        bool const recorded =
            std::any_of(pairs.begin(), pairs.end(), [&](auto const& pair) { return pair.first == track; });
        if (track && command.hasMapping<T>(track) && !recorded)
            return true;
    }
    return false;
}

} // namespace

AddSourceCmd::AddSourceCmd(std::shared_ptr<Source const> const& source, long long time, Range<long long> range)
    : AddSourceCmd(source->timeline(), time, cutOf(range, source->timeline()->duration())) {}

AddSourceCmd::AddSourceCmd(std::shared_ptr<Timeline const> timeline, long long time,
                           std::optional<Range<long long>> cut)
    : TrackMapCommand(std::move(timeline), time), m_cut(std::move(cut)) {}

std::shared_ptr<AddSourceCmd> AddSourceCmd::create(std::shared_ptr<Source const> const& source, long long time,
                                                   Range<long long> range) {
    return std::make_shared<AddSourceCmd>(source, time, range);
}

std::string AddSourceCmd::description() const {
    return std::string();
}

AddSourceCmd* AddSourceCmd::clone() const {
    return new AddSourceCmd(timeline(), time(), m_cut);
}

template <class T>
std::shared_ptr<AddTimelinesTracksCmd<T>> AddSourceCmd::cutPart(Pairs<T> const& pairs) const {
    // The cut copies keep their source ticks; the part moves them so that the cut's start lands at
    // the time.
    auto part = std::make_shared<AddTimelinesTracksCmd<T>>(timeline(), time() - m_cut->start());
    for (auto const& [clipTrack, destination] : pairs) {
        std::shared_ptr<Track const> const cut = clipTrack->copyPortion(*m_cut, nullptr);
        part->addTrackMap(std::dynamic_pointer_cast<T const>(cut), destination);
    }
    return part;
}

void AddSourceCmd::checkPairsRecorded() const {
    auto const source = timeline();
    if (anyUnrecorded<AbstractVisualTrack>(*this, source->visualMixer(), m_visualPairs) ||
        anyUnrecorded<AudioTrack>(*this, source->audioMixer(), m_audioPairs))
        throw VtMediaLibException("AddSourceCmd: a track map was added past the command, so its range cannot cut it");
}

void AddSourceCmd::executeCommands(CommandHandler const*) {
    if (!m_cut) {
        execute(visualPart());
        execute(audioPart());
        linkCopies(*visualPart(), *audioPart());
        return;
    }
    checkPairsRecorded();
    auto const visual = cutPart(m_visualPairs);
    auto const audio = cutPart(m_audioPairs);
    execute(visual);
    execute(audio);
    linkCopies(*visual, *audio);
}

void AddSourceCmd::linkCopies(AddTimelinesTracksCmd<AbstractVisualTrack> const& visual,
                              AddTimelinesTracksCmd<AudioTrack> const& audio) {
    // Every copy is linked to the first one made, visual copies before sound copies.
    std::shared_ptr<Media const> anchor;
    auto link = [&](std::shared_ptr<Media const> copy) {
        if (!anchor)
            anchor = std::move(copy);
        else
            execute(LinkCmd::create(anchor, copy));
    };
    for (auto it = visual.cloneListBegin(); it != visual.cloneListEnd(); ++it)
        link(*it);
    for (auto it = audio.cloneListBegin(); it != audio.cloneListEnd(); ++it)
        link(*it);
}

void AddSourceCmd::xmlName(XMLOptions& options) const {
    options << "AddSourceCmd";
}

void AddSourceCmd::xmlAttributes(XMLOptions& options) const {
    options << "time=\"" << time() << "\" timeline=\"" << static_cast<void const*>(timeline().get()) << '"';
}

void AddSourceCmd::xmlBody(XMLOptions& options, int indent) const {
    visualPart()->toXML(options, indent, std::string());
    audioPart()->toXML(options, indent, std::string());
}

} // namespace VtMediaLib
