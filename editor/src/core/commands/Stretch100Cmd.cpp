/*
 * Resets a clip's speed by lifting it off its track, giving it its default state, trimming it back
 * to the material it showed and adding it at its old start. Everything the trims need is measured
 * before the reset, which replaces the state those numbers come from. Undo does not reverse the
 * trims but hands the saved state back whole.
 */
#include "editor/core/commands/Stretch100Cmd.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Track.h"

#include <exception>
#include <limits>

namespace VtEditor {

using namespace VtMediaLib;

Stretch100Cmd::Stretch100Cmd(std::shared_ptr<Media const> media) : m_media(std::move(media)) {}

std::shared_ptr<Stretch100Cmd> Stretch100Cmd::create(std::shared_ptr<Media const> media) {
    return std::make_shared<Stretch100Cmd>(std::move(media));
}

// Dividing by the scalar undoes the stretch: 200 ticks at scalar 2 become 100, at scalar 1/2 they
// become 400. Endless material that works out at 200,000 ticks is cut to 108,000; other clips keep
// their full result.
long long Stretch100Cmd::normalSpeedTicks(Media const& media) {
    long long const ticks = RationalUtil::toVtTime(
        RationalUtil::Round(SafeRational(media.trackRange().duration()) / media.rationalScalar()));
    // Endless material has no end to trim against, whatever the clip's state: its end limit says so.
    bool const endless = media.trimEndLimit() == std::numeric_limits<long long>::min();
    return endless && ticks > kMaxEndlessTicks ? kMaxEndlessTicks : ticks;
}

std::string Stretch100Cmd::description() const {
    return "Stretch100Cmd";
}

Stretch100Cmd* Stretch100Cmd::clone() const {
    return new Stretch100Cmd(*this);
}

bool Stretch100Cmd::execute(CommandHandler* handler) {
    // Taken afresh on each execution, and before the clip is touched, since both the failure path
    // and undo depend on it.
    m_savedState = m_media->state();
    long long const start = m_media->trackRange().start();
    long long const ticks = normalSpeedTicks(*m_media);
    // The parameter time at the clip's own tick 0, that is, the first material shown; it becomes
    // the amount trimmed off the start after the reset.
    long long const inPoint =
        RationalUtil::toVtTime(m_media->toParameterTime(nullptr, SafeRational(0)).asRational());
    auto const track = m_media->parentTrack().lock();

    // Off its track alone (its linked clips stay), reset there, and back.
    handler->removeMedia(track, m_media, start);
    auto const clip = std::const_pointer_cast<Media>(m_media);
    try {
        clip->restoreState(clip->defaultState());
        ParentlessMedia parentless(clip);
        parentless.trimStart(inPoint);
        // The duration is read after the start trim, so the two trims cannot be swapped. If 800
        // ticks remain then and 300 are wanted, 500 come off the end.
        parentless.trimEnd(clip->trackRange().duration() - ticks);
        handler->addMedia(track, m_media, start);
    } catch (std::exception const&) {
        // The old state goes back before the clip is added, so that it returns with the length
        // that fitted there.
        clip->restoreState(m_savedState);
        handler->addMedia(track, m_media, start);
        throw;
    }
    return true;
}

bool Stretch100Cmd::unexecute(CommandHandler* handler) {
    handler->restoreMediaState(m_media, m_savedState);
    return true;
}

void Stretch100Cmd::xmlName(XMLOptions& options) const {
    options << "Stretch100Cmd";
}

void Stretch100Cmd::xmlAttributes(XMLOptions&) const {}

void Stretch100Cmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtEditor
