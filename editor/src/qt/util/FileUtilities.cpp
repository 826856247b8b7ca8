/*
 * Measures paths, renames without overwriting, makes temporary files, walks widget trees and fills
 * menus. The functions share no state and do not call one another. Where the file system refuses
 * something, the answer itself says so: a size of 0 or a partial sum, an error number, or an empty
 * path.
 */
#include "editor/qt/util/FileUtilities.h"

#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <QAction>
#include <QWidget>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace VtEditor {

namespace fs = std::filesystem;

std::uint64_t kryCalcPathSize(std::string const& path) {
    std::error_code error;
    // The link itself is examined, not its target, so a link given as the path counts 0.
    fs::file_status const status = fs::symlink_status(path, error);
    if (error || !fs::exists(status))
        return 0;
    if (!fs::is_directory(status)) {
        std::uintmax_t const size = fs::is_regular_file(status) ? fs::file_size(path, error) : 0;
        return error ? 0 : size;
    }
    std::uint64_t total = 0;
    // An error while walking ends the loop and the sum so far is returned; a folder that may not
    // be read is skipped instead.
    for (fs::recursive_directory_iterator entry(path, fs::directory_options::skip_permission_denied, error),
         end;
         !error && entry != end; entry.increment(error)) {
        // Separate from the walk's error, so one file whose size cannot be read adds 0 and the
        // walk goes on.
        std::error_code sizeError;
        if (entry->is_regular_file(sizeError) && !entry->is_symlink(sizeError)) {
            std::uintmax_t const size = entry->file_size(sizeError);
            total += sizeError ? 0 : size;
        }
    }
    return total;
}

int moveItemWithoutReplacing(std::string const& from, std::string const& to) {
    // The flag makes the kernel check and rename in one step, leaving no gap in which another
    // program could create the target.
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

QString tempFilePathWithTemplate(QString const& nameTemplate, QString const& extension,
                                 QString const& folder) {
    try {
        // The system's generator replaces six X's: a shorter run is made up to six.
        QString stem = nameTemplate;
        // "clipXX" has a run of 2 and gains 4, giving "clipXXXXXX"; a run of 6 or more stays as it
        // is.
        qsizetype run = 0;
        while (run < stem.size() && stem[stem.size() - 1 - run] == 'X')
            ++run;
        if (run < 6)
            stem += QString(6 - run, 'X');
        // The file is made with its final name at once, so no other program can slip in between.
        fs::path const parent = folder.isEmpty() ? fs::path(VtBase::platform::PrivateTempFolder::userFolder())
                                                 : fs::path(folder.toStdString());
        std::string name = (parent / (stem + "." + extension).toStdString()).string();
        // The suffix length is in UTF-8 bytes and includes the dot, so "png" gives 4. The X's are
        // overwritten inside name, which then holds the real path.
        int const fd = ::mkstemps(name.data(), int(extension.toUtf8().size() + 1));
        if (fd < 0)
            return {};
        ::close(fd);
        return QString::fromStdString(name);
    } catch (std::exception const& failure) {
        VtLog::error("No temporary file for ", nameTemplate.toStdString(), ": ", failure.what());
        return {};
    }
}

QList<QWidget*> allSubviews(QWidget const& view) {
    QList<QWidget*> all;
    std::function<void(QWidget const&)> visit = [&](QWidget const& parent) {
        // Children that are not widgets, such as layouts and actions, are passed over together
        // with whatever they own.
        for (QObject* child : parent.children())
            if (auto* widget = qobject_cast<QWidget*>(child)) {
                all.append(widget);
                visit(*widget);
            }
    };
    visit(view);
    return all;
}

QAction* itemWithRepresentedObject(QMenu const& menu, void const* object) {
    // An item without data reads as a null pointer, so a null object matches it.
    for (QAction* item : menu.actions())
        if (item->data().value<void*>() == object)
            return item;
    return nullptr;
}

QAction* NSMenuAddsSeparatorsForDash::addItemWithTitle(QString const& title) {
    return title == "-" ? addSeparator() : addAction(title);
}

QAction* NSMenuAddsSeparatorsForDash::insertItemWithTitle(QString const& title, int index) {
    QList<QAction*> const items = actions();
    // An index that is negative or past the last item leaves before null, and Qt then appends.
    QAction* before = index >= 0 && index < items.size() ? items[index] : nullptr;
    if (title == "-")
        return insertSeparator(before);
    auto* item = new QAction(title, this);
    insertAction(before, item);
    return item;
}

} // namespace VtEditor
