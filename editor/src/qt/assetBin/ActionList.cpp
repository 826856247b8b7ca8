#include "editor/qt/assetBin/ActionList.h"

#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "vtlog/Log.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <plist/plist.h>
#include <string>

namespace VtEditor {

namespace {

using Range = ZuMediaLib::ActionDescription::RangeDescription;

// The text of a string node of the dictionary; empty when the key is missing or holds no text.
QString plistText(plist_t dictionary, char const* key) {
    plist_t const node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return {};
    // Through the length, up to a U+0000 in it: libplist's copying getter aborts on a text holding the
    // character, which either form of the list can carry.
    std::uint64_t length = 0;
    char const* text = plist_get_string_ptr(node, &length);
    return QString::fromUtf8(text ? text : "", text ? qsizetype(::strnlen(text, length)) : 0);
}

// One range of an "actions.plist" entry. An unknown "modifier" gives a range of no parameter and no
// code, which no action can animate: the expressions refuse it, and so does an expression they cannot
// read; either is left out.
void addPlistRange(ZuMediaLib::ActionDescription& description, plist_t range, QString const& actionName) {
    QString const parameter = plistText(range, "parameter");
    QString const code = plistText(range, "code");
    QString const modifier = plistText(range, "modifier");
    try {
        if (modifier == "origToModified")
            description.addParameterRange(
                Range(parameter.toStdString(), ZuMediaLib::OrigToModified(), code.toStdString()));
        else if (modifier == "modifiedToOrig")
            description.addParameterRange(
                Range(parameter.toStdString(), ZuMediaLib::ModifiedToOrig(), code.toStdString()));
        else
            description.addParameterRange(Range(std::string(), ZuMediaLib::ModifiedToOrig(), std::string()));
    } catch (std::exception const& error) {
        VtLog::warn("actions.plist: the action \"", actionName.toStdString(), "\" leaves out its range of \"",
                    parameter.toStdString(), "\" (modifier \"", modifier.toStdString(),
                    "\"): ", error.what());
    }
}

} // namespace

std::vector<ActionList::Entry> ActionList::read(QByteArray const& bytes) {
    std::vector<Entry> entries;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return entries;
    std::unique_ptr<void, void (*)(plist_t)> const owned(root, plist_free);
    plist_t const list =
        plist_get_node_type(root) == PLIST_DICT ? plist_dict_get_item(root, "actions") : nullptr;
    if (!list || plist_get_node_type(list) != PLIST_ARRAY)
        return entries;
    for (uint32_t i = 0; i < plist_array_get_size(list); ++i) {
        plist_t const item = plist_array_get_item(list, i);
        if (!item || plist_get_node_type(item) != PLIST_DICT)
            continue;
        Entry entry;
        entry.sampleMovie = plistText(item, "sampleMovie");
        entry.toolTip = plistText(item, "description");
        entry.name = plistText(item, "name");
        entry.iconName = plistText(item, "iconName");
        entry.description =
            std::make_shared<ZuMediaLib::ActionDescription>(ZuMediaLib::ActionDescription::Center);
        plist_t const ranges = plist_dict_get_item(item, "parameterRanges");
        if (ranges && plist_get_node_type(ranges) == PLIST_ARRAY)
            for (uint32_t r = 0; r < plist_array_get_size(ranges); ++r) {
                plist_t const range = plist_array_get_item(ranges, r);
                if (range && plist_get_node_type(range) == PLIST_DICT)
                    addPlistRange(*entry.description, range, entry.name);
            }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace VtEditor
