#include "audiosiphon/AudioChannelLayouts.h"

#include <cstring>
#include <vector>

namespace AudioSiphon {

namespace {

constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;

struct NamedLayout {
    std::uint32_t tag;
    std::vector<std::uint32_t> labels;
};

std::vector<NamedLayout> const& namedLayouts() {
    static std::vector<NamedLayout> const layouts = {
        {kAudioChannelLayoutTag_Mono, {kAudioChannelLabel_Mono}},
        {kAudioChannelLayoutTag_Stereo, {kAudioChannelLabel_Left, kAudioChannelLabel_Right}},
        {kAudioChannelLayoutTag_Quadraphonic,
         {kAudioChannelLabel_Left, kAudioChannelLabel_Right, kAudioChannelLabel_LeftSurround,
          kAudioChannelLabel_RightSurround}},
        {kAudioChannelLayoutTag_MPEG_5_0_A,
         {kAudioChannelLabel_Left, kAudioChannelLabel_Right, kAudioChannelLabel_Center,
          kAudioChannelLabel_LeftSurround, kAudioChannelLabel_RightSurround}},
        {kAudioChannelLayoutTag_MPEG_5_1_A,
         {kAudioChannelLabel_Left, kAudioChannelLabel_Right, kAudioChannelLabel_Center,
          kAudioChannelLabel_LFEScreen, kAudioChannelLabel_LeftSurround, kAudioChannelLabel_RightSurround}},
    };
    return layouts;
}

bool labelsForTag(std::uint32_t tag, std::vector<std::uint32_t>& labels) {
    if ((tag & 0xFFFF0000u) == kAudioChannelLayoutTag_DiscreteInOrder) {
        labels.clear();
        for (std::uint32_t i = 0; i < (tag & 0xFFFFu); ++i)
            labels.push_back(kAudioChannelLabel_Discrete_0 | i);
        return true;
    }
    for (auto const& named : namedLayouts()) {
        if (named.tag == tag) {
            labels = named.labels;
            return true;
        }
    }
    return false;
}

// Bit i of a bitmap stands for label i + 1 (left, right, centre, LFE, surrounds, ...).
std::vector<std::uint32_t> labelsForBitmap(std::uint32_t bitmap) {
    std::vector<std::uint32_t> labels;
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        if (bitmap & (1u << bit))
            labels.push_back(bit + 1);
    }
    return labels;
}

std::uint32_t layoutSize(std::size_t descriptions) {
    return static_cast<std::uint32_t>(12 + 20 * descriptions);
}

OSStatus writeLayout(std::vector<std::uint32_t> const& labels, std::uint32_t* ioSize, void* out) {
    std::uint32_t const needed = layoutSize(labels.size());
    if (!ioSize || !out || *ioSize < needed)
        return kAudioFormatBadPropertySizeError;
    std::memset(out, 0, needed);
    auto* layout = static_cast<AudioChannelLayout*>(out);
    layout->mChannelLayoutTag = kAudioChannelLayoutTag_UseChannelDescriptions;
    layout->mNumberChannelDescriptions = static_cast<std::uint32_t>(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        std::memcpy(static_cast<unsigned char*>(out) + 12 + 20 * i, &labels[i], 4);
    *ioSize = needed;
    return noErr;
}

std::uint32_t readWord(void const* specifier) {
    std::uint32_t value = 0;
    std::memcpy(&value, specifier, 4);
    return value;
}

// The channels of the layout that a tag or a bitmap names, as the two layout properties take them.
OSStatus layoutLabels(FourCharCode property, std::uint32_t specifierSize, void const* specifier,
                      std::vector<std::uint32_t>& labels) {
    if (specifierSize < 4)
        return kAudioFormatBadPropertySizeError;
    if (property == kAudioFormatProperty_ChannelLayoutForBitmap) {
        labels = labelsForBitmap(readWord(specifier));
        return noErr;
    }
    return labelsForTag(readWord(specifier), labels) ? noErr : kAudioFormatUnknownFormatError;
}

} // namespace

OSStatus AudioFormatGetPropertyInfo(FourCharCode property, std::uint32_t specifierSize, void const* specifier,
                                    std::uint32_t* outSize) {
    if (!specifier || !outSize)
        return paramErr;
    std::vector<std::uint32_t> labels;
    switch (property) {
    case kAudioFormatProperty_ChannelLayoutForTag:
    case kAudioFormatProperty_ChannelLayoutForBitmap:
        if (OSStatus const status = layoutLabels(property, specifierSize, specifier, labels); status != noErr)
            return status;
        *outSize = layoutSize(labels.size());
        return noErr;
    case kAudioFormatProperty_TagForChannelLayout:
        *outSize = 4;
        return noErr;
    default:
        return kAudioFormatUnsupportedPropertyError;
    }
}

OSStatus AudioFormatGetProperty(FourCharCode property, std::uint32_t specifierSize, void const* specifier,
                                std::uint32_t* ioSize, void* outData) {
    if (!specifier)
        return paramErr;
    std::vector<std::uint32_t> labels;
    switch (property) {
    case kAudioFormatProperty_ChannelLayoutForTag:
    case kAudioFormatProperty_ChannelLayoutForBitmap:
        if (OSStatus const status = layoutLabels(property, specifierSize, specifier, labels); status != noErr)
            return status;
        return writeLayout(labels, ioSize, outData);
    case kAudioFormatProperty_TagForChannelLayout: {
        if (specifierSize < 12 || !ioSize || *ioSize < 4 || !outData)
            return kAudioFormatBadPropertySizeError;
        auto const* layout = static_cast<AudioChannelLayout const*>(specifier);
        std::uint32_t tag = layout->mChannelLayoutTag;
        if (tag == kAudioChannelLayoutTag_UseChannelBitmap) {
            labels = labelsForBitmap(layout->mChannelBitmap);
        } else if (tag == kAudioChannelLayoutTag_UseChannelDescriptions) {
            if (specifierSize < layoutSize(layout->mNumberChannelDescriptions))
                return kAudioFormatBadPropertySizeError;
            for (std::uint32_t i = 0; i < layout->mNumberChannelDescriptions; ++i)
                labels.push_back(readWord(static_cast<unsigned char const*>(specifier) + 12 + 20 * i));
        } else {
            std::memcpy(outData, &tag, 4);
            *ioSize = 4;
            return noErr;
        }
        for (auto const& named : namedLayouts()) {
            if (named.labels == labels) {
                std::memcpy(outData, &named.tag, 4);
                *ioSize = 4;
                return noErr;
            }
        }
        bool discrete = !labels.empty();
        for (std::size_t i = 0; i < labels.size(); ++i)
            discrete = discrete && labels[i] == (kAudioChannelLabel_Discrete_0 | i);
        if (!discrete)
            return kAudioFormatUnknownFormatError;
        tag = kAudioChannelLayoutTag_DiscreteInOrder | static_cast<std::uint32_t>(labels.size());
        std::memcpy(outData, &tag, 4);
        *ioSize = 4;
        return noErr;
    }
    default:
        return kAudioFormatUnsupportedPropertyError;
    }
}

} // namespace AudioSiphon
