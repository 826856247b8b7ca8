// The recorder's error file: the property list it leaves in its temporary folder when it ends with an
// error (the error's code, its description and what to do about it), as the editor reads it back, and
// as the editor's own capture session leaves it when a recording of its own ends with an error.
// Class operations only; any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace VtEditor {

class RecorderErrorFile {
public:
    RecorderErrorFile() = delete;

    // The values the recorder writes ("errorCode", "localizedError", "localizedRecovery"), its numbers
    // and texts as the application shell reads them, under their names; none when the bytes hold no
    // property list or its root is no dictionary.
    static std::optional<QVariantMap> dictionaryOf(QByteArray const& bytes);

    // The property list of those three values, as XML.
    static QByteArray bytesOf(int64_t errorCode, QString const& localizedError,
                              QString const& localizedRecovery);
    // Writes "recorderError.txt" into the folder (a private one: the recorder's temporary folder),
    // replacing what was there and never through a link. False, logged, when it cannot be written.
    static bool write(QString const& folder, int64_t errorCode, QString const& localizedError,
                      QString const& localizedRecovery);
};

} // namespace VtEditor
