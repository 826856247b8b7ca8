/*
 * Turns the text attributes of a clip element into the ranges and scalar of a clip, finds the
 * source clip behind it, and builds the command that places it on a track. The two trim functions
 * hand the clip a complete saved state whose track range begins at 0. addToTrack then reads the
 * clip's length from that range, so trimming has to come before it. Nothing is kept between calls
 * except what the clip itself holds.
 */
#include "medialib/parser/states/MediasStateUtil.h"

#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/StaticMediaState.h"

#include <string>

namespace VtMediaLib::MediasStateUtil {

std::shared_ptr<Source const> sourceForIdent(Parser* parser, std::uint32_t id) {
    return parser->symbolTable()->symbolForIdent<Source>(id);
}

void trimAndScaleTemporalMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media) {
    // Everything is read before the clip is touched, so a bad value leaves it as it was.
    SafeRational const mediaStart = RationalUtil::fromString(attributes.valueAddingEmpty("mediaStart"));
    SafeRational const mediaDuration = RationalUtil::fromString(attributes.valueAddingEmpty("mediaDuration"));
    SafeRational const scalar = RationalUtil::fromString(attributes.valueAddingEmpty("scalar"));
    auto const duration = readValue<long long>(attributes.valueAddingEmpty("duration"));
    // The values are gathered in a separate state, so the clip changes once, in restoreState, with
    // both ranges and the scalar together.
    auto state = std::make_shared<MediaState>(media.get());
    state->mediaRange = Range<SafeRational>(mediaStart, mediaDuration);
    state->trackRange = Range<long long>(0, duration);
    state->scalar = scalar;
    media->restoreState(state);
}

// Both limits are checked before the command exists, so a refused clip never reaches the track. If
// the last tick were 1000, a start of 900 would leave 1000 - 900 = 100: a duration of 100 passes
// and 101 throws. The subtraction cannot overflow, since start is by then known to lie between 0
// and the last tick.
std::shared_ptr<AddMediaCmd> addToTrack(std::shared_ptr<Track const> const& track,
                                        std::shared_ptr<Media const> const& clip, long long start,
                                        char const* element, std::int32_t id) {
    long long const duration = clip->trackRange().duration();
    std::string const which = std::string(element) + " " + std::to_string(id);
    std::string const within = ": a clip lies within ticks 0 to " + std::to_string(lastTrackTick);
    if (start < 0)
        throw ParserException(which + " starts at tick " + std::to_string(start) + ", before tick 0" + within,
                              0, 0);
    // Compared without the sum, which a damaged start or duration could take past what a tick holds.
    if (start > lastTrackTick || duration > lastTrackTick - start)
        throw ParserException(which + " starts at tick " + std::to_string(start) + " and lasts " +
                                  std::to_string(duration) + " ticks, past tick " +
                                  std::to_string(lastTrackTick) + within,
                              0, 0);
    return AddMediaCmd::create(track, clip, start);
}

void trimAndScaleStaticMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media) {
    SafeRational const trimStartSum = RationalUtil::fromString(attributes.valueAddingEmpty("trimStartSum"));
    SafeRational const scalar = RationalUtil::fromString(attributes.valueAddingEmpty("scalar"));
    auto const duration = readValue<long long>(attributes.valueAddingEmpty("duration"));
    // The summed trim goes in through the constructor as a RationalTime; unlike the temporal case,
    // no media range is assigned.
    auto state = std::make_shared<StaticMediaState>(media.get(), RationalTime(trimStartSum));
    state->trackRange = Range<long long>(0, duration);
    state->scalar = scalar;
    media->restoreState(state);
}

std::shared_ptr<Media const> getSourceMedia(std::shared_ptr<Source const> const& source,
                                            std::uint32_t position) {
    std::shared_ptr<Media const> result;
    auto iterator = source->mediaBegin<Media const>();
    // The bound is inclusive because the position counts from 0: position 2 reads three clips and
    // keeps the third. The clips are walked from the first on each call, so the cost grows with
    // the position.
    for (std::uint32_t index = 0; index <= position; ++index) {
        result = *iterator;
        ++iterator;
    }
    return result;
}

} // namespace VtMediaLib::MediasStateUtil
