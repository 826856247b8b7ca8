// Property-list values of the export settings as Qt variants and back (dictionaries, numbers,
// booleans, texts, data), for settings the user defaults keep. Any thread.
#pragma once

#include "export/PropertyList.h"

#include <QVariant>
#include <QVariantMap>

namespace VtEditor {

QVariant variantFromPlist(VtRenderLib::PlistValue const& value);
QVariantMap variantMapFromPlist(VtRenderLib::PlistDictionary const& dictionary);
// Integers stay integers, other numbers become reals.
VtRenderLib::PlistDictionary plistFromVariantMap(QVariantMap const& map);

} // namespace VtEditor
