#include "recorder/PresentationDataPoller.h"

#include "recorder/PowerpointWatcher.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace KryCapture {

PresentationDataPoller::PresentationDataPoller() : m_ring(2), m_chooser(std::make_unique<ApplescriptImpl>()) {
    for (int32_t i = 0; i < m_ring.size(); ++i)
        m_ring.setAt(i, new Buffer<SlideInfo>());
    m_watchers.push_back(VtBase::ObjectRef<PresentationWatcher>::retain(new KeynoteWatcher()));
    m_watchers.push_back(VtBase::ObjectRef<PresentationWatcher>::retain(new PowerpointWatcher()));
}

PresentationDataPoller::~PresentationDataPoller() = default;

void PresentationDataPoller::setHandler(HandlerType* handler) {
    m_handler = VtBase::ObjectRef<HandlerType>::retain(handler);
}

void PresentationDataPoller::poll(double) {
    if (m_flushed) {
        // A new recording after a stop: the ring starts empty again.
        for (int32_t i = 0; i < m_ring.size(); ++i)
            m_ring.at(i)->handshake.markEmpty();
        m_ring.rewind();
        m_flushed = false;
    }
    if (!AppleEventTransport::current().available()) {
        // Every recording of this desktop is without slides: a note for whoever asks to hear more, not a
        // warning on each recording.
        if (!m_toldUnavailable)
            VtLog::info(
                "Slide capture is not available: presentation programs cannot be asked for their slides "
                "here");
        m_toldUnavailable = true;
        return;
    }
    ApplescriptInterface::Candidates candidates;
    for (auto const& watcher : m_watchers) {
        ProcessSerialNumber process;
        if (watcher->findProcess(&process))
            candidates.emplace_back(process, watcher.get());
    }
    if (candidates.empty())
        return;
    PresentationWatcher* front = m_chooser->frontmostWatcher(candidates);
    if (front == nullptr)
        return;
    std::unique_ptr<SlideRequest> request = front->createSlideRequest(-1);
    if (!request)
        return;
    std::unique_ptr<SlideInfo> record = request->execute();
    if (!record)
        return;
    Buffer<SlideInfo>* element = m_ring.takeRead();
    element->handshake.waitUntilEmpty();
    element->time = record->time() - (m_provider != nullptr ? m_provider->timeOffset() : 0.0);
    element->value = *record;
    element->handshake.markFull();
}

void PresentationDataPoller::write() {
    if (m_flushed)
        return;
    Buffer<SlideInfo>* element = m_ring.nextWrite();
    element->handshake.waitUntilFull();
    if (element->value.title() && !element->value.written() && m_handler) {
        // Written once, whether or not its files took it: a failed file stops the recording.
        element->value.setWritten(true);
        try {
            m_handler->event(this, element);
        } catch (...) {
            element->handshake.markEmpty();
            throw;
        }
    }
    element->handshake.markEmpty();
}

void PresentationDataPoller::flush() {
    for (int32_t i = 0; i < m_ring.size(); ++i) {
        Buffer<SlideInfo>* element = m_ring.at(i);
        element->handshake.waitUntilEmpty();
        // Lets a waiting write step go on; the element is not written again.
        element->value.setWritten(true);
    }
    m_flushed = true;
    for (int32_t i = 0; i < m_ring.size(); ++i)
        m_ring.at(i)->handshake.markFull();
}

PresentationDataWriter::PresentationDataWriter(std::string folder, std::string titlesName,
                                               std::string textsName, std::string notesName)
    : m_folder(std::move(folder)), m_titlesName(std::move(titlesName)), m_textsName(std::move(textsName)),
      m_notesName(std::move(notesName)) {
    m_writers[0] = VtBase::ObjectRef<TextWriter>::retain(new TextWriter(m_folder + m_titlesName));
    m_writers[1] = VtBase::ObjectRef<TextWriter>::retain(new TextWriter(m_folder + m_textsName));
    m_writers[2] = VtBase::ObjectRef<TextWriter>::retain(new TextWriter(m_folder + m_notesName));
    for (auto const& writer : m_writers)
        writer->flushEachRecord = true;
}

PresentationDataWriter::~PresentationDataWriter() = default;

void PresentationDataWriter::startCapture() {
    for (auto const& writer : m_writers)
        writer->startCapture();
}

void PresentationDataWriter::stoppingCapture() {
    for (auto const& writer : m_writers)
        writer->stoppingCapture();
}

void PresentationDataWriter::stopCapture() {
    for (auto const& writer : m_writers)
        writer->stopCapture();
}

double PresentationDataWriter::pausingCapture(double elapsed) {
    for (auto const& writer : m_writers)
        writer->pausingCapture(elapsed);
    return 0.0;
}

void PresentationDataWriter::pauseCapture(double until) {
    for (auto const& writer : m_writers)
        writer->pauseCapture(until);
}

void PresentationDataWriter::unpauseCapture() {
    for (auto const& writer : m_writers)
        writer->unpauseCapture();
}

void PresentationDataWriter::event(PresentationDataPoller* poller, Buffer<SlideInfo>* element) {
    OptionalText const* texts[3] = {&element->value.title(), &element->value.text(), &element->value.notes()};
    for (int i = 0; i < 3; ++i) {
        if (!*texts[i])
            continue;
        // The text ends at its first zero byte, as an 8-bit string would.
        std::string const& whole = **texts[i];
        Buffer<std::string> record;
        record.handshake.waitUntilEmpty();
        record.value = whole.substr(0, whole.find('\0'));
        record.time = element->time;
        record.handshake.markFull();
        m_writers[i]->event(poller, &record);
    }
}

} // namespace KryCapture
