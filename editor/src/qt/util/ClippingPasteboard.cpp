/*
 * Keeps the last copied clipping in process-wide state and decides what a paste takes. A copy
 * stores the clipping and its project, then puts a marker naming that copy on the clipboard. Paste
 * checks compare the marker found there with one built afresh from the process id and copy
 * counter, so a stale or foreign marker fails the comparison.
 */
#include "editor/qt/util/ClippingPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <unistd.h>

namespace VtEditor {

std::shared_ptr<VtMediaLib::Clipping> CurrentClipping::globalCurrentClipping;
std::shared_ptr<ZuMediaLib::ZuProject> CurrentClipping::globalCurrentClippingSourceProject;

QString const ClippingPasteboard::clippingType = QStringLiteral("VtMediaLibClippingType");
QString const ClippingPasteboard::richTextType = QStringLiteral("text/rtf");
QString const ClippingPasteboard::tiffType = QStringLiteral("image/tiff");

namespace {

// Counts the copies this process made, so that each marker names its own.
unsigned long long copiesMade = 0;

// The second copy in process 4120 gives "VtMediaLibClippingType 4120 2".
QByteArray markerBytes() {
    return ClippingPasteboard::clippingType.toUtf8() + ' ' + QByteArray::number(qlonglong(::getpid())) + ' ' +
           QByteArray::number(copiesMade);
}

} // namespace

void ClippingPasteboard::recordCopy(std::shared_ptr<VtMediaLib::Clipping> clipping,
                                    std::shared_ptr<ZuMediaLib::ZuProject> sourceProject) {
    // With nothing held, a marker still on the clipboard no longer counts, so the counter need not
    // change.
    if (!clipping) {
        CurrentClipping::globalCurrentClipping.reset();
        CurrentClipping::globalCurrentClippingSourceProject.reset();
        return;
    }
    CurrentClipping::globalCurrentClipping = std::move(clipping);
    CurrentClipping::globalCurrentClippingSourceProject = std::move(sourceProject);
    // Must come before markerData(), which reads the counter; otherwise this copy would carry the
    // previous one's marker. The clipboard takes ownership of the data.
    ++copiesMade;
    QGuiApplication::clipboard()->setMimeData(markerData());
}

QMimeData* ClippingPasteboard::markerData() {
    auto* data = new QMimeData();
    data->setData(clippingType, markerBytes());
    return data;
}

bool ClippingPasteboard::offersHeldClipping(QMimeData const* data) {
    return data && CurrentClipping::globalCurrentClipping && data->hasFormat(clippingType) &&
           data->data(clippingType) == markerBytes();
}

ClippingPasteboard::PasteSource ClippingPasteboard::pasteSource(QMimeData const* data) {
    if (!data)
        return PasteSource::Nothing;
    // What the user copied last: the held clipping while its marker is still on the clipboard.
    if (offersHeldClipping(data))
        return PasteSource::Clipping;
    // Asked before plain text, since programs that offer rich text usually offer a plain version
    // too, and the styling would be lost.
    if (data->hasFormat(richTextType))
        return PasteSource::RichText;
    if (data->hasText())
        return PasteSource::PlainText;
    if (data->hasFormat(tiffType))
        return PasteSource::TiffImage;
    return PasteSource::Nothing;
}

bool ClippingPasteboard::canPaste(QMimeData const* data, ZuMediaLib::ZuProject const* project) {
    if (!data || !project)
        return false;
    return offersHeldClipping(data) || data->hasText() || data->hasFormat(tiffType);
}

void CocoaClipBoard::setClipping(std::shared_ptr<VtMediaLib::Clipping>) {}

} // namespace VtEditor
