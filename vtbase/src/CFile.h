// The file port of the writer library: a file opened by path, read and written at its current
// position, with a familiar CFile interface. Failures are reported through the results only; nothing
// throws. One thread at a time; the destructor closes an open file.
#pragma once

#include "vtbase/CString.h"

#include <cstdint>
#include <string>

namespace VtBase {

class CFile {
public:
    enum OpenFlags : unsigned { modeWrite = 1, modeReadWrite = 2 };
    enum SeekOrigin { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile();
    CFile(CFile const&) = delete;
    CFile& operator=(CFile const&) = delete;

    // Opens the file, creating it in an existing folder when it is missing; an existing file is
    // neither replaced nor truncated. Flags: 2 read and write, 1 write, otherwise what is allowed.
    bool Open(CString const& path, unsigned flags);
    // The number of bytes read.
    uint32_t Read(void* buffer, uint32_t count);
    // 0 on success, otherwise a negative status (-34 for a full disk).
    int32_t Write(void const* buffer, uint32_t count);
    // The new position, or 0 when the move failed.
    int64_t Seek(int64_t offset, int origin);
    int64_t GetPosition() const;
    int64_t GetLength() const;
    int32_t Close();

    std::string const& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace VtBase
