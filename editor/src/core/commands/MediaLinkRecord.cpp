/*
 * Strips a clip of its links as steps of a caller's compound command and saves the partners first,
 * so that a clip can then be moved by itself.
 */
#include "editor/core/commands/MediaLinkRecord.h"

#include "medialib/commands/LinkGroup.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/UnlinkCmd.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

void unlinkAndRecord(MultiCommand& command, std::shared_ptr<Media const> const& clip,
                     MediaLinkRecord& record) {
    // Partners are gathered while the clip is still linked, since the unlink step below takes the
    // links away.
    std::vector<std::shared_ptr<Media const>> linked;
    LinkGroup::appendLinkedMedia(*clip, linked);
    if (!linked.empty()) {
        // A clip that already has an entry keeps its earlier partners; the new ones are appended.
        auto& entry = record[clip];
        entry.insert(entry.end(), linked.begin(), linked.end());
    }
    command.execute(UnlinkCmd::create(clip));
}

void moveAloneAndRecord(MultiCommand& command, std::shared_ptr<Media const> const& clip, long long offset,
                        MediaLinkRecord& record) {
    if (clip->linkBegin() != clip->linkEnd())
        unlinkAndRecord(command, clip, record);
    command.execute(MoveCmd::create(clip->parentTrack().lock(), clip, offset));
}

} // namespace VtEditor
