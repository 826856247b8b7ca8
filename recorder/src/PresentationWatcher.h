// Watchers of presentation programs: each finds its program's process, asks it questions, and
// remembers the slide it saw last, so that a slide change can be told apart from the same slide
// again. A watcher makes slide requests; a request reads the current slide into a SlideInfo. Shared
// (reference counted) between the poller that made it and its requests; used on the presentation
// poller's thread only. Questions travel through the installed AppleEventTransport.
#pragma once

#include "recorder/AppleEventTransport.h"
#include "recorder/SlideInfo.h"
#include "vtbase/Object.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KryCapture {

class SlideRequest;

constexpr uint32_t fourCC(char const (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

class PresentationWatcher : public virtual VtBase::Object {
public:
    ~PresentationWatcher() override = default;

    virtual char const* applicationName() = 0;
    // The reply, owned by the caller, or none.
    virtual std::unique_ptr<AppleEventInterface> sendAppleEventV(ProcessSerialNumber const* process,
                                                                 uint32_t eventClass, uint32_t eventId,
                                                                 char const* format,
                                                                 std::vector<int32_t> const& arguments) = 0;
    std::unique_ptr<AppleEventInterface> sendAppleEvent(ProcessSerialNumber const* process,
                                                        uint32_t eventClass, uint32_t eventId,
                                                        char const* format,
                                                        std::vector<int32_t> const& arguments = {}) {
        return sendAppleEventV(process, eventClass, eventId, format, arguments);
    }
    // Content flags: 1 title, 2 body text, 4 notes.
    virtual std::unique_ptr<SlideRequest> createSlideRequest(int32_t contentFlags) = 0;
    // Whether the show position differs from the last one seen (and is above 0); remembers it.
    virtual bool slideIndexChanged(int32_t index);
    // Whether the slide id differs from the last one seen (and is 0 or more); remembers it.
    virtual bool slideIdChanged(int32_t id);
    // The process whose application file has exactly this watcher's name.
    virtual bool findProcess(ProcessSerialNumber* out);

    void forgetSlide() { m_haveLastSlide = false; }

    // Asks with event class 'core' and reads the reply's direct object; true when a reply came
    // and the read succeeded. T is bool, int, unsigned long or OptionalText.
    template <typename T>
    bool getValueFromAppleScript(ProcessSerialNumber const* process, T* out, uint32_t eventId,
                                 char const* format, std::vector<int32_t> const& arguments = {});

private:
    bool m_haveLastSlide = false;
    int32_t m_lastSlideIndex = -1;
    int32_t m_lastSlideId = -1;
};

class SlideRequest : public virtual VtBase::Object {
public:
    // The watcher is retained.
    SlideRequest(PresentationWatcher* watcher, int32_t contentFlags);
    ~SlideRequest() override;
    virtual std::unique_ptr<SlideInfo> execute() = 0;
    PresentationWatcher* watcher() const { return m_watcher.get(); }
    int32_t contentFlags() const { return m_contentFlags; }

private:
    VtBase::ObjectRef<PresentationWatcher> m_watcher;
    int32_t m_contentFlags;
};

// Chooses the watched program whose window is nearest the front.
class ApplescriptInterface {
public:
    using Candidates = std::vector<std::pair<ProcessSerialNumber, PresentationWatcher*>>;
    virtual PresentationWatcher* frontmostWatcher(Candidates const& candidates) = 0;
    virtual ~ApplescriptInterface() = default;
};

class ApplescriptImpl : public ApplescriptInterface {
public:
    PresentationWatcher* frontmostWatcher(Candidates const& candidates) override;
};

class KeynoteWatcher : public PresentationWatcher {
public:
    char const* applicationName() override { return "Keynote"; }
    // Addressed to the program's signature 'keyn'; the process is not used.
    std::unique_ptr<AppleEventInterface> sendAppleEventV(ProcessSerialNumber const* process,
                                                         uint32_t eventClass, uint32_t eventId,
                                                         char const* format,
                                                         std::vector<int32_t> const& arguments) override;
    std::unique_ptr<SlideRequest> createSlideRequest(int32_t contentFlags) override;
};

class KeynoteSlideRequest : public SlideRequest {
public:
    using SlideRequest::SlideRequest;
    // A record whenever a slideshow plays; with texts only when the slide changed and is shown.
    std::unique_ptr<SlideInfo> execute() override;
};

// The questions, in the event-building syntax of the programs' scripting dictionaries.
namespace KeynoteQuery {
extern char const* const Playing;
extern char const* const CurrentSlideId;
extern char const* const SlideSkipped;
extern char const* const SlideTitle;
extern char const* const SlideBody;
extern char const* const SlideNotes;
} // namespace KeynoteQuery

// The current absolute time, for the slides' time stamps.
double presentationClockNow();

} // namespace KryCapture
