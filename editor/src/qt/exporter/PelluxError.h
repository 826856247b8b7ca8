// The errors of the lecture-server target: an error (domain, code, user information) whose user
// information also carries a help anchor and a link, so that its alert can offer both, and the
// family of errors the presentation's validity check reports. Plain values; any thread.
#pragma once

#include "editor/qt/exporter/HyperlinkButton.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace VtEditor {

// The user-information keys of the platform's error texts.
inline constexpr char NSLocalizedDescriptionKey[] = "NSLocalizedDescription";
inline constexpr char NSLocalizedRecoverySuggestionErrorKey[] = "NSLocalizedRecoverySuggestion";
inline constexpr char NSLocalizedRecoveryOptionsErrorKey[] = "NSLocalizedRecoveryOptions";

// The platform's error object: a domain, a code and a dictionary of user information.
class PlatformError {
public:
    PlatformError(QString domain, long code, QVariantMap userInfo = {});
    virtual ~PlatformError();
    PlatformError(PlatformError const&) = default;
    PlatformError& operator=(PlatformError const&) = default;

    QString const& domain() const { return m_domain; }
    long code() const { return m_code; }
    QVariantMap const& userInfo() const { return m_userInfo; }
    QString localizedDescription() const;
    QString localizedRecoverySuggestion() const;

    // The error as the sharing alerts take it: the description as the text, the other texts as user
    // information.
    SharingError sharingError() const;

protected:
    QVariantMap& mutableUserInfo() { return m_userInfo; }

private:
    QString m_domain;
    long m_code;
    QVariantMap m_userInfo;
};

class PelluxError : public PlatformError {
public:
    // The description and the suggestion are required (std::invalid_argument names the missing one);
    // the options, the anchor and the link enter the user information only when given.
    PelluxError(QString domain, long code, QString const& localizedDescription,
                QString const& recoverySuggestion, std::optional<QStringList> const& recoveryOptions = {},
                std::optional<QString> const& helpAnchor = {},
                std::optional<QString> const& hyperlinkText = {},
                std::optional<QString> const& hyperlinkUrl = {});

    // Same domain text and same code, whatever the other's class.
    bool isEqualToPelluxError(PlatformError const& other) const;
    // The other is of this error's class (or one derived from it) and isEqualToPelluxError holds.
    bool isEqual(PlatformError const& other) const;

protected:
    virtual bool isOfReceiverClass(PlatformError const& other) const;
};

class PresentationError : public PelluxError {
public:
    // Every presentation error's domain.
    static constexpr char domainName[] = "com.ardenwick.Veltrano.Pellux.Presentation";

    PresentationError(long code, QString const& localizedDescription, QString const& recoverySuggestion,
                      std::optional<QStringList> const& recoveryOptions = {});
    static PresentationError errorWithCode(long code, QString const& localizedDescription,
                                           QString const& recoverySuggestion,
                                           std::optional<QStringList> const& recoveryOptions = {});

    static PresentationError presentationSubmitError();
    static PresentationError badUTIError();
    static PresentationError invalidPresentationError();
    static PresentationError invalidCharactersInTitle();
    static PresentationError titleTooLong();
    static PresentationError descriptionTooLong();

protected:
    bool isOfReceiverClass(PlatformError const& other) const override;
};

} // namespace VtEditor
