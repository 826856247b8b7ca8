/*
 * Builds errors whose texts live in a dictionary keyed by name, and compares them by domain and
 * code. The base class reads its description and suggestion back out of that dictionary, and can
 * flatten it into the form the sharing alerts take. The derived constructor checks the two
 * required texts and then fills the dictionary. The presentation errors share one domain and
 * differ by code, so the code alone tells them apart when they are compared.
 */
#include "editor/qt/exporter/PelluxError.h"

#include "editor/qt/util/LocalizedText.h"

#include <stdexcept>

namespace VtEditor {

PlatformError::PlatformError(QString domain, long code, QVariantMap userInfo)
    : m_domain(std::move(domain)), m_code(code), m_userInfo(std::move(userInfo)) {}

PlatformError::~PlatformError() = default;

// A missing key gives an empty string, so a plain PlatformError without user information is safe
// to ask.
QString PlatformError::localizedDescription() const {
    return m_userInfo.value(NSLocalizedDescriptionKey).toString();
}

QString PlatformError::localizedRecoverySuggestion() const {
    return m_userInfo.value(NSLocalizedRecoverySuggestionErrorKey).toString();
}

SharingError PlatformError::sharingError() const {
    SharingError shared;
    shared.description = localizedDescription();
    // The description is left out because it already travels as the main text. Values with no text
    // form are dropped; a string list with a single entry passes as that entry, as with the one
    // restart option of presentationSubmitError.
    for (auto entry = m_userInfo.cbegin(); entry != m_userInfo.cend(); ++entry)
        if (entry.key() != NSLocalizedDescriptionKey && entry.value().canConvert<QString>())
            shared.userInfo.insert(entry.key(), entry.value().toString());
    return shared;
}

// The base starts with an empty dictionary, which the body fills. A throw from the checks means
// that no half-filled error ever exists.
PelluxError::PelluxError(QString domain, long code, QString const& localizedDescription,
                         QString const& recoverySuggestion, std::optional<QStringList> const& recoveryOptions,
                         std::optional<QString> const& helpAnchor,
                         std::optional<QString> const& hyperlinkText,
                         std::optional<QString> const& hyperlinkUrl)
    : PlatformError(std::move(domain), code) {
    // The test is for null, not for empty: QString() throws, while an empty but non-null text is
    // accepted.
    if (localizedDescription.isNull())
        throw std::invalid_argument("Invalid parameter not satisfying: localizedDescription");
    if (recoverySuggestion.isNull())
        throw std::invalid_argument("Invalid parameter not satisfying: recoverySuggestion");
    QVariantMap& info = mutableUserInfo();
    info.insert(NSLocalizedDescriptionKey, localizedDescription);
    info.insert(NSLocalizedRecoverySuggestionErrorKey, recoverySuggestion);
    if (recoveryOptions)
        info.insert(NSLocalizedRecoveryOptionsErrorKey, *recoveryOptions);
    if (helpAnchor)
        info.insert(VPHelpAnchorErrorKey, *helpAnchor);
    if (hyperlinkText)
        info.insert(VPHyperlinkTextKey, *hyperlinkText);
    if (hyperlinkUrl)
        info.insert(VPHyperlinkUrlKey, *hyperlinkUrl);
}

// The texts take no part, so two errors with different descriptions are equal when domain and code
// match.
bool PelluxError::isEqualToPelluxError(PlatformError const& other) const {
    return domain() == other.domain() && code() == other.code();
}

// The class test is virtual and follows the receiver, so the result can depend on the side asked:
// a PelluxError accepts a PresentationError with the same domain and code, but not the reverse.
bool PelluxError::isEqual(PlatformError const& other) const {
    return isOfReceiverClass(other) && isEqualToPelluxError(other);
}

bool PelluxError::isOfReceiverClass(PlatformError const& other) const {
    return dynamic_cast<PelluxError const*>(&other) != nullptr;
}

PresentationError::PresentationError(long code, QString const& localizedDescription,
                                     QString const& recoverySuggestion,
                                     std::optional<QStringList> const& recoveryOptions)
    : PelluxError(domainName, code, localizedDescription, recoverySuggestion, recoveryOptions) {}

PresentationError PresentationError::errorWithCode(long code, QString const& localizedDescription,
                                                   QString const& recoverySuggestion,
                                                   std::optional<QStringList> const& recoveryOptions) {
    return PresentationError(code, localizedDescription, recoverySuggestion, recoveryOptions);
}

namespace {

// Without options the recovery-options key stays out of the user information altogether.
PresentationError submitProblem(long code, char const* suggestion,
                                std::optional<QStringList> const& options = {}) {
    return PresentationError::errorWithCode(
        code, localizedText("There was a problem submitting the presentation.", ""),
        localizedText(suggestion, ""), options);
}

} // namespace

// Codes 0 to 5 must stay distinct: a reused code would make two different problems compare equal.
PresentationError PresentationError::presentationSubmitError() {
    return submitProblem(0,
                         "Your presentation is complete and can be recovered. Please restart Veltrano Pellux "
                         "and follow the onscreen instructions to recover your presentation.",
                         QStringList{localizedText("Restart Veltrano Pellux", "")});
}

PresentationError PresentationError::badUTIError() {
    return submitProblem(1, "The file you tried to open had the wrong UTI type.");
}

PresentationError PresentationError::invalidPresentationError() {
    return submitProblem(2, "Your presentation has missing information.");
}

PresentationError PresentationError::invalidCharactersInTitle() {
    return submitProblem(3,
                         "Your title has invalid characters. The following characters are invalid \\ / : * ? "
                         "\" < > | &");
}

// Only words the problem; the length itself is not measured here.
PresentationError PresentationError::titleTooLong() {
    return submitProblem(4, "Your title has more than 250 characters");
}

PresentationError PresentationError::descriptionTooLong() {
    return submitProblem(5, "Your description has more than 250 characters");
}

// Narrows isEqual for this class: a plain PelluxError with this domain and code does not match.
bool PresentationError::isOfReceiverClass(PlatformError const& other) const {
    return dynamic_cast<PresentationError const*>(&other) != nullptr;
}

} // namespace VtEditor
