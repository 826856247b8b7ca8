// Test clips that dispatch as one of the twelve concrete kinds: the small audio, video and still
// clips of the other support headers, calling the visitor overload of the chosen kind (with an
// empty pointer of that kind, as the concrete classes live elsewhere), plus a clip that calls none,
// as a mixer effect does.
#pragma once

#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "timeline/AudioClipTestSupport.h"
#include "timeline/VisualClipTestSupport.h"

#include <memory>

namespace VtClipTest {

template <class Base, class Kind> class DispatchingAs : public Base {
public:
    using Base::Base;
    DispatchingAs(DispatchingAs const& other) : Media(other), Base(other) {}
    DispatchingAs* clone() const override { return new DispatchingAs(*this); }

    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override {
        dispatcher->dispatchMedia(std::shared_ptr<Kind const>());
    }
    void receiveDispatcher(MediaDispatcher* dispatcher) override {
        dispatcher->dispatchMedia(std::shared_ptr<Kind>());
    }
};

// A clip kind that names no kind to a visitor.
template <class Base> class DispatchingAsNothing : public Base {
public:
    using Base::Base;
    DispatchingAsNothing(DispatchingAsNothing const& other) : Media(other), Base(other) {}
    DispatchingAsNothing* clone() const override { return new DispatchingAsNothing(*this); }

    void receiveDispatcher(ConstMediaDispatcher*) const override {}
    void receiveDispatcher(MediaDispatcher*) override {}
};

using AudioFileClip = DispatchingAs<TestAudioClip, AMFile>;
using AudioTransitionClip = DispatchingAs<TestAudioClip, AudioTransition>;
using CaptionClip = DispatchingAs<TestAudioClip, Caption>;
using MixerEffectClip = DispatchingAsNothing<TestAudioClip>;
using VideoFileClip = DispatchingAs<TestVideo, StandardVMFile>;
using ScreenVideoClip = DispatchingAs<TestVideo, ScreenVMFile>;
using CalloutClip = DispatchingAs<TestVideo, Callout>;
using ImageFileClip = DispatchingAs<TestImage, IMFile>;
using ScreenImageClip = DispatchingAs<TestImage, ScreenIMFile>;
using TextBoxClip = DispatchingAs<TestImage, TextBox>;
using ImageTransitionClip = DispatchingAs<TestImage, ImageTransition>;

} // namespace VtClipTest
