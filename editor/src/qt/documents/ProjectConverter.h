// Converts a project package of the older format before it opens: a converter script is asked
// whether the package needs converting and, when the user agrees, writes a converted copy where the
// user chooses; that copy is what opens. The copy is written under a temporary name beside its place
// and moved there only when the converter succeeded, so a cancelled or failed conversion leaves a
// package the user chose to replace as it was. One conversion runs at a time in the process. The
// scripts run under python3 from the resources folder. Main thread only.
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

    // Whether the conversion test answers that the package needs converting.
    bool needsConversion(std::string const& packagePath);
    // The path to open: the converted copy, the given path when no conversion is needed (or no
    // interpreter is there), or the empty text when nothing should open.
    std::string convert(std::string const& packagePath);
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
