// The recovery index written beside a growing movie: the movie's size, a header per track and a
// record per batch of samples with where its data lies in the movie file, so that the movie can be
// rebuilt after a crash. Created by QTWriter, shared (retained) by every track that records into it;
// every record is written whole under lock(), so tracks on different threads never interleave.
// All integers are little-endian.
#pragma once

#include "vtbase/Object.h"
#include "vtbase/PthreadMutex.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace VtRenderLib {

class QTRecoveryWriterFile : public VtBase::Object {
public:
    // Creates (truncates) the index and writes its header. Throws KryException
    // "Error creating recovery file", naming the path.
    QTRecoveryWriterFile(char const* path, uint32_t width, uint32_t height);
    ~QTRecoveryWriterFile() override;

    void lock() { m_lock.lock(); }
    void unlock() { m_lock.unlock(); }
    FILE* file() const { return m_stream; }
    void flush();
    // The bracket of the text track's records: openFile reopens the index for appending when it is
    // closed (KryException "Error opening recovery file"); closeFile flushes and keeps it open.
    FILE* openFile();
    void closeFile();

    std::string const& path() const { return m_path; }

private:
    FILE* m_stream = nullptr;
    std::string m_path;
    VtBase::PthreadMutex m_lock;
};

// Little-endian writers of index fields.
void writeRecoveryU16(FILE* stream, uint16_t value);
void writeRecoveryU32(FILE* stream, uint32_t value);
void writeRecoveryU64(FILE* stream, uint64_t value);
void writeRecoveryLabel(FILE* stream, char const* label);

} // namespace VtRenderLib
