// Walks a recovery index record by record, as a reader of the format does.
#pragma once

#include "IndexBytes.h"

#include <set>
#include <stdexcept>
#include <utility>

namespace MovieWriterTest {

struct IndexRecord {
    std::string label;
    uint32_t trackId;
    size_t offset;
    size_t size;
};

inline std::vector<IndexRecord> indexRecords(std::vector<uint8_t> const& b) {
    if (b.size() < 12 || label(b, 0) != "RCVR")
        throw std::runtime_error("no index header");
    std::vector<IndexRecord> records;
    // Keyed by the third letter of the label, V or A, as well as the id, so a video and an audio
    // track with the same id each count as new once.
    std::set<std::pair<char, uint32_t>> described;
    size_t at = 12;
    while (at < b.size()) {
        std::string l = label(b, at);
        uint32_t id = le32(b, at + 4);
        size_t size = 0;
        if (l == "QTVH")
            size = 62;
        else if (l == "QTAH")
            size = 20;
        else if (l == "QTTH")
            size = 12;
        else if (l == "QTTS")
            size = 16 + le32(b, at + 8) + 8;
        else if (l == "QTVS" || l == "QTAS") {
            size = l == "QTVS" ? 44 : 40;
            // Only a track's first sample record has the description. With one of 100 bytes, a
            // first QTAS takes 40 + 4 + 100 = 144 bytes and the next 40.
            if (described.insert({l[2], id}).second)
                size += 4 + le32(b, at + 8);
        } else
            throw std::runtime_error("unknown record " + l);
        records.push_back({l, id, at, size});
        at += size;
    }
    // A last record that is cut short pushes the position past the end.
    if (at != b.size())
        throw std::runtime_error("a record runs past the end");
    return records;
}

} // namespace MovieWriterTest
