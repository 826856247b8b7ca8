// The files a presentation package lists: a movie with its frame size and play length, and the XMP
// metadata file. Plain values held by their presentation; one thread at a time.
#pragma once

#include <QSizeF>
#include <QUrl>
#include <cstdint>

namespace VtEditor {

class PelluxFile {
public:
    PelluxFile() = default;
    PelluxFile(QUrl path, std::uint32_t sequence) : m_path(std::move(path)), m_sequence(sequence) {}
    virtual ~PelluxFile() = default;
    PelluxFile(PelluxFile const&) = default;
    PelluxFile& operator=(PelluxFile const&) = default;

    QUrl const& path() const { return m_path; }
    void setPath(QUrl path) { m_path = std::move(path); }
    // The file's place in its presentation, from 0.
    std::uint32_t sequence() const { return m_sequence; }
    void setSequence(std::uint32_t sequence) { m_sequence = sequence; }

private:
    QUrl m_path;
    std::uint32_t m_sequence = 0;
};

class PelluxScreenRecordingFile : public PelluxFile {
public:
    PelluxScreenRecordingFile(QUrl path, std::uint32_t sequence, QSizeF resolution,
                              std::uint32_t durationInMilliseconds)
        : PelluxFile(std::move(path), sequence), m_resolution(resolution),
          m_durationInMilliseconds(durationInMilliseconds) {}

    QSizeF resolution() const { return m_resolution; }
    void setResolution(QSizeF resolution) { m_resolution = resolution; }
    std::uint32_t durationInMilliseconds() const { return m_durationInMilliseconds; }
    void setDurationInMilliseconds(std::uint32_t duration) { m_durationInMilliseconds = duration; }

private:
    QSizeF m_resolution;
    std::uint32_t m_durationInMilliseconds = 0;
};

// Its sequence is always 0.
class PelluxXMPFile : public PelluxFile {
public:
    static PelluxXMPFile xmpFileWithPath(QUrl path) { return PelluxXMPFile(std::move(path)); }

private:
    explicit PelluxXMPFile(QUrl path) : PelluxFile(std::move(path), 0) {}
};

} // namespace VtEditor
