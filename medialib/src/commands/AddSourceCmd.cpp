/*
 * Adds a source along one of two paths, chosen at construction by whether a cut is stored. Without
 * a cut the base's visual and audio parts run themselves; with one, they serve only as lists of
 * track pairs, from which new parts are built over cut copies of the tracks. Either way both parts
 * run before the linking, which reads the copies they made.
 */
#include "medialib/commands/AddSourceCmd.h"

#include "medialib/clipbin/Source.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"

#include <algorithm>
#include <utility>

namespace VtMediaLib {

namespace {

// The part of `range` that the source has; nothing when that is the whole source (or the range is
// empty), so that the plain whole-clip copy serves.
std::optional<Range<long long>> cutOf(Range<long long> const& range, long long extent) {
    // With an extent of 100, the range 20 to 60 stays as it is, -10 to 50 becomes 0 to 50, and 0
    // to 150 gives no cut.
    if (range.duration() <= 0)
        return std::nullopt;
    long long const start = std::max(range.start(), 0LL);
    long long const end = std::min(range.end(), extent);
    if (start <= 0 && end >= extent)
        return std::nullopt;
    // The second argument is a length. A range wholly outside the source, such as 150 to 200 of
    // 100, gives a cut of length 0 rather than none, so it does not turn into adding the whole
    // source.
    return Range<long long>(start, std::max(end - start, 0LL));
}

} // namespace

// The timeline's duration is the extent the range is narrowed to. The source is dereferenced, so
// it must not be null.
AddSourceCmd::AddSourceCmd(std::shared_ptr<Source const> const& source, long long time,
                           Range<long long> range)
    : AddSourceCmd(source->timeline(), time, cutOf(range, source->timeline()->duration())) {}

AddSourceCmd::AddSourceCmd(std::shared_ptr<Timeline const> timeline, long long time,
                           std::optional<Range<long long>> cut)
    : TrackMapCommand(std::move(timeline), time), m_cut(std::move(cut)) {}

std::shared_ptr<AddSourceCmd> AddSourceCmd::create(std::shared_ptr<Source const> const& source,
                                                   long long time, Range<long long> range) {
    return std::make_shared<AddSourceCmd>(source, time, range);
}

std::string AddSourceCmd::description() const {
    return std::string();
}

// Goes through the private constructor because the cut is already narrowed and needs no source to
// check it against.
AddSourceCmd* AddSourceCmd::clone() const {
    return new AddSourceCmd(timeline(), time(), m_cut);
}

// Needs a cut to be set. With time 500 and a cut starting at tick 20 the part is built at 480, so
// a clip at tick 20 lands at 500 and one at 35 lands at 515.
template <class T>
std::shared_ptr<AddTimelinesTracksCmd<T>> AddSourceCmd::cutPart(AddTimelinesTracksCmd<T> const& whole) const {
    // The cut copies keep their source ticks; the part moves them so that the cut's start lands at
    // the time.
    auto part = std::make_shared<AddTimelinesTracksCmd<T>>(timeline(), time() - m_cut->start());
    for (auto const& [clipTrack, destination] : whole.trackPairs()) {
        // The portion comes back as a plain Track, hence the cast to the part's own track type
        // below.
        std::shared_ptr<Track const> const cut = clipTrack->copyPortion(*m_cut, nullptr);
        part->addTrackMap(std::dynamic_pointer_cast<T const>(cut), destination);
    }
    return part;
}

void AddSourceCmd::executeCommands(CommandHandler const*) {
    if (!m_cut) {
        execute(visualPart());
        execute(audioPart());
        linkCopies(*visualPart(), *audioPart());
        return;
    }
    auto const visual = cutPart(*visualPart());
    auto const audio = cutPart(*audioPart());
    execute(visual);
    execute(audio);
    // Must use the parts that were just run: the base's parts made no copies on this path.
    linkCopies(*visual, *audio);
}

void AddSourceCmd::linkCopies(AddTimelinesTracksCmd<AbstractVisualTrack> const& visual,
                              AddTimelinesTracksCmd<AudioTrack> const& audio) {
    // Every copy is linked to the first one made, visual copies before sound copies.
    std::shared_ptr<Media const> anchor;
    // For copies V1, V2 and A1 this records the links V1-V2 and V1-A1. A single copy, or none,
    // records no link.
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

// Writes the base's parts, so the pairs shown are the registered tracks and not the cut copies.
void AddSourceCmd::xmlBody(XMLOptions& options, int indent) const {
    visualPart()->toXML(options, indent, std::string());
    audioPart()->toXML(options, indent, std::string());
}

} // namespace VtMediaLib
