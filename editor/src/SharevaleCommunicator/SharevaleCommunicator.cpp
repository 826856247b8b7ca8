/*
 * Turns the status codes of the sharing interface into plain answers and alerts for the user. A
 * session runs from initialize or initializeWithProgramKeys through logIn and uploadFile to
 * repeated getUploadStatus calls; the link and embed texts can be fetched once that answers 1.
 * When an operation answers kSdkErrorRecord, showErrorAlert gets the code from GetError,
 * errorTexts picks the words and svShowAlert waits until the user closes the box. Most other
 * failures return false without an alert, so false alone does not mean that the user has been
 * told.
 */
#include "editor/SharevaleCommunicator/SharevaleCommunicator.h"

#include "editor/SharevaleCommunicator/KryWStringCategory.h"
#include "editor/SharevaleCommunicator/SVTempAPI.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/util/LocalizedText.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <iterator>

namespace KryRemoteSdk {

namespace {

// Every call of the interface made here carries this value in its reserved arguments.
constexpr unsigned long kSvReserved = 55;
// Not read from an error record: showErrorAlert puts it in when the interface has no code, and
// errorTexts gives it its own wording.
constexpr unsigned long kSvConnectionLostCode = 30001;

// Serves both as the site name in the messages and as the base of the default API address, so a
// change here alters both.
char const* const kSvWebAddress = "www.sharevale.com";

// Copies the key the default holds into the buffer; answers false, the buffer zeroed, when the default
// is not set or is not a key's 36 characters. The key's text is never logged.
bool svCopyKeyFromDefault(char const* name, KryGuid& key) {
    // Zeroing comes first, so a default of the wrong length leaves no part of an earlier key in
    // the buffer.
    std::fill(std::begin(key), std::end(key), U'\0');
    std::u32string text =
        KryWStringCategory::getWString(VtEditor::UserDefaults::standard().stringValue(name));
    // The last element is kept for the terminating zero, which the fill above has already put
    // there. A text of 35 or 37 characters is refused, not padded or cut.
    bool const fits = text.size() == std::size(key) - 1;
    if (fits)
        std::copy(text.begin(), text.end(), key);
    std::fill(text.begin(), text.end(), U'\0');
    return fits;
}

// Expects texts that are already translated. exec runs a modal loop, so the caller goes on only
// after the box is closed.
void svShowAlert(char const* name, QString const& title, QString const& message) {
    QMessageBox alert(QMessageBox::Warning, QString(), title, QMessageBox::NoButton,
                      QApplication::activeWindow());
    alert.setObjectName(name);
    alert.setInformativeText(message);
    alert.addButton(VtEditor::localizedText("Close", ""), QMessageBox::AcceptRole);
    VtEditor::prepareAlert(alert);
    alert.exec();
}

} // namespace

char const* const SharevaleCommunicator::apiKeyDefault = "SV_API_KEY";
char const* const SharevaleCommunicator::secretKeyDefault = "SV_SECRET_KEY";
char const* const SharevaleCommunicator::errorAlertName = "sharevaleErrorAlert";
char const* const SharevaleCommunicator::blankFieldAlertName = "sharevaleBlankFieldAlert";

SharevaleCommunicator::SharevaleCommunicator(ISharevaleApi* api) : m_api(api) {}
SharevaleCommunicator::~SharevaleCommunicator() = default;

QString SharevaleCommunicator::webAddress() {
    return kSvWebAddress;
}

// A default that is set but empty counts as not set and gives the service's own address.
QString SharevaleCommunicator::apiAddress() {
    VtEditor::UserDefaults& defaults = VtEditor::UserDefaults::standard();
    QString const configured = defaults.stringValue("SV_API");
    if (defaults.object("SV_API").isValid() && !configured.isEmpty())
        return configured;
    return webAddress() + "/api/";
}

bool SharevaleCommunicator::copyApiKey(KryGuid& key) {
    return svCopyKeyFromDefault(apiKeyDefault, key);
}

bool SharevaleCommunicator::buildSecretKey(KryGuid& key) {
    return svCopyKeyFromDefault(secretKeyDefault, key);
}

// The temporary communicator owns its SVTempAPI and destroys it on return. SVTempAPI answers a
// failed alive check with kSdkFailed, not kSdkErrorRecord, so this test shows no alert.
bool SharevaleCommunicator::canConnectToSharevale() {
    SharevaleCommunicator communicator(new SVTempAPI());
    return communicator.initializeWithProgramKeys();
}

bool SharevaleCommunicator::initializeWithProgramKeys() {
    KryGuid secret;
    KryGuid apiKey;
    bool ready = false;
    // If the secret key is missing, the API key is not read at all and its buffer stays unset;
    // neither buffer is passed on unless both were filled.
    if (buildSecretKey(secret) && copyApiKey(apiKey))
        ready = initialize(&secret, &apiKey);
    else
        VtLog::error("SharevaleCommunicator: the service's keys are not set (defaults ", apiKeyDefault,
                     " and ", secretKeyDefault, ", 36 characters each)");
    std::fill(std::begin(secret), std::end(secret), U'\0');
    return ready;
}

// The address is held in a local variable because c_str has to stay valid for the whole call.
// SVTempAPI does not read the port, the listener or the reserved value.
bool SharevaleCommunicator::initialize(KryGuid const* secretKey, KryGuid const* apiKey) {
    std::u32string const address = KryWStringCategory::getWString(apiAddress());
    unsigned long const status = m_api->Initialize(address.c_str(), static_cast<unsigned short>(kSvReserved),
                                                   secretKey, apiKey, nullptr, kSvReserved);
    if (status == kSdkSuccess)
        return true;
    if (status == kSdkErrorRecord)
        showErrorAlert();
    return false;
}

bool SharevaleCommunicator::logIn(std::u32string const& email, std::u32string const& password) {
    // Blank fields are caught before the interface is called, so they get their own alert and
    // leave the last recorded error as it was.
    if (email.empty() || password.empty()) {
        svShowAlert(
            blankFieldAlertName, VtEditor::localizedText("Blank Field", "SharevaleErrors"),
            VtEditor::localizedText("You must enter an Email and Password to sign in.", "SharevaleErrors"));
        return false;
    }
    unsigned long const status = m_api->LogIn(email.c_str(), password.c_str(), nullptr, kSvReserved);
    if (status == kSdkSuccess)
        return true;
    if (status == kSdkErrorRecord)
        showErrorAlert();
    return false;
}

// Makes or finds the folder, then opens, fills and starts the upload, stopping at the first step
// that fails. True means that the upload was started, not that it is finished; getUploadStatus
// tells that. An exception from AddFileToUpload, as SVTempAPI throws for a movie that does not
// open, passes through to the caller.
bool SharevaleCommunicator::uploadFile(std::u32string const& path,
                                       std::vector<std::u32string> const* supportingFiles) {
    KryGuid folder = {};
    unsigned long status = m_api->CreateFolder(
        nullptr, U"Veltrano", U"Collection for storing Veltrano videos", 2, nullptr, 0, &folder, kSvReserved);
    if (status != kSdkSuccess) {
        // Unlike the later steps, a plain kSdkFailed also brings up the alert here. If the
        // interface holds no error record at that point, the user reads the lost-connection text.
        if (status == kSdkFailed || status == kSdkErrorRecord)
            showErrorAlert();
        return false;
    }
    unsigned long uploadId = 0;
    status = m_api->InitializeUpload(&folder, &uploadId);
    if (status != kSdkSuccess) {
        if (status == kSdkErrorRecord)
            showErrorAlert();
        return false;
    }
    // Holds bare pointers into the caller's strings, so those must stay unchanged until
    // AddFileToUpload returns.
    std::vector<KryWChar const*> files;
    if (supportingFiles) {
        for (std::u32string const& file : *supportingFiles)
            files.push_back(file.c_str());
        // AddFileToUpload finds the end of the list by this null: two files make three entries,
        // and an empty vector makes a list with the null alone.
        files.push_back(nullptr);
    }
    status = m_api->AddFileToUpload(uploadId, path.c_str(), 0, supportingFiles ? files.data() : nullptr);
    if (status == kSdkSuccess)
        status = m_api->StartUpload(uploadId, kSvReserved);
    if (status == kSdkSuccess)
        return true;
    if (status == kSdkErrorRecord)
        showErrorAlert();
    return false;
}

// True means that the request was passed on; the upload thread may still be winding down.
bool SharevaleCommunicator::cancelUpload(int uploadId) {
    unsigned long const status = m_api->CancelUpload(static_cast<unsigned long>(uploadId), kSvReserved);
    if (status == kSdkSuccess)
        return true;
    if (status == kSdkErrorRecord)
        showErrorAlert();
    return false;
}

int SharevaleCommunicator::getUploadStatus(int uploadId, float* progress) {
    // Starts at a value other than complete, because the interface leaves the state alone while
    // the upload runs. At 42 percent the call gives 42 in progress and returns 0.
    SdkTransmitState state = kSdkTransmitComplete - 1;
    double percent = 0;
    double rate = 0;
    unsigned long remaining = 0;
    unsigned long const status =
        m_api->GetUploadStatus(static_cast<unsigned long>(uploadId), &state, &percent, &rate, &remaining);
    if (progress)
        *progress = static_cast<float>(percent);
    // The alert comes up on each call that finds the error, so a polling caller has to stop once
    // it gets 2.
    if (status == kSdkErrorRecord) {
        showErrorAlert();
        return 2;
    }
    return status == kSdkSuccess && state == kSdkTransmitComplete ? 1 : 0;
}

// Passing null for the embed code keeps the interface from requesting it as well. The returned
// string is a copy, so it stays valid when the interface replaces its own text.
std::u32string SharevaleCommunicator::getURLStringFromID(int uploadId) {
    KryWChar const* url = nullptr;
    unsigned long const status = m_api->GetUploadAccessInfo(static_cast<unsigned long>(uploadId), &url,
                                                            nullptr, nullptr, nullptr, kSvReserved);
    if (status == kSdkSuccess && url)
        return url;
    if (status == kSdkErrorRecord)
        showErrorAlert();
    return {};
}

// The counterpart of getURLStringFromID: the link pointer is null here, so only the embed code is
// requested.
std::u32string SharevaleCommunicator::getEmbedStringFromID(int uploadId) {
    KryWChar const* embed = nullptr;
    unsigned long const status = m_api->GetUploadAccessInfo(static_cast<unsigned long>(uploadId), nullptr,
                                                            nullptr, &embed, nullptr, kSvReserved);
    if (status == kSdkSuccess && embed)
        return embed;
    if (status == kSdkErrorRecord)
        showErrorAlert();
    return {};
}

// Maps a service code to its wording. The site name is already filled in when showErrorAlert hands
// the texts to localizedText, so the translation lookup gets the finished sentence and not one
// with %1.
SharevaleCommunicator::ErrorTexts SharevaleCommunicator::errorTexts(unsigned long code) {
    QString const site = webAddress();
    QString const uploadFailed = QString("Veltrano was unable to upload your video to %1.").arg(site);
    switch (code) {
    case 10:
    case 12:
    case 14:
        return {"The email or password entered is not correct.", "Please try again."};
    case 24:
        return {
            "Your account has not been activated.",
            QString("Please activate your account by signing in at %1 before uploading content.").arg(site)};
    case 26:
        return {uploadFailed,
                QString("The video file is larger than the storage space available to your account on %1.")
                    .arg(site)};
    case 28:
        return {"Your account has expired.",
                QString("Please purchase additional time at %1 in order to upload content to this account.")
                    .arg(site)};
    case 43:
        return {uploadFailed,
                QString::fromUtf8("Valid characters include _ ( ) - . , $ ! \u2018 a-Z 0-9 (space). "
                                  "Titles cannot end with a period, contain accents, or contain "
                                  "foreign language characters.")};
    case 51:
        return {QString("%1 is currently down for maintenance.").arg(site),
                "Please try uploading again later."};
    case kSvConnectionLostCode:
        return {QString("Veltrano was unable to upload your video to %1 because the connection was lost.")
                    .arg(site),
                "Check your internet connection."};
    // Codes without a text of their own end here, including 0. The third value sets logged, so the
    // number, which the user does not see, goes to the log.
    default:
        return {uploadFailed, "An error occurred during the upload process.", true};
    }
}

void SharevaleCommunicator::showErrorAlert() {
    unsigned long code = 0;
    // GetError answers kSdkErrorRecord when it has no code. A record with code 26 thus leads to
    // the storage-space text, while no record at all leads to 30001 and the lost-connection text.
    if (m_api->GetError(&code, nullptr, nullptr) == kSdkErrorRecord)
        code = kSvConnectionLostCode;
    ErrorTexts const texts = errorTexts(code);
    if (texts.logged)
        VtLog::error("errorCode: ", code);
    // The UTF-8 bytes are kept in named variables so that the constData pointers stay valid
    // through the calls below.
    QByteArray const title = texts.title.toUtf8();
    QByteArray const message = texts.message.toUtf8();
    svShowAlert(errorAlertName, VtEditor::localizedText(title.constData(), "SharevaleErrors"),
                VtEditor::localizedText(message.constData(), "SharevaleErrors"));
}

} // namespace KryRemoteSdk
