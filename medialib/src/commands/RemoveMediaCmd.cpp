/*
 * Hands the clip to the handler and keeps the returned list of pairs, each a removed clip and its
 * track. Undo and the report of changed clips both read that list rather than the constructor
 * arguments, because the handler may take off more than the one clip asked for. The list pointer
 * is dereferenced without a check, so it has to be non-null at all times.
 */
#include "medialib/commands/RemoveMediaCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

template <class T>
RemoveMediaCmd<T>::RemoveMediaCmd(std::shared_ptr<Track const> track, std::shared_ptr<T const> media)
    : m_track(std::move(track)), m_mediaToRemove(std::move(media)),
      m_removedMedias(std::make_shared<RemovedMedia>()) {}

// The copy gets a fresh empty list instead of a null pointer, so undoing it or asking it for
// changed clips loops over nothing.
template <class T>
RemoveMediaCmd<T>::RemoveMediaCmd(RemoveMediaCmd const& other)
    : Command(other), m_removedMedias(std::make_shared<RemovedMedia>()) {}

template <class T>
std::shared_ptr<RemoveMediaCmd<T>> RemoveMediaCmd<T>::create(std::shared_ptr<Track const> track,
                                                             std::shared_ptr<T const> media) {
    return std::make_shared<RemoveMediaCmd>(std::move(track), std::move(media));
}

template <class T> std::string RemoveMediaCmd<T>::description() const {
    return std::string();
}

template <class T> RemoveMediaCmd<T>* RemoveMediaCmd<T>::clone() const {
    return new RemoveMediaCmd(*this);
}

// The pointer is replaced, not the list refilled: someone holding a copy of the earlier pointer
// keeps the earlier list.
template <class T> bool RemoveMediaCmd<T>::execute(CommandHandler* handler) {
    m_removedMedias = handler->removeMedia(m_track, m_mediaToRemove);
    return true;
}

// Each clip goes to the track stored beside it, not to m_track, since linked clips may lie on
// other tracks.
template <class T> bool RemoveMediaCmd<T>::unexecute(CommandHandler* handler) {
    // Removal leaves each clip's range as it was, so each goes back to its own start.
    for (auto const& [media, track] : *m_removedMedias)
        handler->addMedia(track, media, media->trackRange().start());
    return true;
}

// Clips are appended and earlier entries stay, so one list can gather from several commands.
// Before the first execute nothing is added.
template <class T> bool RemoveMediaCmd<T>::addChangedMedias(ChangedMediasTeller::MediaList& clips) const {
    for (auto const& removed : *m_removedMedias)
        clips.push_back(removed.first);
    return true;
}

template <class T> void RemoveMediaCmd<T>::xmlName(XMLOptions& options) const {
    options << "RemoveMediaCmd";
}

template <class T> void RemoveMediaCmd<T>::xmlAttributes(XMLOptions& options) const {
    options << "track=\"" << static_cast<void const*>(m_track.get()) << "\" mediaToRemove=\""
            << static_cast<void const*>(m_mediaToRemove.get()) << '"';
}

template <class T> void RemoveMediaCmd<T>::xmlBody(XMLOptions&, int) const {}

template class RemoveMediaCmd<Media>;

} // namespace VtMediaLib
