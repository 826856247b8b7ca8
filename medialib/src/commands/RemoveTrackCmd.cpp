#include "medialib/commands/RemoveTrackCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TrackDispatcher.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"

#include <type_traits>
#include <utility>

namespace VtMediaLib {

namespace {

// The handler removes a track from whichever mixer holds it and reports that mixer; the mixer passed
// in only names the kind. A generic track has no timeline-wide mixer, so none is passed.
class Remover : public ConstTrackDispatcher {
public:
    Remover(CommandHandler* handler, RemoveTrackInfo* info) : m_handler(handler), m_info(info) {}

    void dispatchTrack(std::shared_ptr<VisualTrack const> track) override {
        *m_info = m_handler->removeTrack(m_handler->visualMixer(), track);
    }
    // An image track is a visual track too; removing it like one keeps the record filled, so that undo
    // has a track to put back.
    void dispatchTrack(std::shared_ptr<ImageTrack const> track) override {
        *m_info = m_handler->removeTrack(m_handler->visualMixer(), track);
    }
    void dispatchTrack(std::shared_ptr<AudioTrack const> track) override {
        *m_info = m_handler->removeTrack(m_handler->audioMixer(), track);
    }
    void dispatchTrack(std::shared_ptr<GenericTrack const> track) override {
        *m_info = m_handler->removeTrack(std::shared_ptr<Mixer const>(), track);
    }

private:
    CommandHandler* m_handler;
    RemoveTrackInfo* m_info;
};

// A visual or audio track goes back into the timeline's current mixer of its kind, a generic track
// into the mixer it was removed from.
class Unremover : public TrackDispatcher {
public:
    Unremover(CommandHandler* handler, RemoveTrackInfo* info) : m_handler(handler), m_info(info) {}

    void dispatchTrack(std::shared_ptr<VisualTrack> track) override {
        m_handler->addTrack(m_handler->visualMixer(), track, m_info->index());
    }
    // Back into the mixer it came from: the visual mixer may not take image tracks by itself.
    void dispatchTrack(std::shared_ptr<ImageTrack> track) override {
        m_handler->addTrack(m_info->mixer(), track, m_info->index());
    }
    void dispatchTrack(std::shared_ptr<AudioTrack> track) override {
        m_handler->addTrack(m_handler->audioMixer(), track, m_info->index());
    }
    void dispatchTrack(std::shared_ptr<GenericTrack> track) override {
        m_handler->addTrack(m_info->mixer(), track, m_info->index());
    }

private:
    CommandHandler* m_handler;
    RemoveTrackInfo* m_info;
};

} // namespace

template <class T>
RemoveTrackCmd<T>::RemoveTrackCmd(std::shared_ptr<T const> track) : m_track(std::move(track)) {}

template <class T> RemoveTrackCmd<T>::RemoveTrackCmd(RemoveTrackCmd const& other) : Command(other) {}

template <class T> std::string RemoveTrackCmd<T>::description() const {
    return std::string();
}

template <class T> RemoveTrackCmd<T>* RemoveTrackCmd<T>::clone() const {
    return new RemoveTrackCmd(*this);
}

template <class T> bool RemoveTrackCmd<T>::execute(CommandHandler* handler) {
    if constexpr (std::is_same_v<T, AbstractVisualTrack>) {
        m_removeInfo = handler->removeTrack(handler->visualMixer(), m_track);
    } else if constexpr (std::is_same_v<T, AudioTrack>) {
        m_removeInfo = handler->removeTrack(handler->audioMixer(), m_track);
    } else {
        // Filled only when the handler returns, so a failed removal leaves the old record.
        RemoveTrackInfo info = m_removeInfo;
        Remover remover(handler, &info);
        m_track->receiveDispatcher(&remover);
        m_removeInfo = info;
    }
    return true;
}

template <class T> bool RemoveTrackCmd<T>::unexecute(CommandHandler* handler) {
    if constexpr (std::is_same_v<T, AbstractVisualTrack>) {
        handler->addTrack(handler->visualMixer(), m_removeInfo.track(), m_removeInfo.index());
    } else if constexpr (std::is_same_v<T, AudioTrack>) {
        handler->addTrack(handler->audioMixer(), m_removeInfo.track(), m_removeInfo.index());
    } else {
        Unremover unremover(handler, &m_removeInfo);
        m_removeInfo.track()->receiveDispatcher(&unremover);
    }
    return true;
}

template <class T> void RemoveTrackCmd<T>::xmlName(XMLOptions& options) const {
    options << "RemoveTrackCmd";
}

template <class T> void RemoveTrackCmd<T>::xmlAttributes(XMLOptions& options) const {
    options << "track=\"" << static_cast<void const*>(m_track.get()) << "\" removedTrack=\""
            << static_cast<void const*>(m_removeInfo.track().get()) << "\" removedTrackIndex=\""
            << m_removeInfo.index() << '"';
}

template <class T> void RemoveTrackCmd<T>::xmlBody(XMLOptions&, int) const {}

template class RemoveTrackCmd<Track>;
template class RemoveTrackCmd<AbstractVisualTrack>;
template class RemoveTrackCmd<AudioTrack>;

} // namespace VtMediaLib
