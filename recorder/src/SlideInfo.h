// One sampled slide of a presentation program: when it was seen, its id or show position, its
// title, body text and notes (each may be absent), the program's name, and whether it was handed
// to the slide files. Texts are UTF-8. Owned by whoever holds it; one thread at a time.
#pragma once

#include "vtbase/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KryCapture {

using OptionalText = std::optional<std::string>;

class SlideInfo : public virtual VtBase::Object {
public:
    SlideInfo() = default;
    explicit SlideInfo(double time) : m_time(time) {}
    SlideInfo(SlideInfo const& other);
    // Copies everything but `written`, which stays clear.
    SlideInfo& operator=(SlideInfo const& other);

    void clear();

    void setTime(double time) { m_time = time; }
    void setSlideId(int32_t id) { m_slideId = id; }
    void setSlideIndex(int32_t index) { m_slideIndex = index; }
    void setTitle(OptionalText title) { m_title = std::move(title); }
    void setText(OptionalText text) { m_text = std::move(text); }
    void setNotes(OptionalText notes) { m_notes = std::move(notes); }
    // An absent piece is ignored; otherwise the piece and a line break are added.
    void appendText(OptionalText const& piece);
    void appendNotes(OptionalText const& piece);
    void setApplicationName(char const* name) { m_applicationName = name; }
    void setWritten(bool written) { m_written = written; }

    double time() const { return m_time; }
    int32_t slideId() const { return m_slideId; }
    int32_t slideIndex() const { return m_slideIndex; }
    OptionalText const& title() const { return m_title; }
    OptionalText const& text() const { return m_text; }
    OptionalText const& notes() const { return m_notes; }
    OptionalText const& applicationName() const { return m_applicationName; }
    bool written() const { return m_written; }

private:
    double m_time = 0;
    int32_t m_slideId = 0;
    int32_t m_slideIndex = 0;
    OptionalText m_title;
    OptionalText m_text;
    OptionalText m_notes;
    OptionalText m_applicationName;
    bool m_written = false;
};

} // namespace KryCapture
