/*
 * Specialises the track command for audio: running, undoing and redoing come from the base
 * template, and this code adds copying, cloning and the XML names.
 */
#include "medialib/commands/NewAudioTrackCmd.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"

namespace VtMediaLib {

NewAudioTrackCmd::NewAudioTrackCmd(int index) : NewTrackCmd(index) {}

NewAudioTrackCmd::NewAudioTrackCmd(NewAudioTrackCmd const& other) : NewTrackCmd(other) {
    // The base copy has just made this pointer share the other command's track; swapping in a
    // clone separates the two. A command not yet executed has no track to clone.
    if (m_createdTrack)
        m_createdTrack = sharedClone(std::shared_ptr<AudioTrack const>(m_createdTrack));
}

std::shared_ptr<NewAudioTrackCmd> NewAudioTrackCmd::create(int index) {
    return std::make_shared<NewAudioTrackCmd>(index);
}

NewAudioTrackCmd* NewAudioTrackCmd::clone() const {
    return new NewAudioTrackCmd(*this);
}

void NewAudioTrackCmd::xmlName(XMLOptions& options) const {
    options << "NewAudioTrackCmd";
}

void NewAudioTrackCmd::xmlAttributes(XMLOptions& options) const {
    writeAttributes(options, "audioTrack", "removedATrack");
}

} // namespace VtMediaLib
