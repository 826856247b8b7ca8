// Old-project conversion through the real dialogs (answered by the test) and real processes: stand-in
// converter and size scripts, one per case, run by python3 as the shipped ones are; also the shipped
// converter on a current package.
#include "editor/qt/documents/ProjectConverter.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using VtEditor::ProjectConverter;
namespace fs = std::filesystem;

namespace {

// While it lives, answers every dialog of a conversion: alerts with the first listed button they
// have, the save panel with its proposed name (or the given one), the progress window with Cancel
// once `cancelWhen` holds.
struct Answers {
    explicit Answers(std::vector<QString> buttons) : m_buttons(std::move(buttons)) {
        QObject::connect(&m_watch, &QTimer::timeout, [this] { answer(); });
        m_watch.start(10);
    }
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            alerts.push_back(box->text().toStdString() + " / " + box->informativeText().toStdString());
            conversionsDuringAlerts.push_back(ProjectConverter::numConversions());
            for (QString const& wanted : m_buttons)
                for (QAbstractButton* button : box->buttons())
                    if (button->text().remove('&') == wanted) {
                        button->click();
                        return;
                    }
            box->close();
        } else if (auto* panel = qobject_cast<QFileDialog*>(modal)) {
            proposed = panel->selectedFiles().value(0).toStdString();
            if (cancelPanel) {
                panel->reject();
                return;
            }
            if (!name.empty()) {
                // Typed as a user names the copy: selectFile of an existing package folder is
                // heeded only until the panel's file list has read the folder.
                fs::path const wanted(name);
                if (fs::path(panel->directory().absolutePath().toStdString()) != wanted.parent_path())
                    panel->setDirectory(QString::fromStdString(wanted.parent_path().string()));
                auto* edit = panel->findChild<QLineEdit*>("fileNameEdit");
                if (!edit) {
                    ADD_FAILURE() << "the save panel has no file name field";
                    panel->reject();
                    return;
                }
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromStdString(wanted.filename().string()));
            }
            // Queued: a confirmation the panel asks runs its own loop, which this answer must not hold.
            QMetaObject::invokeMethod(panel, "accept", Qt::QueuedConnection);
        } else if (modal && modal->objectName() == "ConvertingProject") {
            progressShown = true;
            if (cancelWhen && cancelWhen())
                modal->findChild<QPushButton*>("ConvertingProjectCancel")->click();
        }
    }

    std::vector<std::string> alerts;
    std::vector<int> conversionsDuringAlerts;
    std::string proposed;
    std::string name;
    bool cancelPanel = false;
    bool progressShown = false;
    std::function<bool()> cancelWhen;

private:
    std::vector<QString> m_buttons;
    QTimer m_watch;
};

class ProjectConverterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VtEditorCocoaTest::qtApplication(); }
    ProjectConverterTest() {
        fs::create_directories(package());
        std::ofstream(package() / "project.xml")
            << "<ZuProject version=\"1.0\"><Project version=\"1.1\"/></ZuProject>";
        fs::create_directories(resources());
        ProjectConverter::setInterpreterPath("/usr/bin/python3");
        ProjectConverter::setResourcesPath(resources().string());
        sizeScript("print(1000)");
    }
    ~ProjectConverterTest() override {
        ProjectConverter::setInterpreterPath("/usr/bin/python3");
        ProjectConverter::setResourcesPath("");
    }

    fs::path package() const { return m_folder.path() / "Demo.vlproj"; }
    fs::path resources() const { return m_folder.path() / "resources"; }
    // A stand-in converter: `test` is the body of the conversion test, `convert` that of the
    // conversion (argv[1] the old package, argv[2] the new one).
    void converter(std::string const& test, std::string const& convert) {
        std::ofstream(resources() / "vt_10_to_11.py") << "import os, sys, time\n"
                                                         "if sys.argv[1] == '--test':\n    "
                                                      << test << "\nelse:\n    " << convert << "\n";
    }
    void sizeScript(std::string const& body) {
        std::ofstream(resources() / "filesize.py") << "import sys\n" << body << "\n";
    }
    std::string convert() {
        auto converter = ProjectConverter::defaultConverter(nullptr);
        return converter->convert(package().string());
    }

    VtMediaLibTest::ScratchFolder m_folder;
};

std::string const kWrites = "os.makedirs(sys.argv[2]); open(os.path.join(sys.argv[2], 'project.xml'), 'w')"
                            ".write('converted'); print(sys.argv[2]); sys.exit(0)";

TEST_F(ProjectConverterTest, ACurrentProjectOpensUnchangedWithoutAQuestion) {
    converter("sys.exit(3)", "sys.exit(9)");
    Answers answers({"Convert"});
    EXPECT_EQ(convert(), package().string());
    EXPECT_TRUE(answers.alerts.empty());
    EXPECT_FALSE(ProjectConverter::defaultConverter(nullptr)->needsConversion(package().string()));
}

TEST_F(ProjectConverterTest, AnUnsupportedVersionIsToldAndOpensNothing) {
    converter("sys.exit(1)", "sys.exit(9)");
    Answers answers({"Close"});
    EXPECT_EQ(convert(), "");
    EXPECT_EQ(answers.alerts,
              std::vector<std::string>{
                  "Unsupported File Version / The specified project is of an unsupported version."});
}

TEST_F(ProjectConverterTest, AnAgreedConversionWritesTheCopyUnderTheNextFreeName) {
    converter("sys.exit(0)", kWrites);
    fs::create_directories(m_folder.path() / "Updated Demo.vlproj");
    fs::create_directories(m_folder.path() / "Updated Demo 1.vlproj");
    Answers answers({"Convert"});
    EXPECT_TRUE(ProjectConverter::defaultConverter(nullptr)->needsConversion(package().string()));

    std::string const converted = convert();

    fs::path const expected = m_folder.path() / "Updated Demo 2.vlproj";
    EXPECT_EQ(converted, expected.string());
    EXPECT_EQ(fs::path(answers.proposed).filename(), "Updated Demo 2.vlproj");
    std::ifstream written(expected / "project.xml");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "converted");
    ASSERT_EQ(answers.alerts.size(), 1u);
    EXPECT_EQ(answers.alerts[0],
              "Project made with an older version. / Would you like to convert your project to "
              "the newer version?");
    EXPECT_EQ(answers.conversionsDuringAlerts, std::vector<int>{1});
    EXPECT_EQ(ProjectConverter::numConversions(), 0);
    // Nothing of the conversion is left beside the copy.
    std::set<std::string> names;
    for (auto const& entry : fs::directory_iterator(m_folder.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Demo.vlproj", "Updated Demo.vlproj", "Updated Demo 1.vlproj",
                                            "Updated Demo 2.vlproj", "resources"}));
}

TEST_F(ProjectConverterTest, DecliningAtEitherStepOpensNothing) {
    converter("sys.exit(0)", kWrites);
    {
        Answers answers({"Cancel"});
        EXPECT_EQ(convert(), "");
    }
    {
        Answers answers({"Convert"});
        answers.cancelPanel = true;
        EXPECT_EQ(convert(), "");
    }
    EXPECT_FALSE(fs::exists(m_folder.path() / "Updated Demo.vlproj"));
    EXPECT_EQ(ProjectConverter::numConversions(), 0);
}

TEST_F(ProjectConverterTest, ACopyNoSmallerThanTheFreeSpaceIsRefused) {
    converter("sys.exit(0)", kWrites);
    sizeScript("print(hex(2**64 - 1))");
    Answers answers({"Convert", "Close"});
    EXPECT_EQ(convert(), "");
    ASSERT_EQ(answers.alerts.size(), 2u);
    EXPECT_EQ(answers.alerts[1],
              "Not enough disk space for conversion / The target drive doesn't have enough disk "
              "space to perform the project conversion.  Please free space or choose another drive.");
    EXPECT_FALSE(fs::exists(m_folder.path() / "Updated Demo.vlproj"));
}

TEST_F(ProjectConverterTest, ASizeScriptThatFailsDoesNotStopTheConversion) {
    converter("sys.exit(0)", kWrites);
    sizeScript("sys.exit(4)");
    Answers answers({"Convert"});
    EXPECT_EQ(convert(), (m_folder.path() / "Updated Demo.vlproj").string());
}

// A package the user chose to replace is kept as it was by a cancelled or failed conversion, and
// replaced by a successful one.
TEST_F(ProjectConverterTest, APackageChosenForReplacingChangesOnlyOnSuccess) {
    fs::path const chosen = m_folder.path() / "Kept.vlproj";
    fs::create_directories(chosen);
    std::ofstream(chosen / "project.xml") << "the user's project";
    auto keptText = [&] {
        std::ifstream in(chosen / "project.xml");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        // Cancelled while the converter is half way.
        converter("sys.exit(0)", "os.makedirs(sys.argv[2]); time.sleep(30)");
        Answers answers({"Convert", "Yes"});
        answers.name = chosen.string();
        answers.cancelWhen = [&] {
            for (auto const& entry : fs::directory_iterator(m_folder.path()))
                if (entry.path().filename().string().find("converting") != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_EQ(convert(), "");
        EXPECT_TRUE(answers.progressShown);
        EXPECT_EQ(keptText(), "the user's project");
    }
    {
        converter("sys.exit(0)", "sys.stderr.write('cannot read it'); sys.exit(2)");
        Answers answers({"Convert", "Yes", "OK"});
        answers.name = chosen.string();
        EXPECT_EQ(convert(), "");
        EXPECT_EQ(answers.alerts.back(),
                  "Project Conversion Failed / The Project Converter has failed to convert your project.");
        EXPECT_EQ(keptText(), "the user's project");
    }
    {
        converter("sys.exit(0)", kWrites);
        Answers answers({"Convert", "Yes"});
        answers.name = chosen.string();
        EXPECT_EQ(convert(), chosen.string());
        EXPECT_EQ(keptText(), "converted");
    }
    std::size_t entries = 0;
    for (auto const& entry : fs::directory_iterator(m_folder.path()))
        entries += entry.path().filename().string().starts_with(".") ? 1 : 0;
    EXPECT_EQ(entries, 0u);
}

TEST_F(ProjectConverterTest, WithoutAnInterpreterTheProjectOpensUnconverted) {
    converter("sys.exit(0)", kWrites);
    ProjectConverter::setInterpreterPath((m_folder.path() / "no python").string());
    Answers answers({"Convert"});
    EXPECT_EQ(convert(), package().string());
    EXPECT_FALSE(ProjectConverter::defaultConverter(nullptr)->needsConversion(package().string()));
    EXPECT_TRUE(answers.alerts.empty());
}

// The converter the editor ships knows the current document version and no older one.
TEST_F(ProjectConverterTest, TheShippedConverterAnswersByDocumentVersion) {
    ProjectConverter::setResourcesPath(VT_EDITOR_RESOURCES);
    std::ofstream(package() / "project.xml")
        << "<ZuProject version=\"1.0\">\n<Project editRate=\"30/1\" version=\"2.0\">";
    Answers answers({"Close"});
    EXPECT_EQ(convert(), package().string());
    std::ofstream(package() / "project.xml")
        << "<ZuProject version=\"1.0\">\n<Project editRate=\"30/1\" version=\"1.1\">";
    EXPECT_EQ(convert(), "");
    EXPECT_EQ(answers.alerts.size(), 1u);
    // A package without a readable document has nothing to convert: reading it says what is wrong.
    fs::remove(package() / "project.xml");
    EXPECT_EQ(convert(), package().string());
    EXPECT_EQ(answers.alerts.size(), 1u);
}

// Opening through the application's document controller: a package of the older format is converted
// before anything opens, and the converted copy is what opens.
class ConvertBeforeOpeningTest : public ProjectConverterTest {
protected:
    // A real project with one movie in its bin, written into the package as the editor writes it, its
    // document marked with the older version; the stand-in converter takes that version for the older
    // format and writes the copy with the current one.
    void writeOlderProject(fs::path const& package) {
        fs::create_directories(package / "media");
        std::string const movie = (package / "media" / "clip.mov").string();
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{}}, {});
        auto const project = ZuMediaLib::ZuProject::create(30, 1);
        project->execute(VtMediaLib::LoadSourceCmd::create(movie));
        std::ostringstream out;
        VtMediaLib::XMLOptions options(out);
        options.setRelativePath(package.string());
        project->toXML(options, 0, std::string());
        std::string document = out.str();
        std::string const current = "version=\"2.0\"";
        std::string::size_type const at = document.find(current, document.find("<Project "));
        ASSERT_NE(at, std::string::npos) << document.substr(0, 400);
        document.replace(at, current.size(), "version=\"1.1\"");
        std::ofstream(package / "project.xml", std::ios::trunc) << document;
    }
    // The conversion test answers by the document's version; the conversion copies the package and
    // writes the current version into the copy's document.
    void versionConverter(std::string const& convert) {
        converter("sys.exit(0 if 'version=\"1.1\"' in open(os.path.join(sys.argv[3], 'project.xml')).read() "
                  "else 3)",
                  convert);
    }
    static std::string const kCopies;

    VtEditor::VeltranoZuDocController controller;
};

std::string const ConvertBeforeOpeningTest::kCopies =
    "import shutil; shutil.copytree(sys.argv[1], sys.argv[2]); d = os.path.join(sys.argv[2], 'project.xml'); "
    "t = open(d).read().replace('version=\"1.1\"', 'version=\"2.0\"'); open(d, 'w').write(t); "
    "print(sys.argv[2])";

TEST_F(ConvertBeforeOpeningTest, AnOlderProjectOpensAsItsConvertedCopy) {
    writeOlderProject(package());
    versionConverter(kCopies);
    auto answers = std::make_unique<Answers>(std::vector<QString>{"Convert"});
    VtEditor::DocumentError error;

    auto const document =
        controller.makeDocumentWithContentsOfURL(package().string(), controller.defaultType(), &error);

    ASSERT_TRUE(document) << error.code << " " << error.reason;
    fs::path const copy = m_folder.path() / "Updated Demo.vlproj";
    EXPECT_EQ(fs::path(document->filePath()).lexically_normal(), copy);
    ASSERT_EQ(answers->alerts.size(), 1u);
    EXPECT_EQ(answers->alerts[0],
              "Project made with an older version. / Would you like to convert your project to "
              "the newer version?");
    answers.reset();
    // The copy is a whole project: its movie is in its bin, read from the copy's own media folder.
    auto const bin = document->project()->sourceBin();
    ASSERT_EQ(std::distance(bin->begin(), bin->end()), 1);
    EXPECT_TRUE(bin->isFileLoaded((copy / "media" / "clip.mov").string()));
    // The older package is left as it was.
    std::ifstream old(package() / "project.xml");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(old), {}).find("version=\"1.1\""),
              std::string::npos);

    // Declined, nothing opens and nothing more is said than the question.
    Answers declined({"Cancel"});
    EXPECT_FALSE(
        controller.makeDocumentWithContentsOfURL(package().string(), controller.defaultType(), &error));
    EXPECT_EQ(error, VtEditor::DocumentError::cocoa(0));
    EXPECT_EQ(declined.alerts.size(), 1u);
}

// An open asks the converter's test once, on a thread of its own: the event loop goes on while it runs.
// The stand-in test answers that the package is current only once a turn of the event loop has
// written a file it waits for, and counts its runs in the package.
TEST_F(ConvertBeforeOpeningTest, TheFormatIsAskedOnceWhileTheEventLoopGoesOn) {
    writeOlderProject(package());
    {
        std::ifstream older(package() / "project.xml");
        std::string document(std::istreambuf_iterator<char>(older), {});
        std::string const marked = "version=\"1.1\"";
        document.replace(document.find(marked, document.find("<Project ")), marked.size(), "version=\"2.0\"");
        std::ofstream(package() / "project.xml", std::ios::trunc) << document;
    }
    converter("p = sys.argv[3]; open(os.path.join(p, 'asked'), 'a').write('x'); t = time.time()\n"
              "    while not os.path.exists(os.path.join(p, 'turned')) and time.time() - t < 20:\n"
              "        time.sleep(0.01)\n"
              "    sys.exit(3 if os.path.exists(os.path.join(p, 'turned')) else 5)",
              "sys.exit(9)");
    Answers answers({"Close"});
    // Nothing turns the event loop before the open but its own waits.
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] { std::ofstream(package() / "turned"); });
    turns.start(0);
    VtEditor::DocumentError error;

    auto const opened =
        controller.makeDocumentWithContentsOfURL(package().string(), controller.defaultType(), &error);

    turns.stop();
    ASSERT_TRUE(opened) << "the event loop did not turn while the converter's test ran (" << error.code << " "
                        << error.reason << ")";
    EXPECT_TRUE(answers.alerts.empty());
    EXPECT_EQ(fs::path(opened->filePath()).lexically_normal(), package());
    std::ifstream asked(package() / "asked");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(asked), {}), "x") << "runs of the converter's test";
}

// While one conversion runs (its progress window up), a second project that needs one is refused with
// the message that only one converts at a time; a current project still opens meanwhile.
TEST_F(ConvertBeforeOpeningTest, ASecondConversionWhileOneRunsIsRefusedWithAMessage) {
    writeOlderProject(package());
    fs::path const second = m_folder.path() / "Second.vlproj";
    writeOlderProject(second);
    versionConverter("os.makedirs(sys.argv[2]); time.sleep(30)");
    Answers answers({"Convert", "Ok"});
    bool asked = false;
    VtEditor::EditorDocument* secondDocument = nullptr;
    VtEditor::DocumentError secondError;
    bool secondDone = false;
    answers.cancelWhen = [&] {
        // Asked from a turn of its own, so that the answers go on while its message is up.
        if (!asked) {
            asked = true;
            QTimer::singleShot(0, [&] {
                secondDocument =
                    controller.openDocumentWithContentsOfURL(second.string(), true, &secondError);
                secondDone = true;
            });
        }
        return secondDone;
    };
    VtEditor::DocumentError error;

    EXPECT_EQ(controller.openDocumentWithContentsOfURL(package().string(), true, &error), nullptr);

    EXPECT_TRUE(answers.progressShown);
    EXPECT_EQ(secondDocument, nullptr);
    EXPECT_EQ(secondError, VtEditor::DocumentError::cocoa(0));
    ASSERT_EQ(answers.alerts.size(), 2u);
    EXPECT_EQ(answers.alerts[1], "Currently unable to convert / We are only able to convert one project at a "
                                 "time, please open the project when converting is completed.");
    EXPECT_EQ(answers.conversionsDuringAlerts, (std::vector<int>{1, 1}));
    EXPECT_TRUE(controller.documents().empty());
    // Neither refusal is shown as a failure to open.
    EXPECT_EQ(error, VtEditor::DocumentError::cocoa(0));
    EXPECT_FALSE(fs::exists(m_folder.path() / "Updated Second.vlproj"));
    EXPECT_EQ(ProjectConverter::numConversions(), 0);
}

} // namespace
