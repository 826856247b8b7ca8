// Creates the timeline's audio mixer with a sample rate, bit depth and channel count; undo takes it out
// and keeps it with its tracks, redo installs that same object again. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {

class AudioMixer;

class NewAudioMixerCmd : public Command {
public:
    NewAudioMixerCmd(unsigned sampleRate, unsigned bitDepth, unsigned numChannels);
    // The copy holds a shared clone of the created mixer (none before the first execute) and no values.
    NewAudioMixerCmd(NewAudioMixerCmd const& other);

    static std::shared_ptr<NewAudioMixerCmd> create(unsigned sampleRate, unsigned bitDepth,
                                                    unsigned numChannels);

    std::string description() const override;
    NewAudioMixerCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    std::shared_ptr<AudioMixer const> audioMixer() const { return m_createdMixer; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<AudioMixer> m_createdMixer;
    unsigned m_sampleRate = 0;
    unsigned m_bitDepth = 0;
    unsigned m_numChannels = 0;
};

} // namespace VtMediaLib
