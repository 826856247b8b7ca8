// Creates an image track in the timeline's visual mixer at an index (-1 appends); undo takes that very track
// out, redo puts the same object back where it was. Held by shared pointer in a history; runs on the
// executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/NewTrackCmd.h"

namespace VtMediaLib {

class NewImageTrackCmd : public NewTrackCmd<VisualMixer, ImageTrack> {
public:
    explicit NewImageTrackCmd(int index);
    // The copy holds its own clone of the created track (none before the first execute), no index and
    // no removal record.
    NewImageTrackCmd(NewImageTrackCmd const& other);

    static std::shared_ptr<NewImageTrackCmd> create(int index);

    NewImageTrackCmd* clone() const override;

    std::shared_ptr<ImageTrack const> imageTrack() const { return m_createdTrack; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
};

} // namespace VtMediaLib
