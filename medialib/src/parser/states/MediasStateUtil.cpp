#include "medialib/parser/states/MediasStateUtil.h"

#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/StaticMediaState.h"

namespace VtMediaLib::MediasStateUtil {

std::shared_ptr<Source const> sourceForIdent(Parser* parser, std::uint32_t id) {
    return parser->symbolTable()->symbolForIdent<Source>(id);
}

void trimAndScaleTemporalMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media) {
    // Everything is read before the clip is touched, so a bad value leaves it as it was.
    SafeRational const mediaStart = RationalUtil::fromString(attributes["mediaStart"]);
    SafeRational const mediaDuration = RationalUtil::fromString(attributes["mediaDuration"]);
    SafeRational const scalar = RationalUtil::fromString(attributes["scalar"]);
    auto const duration = readValue<long long>(attributes["duration"]);
    auto state = std::make_shared<MediaState>(media.get());
    state->mediaRange = Range<SafeRational>(mediaStart, mediaDuration);
    state->trackRange = Range<long long>(0, duration);
    state->scalar = scalar;
    media->restoreState(state);
}

void trimAndScaleStaticMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media) {
    SafeRational const trimStartSum = RationalUtil::fromString(attributes["trimStartSum"]);
    SafeRational const scalar = RationalUtil::fromString(attributes["scalar"]);
    auto const duration = readValue<long long>(attributes["duration"]);
    auto state = std::make_shared<StaticMediaState>(media.get(), RationalTime(trimStartSum));
    state->trackRange = Range<long long>(0, duration);
    state->scalar = scalar;
    media->restoreState(state);
}

std::shared_ptr<Media const> getSourceMedia(std::shared_ptr<Source const> const& source,
                                            std::uint32_t position) {
    std::shared_ptr<Media const> result;
    auto iterator = source->mediaBegin<Media const>();
    for (std::uint32_t index = 0; index <= position; ++index) {
        result = *iterator;
        ++iterator;
    }
    return result;
}

} // namespace VtMediaLib::MediasStateUtil
