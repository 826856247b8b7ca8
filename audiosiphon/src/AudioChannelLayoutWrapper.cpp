#include "audiosiphon/AudioChannelLayoutWrapper.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace AudioSiphon {

namespace {

// A cleared layout record with room for `descriptions` after the one the record declares.
AudioChannelLayout* allocateLayout(std::uint32_t descriptions) {
    void* memory = std::calloc(1, AudioChannelLayoutWrapper::byteSizeFor(descriptions));
    if (!memory)
        throw std::bad_alloc();
    return static_cast<AudioChannelLayout*>(memory);
}

AudioChannelLayout* copyOf(AudioChannelLayout const* layout) {
    if (!layout)
        return nullptr;
    AudioChannelLayout* copy = allocateLayout(layout->mNumberChannelDescriptions);
    copy->mChannelLayoutTag = layout->mChannelLayoutTag;
    copy->mChannelBitmap = layout->mChannelBitmap;
    copy->mNumberChannelDescriptions = layout->mNumberChannelDescriptions;
    std::memcpy(reinterpret_cast<char*>(copy) + offsetof(AudioChannelLayout, mChannelDescriptions),
                reinterpret_cast<char const*>(layout) + offsetof(AudioChannelLayout, mChannelDescriptions),
                sizeof(AudioChannelDescription) * layout->mNumberChannelDescriptions);
    return copy;
}

} // namespace

std::size_t AudioChannelLayoutWrapper::byteSizeFor(std::uint32_t descriptions) {
    return sizeof(AudioChannelLayout) + sizeof(AudioChannelDescription) * descriptions;
}

AudioChannelLayoutWrapper::AudioChannelLayoutWrapper() : m_layout(allocateLayout(0)) {}

AudioChannelLayoutWrapper::AudioChannelLayoutWrapper(AudioChannelLayout const* layout)
    : m_layout(copyOf(layout)) {}

AudioChannelLayoutWrapper::AudioChannelLayoutWrapper(AudioChannelLayoutWrapper const& other)
    : m_layout(copyOf(other.m_layout)) {}

AudioChannelLayoutWrapper& AudioChannelLayoutWrapper::operator=(AudioChannelLayoutWrapper const& other) {
    if (this != &other) {
        AudioChannelLayout* copy = copyOf(other.m_layout);
        std::free(m_layout);
        m_layout = copy;
    }
    return *this;
}

AudioChannelLayoutWrapper::~AudioChannelLayoutWrapper() {
    std::free(m_layout);
}

std::size_t AudioChannelLayoutWrapper::byteSize() const {
    return m_layout ? byteSizeFor(m_layout->mNumberChannelDescriptions) : 0;
}

AudioChannelLayoutWrapper* AudioChannelLayoutWrapper::createEmptyLayout(std::uint32_t descriptions) {
    auto wrapper = std::make_unique<AudioChannelLayoutWrapper>(nullptr);
    wrapper->m_layout = allocateLayout(descriptions);
    wrapper->m_layout->mNumberChannelDescriptions = descriptions;
    return wrapper.release();
}

} // namespace AudioSiphon
