// The save panel of the export flows: our own (not the desktop's) file dialog, window-modal on the
// project window (the other platform's sheet), with the flow's accessory view below the file list,
// a required file type that the chosen name always ends with, and a delegate that may refuse a
// confirmed name (the panel then stays open). Its end reports 1 for OK and 0 for Cancel. Owned by
// the flow's controller; main thread only.
#pragma once

#include <QFileDialog>
#include <functional>

namespace VtEditor {

class ExportSavePanel : public QFileDialog {
public:
    static constexpr int kOKButton = 1;
    static constexpr int kCancelButton = 0;
    // The object name, by which tests find the panel.
    static char const* const objectName;

    explicit ExportSavePanel(QWidget* window);

    // Below the file list; the panel takes it over.
    void setAccessoryView(QWidget* view);
    QWidget* accessoryView() const { return m_accessory; }
    // Without the dot ("mp4"); empty: any name.
    void setRequiredFileType(QString const& extension);
    QString requiredFileType() const { return m_requiredFileType; }
    void setNameFieldLabel(QString const& label);
    void setPrompt(QString const& prompt);
    void setNameFieldStringValue(QString const& name);

    // Asked with the confirmed name (the last path component, extension included) and the folder
    // shown; false keeps the panel open.
    std::function<bool(QString const& name, QString const& folder)> userEnteredFilename;

    // Shows the panel on the window and calls the end with kOKButton or kCancelButton once it closed.
    void beginSheet(std::function<void(int returnCode)> end);

    // The chosen path, ending with the required type; empty before OK.
    QString filename() const { return m_filename; }
    // The path the name field stands for now, with the required type.
    QString enteredPath() const;

protected:
    void accept() override;

private:
    QWidget* m_accessory = nullptr;
    QString m_requiredFileType;
    QString m_filename;
};

} // namespace VtEditor
