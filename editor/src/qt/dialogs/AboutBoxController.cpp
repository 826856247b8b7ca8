/*
 * Builds the about window and fills it from the application's bundle information and a credits
 * file. The constructor makes and lays out the widgets, then calls setupCreditsTextView, which
 * loads the credits and goes on to setupAboutBoxProperties for the three text lines. Each of the
 * three setters keeps its string in a field for the getter and shows it in a label, so both change
 * together.
 */
#include "editor/qt/dialogs/AboutBoxController.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/util/AttributedStrings.h"
#include "editor/qt/util/FormatText.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace VtEditor {

AboutBoxController::AboutBoxController()
    : m_creditsTextView(new QTextBrowser(this)), m_nameLabel(new QLabel(this)),
      m_versionLabel(new QLabel(this)), m_copyrightLabel(new QLabel(this)) {
    setObjectName("ZuAboutBox");
    m_creditsTextView->setObjectName("creditsTextView");
    m_creditsTextView->setOpenExternalLinks(true);
    m_nameLabel->setObjectName("aboutboxApplicationName");
    m_versionLabel->setObjectName("aboutboxVersionString");
    m_copyrightLabel->setObjectName("aboutboxCopyright");
    for (QLabel* label : {m_nameLabel, m_versionLabel, m_copyrightLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
    }
    QFont name = m_nameLabel->font();
    name.setBold(true);
    name.setPointSizeF(name.pointSizeF() * 1.4);
    m_nameLabel->setFont(name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_versionLabel);
    layout->addWidget(m_creditsTextView, 1);
    layout->addWidget(m_copyrightLabel);
    resize(360, 320);
    setupCreditsTextView();
}

void AboutBoxController::setupCreditsTextView() {
    QFile credits(QString::fromStdString((VtBase::platform::resourcesDirectory() / "Credits.rtf").string()));
    // If the file cannot be opened, the credits stay blank and the three text lines are still set.
    if (m_creditsTextView && credits.open(QIODevice::ReadOnly)) {
        std::unique_ptr<QTextDocument> text = attributedStringFromRTFString(credits.readAll().toStdString());
        QFont const system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        setFontAndSize(*text, system.family(), 10);
        // setDocument does not take ownership; the document belongs to its parent. The text view
        // is therefore made the parent before release() lets go of the pointer, as otherwise
        // nothing would delete the document.
        text->setParent(m_creditsTextView);
        m_creditsTextView->setDocument(text.release());
    }
    setupAboutBoxProperties();
}

void AboutBoxController::setupAboutBoxProperties() {
    setAboutboxApplicationName(QString::fromStdString(VeltranoZuBundleInfoHelper::bundleName()));
    setAboutboxCopyright(QString::fromStdString(VeltranoZuBundleInfoHelper::humanReadableCopyright()));
    // The two %@ take the version and then the revision: 2.1 and 345 give "Version 2.1 (345)" when
    // the pattern is not translated.
    setAboutboxVersionString(
        formatWithObjects(QString::fromStdString(Localizer::localizeString("Version %@ (%@)", "About")),
                          {QString::fromStdString(VeltranoZuBundleInfoHelper::appVersion()),
                           QString::fromStdString(VeltranoZuBundleInfoHelper::appRevision())}));
}

void AboutBoxController::setAboutboxApplicationName(QString const& name) {
    m_applicationName = name;
    m_nameLabel->setText(name);
    setWindowTitle(name);
}

void AboutBoxController::setAboutboxCopyright(QString const& copyright) {
    m_copyright = copyright;
    m_copyrightLabel->setText(copyright);
}

void AboutBoxController::setAboutboxVersionString(QString const& version) {
    m_versionString = version;
    m_versionLabel->setText(version);
}

} // namespace VtEditor
