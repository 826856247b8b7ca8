// Visitors over the four concrete track kinds: a track passes itself, as its
// own kind, to the matching dispatchTrack. Owned by the caller; used on the
// caller's thread for the length of one receiveDispatcher call.
#pragma once

#include <memory>

namespace VtMediaLib {

class AudioTrack;
class GenericTrack;
class ImageTrack;
class VisualTrack;

class TrackDispatcher {
public:
    virtual ~TrackDispatcher() = default;

    virtual void dispatchTrack(std::shared_ptr<VisualTrack> track) = 0;
    virtual void dispatchTrack(std::shared_ptr<ImageTrack> track) = 0;
    virtual void dispatchTrack(std::shared_ptr<AudioTrack> track) = 0;
    virtual void dispatchTrack(std::shared_ptr<GenericTrack> track) = 0;
};

class ConstTrackDispatcher {
public:
    virtual ~ConstTrackDispatcher() = default;

    virtual void dispatchTrack(std::shared_ptr<VisualTrack const> track) = 0;
    virtual void dispatchTrack(std::shared_ptr<ImageTrack const> track) = 0;
    virtual void dispatchTrack(std::shared_ptr<AudioTrack const> track) = 0;
    virtual void dispatchTrack(std::shared_ptr<GenericTrack const> track) = 0;
};

} // namespace VtMediaLib
