// The sign-in credentials of each sharing target ("YouTube", "Sharevale"), kept in memory while the
// application runs so that a second share of the same run signs in without asking; never written
// anywhere. The application keeps one set. Main thread only.
#pragma once

#include <QString>
#include <map>
#include <optional>

namespace VtEditor {

struct ShareCredential {
    QString login;
    QString password;
};

class ShareCredentials {
public:
    // The process's credentials.
    static ShareCredentials& shared();

    // The target's entry, when one was set (an empty login and password after signing out).
    std::optional<ShareCredential> entry(QString const& target) const;
    void setEntry(QString const& target, ShareCredential const& credential);
    void clear() { m_entries.clear(); }

private:
    std::map<QString, ShareCredential> m_entries;
};

} // namespace VtEditor
