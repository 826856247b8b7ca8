// Where the application's defaults live under a private XDG_CONFIG_HOME: the program's own folder for
// the defaults and for the region selection's QSettings alike, and the file an unnamed program wrote
// under "Unknown Organization" moved into it once, without losing a value of either file.
#include "editor/qt/application/UserDefaults.h"

#include "qt/support/QtTestApplication.h"
#include "zonepicker/entry/SelectionDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using VtEditor::UserDefaults;

namespace {

void writeConfigFile(QString const& path, QByteArray const& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Runs each test with its own config folder and the process's names as they were before.
class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ASSERT_TRUE(m_folder.isValid());
        m_config = qgetenv("XDG_CONFIG_HOME");
        m_organisation = QCoreApplication::organizationName();
        m_application = QCoreApplication::applicationName();
        qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", m_config);
        QCoreApplication::setOrganizationName(m_organisation);
        QCoreApplication::setApplicationName(m_application);
    }

    QString config() const { return m_folder.path(); }

    QTemporaryDir m_folder;
    QByteArray m_config;
    QString m_organisation;
    QString m_application;
};

TEST_F(UserDefaultsTest, TheFilesLieUnderTheProgramsOwnNameInTheConfigFolder) {
    EXPECT_EQ(UserDefaults::standardFilePath(), config() + "/Veltrano/Veltrano.conf");
    EXPECT_EQ(UserDefaults::earlierFilePath(), config() + "/Unknown Organization/Veltrano.conf");
}

TEST_F(UserDefaultsTest, TheRegionSelectionsChoicesGoToTheSameFileAsTheDefaults) {
    UserDefaults::adoptStandardFile();
    EXPECT_EQ(QSettings().fileName(), UserDefaults::standardFilePath());
    Zonepicker::SelectionDefaults::setBoolForKey(Zonepicker::SelectionDefaults::showMagnifier, false);
    UserDefaults defaults(UserDefaults::standardFilePath());
    EXPECT_TRUE(defaults.hasStoredValue(Zonepicker::SelectionDefaults::showMagnifier));
    EXPECT_FALSE(defaults.boolValue(Zonepicker::SelectionDefaults::showMagnifier));
    EXPECT_FALSE(QFileInfo::exists(config() + "/Unknown Organization"));
}

TEST_F(UserDefaultsTest, TheEarlierFileAloneIsMovedWhole) {
    QByteArray const bytes = "[General]\nshouldShowMagnifier=false\nOnStartupOpenIndex=2\n";
    writeConfigFile(UserDefaults::earlierFilePath(), bytes);
    UserDefaults::adoptStandardFile();
    EXPECT_FALSE(QFileInfo::exists(UserDefaults::earlierFilePath()));
    EXPECT_FALSE(QFileInfo::exists(config() + "/Unknown Organization")) << "the empty folder goes too";
    QFile moved(UserDefaults::standardFilePath());
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), bytes);
}

TEST_F(UserDefaultsTest, TheEarlierFilesValuesJoinTheCurrentOnesWhichWin) {
    writeConfigFile(
        UserDefaults::earlierFilePath(),
        "[General]\nshouldShowMagnifier=false\nOnStartupOpenIndex=2\nshouldShowSizeGuide=false\n");
    writeConfigFile(UserDefaults::standardFilePath(), "[General]\nOnStartupOpenIndex=1\nwelcomeFlag=0\n");
    // Another unnamed program's file in the earlier folder is left alone, and so is the folder.
    writeConfigFile(config() + "/Unknown Organization/Other.conf", "[General]\na=1\n");
    UserDefaults::adoptStandardFile();
    EXPECT_FALSE(QFileInfo::exists(UserDefaults::earlierFilePath()));
    EXPECT_TRUE(QFileInfo::exists(config() + "/Unknown Organization/Other.conf"));
    UserDefaults defaults(UserDefaults::standardFilePath());
    EXPECT_EQ(defaults.intValue("OnStartupOpenIndex"), 1) << "the current file's value wins";
    EXPECT_EQ(defaults.intValue("welcomeFlag"), 0);
    EXPECT_TRUE(defaults.hasStoredValue("welcomeFlag"));
    EXPECT_FALSE(defaults.boolValue("shouldShowMagnifier"));
    EXPECT_TRUE(defaults.hasStoredValue("shouldShowSizeGuide"));
    EXPECT_FALSE(defaults.boolValue("shouldShowSizeGuide"));

    // Once moved, a later start changes nothing.
    UserDefaults::adoptStandardFile();
    UserDefaults again(UserDefaults::standardFilePath());
    EXPECT_EQ(again.intValue("OnStartupOpenIndex"), 1);
    EXPECT_FALSE(again.boolValue("shouldShowMagnifier"));
}

} // namespace
