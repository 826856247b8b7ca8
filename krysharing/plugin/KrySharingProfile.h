// One server profile of a sharing plug-in: the settings it keeps between runs (server address, user
// name; never a password) and what it holds only while the program runs (a signed-in session).
// Shared between the main thread's profile view and the upload thread, so every access is locked.
#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <mutex>

namespace KrySharing {

class KrySharingProfile {
public:
    static std::shared_ptr<KrySharingProfile> create(QVariantMap settings = {});

    // Saved with the profile: strings, numbers and truth values.
    QVariantMap settings() const;
    QString value(QString const& key) const;
    void setValue(QString const& key, QVariant const& value);

    // Kept for this run only; never written anywhere.
    QString transientValue(QString const& key) const;
    void setTransientValue(QString const& key, QString const& value);
    void clearTransientValues();

private:
    explicit KrySharingProfile(QVariantMap settings) : m_settings(std::move(settings)) {}

    mutable std::mutex m_mutex;
    QVariantMap m_settings;
    QVariantMap m_transient;
};

using KrySharingProfilePtr = std::shared_ptr<KrySharingProfile>;

} // namespace KrySharing
