/*
 * Implements track creation once for four pairs of mixer and track type, choosing the handler call
 * at compile time. Execute stores the created track, undo removes it and stores the removal
 * record, and redo works from that record alone. Redo therefore depends on a preceding undo, and
 * undo on a preceding execute. The member bodies live here, so the pairs in use are instantiated
 * at the end.
 */
#include "medialib/commands/NewTrackCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"

#include <type_traits>
#include <utility>

namespace VtMediaLib {

template <class M, class T>
NewTrackCmd<M, T>::NewTrackCmd(std::shared_ptr<M const> mixer, int index)
    : m_index(index), m_mixer(std::move(mixer)) {}

template <class M, class T> NewTrackCmd<M, T>::NewTrackCmd(int index) : m_index(index) {}

template <class M, class T>
NewTrackCmd<M, T>::NewTrackCmd(NewTrackCmd const& other)
    : Command(other), m_createdTrack(other.m_createdTrack) {}

template <class M, class T>
std::shared_ptr<NewTrackCmd<M, T>> NewTrackCmd<M, T>::create(std::shared_ptr<M const> mixer, int index) {
    return std::make_shared<NewTrackCmd>(std::move(mixer), index);
}

template <class M, class T> std::string NewTrackCmd<M, T>::description() const {
    return std::string();
}

template <class M, class T> NewTrackCmd<M, T>* NewTrackCmd<M, T>::clone() const {
    return new NewTrackCmd(*this);
}

template <class M, class T>
std::shared_ptr<Mixer const> NewTrackCmd<M, T>::targetMixer(CommandHandler* handler) const {
    // Asking the handler on each call, rather than keeping a pointer, means undo and redo address
    // the mixer the timeline has at that moment.
    if constexpr (std::is_same_v<M, VisualMixer>)
        return handler->visualMixer();
    else if constexpr (std::is_same_v<M, AudioMixer>)
        return handler->audioMixer();
    else
        return m_mixer;
}

template <class M, class T> bool NewTrackCmd<M, T>::execute(CommandHandler* handler) {
    // Image tracks must be tested first: their mixer type is VisualMixer too, so the next branch
    // would otherwise catch them and ask for a visual track.
    if constexpr (std::is_same_v<T, ImageTrack>)
        m_createdTrack = handler->newImageTrack(m_index);
    else if constexpr (std::is_same_v<M, VisualMixer>)
        m_createdTrack = handler->newVisualTrack(m_index);
    else if constexpr (std::is_same_v<M, AudioMixer>)
        m_createdTrack = handler->newAudioTrack(m_index);
    else
        m_createdTrack = handler->newTrack(m_mixer, m_index);
    return true;
}

template <class M, class T> bool NewTrackCmd<M, T>::unexecute(CommandHandler* handler) {
    // The record holds the track and the position it was taken from, which redo needs.
    m_removeInfo = handler->removeTrack(targetMixer(handler), m_createdTrack);
    return true;
}

template <class M, class T> bool NewTrackCmd<M, T>::reexecute(CommandHandler* handler) {
    // Uses the recorded index, not m_index: a track appended with -1 to a mixer of two sits at 2
    // and goes back to 2, even though the request said -1.
    handler->addTrack(targetMixer(handler), m_removeInfo.track(), m_removeInfo.index());
    return true;
}

template <class M, class T> void NewTrackCmd<M, T>::xmlName(XMLOptions& options) const {
    options << "NewTrackCmd";
}

template <class M, class T> void NewTrackCmd<M, T>::xmlAttributes(XMLOptions& options) const {
    options << "mixer=\"" << static_cast<void const*>(m_mixer.get()) << "\" ";
    writeAttributes(options, "track", "removedATrack");
}

template <class M, class T>
void NewTrackCmd<M, T>::writeAttributes(XMLOptions& options, char const* trackName,
                                        char const* removedName) const {
    // removedName serves twice, as the attribute for the removed track and, with Index added, for
    // its position: removedATrack and removedATrackIndex.
    options << trackName << "=\"" << static_cast<void const*>(m_createdTrack.get()) << "\" " << removedName
            << "=\"" << static_cast<void const*>(m_removeInfo.track().get()) << "\" " << removedName
            << "Index=\"" << m_removeInfo.index() << '"';
}

template <class M, class T> void NewTrackCmd<M, T>::xmlBody(XMLOptions&, int) const {}

// The header declares these same four as extern, so a new pair needs a line in both places or it
// will not link.
template class NewTrackCmd<Mixer, Track>;
template class NewTrackCmd<VisualMixer, VisualTrack>;
template class NewTrackCmd<AudioMixer, AudioTrack>;
template class NewTrackCmd<VisualMixer, ImageTrack>;

} // namespace VtMediaLib
