// Feeds arbitrary bytes as "actions.plist" (a property list in XML or binary form) to the reader of the
// asset bin's video actions: it must give an entry for each dictionary of the "actions" list, each with
// a description of the ranges it animates, or nothing, and never end the program.
#include "actionlib/ActionDescription.h"
#include "editor/qt/assetBin/ActionList.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    QByteArray const bytes(reinterpret_cast<char const*>(data), qsizetype(size));
    for (VtEditor::ActionList::Entry const& entry : VtEditor::ActionList::read(bytes)) {
        if (!entry.description)
            __builtin_trap();
        // As a project's action bin writes it.
        std::ostringstream text;
        text << *entry.description;
    }
    return 0;
}
