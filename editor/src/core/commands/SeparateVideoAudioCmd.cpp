/*
 * Replaces a joined clip by its two inner parts in a fixed order of recorded steps. What depends
 * on the clip's place (its animations, track index and range) is read first; then its links and
 * the clip itself are removed and the track above is made ready for the sound. Only then are the
 * inner parts opened, the audio effects handed over, both parts placed, and the animation copies
 * and the clip-speed flag given to them.
 */
#include "editor/core/commands/SeparateVideoAudioCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/commands/AddExistingActionCmd.h"
#include "editor/core/commands/DisplaceMediaOnUnifiedMixerCmd.h"
#include "editor/core/commands/RemoveMediaAloneCmd.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/Identified.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LinkGroup.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/commands/RemoveLinkCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <utility>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;

SeparateVideoAudioCmd::SeparateVideoAudioCmd(std::shared_ptr<Mixer const> mixer,
                                             std::shared_ptr<UnifiedMedia const> media)
    : EditorZuMultiCommand("SeparateVideoAudioCmd"), m_mixer(std::move(mixer)), m_media(std::move(media)) {}

std::shared_ptr<SeparateVideoAudioCmd>
SeparateVideoAudioCmd::create(std::shared_ptr<Mixer const> mixer, std::shared_ptr<UnifiedMedia const> media) {
    return std::make_shared<SeparateVideoAudioCmd>(std::move(mixer), std::move(media));
}

SeparateVideoAudioCmd* SeparateVideoAudioCmd::clone() const {
    return new SeparateVideoAudioCmd(*this);
}

void SeparateVideoAudioCmd::executeCommands(CommandHandler const*) {
    // Copies of the clip's animations, taken while it is still in place, per bin.
    using ActionCopies = std::vector<std::shared_ptr<ZuMediaLib::Action>>;
    // The position in this array pairs each bin with its copies and, further down, with the part
    // that owns them: 0 for the visual part, 1 for the audio part.
    std::shared_ptr<ZuMediaLib::ActionBin const> const bins[2] = {zuCommandHandler()->actionBin(),
                                                                  zuCommandHandler()->audioActionBin()};
    ActionCopies copies[2];
    for (int b = 0; b < 2; ++b) {
        auto const actions = bins[b]->mediasActions(m_media);
        for (auto const& action : *actions)
            copies[b].emplace_back(action->clone());
    }

    auto const track = m_media->parentTrack().lock();
    // Taken before the removal, after which the clip has no track to look up.
    int const index = m_mixer->indexForTrack(track);
    Range<long long> const range = m_media->trackRange();
    // The joined clip leaves the timeline for good: its links go first, each way there is one, so
    // that the clips linked with it stay where they are and none lists a clip on no track.
    std::vector<std::shared_ptr<Media const>> partners;
    // Gathered into a list of its own, so that removing links does not disturb the loop over the
    // partners.
    LinkGroup::appendLinkedMedia(*m_media, partners);
    for (auto const& partner : partners) {
        // A link has a direction: removing the one from the clip to its partner leaves the one
        // back, which is tested for and removed separately.
        execute(RemoveLinkCmd::create(m_media, partner));
        if (partner->isLinkedWith(m_media))
            execute(RemoveLinkCmd::create(partner, m_media));
    }
    execute(RemoveMediaAloneCmd::create(m_media));
    // The audio part needs a track at index + 1. With three tracks and the clip on track 2, 3 >= 3
    // holds and a track is added; with the clip on track 1 the existing track 2 is used.
    if (index + 1 >= m_mixer->numTracks())
        execute(NewTrackCmd<Mixer, Track>::create(m_mixer, -1));
    DisplaceMediaOnUnifiedMixerCmd::MediaSet const excluded;
    // Local and dropped afterwards: unlike in a drag, the displaced clips are not remembered for a
    // later return.
    DisplaceMediaOnUnifiedMixerCmd::DisplacementMap displaced;
    // Has to run before the audio part is added, because it clears the clip's old range on the
    // track above.
    execute(std::make_shared<DisplaceMediaOnUnifiedMixerCmd>(range, m_media, index + 1, m_mixer, excluded,
                                                             displaced, 1));

    // Name and flag are read from the joined clip, which this command still holds although it has
    // left the timeline.
    std::string const name = m_media->identAttribute()->value();
    bool const clipSpeed = ClipSpeedUtil::hasClipSpeed(m_media);
    m_media->accessInternals([&](std::shared_ptr<AudioMedia const> const& audio,
                                 std::shared_ptr<VisualMedia const> const& visual) {
        // The audio effects go with the sound.
        auto const from = std::dynamic_pointer_cast<Effectable const>(visual);
        auto const to = std::dynamic_pointer_cast<Effectable const>(audio);
        // Collected before any is removed, because a removal would shift the indexes: with audio
        // effects at 0 and 1, taking out the first moves the second to 0 while the loop goes on to
        // 1.
        std::vector<std::shared_ptr<Effect const>> audioEffects;
        for (int i = 0; i < from->numEffects(); ++i) {
            auto const effect = from->effectAtIndex(i);
            if (EffectLibrary::instance().isAudioEffectName(effect->name()))
                audioEffects.push_back(effect);
        }
        for (auto const& effect : audioEffects) {
            // Each effect leaves the visual part before it joins the audio part, so it does not
            // belong to both at once; their order is kept.
            execute(RemoveEffectCmd::create(from, effect));
            execute(AddEffectCmd::create(to, effect));
        }

        addInternalMedia(index, range.start(), name, audio, visual);

        // Same order as the bins, so that b picks a matching bin, set of copies and owner.
        std::shared_ptr<Media const> const owners[2] = {visual, audio};
        for (int b = 0; b < 2; ++b) {
            for (auto const& copy : copies[b]) {
                // The copy is handed to its new part before it enters the bin, so the bin receives
                // it with the right owner.
                copy->setParametricButDoNotUpdateParameterRangesOnDifferentParametric(owners[b]);
                zuExecute(ZuMediaLib::AddExistingActionCmd::create(copy, bins[b]));
            }
        }

        // A part without the flag already counts as without clip speed; it is only given the entry
        // when it must say otherwise.
        for (std::shared_ptr<Media const> const& part :
             {std::shared_ptr<Media const>(audio), std::shared_ptr<Media const>(visual)}) {
            // If the joined clip had clip speed, both parts are set to true. If not, a part that
            // already has the entry is set to false, and a part without one is left alone.
            if (clipSpeed || ClipSpeedUtil::existingClipSpeedAttribute(part))
                execute(SetAttributeValueCmd<bool>::create(ClipSpeedUtil::clipSpeedAttributeForMedia(part),
                                                           clipSpeed));
        }
    });
}

void SeparateVideoAudioCmd::addInternalMedia(int index, long long start, std::string const& name,
                                             std::shared_ptr<AudioMedia const> const& audio,
                                             std::shared_ptr<VisualMedia const> const& visual) {
    // Both tracks must exist and be free over the parts' ranges; executeCommands sees to that by
    // removing the joined clip and clearing the track above first.
    execute(AddMediaCmd::create(m_mixer->trackAtIndex(index), visual, start));
    execute(AddMediaCmd::create(m_mixer->trackAtIndex(index + 1), audio, start));
    // Every clip kind is named; the part's kind is known only as audio.
    if (auto const named = std::dynamic_pointer_cast<Identified const>(audio))
        execute(SetAttributeValueCmd<std::string>::create(named->identAttribute(), name));
}

} // namespace VtEditor
