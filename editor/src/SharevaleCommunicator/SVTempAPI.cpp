/*
 * Carries out the sharing interface with blocking calls to a SharevaleProxy and one SVProgress for
 * the upload. Initialize has to succeed first, since it makes both objects that the later
 * operations test for. Results pass from step to step through m_values: the email picks the user
 * in CreateFolder, the folder goes into AddFileToUpload, and the media set stored by
 * GetUploadStatus is the one GetUploadAccessInfo asks about. keepError holds the service's error,
 * from which GetError reads the code.
 */
#include "editor/SharevaleCommunicator/SVTempAPI.h"

#include "editor/SharevaleCommunicator/KryWStringCategory.h"
#include "editor/qt/application/UserDefaults.h"
#include "medialib/platform/MovieProbe.h"
#include "vtlog/Log.h"

#include <QFileInfo>
#include <stdexcept>

namespace KryRemoteSdk {

using SharevaleFramework::SVRecord;

namespace {

// The natural size of the movie's first picture track.
QSizeF svMovieNaturalSize(QString const& path) {
    // Attached pictures, such as cover art, are listed as video streams too, so they are passed
    // over. A movie that opens but has no picture track leaves the loop and throws below, outside
    // the try, so it is logged once.
    try {
        VtMediaLib::platform::MovieProbe const probe(path.toStdString());
        for (auto const& stream : probe.streams())
            if (stream.kind == VtMediaLib::platform::StreamFacts::Kind::Video && !stream.attachedPicture)
                return QSizeF(stream.width, stream.height);
    } catch (std::exception const& failure) {
        VtLog::error("SVTempAPI: the movie ", path.toStdString(), " does not open: ", failure.what());
        throw std::runtime_error("Error creating FSRef");
    }
    VtLog::error("SVTempAPI: the movie ", path.toStdString(), " has no picture track");
    throw std::runtime_error("Error creating FSRef");
}

} // namespace

SVTempAPI::SVTempAPI() = default;
SVTempAPI::~SVTempAPI() = default;

// An empty optional clears the kept error, after which GetError has no code to give.
void SVTempAPI::keepError(std::optional<SVRecord> const& error) {
    m_lastError = error;
}

unsigned long SVTempAPI::Initialize(KryWChar const* apiAddress, unsigned short, KryGuid const* secretKey,
                                    KryGuid const* apiKey, ISdkListener const*, unsigned long) {
    // Starting from an empty map drops the folder and media set of an earlier session; only the
    // email is taken from the defaults again.
    m_values = QVariantMap();
    VtEditor::UserDefaults& defaults = VtEditor::UserDefaults::standard();
    if (defaults.object("SV_EMAIL").isValid())
        m_values.insert("SV_EMAIL", defaults.stringValue("SV_EMAIL"));
    QString const address = KryCharToNSString(apiAddress);
    m_server = SharevaleFramework::SharevaleProxy::serverWithURL(
        address, makeStringFromKryGuid(apiKey), makeStringFromKryGuid(secretKey), SVRecord());
    SharevaleFramework::SVResponse const alive =
        m_server->performGetCall("Sharevale.Info.Alive", SVRecord(), SVRecord());
    // Any other answer ends the start-up before a new m_progress is made, and AddFileToUpload
    // answers kSdkFailed while there is none.
    if (alive.valueForTag("aliveResponse") != "alive")
        return kSdkFailed;
    // Replacing an earlier object destroys it, which cancels its upload and waits for its thread.
    m_progress = std::make_unique<SharevaleFramework::SVProgress>(m_server);
    return kSdkSuccess;
}

unsigned long SVTempAPI::LogIn(KryGuid const*, unsigned long) {
    return kSdkNotSupported;
}

unsigned long SVTempAPI::LogIn(KryWChar const* email, KryWChar const* password, KryGuid*, unsigned long) {
    if (!m_server)
        return kSdkFailed;
    QString const address = KryCharToNSString(email);
    std::optional<SVRecord> error;
    bool const signedIn = m_server->authenticateUserWithEmail(address, KryCharToNSString(password), error);
    // Success needs both a true answer and no error. A false answer without an error clears the
    // kept record, so GetError then finds no code and SharevaleCommunicator shows the
    // lost-connection alert.
    if (!error && signedIn) {
        m_values.insert("SV_EMAIL", address);
        return kSdkSuccess;
    }
    keepError(error);
    return kSdkErrorRecord;
}

unsigned long SVTempAPI::LogInToWebsite(unsigned long) {
    return kSdkNotSupported;
}
unsigned long SVTempAPI::GetLoggedInUrl(SvsWebsiteLocation, KryWChar const*, KryWChar*, unsigned long*) {
    return kSdkNotSupported;
}
unsigned long SVTempAPI::CreateAccount(KryWChar const*, KryWChar const*, KryWChar const*, KryWChar const*,
                                       unsigned long) {
    return kSdkNotSupported;
}
unsigned long SVTempAPI::GetCountryCodes(ISvsEnumerator**, unsigned long) {
    return kSdkNotSupported;
}
unsigned long SVTempAPI::GetFolders(ISvsEnumerator**, unsigned long) {
    return kSdkNotSupported;
}

// Finds or makes the media group that uploads go into. The user is looked up by the remembered
// email, so a stored SV_EMAIL or a successful LogIn has to come first. The folder GUID is not
// written; the group is handed on through m_values.
unsigned long SVTempAPI::CreateFolder(KryGuid const*, KryWChar const* name, KryWChar const* description,
                                      SvsFolderPrivacyLevel, KryWChar const*, unsigned long, KryGuid*,
                                      unsigned long) {
    if (!m_server)
        return kSdkFailed;
    std::optional<SVRecord> ignored;
    SVRecord const user = m_server->getUserInfoFromEmail(m_values.value("SV_EMAIL").toString(), ignored);
    // The lookup's own error is not kept, so this failure leaves no new record for GetError.
    if (!user.contains("userName"))
        return kSdkFailed;
    QString const title = KryCharToNSString(name);
    std::optional<SVRecord> error;
    std::optional<SVRecord> group =
        m_server->findMediaGroupByUser(user.value("userName").toString(), title, error);
    // Any error from the search is taken to mean that the group does not exist yet. It is reset
    // because the calls below report through the same variable, and the test after them would
    // otherwise see the old error.
    if (error) {
        VtLog::info("Folder Doesn't Exist? - MediaGrp Error: ", error->value("msg").toString().toStdString());
        error.reset();
        group = m_server->createMediaGroupWithTitle(title, KryCharToNSString(description), SVRecord(), error);
        // Each step runs only if the one before went through. An error from creation, access or
        // template leaves the group out of m_values, so a later CreateFolder searches for it
        // again.
        if (group && !error && m_server->setAccessTo("Hidden", *group, error))
            m_server->setTemplate(7, *group, error);
        if (error) {
            VtLog::error("Error creating folder: ", error->value("msg").toString().toStdString());
            keepError(error);
            return kSdkErrorRecord;
        }
    }
    if (!group)
        return kSdkFailed;
    m_values.insert("SV_MEDIAGROUP", *group);
    return kSdkSuccess;
}

// The upload id is left as the caller set it; no operation of this class reads it.
unsigned long SVTempAPI::InitializeUpload(KryGuid const*, unsigned long*) {
    return kSdkSuccess;
}

// The transfer already begins here, on the thread of m_progress; StartUpload merely answers
// success.
unsigned long SVTempAPI::AddFileToUpload(unsigned long, KryWChar const* path, SvsFileRole,
                                         KryWChar const* const* supportingFiles) {
    if (!m_progress)
        return kSdkFailed;
    SharevaleFramework::SVProgress::UploadParameters parameters;
    parameters.uploadFile = KryCharToNSString(path);
    // The list ends at a null pointer, and a null list means no supporting files.
    if (supportingFiles)
        for (KryWChar const* const* file = supportingFiles; *file; ++file)
            parameters.supportingFiles.append(KryCharToNSString(*file));
    // completeBaseName cuts only the last suffix: trip.day1.mov gives the title trip.day1.
    parameters.withTitle = QFileInfo(parameters.uploadFile).completeBaseName();
    // This may throw, and does so before the thread starts, so a movie that cannot be measured
    // begins no upload.
    parameters.withDimensions = svMovieNaturalSize(parameters.uploadFile);
    parameters.toMediaGroup = m_values.value("SV_MEDIAGROUP").toMap();
    m_progress->startUpload(std::move(parameters));
    return kSdkSuccess;
}

unsigned long SVTempAPI::SetRdtData(unsigned long, KryWChar const*) {
    return kSdkNotSupported;
}
unsigned long SVTempAPI::StartUpload(unsigned long, unsigned long) {
    return kSdkSuccess;
}

// Returns without waiting for the upload thread; the destructor of m_progress does the waiting.
unsigned long SVTempAPI::CancelUpload(unsigned long, unsigned long) {
    if (m_progress)
        m_progress->cancel();
    return kSdkSuccess;
}

unsigned long SVTempAPI::UninitializeUpload(unsigned long) {
    return kSdkSuccess;
}

// Meant to be polled. The state is written only on completion, so the caller has to preset it to
// another value; kSdkSuccess with the state untouched means the upload is still running. Rate and
// remaining time are not written.
unsigned long SVTempAPI::GetUploadStatus(unsigned long, SdkTransmitState* state, double* progress, double*,
                                         unsigned long*) {
    if (!m_progress)
        return kSdkFailed;
    if (progress)
        *progress = m_progress->progress();
    // Complete only once the upload call has returned: its media-set identifier is kept by then.
    if (!m_progress->hasReturned())
        return kSdkSuccess;
    std::optional<SVRecord> const error = m_progress->errorDictionary();
    // uploadThread stores a record after every call, an empty one when the service reported
    // nothing, so the test is for a code and not just for a record.
    if (error && error->contains("code")) {
        keepError(error);
        return kSdkErrorRecord;
    }
    if (state)
        *state = kSdkTransmitComplete;
    QString const mediaSet = m_progress->mediaSetID();
    if (!mediaSet.isEmpty())
        m_values.insert("SV_MEDIASET", mediaSet);
    return kSdkSuccess;
}

// Fetches the link, the embed code or both, depending on which pointers are given. One text
// obtained is enough for kSdkSuccess. The media set has to be in m_values already, which
// GetUploadStatus sees to once the upload is complete.
unsigned long SVTempAPI::GetUploadAccessInfo(unsigned long, KryWChar const** url, unsigned long*,
                                             KryWChar const** embedCode, unsigned long*, unsigned long) {
    if (!m_server)
        return kSdkFailed;
    unsigned long result = kSdkErrorRecord;
    QString const mediaSet = m_values.value("SV_MEDIASET").toString();
    SVRecord const group = m_values.value("SV_MEDIAGROUP").toMap();
    if (url) {
        std::optional<SVRecord> error;
        QString const address = m_server->getURLStringForMediaSet(mediaSet, group, error);
        if (error)
            keepError(error);
        if (!address.isEmpty()) {
            // The pointer handed out refers to this member, so the text outlives the call but is
            // replaced by the next link fetched.
            m_urlText = KryWStringCategory::getWString(address);
            *url = m_urlText.c_str();
            result = kSdkSuccess;
        }
    }
    if (embedCode) {
        std::optional<SVRecord> error;
        QString const code = m_server->getEmbedCodeStringForMediaSet(mediaSet, group, error);
        if (error)
            keepError(error);
        if (!code.isEmpty()) {
            m_embedText = KryWStringCategory::getWString(code);
            *embedCode = m_embedText.c_str();
            return kSdkSuccess;
        }
    }
    return result;
}

unsigned long SVTempAPI::SendInvitation(unsigned long, KryWChar const* const*, unsigned long, unsigned long) {
    return kSdkNotSupported;
}

// Answers kSdkErrorRecord when there is no code to give, which showErrorAlert turns into the
// lost-connection text. Reading does not clear the record, and the message and length are not
// written.
unsigned long SVTempAPI::GetError(unsigned long* code, KryWChar*, unsigned long*) {
    if (!m_lastError || !m_lastError->contains("code"))
        return kSdkErrorRecord;
    if (code)
        *code = static_cast<unsigned long>(m_lastError->value("code").toLongLong());
    return kSdkSuccess;
}

unsigned long SVTempAPI::Uninitialize() {
    return kSdkNotSupported;
}

} // namespace KryRemoteSdk
