/*
 * Builds the pause panel and turns its buttons into calls on the recorder object. The name field
 * drives the state: each text change runs controlTextDidChange, which enables Resume and Complete
 * only while there is a name. Delete and Start Over ask for confirmation first, while Resume and
 * Complete check the name again. All four hide the panel before they call the recorder, and
 * without a recorder they do no more than hide it.
 */
#include "editor/qt/recorder/PauseHUDController.h"

#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderApplication.h"
#include "editor/qt/recorder/RecorderThemes.h"
#include "editor/qt/util/KryFormatters.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace VtEditor {

namespace {

constexpr char const* kExtension = ".vlrec";

} // namespace

PauseHUDController::PauseHUDController()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // What loading the panel does: the two themes of its controls, the name's forbidden characters.
    ThemeManager& themes = ThemeManager::defaultManager();
    // Both themes must be registered before the themeForKey calls below look them up.
    themes.setTheme(std::make_unique<BlueTheme>(), QStringLiteral("blueTheme"));
    themes.setTheme(std::make_unique<PauseTheme>(), QStringLiteral("pauseTheme"));
    m_nameFormatter = std::make_shared<BlackListFormatter>();
    m_nameFormatter->setIllegalCharsWithString(QStringLiteral("\\/:"));

    // The style sheet's selector matches this object name, so the two must change together.
    setObjectName(QStringLiteral("PauseHUDPanel"));
    // A pause by the keys leaves the keyboard with the program being recorded; a click on the panel
    // gives it the keys for the name.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(
        QStringLiteral("#PauseHUDPanel { background: rgba(30, 30, 30, 235); } QLabel { color: white; }"));
    auto* layout = new QGridLayout(this);
    auto* title = new QLabel(recorderText("Recording Paused", "Pause"), this);
    m_lumrecName = new QLineEdit(this);
    m_lumrecName->setValidator(new FormatterValidator(m_nameFormatter, m_lumrecName));
    m_deleteButton = new QPushButton(recorderText("Delete", "Pause"), this);
    m_startOverButton = new QPushButton(recorderText("Start Over", "Pause"), this);
    m_resumeButton = new QPushButton(recorderText("Resume", "Pause"), this);
    m_completeButton = new QPushButton(recorderText("Complete", "Pause"), this);
    for (QPushButton* button : {m_deleteButton, m_startOverButton, m_resumeButton})
        themes.themeForKey(QStringLiteral("pauseTheme"))->apply(button);
    themes.themeForKey(QStringLiteral("blueTheme"))->apply(m_completeButton);
    themes.themeForKey(QStringLiteral("pauseTheme"))->apply(m_lumrecName);
    layout->addWidget(title, 0, 0, 1, 4);
    layout->addWidget(m_lumrecName, 1, 0, 1, 4);
    layout->addWidget(m_deleteButton, 2, 0);
    layout->addWidget(m_startOverButton, 2, 1);
    layout->addWidget(m_resumeButton, 2, 2);
    layout->addWidget(m_completeButton, 2, 3);

    connect(m_lumrecName, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteRecording(); });
    connect(m_startOverButton, &QPushButton::clicked, this, [this] { startOver(); });
    connect(m_resumeButton, &QPushButton::clicked, this, [this] { resume(); });
    connect(m_completeButton, &QPushButton::clicked, this, [this] { complete(); });
    // Return completes, as the panel's default button.
    connect(m_lumrecName, &QLineEdit::returnPressed, this, [this] { complete(); });
    // The panel takes its final size first, because centring uses rect(). On a 1920x1080 screen a
    // 400x120 panel goes to (959 - 199, 539 - 59) = (760, 480).
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    controlTextDidChange();
}

PauseHUDController::~PauseHUDController() = default;

// Removes one extension, so "Talk.vlrec" shows as "Talk" and lumrecName() puts it back. A bare
// ".vlrec" leaves the field empty and so disables Resume and Complete.
void PauseHUDController::setLumrecName(QString const& name) {
    QString shown = name;
    if (shown.endsWith(QLatin1String(kExtension)))
        shown.chop(int(qstrlen(kExtension)));
    m_lumrecName->setText(shown);
    // setText signals only when the text differs, so the buttons are also updated here for an
    // unchanged name.
    controlTextDidChange();
}

// The comparison is case-sensitive: "Talk.VLREC" becomes "Talk.VLREC.vlrec". An empty field gives
// just ".vlrec", so check isNameValid() first.
QString PauseHUDController::lumrecName() const {
    QString const text = m_lumrecName->text();
    return text.endsWith(QLatin1String(kExtension)) ? text : text + QLatin1String(kExtension);
}

bool PauseHUDController::isNameValid() const {
    return !m_lumrecName->text().isEmpty();
}

void PauseHUDController::makeActive() {
    show();
    raise();
    // In a window that is not active, this only marks the field as the one to receive the keys
    // once the window is activated.
    m_lumrecName->setFocus();
    m_lumrecName->selectAll();
}

void PauseHUDController::controlTextDidChange() {
    m_completeButton->setEnabled(isNameValid());
    m_resumeButton->setEnabled(isNameValid());
}

// Result 0 stands for the action's own button, passed last; any other result counts as a refusal.
bool PauseHUDController::verifyOption(QString const& header, QString const& buttonTitle) {
    return RecorderAlert::runModalWithTopMostModalWindowHack(
               {header, QString(), recorderText("Cancel"), buttonTitle}) == 0;
}

void PauseHUDController::deleteRecording() {
    if (!verifyOption(recorderText("Do you want to delete the current recording?", "Pause"),
                      recorderText("Delete", "Pause")))
        return;
    // The panel stays up behind the question and goes only once the user has agreed, so a
    // cancelled question leaves the pause as it was.
    hide();
    if (RecorderApplication* recorder = RecorderApplication::recorder())
        recorder->abortRecording();
}

void PauseHUDController::startOver() {
    if (!verifyOption(recorderText("Do you want to start over and delete the current recording?", "Pause"),
                      recorderText("Start Over", "Pause")))
        return;
    hide();
    if (RecorderApplication* recorder = RecorderApplication::recorder())
        recorder->startOverRecording();
}

void PauseHUDController::resume() {
    // The disabled button does not cover direct calls to this public method, so the name is
    // checked here too.
    if (!isNameValid()) {
        QApplication::beep();
        return;
    }
    hide();
    if (RecorderApplication* recorder = RecorderApplication::recorder())
        recorder->toggleRecording();
}

void PauseHUDController::complete() {
    // Return in the name field comes here without passing through the button, whose disabled state
    // therefore does not stop it.
    if (!isNameValid()) {
        QApplication::beep();
        return;
    }
    hide();
    if (RecorderApplication* recorder = RecorderApplication::recorder())
        recorder->shouldStopRecording();
}

} // namespace VtEditor
