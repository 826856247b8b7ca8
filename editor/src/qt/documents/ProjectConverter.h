// Converts a project package of the older format before it opens: a converter script is asked
// whether the package needs converting and, when the user agrees, writes a converted copy where the
// user chooses; that copy is what opens. The copy is written under a temporary name beside its place
// and moved there only when the converter succeeded, so a cancelled or failed conversion leaves a
// package the user chose to replace as it was. One conversion runs at a time in the process. The
// scripts run under python3 from the resources folder. Main thread only, but for examine, which any
// thread may call.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

class QDialog;
class QProcess;
class QWidget;

namespace VtEditor {

class ProjectConverter : public QObject {
public:
    // A new converter for the window (which may be null).
    static std::unique_ptr<ProjectConverter> defaultConverter(QWidget* window);
    ~ProjectConverter() override;

    // What the conversion test answers for a package: of the current format (also when no interpreter
    // or converter is there to ask), of the older one, or of none the converter knows.
    enum class Verdict { Current, Older, Unsupported };
    // Runs the conversion test to its end. It touches no converter and no window: a thread of its own
    // may ask while the window's thread goes on.
    static Verdict examine(std::string const& packagePath);

    // Whether the conversion test answers that the package needs converting.
    bool needsConversion(std::string const& packagePath);
    // The path to open: the converted copy, the given path when no conversion is needed (or no
    // interpreter is there), or the empty text when nothing should open.
    std::string convert(std::string const& packagePath);
    // The same for a package whose test has been run already: it is not run again.
    std::string convert(std::string const& packagePath, Verdict verdict);
    static int numConversions();

    void cancelConvert();
    void setWindow(QWidget* window) { m_window = window; }

    // Where the interpreter and the scripts are; by default "/usr/bin/python3" and the application's
    // resources folder.
    static void setInterpreterPath(std::string const& path);
    static void setResourcesPath(std::string const& path);

private:
    explicit ProjectConverter(QWidget* window);

    void converterTerminated();
    std::string finishConversion(std::string const& writtenPath, std::string const& temporaryPath,
                                 std::string const& chosenPath);

    QPointer<QWidget> m_window;
    bool m_expectingResult = false;
    int m_result = 0;
    QProcess* m_task = nullptr;
    QPointer<QDialog> m_progress;
};

} // namespace VtEditor
