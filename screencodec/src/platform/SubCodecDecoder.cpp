#include "screencodec/platform/SubCodecDecoder.h"

#include <sstream>

namespace VtScreenCodec {

namespace {
std::string codeText(OSType code) {
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>(code >> (24 - 8 * i));
    return s;
}
} // namespace

SubCodecDecoder::SubCodecDecoder(CodecRegistry& registry, OSType codecType, int16_t width, int16_t height,
                                 int16_t depth) {
    m_description.cType = codecType;
    m_description.width = width;
    m_description.height = height;
    m_description.depth = depth;
    ComponentRegistration const* component = registry.lookupDecoder(codecType);
    if (!component)
        throw CodecRegistryError("No decoder registered for '" + codeText(codecType) + "'");
    m_instance = registry.openComponent(component);
    if (!m_instance)
        throw CodecRegistryError("Unable to open the decoder for '" + codeText(codecType) + "'");
    const ComponentResult result =
        CallComponent(m_instance, kImageCodecInitializeSelect, reinterpret_cast<intptr_t>(&m_subCodec));
    if (result != noErr) {
        CloseComponent(m_instance);
        std::ostringstream text;
        text << "Decoder for '" << codeText(codecType) << "' failed to initialise (" << result << ")";
        throw CodecRegistryError(text.str());
    }
    m_userRecord.assign(
        static_cast<size_t>(m_subCodec.decompressRecordSize > 0 ? m_subCodec.decompressRecordSize : 0), 0);
}

SubCodecDecoder::~SubCodecDecoder() {
    if (m_instance)
        CloseComponent(m_instance);
}

ComponentResult SubCodecDecoder::decodeFrame(uint8_t const* data, int32_t size, uint8_t* pixels,
                                             int32_t rowBytes) {
    CodecDecompressParams params;
    params.imageDescription = &m_description;
    params.data = data;
    params.bufferSize = size;
    params.dstPixMap.baseAddr = pixels;
    params.dstPixMap.rowBytes = rowBytes;
    params.dstPixMap.bounds = {0, 0, m_description.height, m_description.width};
    params.dstPixMap.pixelSize = 32;
    params.destRect = params.dstPixMap.bounds;
    params.capabilities = &m_capabilities;
    ComponentResult result =
        CallComponent(m_instance, kImageCodecPreflightSelect, reinterpret_cast<intptr_t>(&params));
    if (result != noErr)
        return result;
    ImageSubCodecDecompressRecord record;
    record.codecData = data;
    record.userDecompressRecord = m_userRecord.empty() ? nullptr : m_userRecord.data();
    result = CallComponent(m_instance, kImageCodecBeginBandSelect, reinterpret_cast<intptr_t>(&params),
                           reinterpret_cast<intptr_t>(&record), 0);
    if (result != noErr)
        return result;
    result = CallComponent(m_instance, kImageCodecDrawBandSelect, reinterpret_cast<intptr_t>(&record));
    if (result != noErr)
        return result;
    return CallComponent(m_instance, kImageCodecEndBandSelect, reinterpret_cast<intptr_t>(&record));
}

} // namespace VtScreenCodec
