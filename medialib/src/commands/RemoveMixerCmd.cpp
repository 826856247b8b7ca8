/*
 * Detaches the visual or the audio mixer, chosen at compile time by T, and keeps the returned
 * pointer for undo. The command needs no target, as the handler has a separate call for each kind.
 * Until execute has run, m_removedMixer is null, and unexecute would pass that null on.
 */
#include "medialib/commands/RemoveMixerCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/VisualMixer.h"

#include <type_traits>

namespace VtMediaLib {

template <class T> RemoveMixerCmd<T>::RemoveMixerCmd(RemoveMixerCmd const& other) : Command(other) {}

template <class T> std::shared_ptr<RemoveMixerCmd<T>> RemoveMixerCmd<T>::create() {
    return std::make_shared<RemoveMixerCmd>();
}

template <class T> std::string RemoveMixerCmd<T>::description() const {
    return std::string();
}

template <class T> RemoveMixerCmd<T>* RemoveMixerCmd<T>::clone() const {
    return new RemoveMixerCmd(*this);
}

// Only the branch for T is compiled, so m_removedMixer has to accept just its own mixer type. Any
// T other than VisualMixer takes the audio branch.
template <class T> bool RemoveMixerCmd<T>::execute(CommandHandler* handler) {
    if constexpr (std::is_same_v<T, VisualMixer>)
        m_removedMixer = handler->removeVisualMixer();
    else
        m_removedMixer = handler->removeAudioMixer();
    return true;
}

// The pointer is kept after the mixer is back, so removedMixer() and the XML still name it.
template <class T> bool RemoveMixerCmd<T>::unexecute(CommandHandler* handler) {
    if constexpr (std::is_same_v<T, VisualMixer>)
        handler->newVisualMixer(m_removedMixer);
    else
        handler->newAudioMixer(m_removedMixer);
    return true;
}

template <class T> void RemoveMixerCmd<T>::xmlName(XMLOptions& options) const {
    options << "RemoveMixerCmd";
}

template <class T> void RemoveMixerCmd<T>::xmlAttributes(XMLOptions& options) const {
    options << "mixer=\"" << static_cast<void const*>(m_removedMixer.get()) << '"';
}

template <class T> void RemoveMixerCmd<T>::xmlBody(XMLOptions&, int) const {}

template class RemoveMixerCmd<VisualMixer>;
template class RemoveMixerCmd<AudioMixer>;

} // namespace VtMediaLib
