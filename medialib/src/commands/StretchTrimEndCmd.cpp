/*
 * Turns a change of the clip's end into a new speed scalar and runs it as a single StretchCmd
 * step. The scalar is worked out when the command executes, not when it is created, so a step that
 * ran earlier is taken into account.
 */
#include "medialib/commands/StretchTrimEndCmd.h"

#include "medialib/commands/StretchCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

StretchTrimEndCmd::StretchTrimEndCmd(std::shared_ptr<Media const> media, long long ticks)
    : m_media(std::move(media)), m_ticks(ticks) {}

StretchTrimEndCmd::StretchTrimEndCmd(StretchTrimEndCmd const&) : MultiCommand() {}

std::shared_ptr<StretchTrimEndCmd> StretchTrimEndCmd::create(std::shared_ptr<Media const> media,
                                                             long long ticks) {
    return std::make_shared<StretchTrimEndCmd>(std::move(media), ticks);
}

std::string StretchTrimEndCmd::description() const {
    return std::string();
}

StretchTrimEndCmd* StretchTrimEndCmd::clone() const {
    return new StretchTrimEndCmd(*this);
}

void StretchTrimEndCmd::executeCommands(CommandHandler const*) {
    SafeRational const scalar = m_media->rationalScalar();
    long long const duration = m_media->trackRange().duration();
    // The scalar grows in proportion to the duration: at scalar 1 and duration 100, 25 ticks give
    // 3/4 and -25 ticks give 5/4. Rational arithmetic avoids floating-point rounding. The duration
    // is the divisor and must not be 0.
    SafeRational const newScalar = (scalar * SafeRational(duration - m_ticks)) / SafeRational(duration);
    execute(StretchCmd::create(m_media, newScalar));
}

void StretchTrimEndCmd::xmlName(XMLOptions& options) const {
    options << "StretchTrimEndCmd";
}

void StretchTrimEndCmd::xmlAttributes(XMLOptions&) const {}

void StretchTrimEndCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
