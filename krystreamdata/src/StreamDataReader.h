// Reads a stream data file back: its start time and its time-stamped samples, with or without the
// "bnfh" header. A record that ends early or is damaged ends the file: what follows it could not be
// told apart from noise. Any thread; one reader per stream.
#pragma once

#include "krystreamdata/StreamDataPayload.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace KryStreamData {

template <typename T> struct StreamData {
    double startTime = 0;
    std::vector<std::pair<double, T>> records;
};

namespace detail {

struct StreamDataHeader {
    // False for a file of the older form, which begins with its first record.
    bool present = false;
    // 0 without a header.
    int32_t version = 0;
    double startTime = 0;
};

// Reads the header (or, without one, takes the first record's time stamp as the start time) and
// leaves the stream at the first record; false when the start time cannot be read.
bool readStreamDataHeader(std::istream& in, StreamDataHeader* header);
bool readStreamDataHeader(std::istream& in, double* startTime);

template <typename T> bool readRecordPayload(std::istream& in, T* value) {
    binaryRead(in, value);
    return bool(in);
}

inline bool readRecordPayload(std::istream& in, DirtyRectArray* value) {
    return binaryRead(in, value) && bool(in);
}

// Appends the whole records from the stream's position to its end, or to the first damaged one.
template <typename T> void readStreamDataRecords(std::istream& in, StreamData<T>* data) {
    for (;;) {
        double time = 0;
        in.read(reinterpret_cast<char*>(&time), sizeof time);
        if (!in)
            break;
        T value{};
        if (!readRecordPayload(in, &value))
            break;
        data->records.emplace_back(time, std::move(value));
    }
}

} // namespace detail

template <typename T> std::optional<StreamData<T>> readStreamData(std::istream& in) {
    StreamData<T> data;
    if (!detail::readStreamDataHeader(in, &data.startTime))
        return std::nullopt;
    detail::readStreamDataRecords(in, &data);
    return data;
}

// None when the file cannot be opened or its start time cannot be read.
template <typename T> std::optional<StreamData<T>> readStreamDataFile(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return readStreamData<T>(in);
}

} // namespace KryStreamData
