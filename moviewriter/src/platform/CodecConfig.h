// The decoder configuration records that sample descriptions carry for H.264 ('avcC') and AAC
// ('esds'), built from and read back into the bytes libavcodec uses. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace VtRenderLib::platform {

// The 'avcC' payload for parameter sets given as an Annex B byte stream (start codes); a payload
// already in 'avcC' form is returned as it is. Nothing when there is no sequence parameter set.
std::optional<std::vector<uint8_t>> avcConfigurationFromAnnexB(std::vector<uint8_t> const& parameterSets);

// An H.264 access unit as the file holds it: each NAL unit behind its four-byte big-endian length
// instead of a start code.
void annexBToLengthPrefixed(uint8_t const* data, size_t size, std::vector<uint8_t>& out);

// The 'esds' payload (version, flags and the elementary stream descriptor) for an AAC stream.
std::vector<uint8_t> esdsForAudioSpecificConfig(std::vector<uint8_t> const& audioSpecificConfig);
// The audio specific configuration inside an 'esds' payload; nothing when it has none.
std::optional<std::vector<uint8_t>> audioSpecificConfigFromEsds(std::vector<uint8_t> const& esds);

} // namespace VtRenderLib::platform
