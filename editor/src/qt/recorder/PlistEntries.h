// The entries of a property-list dictionary (a libplist node), each key with its value node, in the
// dictionary's order. The recorder control reads its preset file and the recorder's error file so.
#pragma once

#include <QString>
#include <cstdlib>
#include <plist/plist.h>

namespace VtEditor {

template <class Visit> void forEachPlistEntry(plist_t dictionary, Visit visit) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        if (!key)
            break;
        QString const name = QString::fromUtf8(key);
        std::free(key);
        visit(name, value);
    }
    std::free(iterator);
}

} // namespace VtEditor
