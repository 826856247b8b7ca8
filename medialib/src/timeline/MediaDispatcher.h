// The visitor over the concrete clip kinds, for callers that change the clip: a clip's
// receiveDispatcher calls the one overload for its own kind with a shared pointer to itself.
// Implemented by callers that need a clip's kind; runs on the caller's thread.
#pragma once

#include <memory>

namespace VtMediaLib {

class AMFile;
class AudioTransition;
class Callout;
class Caption;
class Group;
class IMFile;
class ImageTransition;
class ScreenIMFile;
class ScreenVMFile;
class StandardVMFile;
class TextBox;
class UnifiedMedia;

class MediaDispatcher {
public:
    virtual ~MediaDispatcher() = default;

    virtual void dispatchMedia(std::shared_ptr<AMFile> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<AudioTransition> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<Callout> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<Caption> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<Group> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<IMFile> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<ImageTransition> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<ScreenIMFile> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<ScreenVMFile> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<StandardVMFile> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<TextBox> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<UnifiedMedia> media) = 0;
};

} // namespace VtMediaLib
