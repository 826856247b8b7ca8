/*
 * Runs the converter scripts as child processes and turns their exit status and output into a
 * verdict or a path to open. convert leads through the question to the user, the save panel, the
 * disk space check, the conversion into a temporary package and the final move. While the
 * conversion runs, a modal progress dialog keeps events flowing; the end of the process and the
 * Cancel button both close it, and m_expectingResult lets only the first of them decide m_result.
 * The interpreter path, the resources path and the conversion count are shared by all converters.
 */
#include "editor/qt/documents/ProjectConverter.h"

#include "editor/core/project/ProjectConversion.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

int s_numConversions = 0;

// This path and the resources path are plain statics without a lock, and examine reads them on
// whatever thread calls it. Set them before such a call can be running.
std::string& interpreterPath() {
    static std::string path = "/usr/bin/python3";
    return path;
}

std::string& resourcesPath() {
    // While this is empty, resources() falls back to the platform's resources directory.
    static std::string path;
    return path;
}

std::string resources() {
    if (!resourcesPath().empty())
        return resourcesPath();
    return VtBase::platform::resourcesDirectory().string();
}

// The compiled script when there is one, else the source, else the empty text.
std::string scriptPath(std::string const& name) {
    // With an error code, exists does not throw on a folder it cannot look into; the script then
    // counts as absent.
    std::error_code ignored;
    for (char const* extension : {".pyc", ".py"}) {
        fs::path const path = fs::path(resources()) / (name + extension);
        if (fs::exists(path, ignored))
            return path.string();
    }
    return {};
}

std::string text(std::string const& key) {
    return Localizer::localizeString(key, "ProjectConverter");
}

// Counts one conversion in progress while it lives.
struct ConversionCount {
    // Tied to scope so that each early return of convert lowers the count again.
    ConversionCount() { ++s_numConversions; }
    ~ConversionCount() { --s_numConversions; }
};

// Returns 0 for the default button and 1 for anything else, so callers compare with 0 to see
// consent.
int runAlert(QWidget* window, std::string const& message, std::string const& informative,
             std::string const& defaultButton, std::string const& alternateButton = {}) {
    QMessageBox box(QMessageBox::Warning, QString(), QString::fromStdString(message), QMessageBox::NoButton,
                    window);
    box.setObjectName("ProjectConverterAlert");
    box.setInformativeText(QString::fromStdString(informative));
    QPushButton* first = box.addButton(QString::fromStdString(defaultButton), QMessageBox::AcceptRole);
    box.setDefaultButton(first);
    if (!alternateButton.empty())
        box.addButton(QString::fromStdString(alternateButton), QMessageBox::RejectRole);
    prepareAlert(box);
    box.exec();
    return box.clickedButton() == first ? 0 : 1;
}

// The save panel of the converted copy: a project package is a folder that stands for one file, so
// choosing an existing one asks to replace it instead of opening the folder.
class PackageSavePanel : public QFileDialog {
public:
    explicit PackageSavePanel(QWidget* parent) : QFileDialog(parent) {}

    void accept() override {
        QString const chosen = selectedFiles().value(0);
        // Anything but an existing project folder takes Qt's normal route, with Qt's own checks.
        if (!chosen.endsWith(".vlproj") || !fs::is_directory(chosen.toStdString())) {
            QFileDialog::accept();
            return;
        }
        QMessageBox box(
            QMessageBox::Warning, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(chosen).fileName()),
            QMessageBox::Yes | QMessageBox::No, this);
        prepareAlert(box);
        // QDialog::accept closes the panel directly; QFileDialog::accept would step into the
        // folder. Answering No leaves the panel open for another choice.
        if (box.exec() == QMessageBox::Yes)
            QDialog::accept();
    }
};

// Runs the program to its end; its exit status, -1 when it could not run or crashed.
int runToEnd(QProcess& process, QStringList const& arguments) {
    process.start(QString::fromStdString(interpreterPath()), arguments);
    // -1 means no time limit, so the calling thread is blocked until the script ends. No event
    // loop is needed, which lets examine run on a worker thread.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1) ||
        process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

ProjectConverter::ProjectConverter(QWidget* window) : m_window(window) {}

ProjectConverter::~ProjectConverter() {
    if (m_task) {
        // Disconnected first, so the end caused by kill calls nothing on this object. The wait
        // gives the child up to a second to go before its QProcess is deleted.
        m_task->disconnect(this);
        m_task->kill();
        m_task->waitForFinished(1000);
        delete m_task;
    }
}

std::unique_ptr<ProjectConverter> ProjectConverter::defaultConverter(QWidget* window) {
    return std::unique_ptr<ProjectConverter>(new ProjectConverter(window));
}

int ProjectConverter::numConversions() {
    return s_numConversions;
}

void ProjectConverter::setInterpreterPath(std::string const& path) {
    interpreterPath() = path;
}

void ProjectConverter::setResourcesPath(std::string const& path) {
    resourcesPath() = path;
}

namespace {

// The converter script when it and the interpreter are there; the empty text otherwise (logged).
// Without either nothing can be converted: the package opens as it is, and reading it says whether
// it can be read.
std::string converterScript() {
    std::error_code ignored;
    if (!fs::exists(interpreterPath(), ignored)) {
        VtLog::error("ProjectConverter Error: unable to find python");
        return {};
    }
    std::string script = scriptPath("vt_10_to_11");
    if (script.empty())
        VtLog::error("ProjectConverter Error: unable to find the converter in ", resources());
    return script;
}

} // namespace

ProjectConverter::Verdict ProjectConverter::examine(std::string const& packagePath) {
    std::string const converter = converterScript();
    if (converter.empty())
        return Verdict::Current;
    QProcess test;
    int const status = runToEnd(
        test, {QString::fromStdString(converter), "--test", "1.1", QString::fromStdString(packagePath)});
    // Exit status 3 means current and 0 means older. Everything else is unsupported, including the
    // -1 of a script that crashed or did not start.
    if (status == 3)
        return Verdict::Current;
    return status == 0 ? Verdict::Older : Verdict::Unsupported;
}

bool ProjectConverter::needsConversion(std::string const& packagePath) {
    return examine(packagePath) == Verdict::Older;
}

std::string ProjectConverter::convert(std::string const& packagePath) {
    // Runs the test first and so blocks the caller until the script has answered.
    return convert(packagePath, examine(packagePath));
}

std::string ProjectConverter::convert(std::string const& packagePath, Verdict verdict) {
    std::error_code ignored;
    if (verdict == Verdict::Current)
        return packagePath;
    // Looked up again because the verdict may have been obtained earlier by the caller. If the
    // script is gone, the package opens as it is, even with an Unsupported verdict.
    std::string const converter = converterScript();
    if (converter.empty())
        return packagePath;
    if (verdict == Verdict::Unsupported) {
        runAlert(m_window, text("Unsupported File Version"),
                 text("The specified project is of an unsupported version."),
                 Localizer::localizeString("Close", ""));
        return {};
    }
    // Counts from the question to the user until convert returns, so the time spent in the dialogs
    // is included.
    ConversionCount const counting;
    if (runAlert(m_window, text("Project made with an older version."),
                 text("Would you like to convert your project to the newer version?"), text("Convert"),
                 text("Cancel")) != 0)
        return {};

    std::string const proposed = proposedConvertedPackagePath(packagePath, text("Updated "));
    PackageSavePanel panel(m_window);
    panel.setObjectName("ProjectConverterSavePanel");
    // Qt's own panel is used so that pressing Save goes through the accept override above.
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setNameFilter("*.vlproj");
    panel.setDefaultSuffix("vlproj");
    panel.setDirectory(QString::fromStdString(fs::path(proposed).parent_path().string()));
    panel.selectFile(QString::fromStdString(fs::path(proposed).filename().string()));
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return {};
    // Resolves "." and ".." in the text of the path only. The temporary name is built from this
    // one and later compared in the same normal form.
    std::string const chosen =
        fs::path(panel.selectedFiles().front().toStdString()).lexically_normal().string();

    std::uint64_t available = 0;
    // The parent folder is asked, since the chosen package need not exist yet. If the question
    // fails, available stays 0 and the comparison below refuses the conversion whatever the size.
    if (auto const space = fs::space(fs::path(chosen).parent_path(), ignored); !ignored)
        available = space.available;
    QProcess sizing;
    int const sized = runToEnd(
        sizing, {QString::fromStdString(scriptPath("filesize")), QString::fromStdString(packagePath)});
    std::uint64_t size = 0;
    // The printed size counts only if the script also exited with 0. Otherwise size stays 0, and
    // the conversion goes ahead as long as the drive reports some free space.
    if (std::optional<std::uint64_t> const answer =
            sizeFromOutput(sizing.readAllStandardOutput().toStdString());
        sized == 0 && answer) {
        size = *answer;
    } else {
        VtLog::error("failure to calculate filesize");
    }
    // An exact fit is refused too: 500 bytes needed with 500 available stops here.
    if (size >= available) {
        runAlert(
            m_window, text("Not enough disk space for conversion"),
            text("The target drive doesn't have enough disk space to perform the project conversion.  Please "
                 "free space or choose another drive."),
            Localizer::localizeString("Close", ""));
        return {};
    }

    // Written beside its place under a name of its own: the chosen place changes only on success.
    fs::path const target(chosen);
    // For "/p/Talk.vlproj" and process 812 this is "/p/.Talk converting 812.vlproj". Being in the
    // same folder, it can later be renamed into place without copying between drives.
    std::string const temporary = (target.parent_path() / ("." + target.stem().string() + " converting " +
                                                           std::to_string(::getpid()) + ".vlproj"))
                                      .string();
    // Clears what an earlier attempt may have left under the same name.
    fs::remove_all(temporary, ignored);
    m_task = new QProcess(this);
    connect(m_task, &QProcess::finished, this, [this] { converterTerminated(); });
    // Set before the start, because converterTerminated ignores an end that nobody expects.
    // m_result stays 0, the value of a cancelled run, unless that method sets it to 1.
    m_expectingResult = true;
    m_result = 0;
    m_task->start(QString::fromStdString(interpreterPath()),
                  {QString::fromStdString(converter), QString::fromStdString(packagePath),
                   QString::fromStdString(temporary)});

    QDialog progress(m_window);
    m_progress = &progress;
    progress.setObjectName("ConvertingProject");
    progress.setWindowTitle(QString::fromStdString(text("Converting Project...")));
    progress.setFixedSize(288, 56);
    auto* bar = new QProgressBar(&progress);
    // An empty range makes Qt show a busy bar, as the script's progress is not known here.
    bar->setRange(0, 0);
    bar->setGeometry(18, 16, 160, 20);
    auto* cancel = new QPushButton(QString::fromStdString(text("Cancel")), &progress);
    cancel->setObjectName("ConvertingProjectCancel");
    cancel->setGeometry(178, 10, 96, 32);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelConvert(); });
    // A converter that ended before the window could show still ends the wait.
    if (m_task->state() == QProcess::NotRunning && m_expectingResult)
        converterTerminated();
    // Skipped when the end has already been handled; nothing would then close the dialog.
    if (m_expectingResult)
        progress.exec();
    // The dialog lives on the stack of this call, so the handlers must not reach it once the wait
    // is over.
    m_progress = nullptr;

    std::string result;
    // 1 says only that the process ended, not that it succeeded; the exit status and code below
    // settle that.
    if (m_result == 1) {
        m_task->waitForFinished(-1);
        std::string const output = QString::fromUtf8(m_task->readAllStandardOutput()).toStdString();
        if (m_task->exitStatus() == QProcess::NormalExit && m_task->exitCode() == 0) {
            result = finishConversion(convertedPackagePathFromOutput(output), temporary, chosen);
        } else {
            VtLog::error(QString::fromUtf8(m_task->readAllStandardError()).toStdString());
            runAlert(m_window, text("Project Conversion Failed"),
                     text("The Project Converter has failed to convert your project."),
                     Localizer::localizeString("OK", ""));
        }
    } else {
        // Also reached when the progress window is closed without the Cancel button, as m_result
        // is still 0 then. Waiting for the killed process ensures it no longer writes when its
        // temporary package is removed below.
        m_task->disconnect(this);
        m_task->kill();
        m_task->waitForFinished(-1);
    }
    // After a successful move nothing is left under this name; after a failure or a cancel this
    // removes the partial copy.
    fs::remove_all(temporary, ignored);
    m_task->disconnect(this);
    delete m_task;
    // Cleared so that the destructor does not delete the process a second time.
    m_task = nullptr;
    return result;
}

// The converted copy moved from its temporary name to the chosen place, over a package the user chose
// to replace; the path to open, empty when the copy cannot be put there.
std::string ProjectConverter::finishConversion(std::string const& writtenPath,
                                               std::string const& temporaryPath,
                                               std::string const& chosenPath) {
    std::error_code error;
    fs::path const written = fs::path(writtenPath).lexically_normal();
    fs::path const chosen(chosenPath);
    // A converter that wrote elsewhere than it was asked is taken at its word.
    if (writtenPath.empty() || written != fs::path(temporaryPath).lexically_normal() ||
        !fs::exists(written, error))
        return writtenPath;
    // "/p/Talk.vlproj" is parked as "/p/.Talk.vlproj replaced". A folder with contents cannot be
    // renamed over, so the old package has to step aside first.
    fs::path const parked = chosen.parent_path() / ("." + chosen.filename().string() + " replaced");
    bool const replacing = fs::exists(chosen, error);
    if (replacing) {
        // A parked package left from before would block the rename in the same way. The rename
        // resets the error, so the check below speaks for the rename alone.
        fs::remove_all(parked, error);
        fs::rename(chosen, parked, error);
        if (error) {
            VtLog::error("Unable to replace ", chosenPath, ": ", error.message());
            return {};
        }
    }
    fs::rename(written, chosen, error);
    if (error) {
        VtLog::error("Unable to place the converted project at ", chosenPath, ": ", error.message());
        // Puts the old package back, so a failed move does not cost the user the one to be
        // replaced.
        if (replacing)
            fs::rename(parked, chosen, error);
        return {};
    }
    // The old package is deleted only now that the new one is in its place.
    if (replacing)
        fs::remove_all(parked, error);
    return chosen.string();
}

void ProjectConverter::converterTerminated() {
    // Reached from the finished signal and also directly from convert. If the user cancelled
    // first, the flag is already down and the result stays 0.
    if (!m_expectingResult)
        return;
    m_result = 1;
    m_expectingResult = false;
    if (m_progress)
        m_progress->done(QDialog::Accepted);
}

void ProjectConverter::cancelConvert() {
    if (!m_expectingResult)
        return;
    m_result = 0;
    // Lowering the flag keeps a later end of the process from counting as a result. The process
    // itself is killed in convert, once the dialog's exec has returned.
    m_expectingResult = false;
    if (m_progress)
        m_progress->done(QDialog::Rejected);
}

} // namespace VtEditor
