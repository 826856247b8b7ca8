/*
 * Keeps the index open from construction to destruction and writes its integers byte by byte, so
 * the layout does not depend on the machine's byte order. flush, openFile and closeFile take no
 * lock themselves: the caller holds lock() from before the first byte of a record until after its
 * flush.
 */
#include "moviewriter/QTRecoveryWriterFile.h"

#include "vtbase/KryException.h"

#include <cerrno>
#include <cstring>

namespace VtRenderLib {

namespace {

std::string naming(std::string const& message, std::string const& path, int error) {
    return message + " (" + path + ": " + std::strerror(error) + ")";
}

} // namespace

void writeRecoveryU16(FILE* stream, uint16_t value) {
    uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    std::fwrite(b, 1, 2, stream);
}

void writeRecoveryU32(FILE* stream, uint32_t value) {
    uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    std::fwrite(b, 1, 4, stream);
}

// Low half first, as readI64 expects: 0x100000002 is written as 02 00 00 00 01 00 00 00.
void writeRecoveryU64(FILE* stream, uint64_t value) {
    writeRecoveryU32(stream, uint32_t(value));
    writeRecoveryU32(stream, uint32_t(value >> 32));
}

// The terminator is not written; label must have at least four characters.
void writeRecoveryLabel(FILE* stream, char const* label) {
    std::fwrite(label, 1, 4, stream);
}

QTRecoveryWriterFile::QTRecoveryWriterFile(char const* path, uint32_t width, uint32_t height) : m_path(path) {
    m_stream = std::fopen(path, "wb");
    if (!m_stream)
        throw VtBase::KryException(naming("Error creating recovery file", m_path, errno));
    writeRecoveryLabel(m_stream, "RCVR");
    writeRecoveryU32(m_stream, width);
    writeRecoveryU32(m_stream, height);
    std::fflush(m_stream);
}

QTRecoveryWriterFile::~QTRecoveryWriterFile() {
    VtBase::PthreadMutex::Lock lock(m_lock);
    if (m_stream)
        std::fclose(m_stream);
    m_stream = nullptr;
}

void QTRecoveryWriterFile::flush() {
    if (m_stream)
        std::fflush(m_stream);
}

FILE* QTRecoveryWriterFile::openFile() {
    if (!m_stream) {
        // Append mode keeps the header and the records already there, which "wb" would wipe.
        m_stream = std::fopen(m_path.c_str(), "a+");
        if (!m_stream)
            throw VtBase::KryException(naming("Error opening recovery file", m_path, errno));
    }
    return m_stream;
}

void QTRecoveryWriterFile::closeFile() {
    flush();
}

} // namespace VtRenderLib
