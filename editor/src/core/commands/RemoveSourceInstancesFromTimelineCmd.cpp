/*
 * Collects the source's clips on the timeline, reduces them to representatives of their link
 * groups, cuts the links that lead to clips of other sources, and then removes each group through
 * its representative. The cutting has to be finished for a group before its removal runs, because
 * the removal follows links.
 */
#include "editor/core/commands/RemoveSourceInstancesFromTimelineCmd.h"

#include "medialib/commands/LinkGroup.h"
#include "medialib/commands/RemoveLinkCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/timeline/LinkUtil.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"

#include <vector>

using namespace VtMediaLib;

RemoveSourceInstancesFromTimelineCmd::RemoveSourceInstancesFromTimelineCmd(
    std::shared_ptr<Source const> source, std::shared_ptr<Timeline const> timeline)
    : VtEditor::EditorMultiCommand("RemoveSourceInstancesFromTimelineCmd"), m_source(std::move(source)),
      m_timeline(std::move(timeline)) {}

std::shared_ptr<RemoveSourceInstancesFromTimelineCmd>
RemoveSourceInstancesFromTimelineCmd::create(std::shared_ptr<Source const> source,
                                             std::shared_ptr<Timeline const> timeline) {
    return std::make_shared<RemoveSourceInstancesFromTimelineCmd>(std::move(source), std::move(timeline));
}

void RemoveSourceInstancesFromTimelineCmd::executeCommands(CommandHandler const*) {
    auto const found = m_timeline->instancesOf(m_source);
    // Kept as a set because the loops below ask repeatedly whether a clip belongs to the source.
    LinkUtil::MediaSet const instances(found->begin(), found->end());
    LinkUtil::MediaSet groups;
    LinkUtil::minimumSetOfLinkedMedia(instances, &groups);

    for (auto const& media : groups) {
        // Say A and B come from the source, C does not, and A is linked with both. With A as
        // representative, the link between A and C is cut, C itself is skipped as a member, and
        // removing A takes B along.
        std::vector<std::shared_ptr<Media const>> members{media};
        LinkGroup::appendLinkedMedia(*media, members);
        // A removal takes the linked clips along: a clip of another source is unlinked from the
        // group's clips first, so that it stays where it is.
        for (auto const& member : members) {
            if (!instances.count(member))
                continue;
            // The partners are gathered into a list of their own first, so cutting links does not
            // disturb the loop over them.
            std::vector<std::shared_ptr<Media const>> partners;
            LinkGroup::appendLinkedMedia(*member, partners);
            for (auto const& partner : partners) {
                if (instances.count(partner))
                    continue;
                execute(RemoveLinkCmd::create(member, partner));
                execute(RemoveLinkCmd::create(partner, member));
            }
        }
        execute(RemoveMediaCmd<Media>::create(media->parentTrack().lock(), media));
    }
}

RemoveSourceInstancesFromTimelineCmd* RemoveSourceInstancesFromTimelineCmd::clone() const {
    return new RemoveSourceInstancesFromTimelineCmd(*this);
}
