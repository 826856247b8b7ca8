// The about window: the application's name, its version with the build revision, the copyright
// line and the credits shipped with the application ("Credits.rtf"). The application object makes it
// once and shows it again on each About command. Main thread only.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTextBrowser;

namespace VtEditor {

class AboutBoxController : public QDialog {
public:
    AboutBoxController();

    // The credits, in the system font at 10 points; then the three lines.
    void setupCreditsTextView();
    void setupAboutBoxProperties();

    QString aboutboxApplicationName() const { return m_applicationName; }
    QString aboutboxCopyright() const { return m_copyright; }
    QString aboutboxVersionString() const { return m_versionString; }
    void setAboutboxApplicationName(QString const& name);
    void setAboutboxCopyright(QString const& copyright);
    void setAboutboxVersionString(QString const& version);

    QTextBrowser* creditsTextView() const { return m_creditsTextView; }

private:
    QTextBrowser* m_creditsTextView;
    QLabel* m_nameLabel;
    QLabel* m_versionLabel;
    QLabel* m_copyrightLabel;
    QString m_applicationName;
    QString m_copyright;
    QString m_versionString;
};

} // namespace VtEditor
