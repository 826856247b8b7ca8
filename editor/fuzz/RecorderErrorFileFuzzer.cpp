// Feeds arbitrary bytes as the recorder's error file ("recorderError.txt", a property list in XML or
// binary form) to the editor's reader of it: it must give the dictionary's numbers and texts, or
// nothing, and never end the program.
#include "editor/qt/recorder/RecorderErrorFile.h"

#include <QByteArray>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    QByteArray const bytes(reinterpret_cast<char const*>(data), qsizetype(size));
    std::optional<QVariantMap> const dictionary = VtEditor::RecorderErrorFile::dictionaryOf(bytes);
    if (!dictionary)
        return 0;
    for (QVariant const& value : *dictionary) {
        int const type = value.typeId();
        if (type != QMetaType::LongLong && type != QMetaType::Double && type != QMetaType::QString)
            __builtin_trap();
    }
    return 0;
}
