/*
 * Creates the timeline's audio mixer from three format values and keeps hold of the resulting
 * object. Undo only detaches the mixer from the timeline, while the pointer held here keeps it
 * alive. Redo passes that object back to the handler instead of building a new one from the
 * values.
 */
#include "medialib/commands/NewAudioMixerCmd.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AudioMixer.h"

namespace VtMediaLib {

NewAudioMixerCmd::NewAudioMixerCmd(unsigned sampleRate, unsigned bitDepth, unsigned numChannels)
    : m_sampleRate(sampleRate), m_bitDepth(bitDepth), m_numChannels(numChannels) {}

NewAudioMixerCmd::NewAudioMixerCmd(NewAudioMixerCmd const& other) : Command(other) {
    if (other.m_createdMixer)
        m_createdMixer = sharedClone(other.m_createdMixer);
}

std::shared_ptr<NewAudioMixerCmd> NewAudioMixerCmd::create(unsigned sampleRate, unsigned bitDepth,
                                                           unsigned numChannels) {
    return std::make_shared<NewAudioMixerCmd>(sampleRate, bitDepth, numChannels);
}

std::string NewAudioMixerCmd::description() const {
    return std::string();
}

NewAudioMixerCmd* NewAudioMixerCmd::clone() const {
    return new NewAudioMixerCmd(*this);
}

bool NewAudioMixerCmd::execute(CommandHandler* handler) {
    m_createdMixer = handler->newAudioMixer(m_sampleRate, m_bitDepth, m_numChannels);
    return true;
}

bool NewAudioMixerCmd::unexecute(CommandHandler* handler) {
    // No mixer is named here: the handler removes the timeline's audio mixer, and m_createdMixer
    // stays set for redo.
    handler->removeAudioMixer();
    return true;
}

bool NewAudioMixerCmd::reexecute(CommandHandler* handler) {
    // This overload takes an existing mixer, so execute must have run before. The pointer is
    // replaced by whatever the handler returns.
    m_createdMixer = handler->newAudioMixer(m_createdMixer);
    return true;
}

void NewAudioMixerCmd::xmlName(XMLOptions& options) const {
    options << "NewAudioMixerCmd";
}

void NewAudioMixerCmd::xmlAttributes(XMLOptions& options) const {
    // The mixer is written as its address, which is null before the first execute.
    options << "audioMixer=\"" << static_cast<void const*>(m_createdMixer.get()) << "\" sampleRate=\""
            << m_sampleRate << "\" bitDepth=\"" << m_bitDepth << "\" numChannels=\"" << m_numChannels << '"';
}

void NewAudioMixerCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
