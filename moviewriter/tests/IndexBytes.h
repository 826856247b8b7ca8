// Reading back a recovery index in the tests: the whole file, and little-endian fields in it.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace MovieWriterTest {

inline std::vector<uint8_t> readAll(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline uint32_t le32(std::vector<uint8_t> const& b, size_t at) {
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}

inline uint64_t le64(std::vector<uint8_t> const& b, size_t at) {
    return uint64_t(le32(b, at)) | uint64_t(le32(b, at + 4)) << 32;
}

inline std::string label(std::vector<uint8_t> const& b, size_t at) {
    return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}

} // namespace MovieWriterTest
