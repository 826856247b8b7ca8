// The recorder's error file: the property list it leaves in its temporary folder when it ends with an
// error (the error's code, its description and what to do about it), as the editor reads it back.
// Class operations only; any thread.
#pragma once

#include <QByteArray>
#include <QVariantMap>
#include <optional>

namespace VtEditor {

class RecorderErrorFile {
public:
    RecorderErrorFile() = delete;

    // The values the recorder writes ("errorCode", "localizedError", "localizedRecovery"), its numbers
    // and texts as the application shell reads them, under their names; none when the bytes hold no
    // property list or its root is no dictionary.
    static std::optional<QVariantMap> dictionaryOf(QByteArray const& bytes);
};

} // namespace VtEditor
