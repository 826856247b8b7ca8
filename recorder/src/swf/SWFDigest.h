// MD5 digests (through OpenSSL's libcrypto) by which the SWF writer finds a bitmap it already wrote.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace SWFDigest {

std::array<uint8_t, 16> md5(uint8_t const* data, size_t length);

} // namespace SWFDigest
