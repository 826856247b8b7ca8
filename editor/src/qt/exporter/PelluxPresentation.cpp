/*
 * Collects the movies and metadata file of one presentation and decides whether it can be
 * published. Adding a movie keeps the running duration and largest frame up to date, so their
 * getters need no pass over the list, while validation reads the stored values without changing
 * them.
 */
#include "editor/qt/exporter/PelluxPresentation.h"

#include <algorithm>

namespace VtEditor {

void PelluxPresentation::addScreenRecordingFile(QUrl const& path, std::uint32_t durationInMilliseconds,
                                                float width, float height) {
    // The size is read before the new movie is in the list, so the first movie gets sequence 0 and
    // the second 1.
    m_screenRecordingFiles.emplace_back(path, std::uint32_t(m_screenRecordingFiles.size()),
                                        QSizeF(width, height), durationInMilliseconds);
    m_totalDurationInMilliseconds += durationInMilliseconds;
    // Movies of 1920x1080 and 1080x1920 give 1920x1920, a size neither has.
    m_maxResolution.setWidth(std::max<qreal>(m_maxResolution.width(), width));
    m_maxResolution.setHeight(std::max<qreal>(m_maxResolution.height(), height));
}

std::vector<PelluxFile> PelluxPresentation::allFiles() const {
    std::vector<PelluxFile> files(m_screenRecordingFiles.begin(), m_screenRecordingFiles.end());
    if (m_xmpFile)
        files.push_back(*m_xmpFile);
    return files;
}

QString const& PelluxPresentation::invalidTitleCharacters() {
    static QString const characters = QStringLiteral("\\/:*?\"<>|&");
    return characters;
}

bool PelluxPresentation::isValidWithError(std::optional<PresentationError>* error) const {
    if (error)
        *error = PresentationError::invalidPresentationError();
    auto const fail = [error](PresentationError const& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (m_title.isEmpty())
        return fail(PresentationError::invalidPresentationError());
    if (m_title.size() >= 250)
        return fail(PresentationError::titleTooLong());
    if (m_presentationDescription.size() >= 250)
        return fail(PresentationError::descriptionTooLong());
    if (std::any_of(m_title.begin(), m_title.end(),
                    [](QChar c) { return invalidTitleCharacters().contains(c); }))
        return fail(PresentationError::invalidCharactersInTitle());
    // Widened to signed 64 bits so that an end before the start goes negative: 5000 to 3000 gives
    // -2000 and is refused, where unsigned arithmetic would wrap to a large positive length. An
    // equal start and end is refused too.
    if (std::int64_t(m_endTrimTime) - std::int64_t(m_startTrimTime) <= 0 || !m_startTime.isValid())
        return fail(PresentationError::invalidPresentationError());
    std::vector<PelluxFile> const files = allFiles();
    // Two files are the minimum: one movie with the XMP file, or two movies without it.
    if (files.size() < 2 || std::any_of(files.begin(), files.end(), [](PelluxFile const& file) {
            return file.path().toString(QUrl::FullyEncoded).isEmpty();
        }))
        return fail(PresentationError::invalidPresentationError());
    if (error)
        error->reset();
    return true;
}

} // namespace VtEditor
