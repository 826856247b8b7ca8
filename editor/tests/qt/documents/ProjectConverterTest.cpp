// Old-project conversion through the real dialogs (answered by the test) and real processes: stand-in
// converter and size scripts, one per case, run by python3 as the shipped ones are; also the shipped
// converter on a current package.
#include "editor/qt/documents/ProjectConverter.h"

#include "fixtures/MediaFixtures.h"
#include "qt/support/QtTestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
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
            if (!name.empty())
                panel->selectFile(QString::fromStdString(name));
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
}

} // namespace
