#include "rendering/movie/SharedMovieTextureExtractor.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/MovieDecoderBudget.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <atomic>

namespace VtRenderLib {

namespace {

// Serials of pictures across every extractor, so that a clip moved from one file's extractor to
// another's never mistakes a picture for the one it had.
std::atomic<unsigned long long> s_serials{0};

unsigned long long nextSerial() {
    return ++s_serials;
}

// A decoder standing before the time by up to this many ticks plays on to it rather than seeking.
constexpr long long kPlaysOnTicks = 8;

} // namespace

SharedMovieTextureExtractor::SharedMovieTextureExtractor(Opener opener,
                                                         std::shared_ptr<MovieDecoderBudget> budget,
                                                         std::size_t bytesPerDecoder)
    : m_opener(std::move(opener)), m_budget(std::move(budget)), m_bytesPerDecoder(bytesPerDecoder) {
    Slot first;
    first.decoder = m_opener();
    first.serial = nextSerial();
    m_picturesAreOpaque = first.decoder->picturesAreOpaque();
    m_slots.push_back(std::move(first));
    m_budget->enrol(this);
}

SharedMovieTextureExtractor::~SharedMovieTextureExtractor() {
    m_budget->leave(this);
}

bool SharedMovieTextureExtractor::usedThisFrame(Slot const& slot) const {
    return m_budget->countsFrames() ? slot.lastFrame == m_budget->frame() : false;
}

std::size_t SharedMovieTextureExtractor::pick(VtMediaLib::RationalTime const& time, bool premultiply) {
    // Without frames there is no telling one clip's turn from another's: one decoder, moved to each time.
    if (!m_budget->countsFrames())
        return 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].time && *m_slots[i].time == time && m_slots[i].premultiply == premultiply)
            return i;
    std::optional<std::size_t> playsOn;
    std::optional<std::size_t> free;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot const& slot = m_slots[i];
        if (usedThisFrame(slot))
            continue;
        if (slot.time && slot.decoder && *slot.time < time &&
            time - *slot.time <= VtMediaLib::RationalTime(kPlaysOnTicks))
            playsOn = i;
        if (!free || (slot.decoder && !m_slots[*free].decoder) ||
            (!slot.decoder == !m_slots[*free].decoder && slot.lastUse < m_slots[*free].lastUse))
            free = i;
    }
    if (playsOn)
        return *playsOn;
    if (free)
        return *free;
    if (m_slots.size() < kMostDecoders) {
        m_slots.emplace_back();
        m_slots.back().serial = nextSerial();
        return m_slots.size() - 1;
    }
    auto const oldest = std::min_element(m_slots.begin(), m_slots.end(),
                                         [](Slot const& a, Slot const& b) { return a.lastUse < b.lastUse; });
    return static_cast<std::size_t>(oldest - m_slots.begin());
}

MovieTextureExtractor* SharedMovieTextureExtractor::openSlot(std::size_t index) const {
    Slot& slot = m_slots[index];
    if (slot.decoder)
        return slot.decoder.get();
    try {
        slot.decoder = m_opener();
    } catch (VtRenderLibException const& error) {
        // The file was read before; one gone since (or replaced by something unreadable) shows nothing
        // until its source says it changed, as an offline one does.
        VtLog::warn("SharedMovieTextureExtractor: the movie could not be opened again: ", error.what());
        return nullptr;
    }
    if (slot.time) {
        // Back at its time, the texture holds what it held when it was closed.
        slot.decoder->extractFrameAtTime(*slot.time, slot.premultiply);
    }
    return slot.decoder.get();
}

bool SharedMovieTextureExtractor::extractFrameAtTime(VtMediaLib::RationalTime const& time, bool premultiply) {
    m_budget->noteExtraction();
    std::size_t const index = pick(time, premultiply);
    bool const moved = index != m_current;
    m_current = index;
    Slot& slot = m_slots[index];
    bool const wasOpen = slot.decoder != nullptr;
    MovieTextureExtractor* const decoder = openSlot(index);
    slot.lastFrame = m_budget->frame();
    slot.lastUse = m_budget->nextUse();
    if (!decoder)
        return false;
    bool written = decoder->extractFrameAtTime(time, premultiply);
    // A decoder opened again for another time was put back at its old one first: the picture is new.
    written = written || (!wasOpen && slot.time && !(*slot.time == time));
    slot.time = time;
    slot.premultiply = premultiply;
    if (written)
        slot.serial = nextSerial();
    // What a newly opened decoder took may leave the idle ones over the budget.
    if (!wasOpen)
        m_budget->trim();
    return written || moved;
}

MovieTextureExtractor* SharedMovieTextureExtractor::current() const {
    // Drawing from the texture uses its decoder as much as an extraction does (a device frame's
    // picture is extracted once and drawn every frame).
    Slot& slot = m_slots[m_current];
    slot.lastFrame = m_budget->frame();
    slot.lastUse = m_budget->nextUse();
    return openSlot(m_current);
}

GLuint SharedMovieTextureExtractor::textureName() const {
    MovieTextureExtractor const* const decoder = current();
    return decoder ? decoder->textureName() : 0;
}

PixelBuffer const* SharedMovieTextureExtractor::pictureNotInTexture() const {
    MovieTextureExtractor const* const decoder = current();
    return decoder ? decoder->pictureNotInTexture() : nullptr;
}

GLuint SharedMovieTextureExtractor::textureNameAsItIs() const {
    MovieTextureExtractor const* const decoder = current();
    return decoder ? decoder->textureNameAsItIs() : 0;
}

GLenum SharedMovieTextureExtractor::textureTarget() const {
    MovieTextureExtractor const* const decoder = m_slots[m_current].decoder.get();
    return decoder ? decoder->textureTarget() : GLenum(GL_TEXTURE_RECTANGLE_ARB);
}

TextureCoordinates SharedMovieTextureExtractor::textureCoordinates() const {
    Slot const& slot = m_slots[m_current];
    return slot.decoder ? slot.decoder->textureCoordinates() : slot.coordinates;
}

bool SharedMovieTextureExtractor::textureIsFlipped() const {
    return textureCoordinates().textureIsFlipped();
}

bool SharedMovieTextureExtractor::textureIsOpaque() const {
    Slot const& slot = m_slots[m_current];
    return slot.decoder ? slot.decoder->textureIsOpaque() : slot.opaque;
}

void SharedMovieTextureExtractor::detachFromCurrentThreadIfNotAlready() const {
    for (Slot const& slot : m_slots)
        if (slot.decoder)
            slot.decoder->detachFromCurrentThreadIfNotAlready();
}

unsigned long long SharedMovieTextureExtractor::pictureSerial() const {
    return m_slots[m_current].serial;
}

std::size_t SharedMovieTextureExtractor::openDecoders() const {
    return static_cast<std::size_t>(std::count_if(m_slots.begin(), m_slots.end(),
                                                  [](Slot const& slot) { return slot.decoder != nullptr; }));
}

void SharedMovieTextureExtractor::collectIdle(unsigned long long usedSince,
                                              std::vector<IdleDecoder>& idle) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot const& slot = m_slots[i];
        if (!slot.decoder)
            continue;
        bool const busy = m_budget->countsFrames() ? slot.lastFrame >= usedSince : i == m_current;
        if (!busy)
            idle.push_back(IdleDecoder{slot.lastUse, m_bytesPerDecoder,
                                       const_cast<SharedMovieTextureExtractor*>(this), i});
    }
}

void SharedMovieTextureExtractor::closeDecoder(std::size_t index) {
    Slot& slot = m_slots[index];
    if (!slot.decoder)
        return;
    slot.coordinates = slot.decoder->textureCoordinates();
    slot.opaque = slot.decoder->textureIsOpaque();
    slot.decoder.reset();
}

} // namespace VtRenderLib
