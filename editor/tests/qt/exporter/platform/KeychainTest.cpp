// The keychain against a real gnome-keyring on a private session bus, and without any Secret
// Service, where it falls back to a file only its owner may read.
#include "editor/qt/exporter/platform/Keychain.h"

#include "qt/exporter/PrivateKeyring.h"
#include "qt/exporter/RecordingShareWindow.h"
#include "qt/support/QtTestApplication.h"

#include <QByteArray>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using VtEditor::Keychain;
namespace KeychainStatus = VtEditor::KeychainStatus;
using VtEditorExportTest::PrivateKeyring;
using VtEditorExportTest::RecordingShareWindow;

namespace {

// Covers two-, three- and four-byte UTF-8 sequences. The last character also takes two QChars in a
// QString, so a conversion that handles single units alone would damage it.
char const* const kNonAscii = "Grüße, пароль, 密码 🔑";

// The keychain's file store and the settings in a configuration folder of the test's own.
class KeychainTest : public ::testing::Test {
protected:
    // The skip comes before any variable is saved or changed, so TearDown then finds empty
    // previous values and leaves the environment alone. Both variables are replaced because the
    // file store's place is taken from the environment; otherwise the tests would touch the user's
    // own keychain file.
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        if (!PrivateKeyring::ensureSessionBus())
            GTEST_SKIP() << PrivateKeyring::why();
        for (auto& [name, previous] : m_previous) {
            // Saved before it is overwritten below. An unset variable is noted as an empty string,
            // since a std::string must not be built from null.
            char const* value = std::getenv(name);
            previous = value != nullptr ? value : "";
        }
        ::setenv("HOME", m_scratch.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_scratch.path() / "config").c_str(), 1);
    }
    void TearDown() override {
        for (auto const& [name, previous] : m_previous)
            if (!previous.empty())
                ::setenv(name, previous.c_str(), 1);
    }

    // The nine access bits of a file, without its type bits, or 0 if it cannot be read, which
    // matches none of the modes the tests expect.
    static unsigned fileMode(std::string const& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }
    // The whole file as it is on disk, for comparing before and after; a missing file gives an
    // empty string.
    static std::string fileBytes(std::string const& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    // The names listed here drive both the saving and the restoring loop, so a further variable
    // needs an entry here as well as its own setenv in SetUp.
    std::pair<char const*, std::string> m_previous[2] = {{"HOME", {}}, {"XDG_CONFIG_HOME", {}}};
};

struct PasswordCase {
    char const* name;
    char const* first;
    char const* second; // stored over the first for the same account, or null
};

PasswordCase const kPasswordCases[] = {
    {"plain", "s3cret-Password", nullptr},
    {"nonAscii", kNonAscii, nullptr},
    {"replaced", "first-password", "the replacing one"},
    {"replacedByNonAscii", "ascii", kNonAscii},
};

// What the share window stores, it reads back, also after replacing it.
void storeAndReadBack(RecordingShareWindow& window, PasswordCase const& row) {
    SCOPED_TRACE(row.name);
    // Each row has its own account, so the rows can share one store. The first read must find
    // nothing, which means this function needs a store where the row was not used before.
    QString const account = QString("YouTube:") + row.name + "@example.com";
    EXPECT_EQ(window.getPasswordFromKeychainFor(account), QString());
    ASSERT_TRUE(window.storePassword(QString::fromUtf8(row.first), account));
    EXPECT_EQ(window.getPasswordFromKeychainFor(account), QString::fromUtf8(row.first));
    // The second store goes to an account that already has an item, so it must replace the
    // password and not fail as a duplicate.
    if (row.second != nullptr) {
        ASSERT_TRUE(window.storePassword(QString::fromUtf8(row.second), account));
        EXPECT_EQ(window.getPasswordFromKeychainFor(account), QString::fromUtf8(row.second));
    }
    // Another account of the same service is another item.
    EXPECT_EQ(window.getPasswordFromKeychainFor(account + ".other"), QString());
}

TEST_F(KeychainTest, SecretServiceKeepsPasswordsPerAccountReplacedAndNonAscii) {
    // Started before the first password is stored, and kept alive to the end of the test, because
    // the direct keychain calls at the end read the same items.
    PrivateKeyring keyring;
    if (!keyring.start())
        GTEST_SKIP() << PrivateKeyring::why();
    RecordingShareWindow window;
    for (PasswordCase const& row : kPasswordCases)
        storeAndReadBack(window, row);
    // Shows which store answered last. Without it a silent fall back to the file would pass the
    // same round trips.
    EXPECT_EQ(Keychain::defaultKeychain().lastStore(), Keychain::Store::secretService);
    // Nothing went to the file.
    EXPECT_FALSE(fs::exists(Keychain::filePath()));

    // The layer's own answers for the same items.
    std::string password;
    // Goes past the window to the keychain itself, which shows that the window files its items
    // under the service "Veltrano" and the full account text, prefix included.
    EXPECT_EQ(
        Keychain::defaultKeychain().findGenericPassword("Veltrano", "YouTube:nonAscii@example.com", password),
        KeychainStatus::success);
    EXPECT_EQ(password, kNonAscii);
    // Adding does not overwrite and modifying does not create. The two statuses let a caller tell
    // a new account from a known one.
    EXPECT_EQ(
        Keychain::defaultKeychain().addGenericPassword("Veltrano", "YouTube:plain@example.com", "again"),
        KeychainStatus::duplicateItem);
    EXPECT_EQ(
        Keychain::defaultKeychain().modifyGenericPassword("Veltrano", "YouTube:nobody@example.com", "x"),
        KeychainStatus::itemNotFound);
}

TEST_F(KeychainTest, LockedKeyringIsReportedAndNotWorkedAroundThroughTheFile) {
    PrivateKeyring keyring;
    if (!keyring.start())
        GTEST_SKIP() << PrivateKeyring::why();
    RecordingShareWindow window;
    // Stored while the keyring is open, so the refusals below concern an item that does exist.
    ASSERT_TRUE(window.storePassword("before the lock", "Sharevale:someone@example.com"));
    ASSERT_TRUE(keyring.lockLogin()) << PrivateKeyring::why();

    // The window gives an empty string for a locked keyring just as for an unknown account; the
    // status asked for below tells the two apart.
    EXPECT_EQ(window.getPasswordFromKeychainFor("Sharevale:someone@example.com"), QString());
    EXPECT_FALSE(window.storePassword("after the lock", "Sharevale:someone@example.com"));
    EXPECT_FALSE(window.storePassword("a new one", "Sharevale:another@example.com"));
    std::string password;
    EXPECT_EQ(Keychain::defaultKeychain().findGenericPassword("Veltrano", "Sharevale:someone@example.com",
                                                              password),
              KeychainStatus::interactionNotAllowed);
    EXPECT_EQ(
        Keychain::defaultKeychain().addGenericPassword("Veltrano", "Sharevale:another@example.com", "x"),
        KeychainStatus::interactionNotAllowed);
    // A password written to the file now would leave two stores with different answers once the
    // keyring is unlocked, so a locked keyring must not lead to the file.
    EXPECT_FALSE(fs::exists(Keychain::filePath()));
    // Adds the keyring's state to the output when a check above has failed.
    if (HasFailure())
        ADD_FAILURE() << "After the lock, " << keyring.describe();
}

TEST_F(KeychainTest, SecretServiceWithoutAnyKeyringStoresNothing) {
    PrivateKeyring keyring;
    // The service runs but holds no keyring to put an item into. That is a different case from
    // having no service, where the file is used.
    if (!keyring.start(PrivateKeyring::Keyrings::none))
        GTEST_SKIP() << PrivateKeyring::why();
    RecordingShareWindow window;
    EXPECT_FALSE(window.storePassword("nowhere to go", "YouTube:someone@example.com"));
    EXPECT_EQ(window.getPasswordFromKeychainFor("YouTube:someone@example.com"), QString());
    // The service being there decides the store, even though it could keep nothing, so no file
    // appears.
    EXPECT_EQ(Keychain::defaultKeychain().lastStore(), Keychain::Store::secretService);
    EXPECT_FALSE(fs::exists(Keychain::filePath()));
}

// No PrivateKeyring is started here, so the session bus offers no Secret Service and the same rows
// go through the file store.
TEST_F(KeychainTest, WithoutSecretServiceFileOfModeSixHundredKeepsThem) {
    RecordingShareWindow window;
    for (PasswordCase const& row : kPasswordCases)
        storeAndReadBack(window, row);
    EXPECT_EQ(Keychain::defaultKeychain().lastStore(), Keychain::Store::file);
    std::string const path = Keychain::filePath();
    // The path follows the XDG_CONFIG_HOME that SetUp put into the scratch folder.
    EXPECT_EQ(path, (m_scratch.path() / "config" / "Veltrano" / "Keychain").string());
    EXPECT_EQ(fileMode(path), 0600u);
    // Written whole and renamed into place: no partial file stays beside it.
    int entries = 0;
    // Counts whatever lies beside the keychain file; the comparison adds 1 for each other name.
    for (auto const& entry : fs::directory_iterator(fs::path(path).parent_path()))
        entries += entry.path().filename() != "Keychain";
    EXPECT_EQ(entries, 0);
    // The passwords are not in the file as plain text.
    EXPECT_EQ(fileBytes(path).find("the replacing one"), std::string::npos);
}

TEST_F(KeychainTest, FileReadableByOthersIsRefused) {
    RecordingShareWindow window;
    ASSERT_TRUE(window.storePassword("kept", "YouTube:someone@example.com"));
    std::string const path = Keychain::filePath();
    // Taken before the modes change, so each round can show that neither the refused read nor the
    // refused stores rewrote the file.
    std::string const before = fileBytes(path);
    // Read access for the group, for others, for both, and write access for both as well. One
    // extra bit is enough for a refusal.
    for (mode_t const wider : {0640, 0604, 0644, 0666}) {
        SCOPED_TRACE(wider);
        ASSERT_EQ(::chmod(path.c_str(), wider), 0);
        EXPECT_EQ(window.getPasswordFromKeychainFor("YouTube:someone@example.com"), QString());
        EXPECT_FALSE(window.storePassword("replacement", "YouTube:someone@example.com"));
        EXPECT_FALSE(window.storePassword("another", "YouTube:another@example.com"));
        std::string password;
        EXPECT_EQ(Keychain::defaultKeychain().findGenericPassword("Veltrano", "YouTube:someone@example.com",
                                                                  password),
                  KeychainStatus::filePermissions);
        // The refused file is left as it was.
        EXPECT_EQ(fileBytes(path), before);
        // The mode is not quietly tightened either: the file may already have been read, and the
        // user has to put it right.
        EXPECT_EQ(fileMode(path), static_cast<unsigned>(wider));
    }
    // With the mode back at 0600 the old password is readable again, so the refusals lost nothing.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(window.getPasswordFromKeychainFor("YouTube:someone@example.com"), QString("kept"));
}

TEST_F(KeychainTest, FileThroughASymbolicLinkIsRefused) {
    // No password was stored yet, so the folder that the link goes into has to be made here.
    fs::create_directories(m_scratch.path() / "config" / "Veltrano");
    std::string const elsewhere = (m_scratch.path() / "elsewhere").string();
    {
        // The inner block closes the stream, so the text is on disk before the later checks read
        // it.
        std::ofstream out(elsewhere);
        out << "{\"items\":[]}";
    }
    ::chmod(elsewhere.c_str(), 0600);
    // The target is a regular file of mode 0600, so the refusal can come from the link alone and
    // not from the access bits.
    fs::create_symlink(elsewhere, Keychain::filePath());
    RecordingShareWindow window;
    EXPECT_EQ(window.getPasswordFromKeychainFor("YouTube:someone@example.com"), QString());
    EXPECT_FALSE(window.storePassword("not through the link", "YouTube:someone@example.com"));
    // The store attempt must not have written through the link into the file behind it.
    EXPECT_EQ(fileBytes(elsewhere), "{\"items\":[]}");
}

} // namespace
