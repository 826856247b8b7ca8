// The user's keychain of generic passwords, each found by a service and an account name. It stands on
// the Secret Service through libsecret when the session bus has one, and otherwise on a file of the
// user's own (mode 0600) in the application's configuration folder. A locked Secret Service is
// reported as locked, never worked around through the file. Texts are UTF-8 bytes. Main thread only.
#pragma once

#include <string>

namespace VtEditor {

// The status codes of the keychain calls, the values the sharing windows log.
namespace KeychainStatus {
inline constexpr long success = 0;
inline constexpr long ioError = -36;
// The file store has wider permissions than its owner's: it is not read nor written.
inline constexpr long filePermissions = -61;
inline constexpr long notAvailable = -25291;
inline constexpr long duplicateItem = -25299;
inline constexpr long itemNotFound = -25300;
// The Secret Service's keyring is locked and would have to ask the user.
inline constexpr long interactionNotAllowed = -25308;
} // namespace KeychainStatus

class Keychain {
public:
    enum class Store { secretService, file };

    // Adds the password; duplicateItem when the service and account already have one.
    long addGenericPassword(std::string const& service, std::string const& account,
                            std::string const& password);
    // The stored password of the service and account into password (left alone on failure).
    long findGenericPassword(std::string const& service, std::string const& account, std::string& password);
    // Replaces the password of an existing item; itemNotFound when there is none.
    long modifyGenericPassword(std::string const& service, std::string const& account,
                               std::string const& password);

    // The store the last call went to.
    Store lastStore() const { return m_lastStore; }

    // The file store: $XDG_CONFIG_HOME/Veltrano/Keychain, else ~/.config/Veltrano/Keychain.
    static std::string filePath();
    // The process's keychain.
    static Keychain& defaultKeychain();

private:
    Store m_lastStore = Store::file;
};

} // namespace VtEditor
