/*
 * Each accessor holds the one mutex for its whole body and returns a copy, so no reference into
 * either map outlives the lock, though two calls in a row are not one atomic step.
 */
#include "krysharingplugin/KrySharingProfile.h"

namespace KrySharing {

// The constructor is private, so std::make_shared could not reach it.
std::shared_ptr<KrySharingProfile> KrySharingProfile::create(QVariantMap settings) {
    return std::shared_ptr<KrySharingProfile>(new KrySharingProfile(std::move(settings)));
}

QVariantMap KrySharingProfile::settings() const {
    std::lock_guard const lock(m_mutex);
    return m_settings;
}

QString KrySharingProfile::value(QString const& key) const {
    std::lock_guard const lock(m_mutex);
    // An unknown key gives an empty string.
    return m_settings.value(key).toString();
}

void KrySharingProfile::setValue(QString const& key, QVariant const& value) {
    std::lock_guard const lock(m_mutex);
    m_settings.insert(key, value);
}

QString KrySharingProfile::transientValue(QString const& key) const {
    std::lock_guard const lock(m_mutex);
    return m_transient.value(key).toString();
}

void KrySharingProfile::setTransientValue(QString const& key, QString const& value) {
    std::lock_guard const lock(m_mutex);
    m_transient.insert(key, value);
}

void KrySharingProfile::clearTransientValues() {
    std::lock_guard const lock(m_mutex);
    m_transient.clear();
}

} // namespace KrySharing
