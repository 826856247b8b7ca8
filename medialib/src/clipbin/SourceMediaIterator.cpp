#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"

namespace VtMediaLib {

class Source::MediaIterator::MediaIteratorImpl {
public:
    MediaIteratorImpl(Source const* source, int index) : source(source), trackIndex(index) {}

    Source const* source;
    int trackIndex;
    std::shared_ptr<ReadWriteMutex::ScopedReadLock> lock;
};

namespace {

std::shared_ptr<ReadWriteMutex::ScopedReadLock>
readLock(std::weak_ptr<ThreadSafe const> const& projectMutex) {
    auto const owner = projectMutex.lock();
    if (!owner)
        throw DanglingWeakPtrException<ThreadSafe const>(projectMutex);
    return std::make_shared<ReadWriteMutex::ScopedReadLock>(owner->mutex());
}

// The first clip of the track at that place of the mixer; each source track holds one.
std::shared_ptr<Media const> mediaForTrackIndex(Mixer const& mixer, int index) {
    int count = 0;
    for (auto it = mixer.trackBegin(); it != mixer.trackEnd(); ++it, ++count) {
        if (count == index) {
            Track const& track = **it;
            return track.mediaBegin() == track.mediaEnd() ? nullptr : track.mediaBegin()->second;
        }
    }
    throw IndexException(index);
}

std::shared_ptr<Media const> currentMediaHelper(Source const& source, int index) {
    auto const timeline = source.timeline();
    if (index < 0)
        throw IndexException(index);
    auto const audio = timeline->audioMixer();
    auto const visual = timeline->visualMixer();
    int remaining = index;
    if (audio) {
        int const audioTracks = audio->numTracks();
        if (remaining < audioTracks)
            return mediaForTrackIndex(*audio, remaining);
        remaining -= audioTracks;
    }
    if (!visual)
        throw IndexException(index);
    return mediaForTrackIndex(*visual, remaining);
}

std::shared_ptr<VisualMedia const> currentVisualMediaHelper(Source const& source, int index) {
    if (index < 0)
        throw IndexException(index);
    auto const visual = source.timeline()->visualMixer();
    if (!visual)
        return nullptr;
    return std::dynamic_pointer_cast<VisualMedia const>(mediaForTrackIndex(*visual, index));
}

std::shared_ptr<AudioMedia const> currentAudioMediaHelper(Source const& source, int index) {
    if (index < 0)
        throw IndexException(index);
    auto const audio = source.timeline()->audioMixer();
    if (!audio)
        return nullptr;
    return std::dynamic_pointer_cast<AudioMedia const>(mediaForTrackIndex(*audio, index));
}

} // namespace

Source::MediaIterator::MediaIterator(Source const* source, int index,
                                     std::weak_ptr<ThreadSafe const> const& projectMutex)
    : m_impl(std::make_unique<MediaIteratorImpl>(source, index)) {
    m_impl->lock = readLock(projectMutex);
}

Source::MediaIterator::MediaIterator(MediaIterator const& other)
    : m_impl(std::make_unique<MediaIteratorImpl>(other.m_impl->source, other.m_impl->trackIndex)) {
    m_impl->lock = readLock(m_impl->source->projectMutex());
}

Source::MediaIterator::~MediaIterator() = default;

bool Source::MediaIterator::operator==(MediaIterator const& other) const {
    return m_impl->source == other.m_impl->source && m_impl->trackIndex == other.m_impl->trackIndex;
}

Source::MediaIterator& Source::MediaIterator::operator++() {
    ++m_impl->trackIndex;
    return *this;
}

Source::MediaIterator& Source::MediaIterator::operator--() {
    --m_impl->trackIndex;
    return *this;
}

int Source::MediaIterator::trackIndex() const {
    return m_impl->trackIndex;
}

std::shared_ptr<Media const> Source::MediaIterator::currentMedia() const {
    return currentMediaHelper(*m_impl->source, m_impl->trackIndex);
}

std::shared_ptr<VisualMedia const> Source::MediaIterator::currentVisualMedia() const {
    return currentVisualMediaHelper(*m_impl->source, m_impl->trackIndex);
}

std::shared_ptr<AudioMedia const> Source::MediaIterator::currentAudioMedia() const {
    return currentAudioMediaHelper(*m_impl->source, m_impl->trackIndex);
}

template <> std::shared_ptr<Media const> Source::Iterator<Media const>::operator*() const {
    return currentMedia();
}

template <> std::shared_ptr<VisualMedia const> Source::Iterator<VisualMedia const>::operator*() const {
    return currentVisualMedia();
}

template <> std::shared_ptr<AudioMedia const> Source::Iterator<AudioMedia const>::operator*() const {
    return currentAudioMedia();
}

template <class T> Source::Iterator<T> Source::mediaBegin() const {
    return Iterator<T>(this, 0, projectMutex());
}

template <> Source::Iterator<Media const> Source::mediaEnd<Media const>() const {
    return Iterator<Media const>(this, timeline()->numTracks(), projectMutex());
}

template <> Source::Iterator<VisualMedia const> Source::mediaEnd<VisualMedia const>() const {
    auto const visual = timeline()->visualMixer();
    return Iterator<VisualMedia const>(this, visual ? visual->numTracks() : 0, projectMutex());
}

template <> Source::Iterator<AudioMedia const> Source::mediaEnd<AudioMedia const>() const {
    auto const audio = timeline()->audioMixer();
    return Iterator<AudioMedia const>(this, audio ? audio->numTracks() : 0, projectMutex());
}

template Source::Iterator<Media const> Source::mediaBegin<Media const>() const;
template Source::Iterator<VisualMedia const> Source::mediaBegin<VisualMedia const>() const;
template Source::Iterator<AudioMedia const> Source::mediaBegin<AudioMedia const>() const;

} // namespace VtMediaLib
