/*
 * Walks the recorded clips with their partners and runs a link step for each pair not linked at
 * that moment. Since each step takes effect before the next check, a pair recorded from both sides
 * gets one link.
 */
#include "editor/core/commands/RelinkMediaCmd.h"

#include "medialib/commands/LinkCmd.h"
#include "medialib/timeline/Media.h"

using namespace VtMediaLib;

RelinkMediaCmd::RelinkMediaCmd(VtEditor::MediaLinkRecord& record)
    : EditorMultiCommand("RelinkMediaCmd"), m_record(record) {}

std::shared_ptr<RelinkMediaCmd> RelinkMediaCmd::create(VtEditor::MediaLinkRecord& record) {
    return std::make_shared<RelinkMediaCmd>(record);
}

void RelinkMediaCmd::executeCommands(CommandHandler const*) {
    for (auto const& [clip, linked] : m_record)
        for (auto const& other : linked)
            if (!clip->isLinkedWith(other))
                execute(LinkCmd::create(clip, other));
}

RelinkMediaCmd* RelinkMediaCmd::clone() const {
    return new RelinkMediaCmd(*this);
}
