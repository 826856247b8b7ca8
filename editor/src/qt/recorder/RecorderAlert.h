// The recorder control's alerts: a modal message box with a message, an informative text and up to
// three buttons, answered as the application's alerts answer (1 the default button, 0 the alternate,
// -1 the other), optionally kept above every other window while it runs (the application's top-most
// modal alert). Texts are looked up in the named string table, whose keys are the English texts.
// Main thread only.
#pragma once

#include <QString>

namespace VtEditor {

struct RecorderAlertTexts {
    QString message;
    QString informative;
    QString defaultButton;
    QString alternateButton = {};
    QString otherButton = {};
};

class RecorderAlert {
public:
    enum class Style { Warning, Informational, Critical };

    // Runs the alert; the texts are shown as given.
    static int run(RecorderAlertTexts const& texts, Style style = Style::Warning, bool topMost = false);
    // The alert above every other window, as prompts that must not hide behind a full-screen
    // recording are shown.
    static int runModalWithTopMostModalWindowHack(RecorderAlertTexts const& texts) {
        return run(texts, Style::Warning, true);
    }
};

// The text for the English key in the string table (the default table when empty).
QString recorderText(char const* key, char const* table = "");

} // namespace VtEditor
