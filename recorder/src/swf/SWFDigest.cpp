/*
 * Hashes a byte range in one libcrypto call and returns the 16 raw digest bytes.
 */
#include "recorder/swf/SWFDigest.h"

#include <openssl/evp.h>

namespace SWFDigest {

std::array<uint8_t, 16> md5(uint8_t const* data, size_t length) {
    std::array<uint8_t, 16> digest{};
    unsigned int size = 0;
    EVP_Digest(data, length, digest.data(), &size, EVP_md5(), nullptr);
    return digest;
}

} // namespace SWFDigest
