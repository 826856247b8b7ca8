// Filling a string-table text: each "%@" in turn takes the next value; a text with fewer values than
// placeholders keeps the rest as they are. What a value holds is never read as a placeholder.
#pragma once

#include <QString>
#include <QStringList>

namespace VtEditor {

inline QString formatWithObjects(QString const& format, QStringList const& values) {
    QString filled;
    qsizetype from = 0;
    for (QString const& value : values) {
        qsizetype const at = format.indexOf(QStringLiteral("%@"), from);
        if (at < 0)
            break;
        filled += format.mid(from, at - from) + value;
        from = at + 2;
    }
    return filled + format.mid(from);
}

} // namespace VtEditor
