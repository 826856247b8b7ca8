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

    // The file's dictionary, its numbers and texts as the application shell reads them (other values
    // are left out); none when the bytes hold no property list, or a binary one with U+0000 in a key or
    // text (libplist cannot walk it). A root that is no dictionary gives none too.
    static std::optional<QVariantMap> dictionaryOf(QByteArray const& bytes);
};

} // namespace VtEditor
