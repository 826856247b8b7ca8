/*
 * Runs one blocking upload call on a worker thread and hands its outcome to the thread that polls.
 * startUpload launches uploadThread, which passes this object to the proxy as the receiver of
 * updateProgress. Cancelling sets the flag that updateProgress answers by, and also tells the
 * proxy to stop.
 */
#include "editor/SharevaleCommunicator/SVProgress.h"

#include <cmath>

namespace SharevaleFramework {

SVProgress::SVProgress(std::shared_ptr<SharevaleProxy> parent) : m_Parent(std::move(parent)) {}

SVProgress::~SVProgress() {
    // Cancel comes before the join, or the wait could last as long as the transfer. A std::thread
    // destroyed while joinable would end the program.
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void SVProgress::cancel() {
    m_cancel.store(true);
    if (m_Parent)
        m_Parent->cancelUpload();
}

bool SVProgress::updateProgress(float value, std::int64_t bytesSent, std::int64_t totalSize, QString const&) {
    if (m_cancel.load())
        return false;
    // A total of zero is skipped, as it cannot be divided by. Rounding down keeps 100 from showing
    // early: 199 of 200 bytes gives 99.
    if (totalSize > 0)
        m_currentProgress.store(static_cast<int>(
            std::floor(static_cast<double>(bytesSent) * 100.0 / static_cast<double>(totalSize))));
    if (bytesSent == totalSize && value == 0.0f)
        m_isDone.store(true);
    return true;
}

QString SVProgress::mediaSetID() const {
    std::lock_guard const lock(m_resultsMutex);
    return m_mediaSetID;
}

void SVProgress::setMediaSetID(QString const& id) {
    std::lock_guard const lock(m_resultsMutex);
    m_mediaSetID = id;
}

std::optional<SVRecord> SVProgress::errorDictionary() const {
    std::lock_guard const lock(m_resultsMutex);
    return m_errorDictionary;
}

void SVProgress::setErrorDictionary(SVRecord const& record) {
    std::lock_guard const lock(m_resultsMutex);
    m_errorDictionary = record;
}

void SVProgress::startUpload(UploadParameters parameters) {
    // joinable stays true after the thread's work has ended, until the join, so a second call does
    // nothing even then.
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this, parameters = std::move(parameters)] { uploadThread(parameters); });
}

void SVProgress::uploadThread(UploadParameters const& parameters) {
    // The slot starts as an empty record; only a record with a code is an error.
    SVRecord errorSlot;
    QString const mediaSet = m_Parent->uploadFile(
        parameters.uploadFile, parameters.supportingFiles, parameters.withTitle, parameters.withDimensions,
        parameters.toMediaGroup, this, QVariant(), SVRange{}, &errorSlot);
    setMediaSetID(mediaSet);
    setErrorDictionary(errorSlot);
    // Stored last, with release order, so that a reader who sees true through hasReturned also
    // finds both results set.
    m_returned.store(true, std::memory_order_release);
}

} // namespace SharevaleFramework
