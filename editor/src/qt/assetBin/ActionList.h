// The list of video actions in "actions.plist": each entry's name, tool tip, sample movie, icon and the
// description of the ranges it animates, in file order, read from the property list's bytes. The asset
// bin's action descriptors are made from it. Class operations only; any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace ZuMediaLib {
class ActionDescription;
}

namespace VtEditor {

class ActionList {
public:
    ActionList() = delete;

    struct Entry {
        QString name;
        QString toolTip;
        // The sample movie's name in the resources, and the icon's name; empty when not given.
        QString sampleMovie;
        QString iconName;
        std::shared_ptr<ZuMediaLib::ActionDescription> description;
    };

    // One entry per dictionary of the "actions" list, in file order; none when the bytes hold no
    // property list or it has no such list. Names and tool tips are taken as written. A range the
    // action expressions cannot take is left out with a warning in the log.
    static std::vector<Entry> read(QByteArray const& bytes);
};

} // namespace VtEditor
