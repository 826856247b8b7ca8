// The application's alerts and file panels as the core and the native code ask them: their texts
// shown verbatim, their buttons answering as given, the check box of a silencing alert, and the open
// and save panels keeping a chosen path.
#include "editor/qt/dialogs/CheckBoxAlert.h"
#include "editor/qt/dialogs/CocoaErrorDialog.h"
#include "editor/qt/dialogs/CocoaFileDialogs.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The file panels keep their last folder and view in the toolkit's settings, which stay where the first
// panel found them, even when a test moved the home folder for it: this program's are in a folder of its
// own from the start, not in the user's or in a test's home.
bool const kProgramSettings = (VtEditorCocoaTest::useProgramConfigFolder(), true);

// What an alert showed when it came up.
struct Seen {
    QString text;
    QString informative;
    // Both formats start as AutoText, so a format that was never read fails the tests' PlainText
    // checks instead of passing by accident.
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::TextFormat informativeFormat = Qt::AutoText;
    QStringList buttons;
    bool hasCheckBox = false;
    bool checked = false;
};

// Copies what the tests compare, because the box may be gone by the time the blocking call
// returns. It has to run before the step clicks a button.
Seen look(QMessageBox* box) {
    Seen seen;
    seen.text = box->text();
    seen.informative = box->informativeText();
    seen.textFormat = box->textFormat();
    // QMessageBox has no getter for the informative text's format, so its label is found by the
    // object name Qt gives it. Without that label the format stays AutoText.
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_informativelabel"))
        seen.informativeFormat = label->textFormat();
    for (QAbstractButton* button : box->buttons())
        seen.buttons.push_back(button->text());
    seen.hasCheckBox = box->checkBox() != nullptr;
    // A box without a check box counts as unchecked; the first operand guards the null pointer.
    seen.checked = box->checkBox() && box->checkBox()->isChecked();
    return seen;
}

// Compares the whole title exactly, so a mnemonic "&" or another wording gives nullptr.
QAbstractButton* buttonTitled(QMessageBox* box, QString const& title) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

// Once the modal box is up, hands it to the step (which answers it).
void whenModal(std::function<void(QMessageBox*)> step) {
    // The zero timer fires once an event loop turns, which here is the loop the modal box runs
    // itself. It must therefore be armed before the blocking call that opens the box. The step is
    // captured by value because whenModal() has returned by then.
    QTimer::singleShot(0, [step] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A fatal assertion returns from this lambda alone, not from the test that armed it.
        ASSERT_NE(box, nullptr);
        step(box);
    });
}

} // namespace

TEST(DialogsTest, AnErrorShowsItsTextsVerbatimWithOneCloseButton) {
    VtEditorCocoaTest::qtApplication();
    Seen seen;
    // Capturing by reference is enough, since show() blocks until the box is answered and the
    // locals outlive it.
    whenModal([&](QMessageBox* box) {
        seen = look(box);
        buttonTitled(box, "Close")->click();
    });
    std::unique_ptr<VtEditor::ErrorDialog> const dialog(
        VtEditor::CocoaWidgetFactory::instance().createErrorDialog());
    // The markup and the "%s" and "%@" sequences are probes: they would change if the texts were
    // read as rich text or used as a format string. The empty last argument is the help anchor.
    dialog->show("Unexpected Error <b>100%s</b>", "Unable to paste %@ <i>now</i>.", "");
    EXPECT_EQ(seen.text, "Unexpected Error <b>100%s</b>");
    EXPECT_EQ(seen.informative, "Unable to paste %@ <i>now</i>.");
    EXPECT_EQ(seen.textFormat, Qt::PlainText);
    EXPECT_EQ(seen.informativeFormat, Qt::PlainText);
    EXPECT_EQ(seen.buttons, QStringList{"Close"}) << "no help button without an anchor";
}

TEST(DialogsTest, TheHelpButtonOpensTheAnchorAndTheErrorStaysUntilClosed) {
    VtEditorCocoaTest::qtApplication();
    std::vector<std::string> opened;
    // The opener is set on the class, not on a dialog, so it applies to dialogs made later too.
    // Here it records the anchors instead of opening help.
    VtEditor::CocoaErrorDialog::setHelpOpener([&](std::string const& anchor) { opened.push_back(anchor); });
    int shown = 0;
    // Held in a std::function variable so that the lambda can refer to itself and arm itself again
    // for the second showing.
    std::function<void(QMessageBox*)> answer = [&](QMessageBox* box) {
        ++shown;
        if (shown == 1) {
            EXPECT_NE(box->button(QMessageBox::Help), nullptr);
            // Armed before the click, because the alert comes up again inside the same show() call
            // and nothing in the test runs in between. Showing 1 presses Help, showing 2 presses
            // Close, so shown ends at 2.
            whenModal(answer);
            box->button(QMessageBox::Help)->click();
            return;
        }
        buttonTitled(box, "Close")->click();
    };
    whenModal(answer);
    VtEditor::CocoaErrorDialog dialog;
    dialog.show("Export Failed", "The disk is full.", "exportErrors");
    EXPECT_EQ(opened, std::vector<std::string>{"exportErrors"});
    EXPECT_EQ(shown, 2) << "the alert came back after the help";
    // The opener captures a local vector by reference, so it must be taken off before the test
    // ends or a later help click would use a dead object.
    VtEditor::CocoaErrorDialog::setHelpOpener(nullptr);
}

TEST(DialogsTest, TheChoiceDialogShowsItsTextsVerbatim) {
    VtEditorCocoaTest::qtApplication();
    Seen seen;
    whenModal([&](QMessageBox* box) {
        seen = look(box);
        buttonTitled(box, "OK")->click();
    });
    std::unique_ptr<VtEditor::ChoiceDialog> const dialog(
        VtEditor::CocoaWidgetFactory::instance().createChoiceDialog());
    // The lone OK that stands in for three empty titles answers 0.
    EXPECT_EQ(dialog->choose("Delete <u>track</u>?", "100%d of %@ clips", "", "", ""), 0);
    EXPECT_EQ(seen.buttons, QStringList{"OK"}) << "three empty titles show one OK";
    EXPECT_EQ(seen.text, "Delete <u>track</u>?");
    EXPECT_EQ(seen.informative, "100%d of %@ clips");
    EXPECT_EQ(seen.textFormat, Qt::PlainText);
    EXPECT_EQ(seen.informativeFormat, Qt::PlainText);
}

TEST(DialogsTest, ACheckBoxAlertShowsTheStateAndLeavesTheUsersChoiceThere) {
    VtEditorCocoaTest::qtApplication();
    // One run: the state passed in, whether the user clicks the check box, and the state expected
    // afterwards. With {1, true, 0} the box comes up ticked, the click unticks it and the caller's
    // variable becomes 0.
    struct Case {
        int state;
        bool click;
        int after;
    };
    for (Case const c : {Case{1, true, 0}, Case{0, true, 1}, Case{1, false, 1}}) {
        Seen seen;
        whenModal([&](QMessageBox* box) {
            seen = look(box);
            if (c.click)
                box->checkBox()->click();
            buttonTitled(box, "Continue")->click();
        });
        // A separate variable because the alert writes the result back through the pointer, while
        // c.state is still needed to check how the box came up.
        int state = c.state;
        int const answer = VtEditor::CheckBoxAlert::alertWithMessageText(
            "Global Edit Mode", QString("Continue"), QString("Cancel"), std::nullopt,
            QString("Changes apply to <b>every</b> clip."), QString("Don't show again"), &state);
        EXPECT_EQ(answer, VtEditor::CheckBoxAlert::DefaultReturn);
        EXPECT_TRUE(seen.hasCheckBox);
        EXPECT_EQ(seen.checked, c.state == 1);
        EXPECT_EQ(state, c.after);
        // The third title was std::nullopt, and no button is made for it.
        EXPECT_EQ(seen.buttons, (QStringList{"Continue", "Cancel"}));
        EXPECT_EQ(seen.informative, "Changes apply to <b>every</b> clip.");
        EXPECT_EQ(seen.informativeFormat, Qt::PlainText);
    }
}

TEST(DialogsTest, ACheckBoxAlertAnswersWhichButtonWasPressed) {
    VtEditorCocoaTest::qtApplication();
    struct Case {
        QString click;
        int answer;
    };
    // The first title is left out in the call below, yet that button still appears, reading "OK",
    // and answers DefaultReturn.
    for (Case const& c : {Case{"OK", VtEditor::CheckBoxAlert::DefaultReturn},
                          Case{"Cancel", VtEditor::CheckBoxAlert::AlternateReturn},
                          Case{"Later", VtEditor::CheckBoxAlert::OtherReturn}}) {
        Seen seen;
        whenModal([&](QMessageBox* box) {
            seen = look(box);
            buttonTitled(box, c.click)->click();
        });
        // No check box title and a null state pointer give an alert without a check box; a missing
        // informative text shows as empty.
        int const answer = VtEditor::CheckBoxAlert::alertWithMessageText("Question", std::nullopt,
                                                                         QString("Cancel"), QString("Later"),
                                                                         std::nullopt, std::nullopt, nullptr);
        EXPECT_EQ(answer, c.answer) << c.click.toStdString();
        EXPECT_FALSE(seen.hasCheckBox);
        EXPECT_EQ(seen.informative, "");
        EXPECT_EQ(seen.buttons.size(), 3);
    }
}

TEST(DialogsTest, TheOpenPanelKeepsTheChosenPathAndACancelKeepsTheEarlierOne) {
    VtEditorCocoaTest::qtApplication();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // HOME belongs to the whole process, so the old value is kept and put back at the end for the
    // tests that follow.
    QByteArray const oldHome = qgetenv("HOME");
    ::setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    QString const file = home.path() + "/talk.mov";
    {
        // The inner scope closes the file, leaving an empty one on disk before the panel opens; an
        // open panel takes a file that exists.
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    QString startedIn;
    // Arms a single answer, so it must be called again before each run(). The flag is captured by
    // value because this lambda returns before the timer fires.
    auto answer = [&](bool accept) {
        QTimer::singleShot(0, [&, accept] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(panel, nullptr);
            // Read before anything is selected, so it is the folder the panel chose by itself.
            startedIn = panel->directory().absolutePath();
            EXPECT_EQ(panel->nameFilters(), QStringList{"All Files (*)"}) << "no file-type filter";
            if (!accept) {
                panel->reject();
                return;
            }
            panel->selectFile(file);
            // QFileDialog declares accept() protected while QDialog's is public. The call through
            // the base is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(panel)->accept();
        });
    };
    std::unique_ptr<VtEditor::OpenDialog> const open(
        VtEditor::CocoaWidgetFactory::instance().createOpenDialog());
    EXPECT_EQ(open->path(), "");
    answer(true);
    EXPECT_TRUE(open->run());
    EXPECT_EQ(open->path(), file.toStdString());
    // With no folder set and no earlier choice, the panel starts in the home folder, which is the
    // temporary one here.
    EXPECT_EQ(startedIn, QDir(home.path()).absolutePath());
    answer(false);
    EXPECT_FALSE(open->run());
    EXPECT_EQ(open->path(), file.toStdString()) << "a cancel keeps the earlier path";

    std::unique_ptr<VtEditor::SaveDialog> const save(
        VtEditor::CocoaWidgetFactory::instance().createSaveDialog());
    answer(false);
    EXPECT_FALSE(save->run());
    // A cancelled first run leaves the path as empty as it was before.
    EXPECT_EQ(save->path(), "");
    ::setenv("HOME", oldHome.constData(), 1);
}

namespace {

// Runs the steps in turn on the modal file panel, each again every 20 ms until it answers true; one
// that does not within ten seconds fails the test and the panel is rejected.
class PanelSteps {
public:
    using Step = std::function<bool(QFileDialog*)>;
    // Must be built before the panel's blocking run(): the timer ticks inside the panel's own
    // event loop, and the steps run from there.
    explicit PanelSteps(std::vector<Step> steps) : m_steps(std::move(steps)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { next(); });
        m_timer.start();
    }
    // Meant to be compared with the number of steps after run(), since a panel that closes early
    // leaves the later ones undone.
    std::size_t done() const { return m_done; }

private:
    void next() {
        // Ticks before the panel is up, or after the last step, do nothing and don't count as
        // tries.
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel || m_done == m_steps.size())
            return;
        // At most one step is done per tick, so the panel can handle the events a step caused
        // before the next one looks at it.
        if (m_steps[m_done](panel)) {
            ++m_done;
            m_tries = 0;
        } else if (++m_tries > 500) {
            ADD_FAILURE() << "step " << m_done << " of the panel did not happen";
            m_timer.stop();
            // Rejecting makes the blocked run() return, so a stuck step ends in a failed test and
            // not a hang.
            panel->reject();
        }
    }

    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    // Failed tries of the current step only, reset when it succeeds: 500 tries at 20 ms make the
    // ten seconds.
    int m_tries = 0;
    // Declared last and so destroyed first, which stops the ticks before the steps they use are
    // gone.
    QTimer m_timer;
};

// Finds the field by the object name in Qt's own widget-based dialog; nullptr if the panel has no
// such child.
QLineEdit* nameField(QFileDialog* panel) {
    return panel->findChild<QLineEdit*>("fileNameEdit");
}

// The panel's accept button, whatever it reads.
QPushButton* acceptButton(QFileDialog* panel) {
    auto* box = panel->findChild<QDialogButtonBox*>("buttonBox");
    // value(0) gives a null pointer for an empty list, where indexing would not be allowed.
    return box ? qobject_cast<QPushButton*>(box->buttons().value(0)) : nullptr;
}

} // namespace

// A project's save panel on a folder that holds a plain folder: picking the folder in the list and
// pressing the button (which then reads Open) goes into it keeping the name typed, as does typing the
// folder's name; Return then saves the typed name there. Never a package named after the folder.
TEST(DialogsTest, TheProjectSavePanelGoesIntoAPlainFolderAndSavesTheTypedNameThere) {
    VtEditorCocoaTest::qtApplication();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir const base(home.path());
    ASSERT_TRUE(base.mkdir("saved"));
    QString const inner = base.absoluteFilePath("saved");
    auto const makePanel = [&] {
        auto panel = std::make_unique<VtEditor::CocoaSaveDialog>();
        panel->directory = base.absolutePath().toStdString();
        panel->defaultSuffix = "vlproj";
        return panel;
    };
    auto const inFolder = [&](QFileDialog* panel) {
        // The visibility check makes sure the panel moved into the folder and did not close by
        // accepting it.
        return QDir(panel->directory()).absolutePath() == inner && panel->isVisible();
    };
    auto const typeAndReturn = [](QString const& text) {
        // Returns the step instead of running it. The text is captured by value because the
        // parameter is gone when the timer calls the step.
        return [text](QFileDialog* panel) {
            QLineEdit* name = nameField(panel);
            if (!name)
                return false;
            name->setFocus();
            // Selects the present text so that typing replaces it; otherwise "Copy" would be added
            // to the name already there.
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, text);
            QTest::keyClick(name, Qt::Key_Return);
            return true;
        };
    };

    {
        SCOPED_TRACE("the folder picked in the list");
        auto const panel = makePanel();
        panel->fileName = "Copy";
        PanelSteps const steps({
            [&](QFileDialog* shown) {
                auto* list = shown->findChild<QListView*>("listView");
                if (!list || !list->model())
                    return false;
                QModelIndex found;
                // The panel's model fills in the background, so the row may be missing at first.
                // The step then answers false and looks again at the next tick.
                for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                    QModelIndex const index = list->model()->index(row, 0, list->rootIndex());
                    if (index.data().toString() == "saved")
                        found = index;
                }
                // An item not yet laid out has an empty rectangle and there is nowhere to click,
                // so that is waited for too.
                QRect const place = found.isValid() ? list->visualRect(found) : QRect();
                if (place.isEmpty())
                    return false;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
                return list->selectionModel()->hasSelection();
            },
            [&](QFileDialog* shown) {
                QPushButton* button = acceptButton(shown);
                // The button's label changes with the selection, so the step waits for "Open",
                // ignoring the "&" that marks a shortcut.
                if (!button || button->text().remove('&') != "Open")
                    return false;
                EXPECT_EQ(nameField(shown)->text(), "Copy");
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            },
            [&](QFileDialog* shown) {
                if (!inFolder(shown))
                    return false;
                EXPECT_EQ(nameField(shown)->text(), "Copy") << "the typed name stays";
                return true;
            },
            typeAndReturn("Copy"),
        });
        // Blocks until the last step's Return accepts the panel.
        ASSERT_TRUE(panel->run());
        EXPECT_EQ(steps.done(), 4u);
        // The default suffix is added to the typed name: "Copy" in the folder "saved" becomes
        // saved/Copy.vlproj.
        EXPECT_EQ(panel->path(), (inner + "/Copy.vlproj").toStdString());
    }
    {
        SCOPED_TRACE("the folder's name typed");
        auto const panel = makePanel();
        PanelSteps const steps({
            typeAndReturn("saved"),
            [&](QFileDialog* shown) {
                if (!inFolder(shown))
                    return false;
                // Here the folder's name was what had been typed, and it is used up by going in,
                // so the field is empty for the real name.
                EXPECT_EQ(nameField(shown)->text(), "");
                return true;
            },
            typeAndReturn("Talk"),
        });
        ASSERT_TRUE(panel->run());
        EXPECT_EQ(steps.done(), 3u);
        EXPECT_EQ(panel->path(), (inner + "/Talk.vlproj").toStdString());
    }
    EXPECT_FALSE(base.exists("saved.vlproj"));
}
