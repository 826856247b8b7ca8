// A presentation for the lecture server: its title and description, the produced movies in order,
// the XMP metadata file, when it was recorded and the part of it to publish. Built by the export flow,
// written as a package by the data context; one thread at a time.
#pragma once

#include "editor/qt/exporter/PelluxError.h"
#include "editor/qt/exporter/PelluxFile.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace VtEditor {

class PelluxPresentation {
public:
    // Its sequence is the number of movies before it; the total duration and the largest width and
    // height (taken separately) follow.
    void addScreenRecordingFile(QUrl const& path, std::uint32_t durationInMilliseconds, float width,
                                float height);
    void setXMPFileWithPath(QUrl const& path) { m_xmpFile = PelluxXMPFile::xmpFileWithPath(path); }

    std::vector<PelluxScreenRecordingFile> const& screenRecordingFiles() const {
        return m_screenRecordingFiles;
    }
    // The movies, then the XMP file when there is one.
    std::vector<PelluxFile> allFiles() const;
    QSizeF maxResolution() const { return m_maxResolution; }
    std::uint32_t totalDurationInMilliseconds() const { return m_totalDurationInMilliseconds; }

    QString const& title() const { return m_title; }
    void setTitle(QString title) { m_title = std::move(title); }
    QString const& presentationDescription() const { return m_presentationDescription; }
    void setPresentationDescription(QString text) { m_presentationDescription = std::move(text); }
    void setDescription(QString text) { setPresentationDescription(std::move(text)); }
    // Invalid while none is set.
    QDateTime const& startTime() const { return m_startTime; }
    void setStartTime(QDateTime time) { m_startTime = std::move(time); }
    std::uint32_t startTrimTime() const { return m_startTrimTime; }
    void setStartTrimTime(std::uint32_t ms) { m_startTrimTime = ms; }
    std::uint32_t endTrimTime() const { return m_endTrimTime; }
    void setEndTrimTime(std::uint32_t ms) { m_endTrimTime = ms; }
    std::optional<PelluxXMPFile> const& XMPFile() const { return m_xmpFile; }

    // The first rule the presentation breaks decides the error; `error`, when given, holds the
    // invalid-presentation error while checking and is cleared on success.
    bool isValidWithError(std::optional<PresentationError>* error = nullptr) const;

    // The ten characters a title may not contain.
    static QString const& invalidTitleCharacters();

private:
    QString m_title;
    QString m_presentationDescription;
    std::vector<PelluxScreenRecordingFile> m_screenRecordingFiles;
    QSizeF m_maxResolution{0, 0};
    std::uint32_t m_totalDurationInMilliseconds = 0;
    QDateTime m_startTime;
    std::uint32_t m_startTrimTime = 0;
    std::uint32_t m_endTrimTime = 0;
    std::optional<PelluxXMPFile> m_xmpFile;
};

} // namespace VtEditor
