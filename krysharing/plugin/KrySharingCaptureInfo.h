// What a sharing plug-in is asked to upload: the file (a presentation package), when it was recorded
// and its title. A plain value, copied to the upload's thread.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace KrySharing {

class KrySharingCaptureInfo {
public:
    QUrl const& fileURL() const { return m_fileURL; }
    void setFileURL(QUrl url) { m_fileURL = std::move(url); }
    QDateTime const& creationDate() const { return m_creationDate; }
    void setCreationDate(QDateTime date) { m_creationDate = std::move(date); }
    QString const& title() const { return m_title; }
    void setTitle(QString title) { m_title = std::move(title); }

private:
    QUrl m_fileURL;
    QDateTime m_creationDate;
    QString m_title;
};

} // namespace KrySharing
