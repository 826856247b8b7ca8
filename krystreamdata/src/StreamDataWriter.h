// Writes one stream data file: its header with the start time when opened, then one record per
// sample (the time stamp, then the payload). The recorder's side-stream handlers write through it,
// so the files they leave are the ones StreamDataReader reads. One thread at a time.
#pragma once

#include "krystreamdata/StreamDataPayload.h"

#include <fstream>
#include <string>

namespace KryStreamData {

namespace detail {

void writeStreamDataHeader(std::ostream& out, double startTime);

} // namespace detail

template <typename T> class StreamDataWriter {
public:
    // Creates or empties the file and writes its header; false when either fails.
    bool open(std::string const& path, double startTime) {
        close();
        m_out.clear();
        m_out.open(path, std::ios::binary | std::ios::trunc);
        if (m_out)
            detail::writeStreamDataHeader(m_out, startTime);
        return bool(m_out);
    }

    // False once anything could not be written.
    bool append(double time, T const& value) {
        m_out.write(reinterpret_cast<char const*>(&time), sizeof time);
        writePayload(m_out, value);
        return bool(m_out);
    }

    bool flush() {
        m_out.flush();
        return bool(m_out);
    }

    void close() {
        if (m_out.is_open())
            m_out.close();
    }

    bool isOpen() const { return m_out.is_open(); }

private:
    std::ofstream m_out;
};

} // namespace KryStreamData
