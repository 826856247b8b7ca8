// The visitor over the concrete clip kinds, read-only: a clip's receiveDispatcher calls the one
// overload for its own kind with a shared pointer to itself. Implemented by callers that need a
// clip's kind (render views, the kind finder); runs on the caller's thread.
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

class ConstMediaDispatcher {
public:
    virtual ~ConstMediaDispatcher() = default;

    virtual void dispatchMedia(std::shared_ptr<AMFile const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<AudioTransition const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<Callout const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<Caption const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<Group const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<IMFile const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<ImageTransition const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<ScreenIMFile const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<StandardVMFile const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<TextBox const> media) = 0;
    virtual void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) = 0;
};

} // namespace VtMediaLib
