#include "recorder/PresentationWatcher.h"

#include "recorder/CaptureClock.h"

namespace KryCapture {

namespace KeynoteQuery {
char const* const Playing = "'----':obj {form:prop, want:type(prop), seld:Plng, from:null()}";
char const* const CurrentSlideId =
    "'----':obj {form:prop, want:type(prop), seld:ID, from:obj {form:prop, want:type(prop), seld:type(KnCS), "
    "from:obj {form:indx, want:type(docu), seld:long(1), from:obj{form:test, want:type(docu), from:null(), "
    "seld:cmpd { relo:enum('=   '), obj1:obj {form:prop, want:type(prop), seld:type(Plng), "
    "from:exmn(typeObjectBeingExamined)}, obj2:true(true)}}}}}";
char const* const SlideSkipped = "'----':obj {form:prop, want:prop, seld:KSHd, from:obj {form:ID, want:KnSd, "
                                 "seld:long(@), from:obj {form:indx, want:docu, seld:long(1), from:null()}}}";
char const* const SlideTitle = "'----':obj {form:prop, want:prop, seld:titl, from:obj {form:ID, want:KnSd, "
                               "seld:long(@), from:obj {form:indx, want:docu, seld:long(1), from:null()}}}";
char const* const SlideBody = "'----':obj {form:prop, want:prop, seld:btxt, from:obj {form:ID, want:KnSd, "
                              "seld:long(@), from:obj {form:indx, want:docu, seld:long(1), from:null()}}}";
char const* const SlideNotes = "'----':obj {form:prop, want:prop, seld:KnSn, from:obj {form:ID, want:KnSd, "
                               "seld:long(@), from:obj {form:indx, want:docu, seld:long(1), from:null()}}}";
} // namespace KeynoteQuery

double presentationClockNow() {
    return CaptureClock::system().now();
}

bool PresentationWatcher::slideIndexChanged(int32_t index) {
    if (m_haveLastSlide && index == m_lastSlideIndex)
        return false;
    m_haveLastSlide = true;
    m_lastSlideIndex = index;
    return index > 0;
}

bool PresentationWatcher::slideIdChanged(int32_t id) {
    if (m_haveLastSlide && id == m_lastSlideId)
        return false;
    m_haveLastSlide = true;
    m_lastSlideId = id;
    return id >= 0;
}

bool PresentationWatcher::findProcess(ProcessSerialNumber* out) {
    AppleEventTransport& transport = AppleEventTransport::current();
    ProcessSerialNumber process;
    std::string name;
    while (transport.nextProcess(&process, &name)) {
        if (name == applicationName()) {
            *out = process;
            return true;
        }
        if (process.lowLongOfPSN == 0)
            break;
    }
    return false;
}

namespace {

int16_t readInto(AppleEventInterface& reply, bool* out) {
    return reply.getBool(out);
}
int16_t readInto(AppleEventInterface& reply, int* out) {
    int32_t value = 0;
    int16_t const result = reply.getLong(&value);
    *out = value;
    return result;
}
int16_t readInto(AppleEventInterface& reply, unsigned long* out) {
    uint32_t value = 0;
    int16_t const result = reply.getEnum(&value);
    *out = value;
    return result;
}
int16_t readInto(AppleEventInterface& reply, OptionalText* out) {
    return reply.getUnicodeText(out);
}

} // namespace

template <typename T>
bool PresentationWatcher::getValueFromAppleScript(ProcessSerialNumber const* process, T* out,
                                                  uint32_t eventId, char const* format,
                                                  std::vector<int32_t> const& arguments) {
    std::unique_ptr<AppleEventInterface> reply =
        sendAppleEventV(process, fourCC("core"), eventId, format, arguments);
    return reply && readInto(*reply, out) == 0;
}

template bool PresentationWatcher::getValueFromAppleScript<bool>(ProcessSerialNumber const*, bool*, uint32_t,
                                                                 char const*, std::vector<int32_t> const&);
template bool PresentationWatcher::getValueFromAppleScript<int>(ProcessSerialNumber const*, int*, uint32_t,
                                                                char const*, std::vector<int32_t> const&);
template bool PresentationWatcher::getValueFromAppleScript<unsigned long>(ProcessSerialNumber const*,
                                                                          unsigned long*, uint32_t,
                                                                          char const*,
                                                                          std::vector<int32_t> const&);
template bool PresentationWatcher::getValueFromAppleScript<OptionalText>(ProcessSerialNumber const*,
                                                                         OptionalText*, uint32_t, char const*,
                                                                         std::vector<int32_t> const&);

SlideRequest::SlideRequest(PresentationWatcher* watcher, int32_t contentFlags)
    : m_watcher(VtBase::ObjectRef<PresentationWatcher>::retain(watcher)), m_contentFlags(contentFlags) {}

SlideRequest::~SlideRequest() = default;

PresentationWatcher* ApplescriptImpl::frontmostWatcher(Candidates const& candidates) {
    for (ProcessSerialNumber const& owner : AppleEventTransport::current().windowOwnersFrontToBack())
        for (auto const& [process, watcher] : candidates)
            if (process == owner)
                return watcher;
    return nullptr;
}

std::unique_ptr<AppleEventInterface> KeynoteWatcher::sendAppleEventV(ProcessSerialNumber const*,
                                                                     uint32_t eventClass, uint32_t eventId,
                                                                     char const* format,
                                                                     std::vector<int32_t> const& arguments) {
    AppleEventAddress address;
    address.bySignature = true;
    address.signature = fourCC("keyn");
    return AppleEventTransport::current().send(address, eventClass, eventId, format, arguments);
}

std::unique_ptr<SlideRequest> KeynoteWatcher::createSlideRequest(int32_t contentFlags) {
    return std::make_unique<KeynoteSlideRequest>(this, contentFlags);
}

std::unique_ptr<SlideInfo> KeynoteSlideRequest::execute() {
    PresentationWatcher& w = *watcher();
    ProcessSerialNumber process;
    if (!w.findProcess(&process)) {
        w.forgetSlide();
        return nullptr;
    }
    uint32_t const getData = fourCC("getd");
    bool playing = false;
    if (!w.getValueFromAppleScript(&process, &playing, getData, KeynoteQuery::Playing) || !playing) {
        w.forgetSlide();
        return nullptr;
    }
    double const now = presentationClockNow();
    int slideId = 0;
    if (!w.getValueFromAppleScript(&process, &slideId, getData, KeynoteQuery::CurrentSlideId))
        return nullptr;
    auto info = std::make_unique<SlideInfo>(now);
    info->setApplicationName(w.applicationName());
    info->setSlideId(slideId);
    if (!w.slideIdChanged(slideId))
        return info;
    bool skipped = true;
    if (!w.getValueFromAppleScript(&process, &skipped, getData, KeynoteQuery::SlideSkipped, {slideId}) ||
        skipped)
        return info;
    int32_t const flags = contentFlags();
    OptionalText text;
    if ((flags & 1) &&
        w.getValueFromAppleScript(&process, &text, getData, KeynoteQuery::SlideTitle, {slideId}))
        info->setTitle(text);
    text.reset();
    if ((flags & 2) &&
        w.getValueFromAppleScript(&process, &text, getData, KeynoteQuery::SlideBody, {slideId}))
        info->setText(text);
    text.reset();
    if ((flags & 4) &&
        w.getValueFromAppleScript(&process, &text, getData, KeynoteQuery::SlideNotes, {slideId}))
        info->setNotes(text);
    return info;
}

} // namespace KryCapture
