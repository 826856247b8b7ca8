#include "editor/qt/recorder/RecorderErrorFile.h"

#include "vtlog/Log.h"

#include <QDir>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <plist/plist.h>
#include <unistd.h>

namespace VtEditor {

std::optional<QVariantMap> RecorderErrorFile::dictionaryOf(QByteArray const& bytes) {
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    std::unique_ptr<void, void (*)(plist_t)> const owned(root, plist_free);
    if (plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    QVariantMap result;
    // Each value the recorder writes is looked up by its name: a walk over the dictionary copies every
    // key, and libplist aborts the process on a key holding U+0000, which a binary list can carry in
    // forms no look at its tables beforehand finds.
    for (char const* name : {"errorCode", "localizedError", "localizedRecovery"}) {
        plist_t const value = plist_dict_get_item(root, name);
        switch (value ? plist_get_node_type(value) : PLIST_NONE) {
        case PLIST_UINT: {
            uint64_t number = 0;
            plist_get_uint_val(value, &number);
            result.insert(name, qlonglong(number));
            break;
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(value, &number);
            result.insert(name, number);
            break;
        }
        case PLIST_STRING: {
            // Through the length, up to a U+0000 in it: libplist's copying getter aborts on a text
            // holding the character, which either form of the list can carry.
            std::uint64_t length = 0;
            char const* text = plist_get_string_ptr(value, &length);
            result.insert(name,
                          QString::fromUtf8(text ? text : "", text ? qsizetype(::strnlen(text, length)) : 0));
            break;
        }
        default:
            break;
        }
    }
    return result;
}

QByteArray RecorderErrorFile::bytesOf(int64_t errorCode, QString const& localizedError,
                                      QString const& localizedRecovery) {
    std::unique_ptr<void, void (*)(plist_t)> const root(plist_new_dict(), plist_free);
    plist_dict_set_item(root.get(), "errorCode", plist_new_uint(uint64_t(errorCode)));
    plist_dict_set_item(root.get(), "localizedError", plist_new_string(localizedError.toUtf8().constData()));
    plist_dict_set_item(root.get(), "localizedRecovery",
                        plist_new_string(localizedRecovery.toUtf8().constData()));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml)
        return {};
    QByteArray const bytes(xml, qsizetype(length));
    plist_to_xml_free(xml);
    return bytes;
}

bool RecorderErrorFile::write(QString const& folder, int64_t errorCode, QString const& localizedError,
                              QString const& localizedRecovery) {
    QByteArray const bytes = bytesOf(errorCode, localizedError, localizedRecovery);
    QString const path = QDir(folder).filePath(QStringLiteral("recorderError.txt"));
    QByteArray const local = path.toLocal8Bit();
    // The editor reads and deletes this file: a link laid in its place is not followed.
    int const fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        VtLog::warn("Cannot write the recorder error file ", path.toStdString(), ": ", std::strerror(errno));
        return false;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        ssize_t const count = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += qsizetype(count);
    }
    bool const complete = written == bytes.size() && !bytes.isEmpty();
    if (::close(fd) != 0 || !complete) {
        VtLog::warn("Cannot write the recorder error file ", path.toStdString(), ": ", std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace VtEditor
