/*
 * Copies, clears and extends the record of one slide. Body text and notes grow piece by piece
 * through the same helper, which keeps an absent field absent until a piece arrives.
 */
#include "recorder/SlideInfo.h"

namespace KryCapture {

namespace {

void append(OptionalText& field, OptionalText const& piece) {
    if (!piece)
        return;
    // Each piece ends in its own line break: "a" then "b" gives "a\nb\n", and an empty but present
    // piece still adds a break.
    field = field.value_or("") + *piece + "\n";
}

} // namespace

// Unlike assignment, this copy keeps the written flag.
SlideInfo::SlideInfo(SlideInfo const& other)
    : Object(), m_time(other.m_time), m_slideId(other.m_slideId), m_slideIndex(other.m_slideIndex),
      m_title(other.m_title), m_text(other.m_text), m_notes(other.m_notes),
      m_applicationName(other.m_applicationName), m_written(other.m_written) {}

SlideInfo& SlideInfo::operator=(SlideInfo const& other) {
    // Without this check, clear() would wipe the source before it is read.
    if (this == &other)
        return *this;
    clear();
    m_time = other.m_time;
    m_slideId = other.m_slideId;
    m_slideIndex = other.m_slideIndex;
    m_title = other.m_title;
    m_text = other.m_text;
    m_notes = other.m_notes;
    m_applicationName = other.m_applicationName;
    return *this;
}

void SlideInfo::clear() {
    m_written = false;
    m_time = 0;
    m_slideId = 0;
    m_slideIndex = 0;
    m_title.reset();
    m_text.reset();
    m_notes.reset();
    m_applicationName.reset();
}

void SlideInfo::appendText(OptionalText const& piece) {
    append(m_text, piece);
}

void SlideInfo::appendNotes(OptionalText const& piece) {
    append(m_notes, piece);
}

} // namespace KryCapture
