// A user-facing text of the Qt half: the localized string of a key, as Qt shows it.
#pragma once

#include "editor/core/util/Localizer.h"

#include <QString>

namespace VtEditor {

// The text of key in table (the table names the strings file, as the core's localizer takes it).
inline QString localizedText(char const* key, char const* table) {
    return QString::fromStdString(Localizer::localizeString(key, table));
}

} // namespace VtEditor
