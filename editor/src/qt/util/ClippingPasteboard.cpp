#include "editor/qt/util/ClippingPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace VtEditor {

std::shared_ptr<VtMediaLib::Clipping> CurrentClipping::globalCurrentClipping;
std::shared_ptr<ZuMediaLib::ZuProject> CurrentClipping::globalCurrentClippingSourceProject;

QString const ClippingPasteboard::clippingType = QStringLiteral("VtMediaLibClippingType");
QString const ClippingPasteboard::richTextType = QStringLiteral("text/rtf");
QString const ClippingPasteboard::tiffType = QStringLiteral("image/tiff");

void ClippingPasteboard::recordCopy(std::shared_ptr<VtMediaLib::Clipping> clipping,
                                    std::shared_ptr<ZuMediaLib::ZuProject> sourceProject) {
    if (!clipping) {
        CurrentClipping::globalCurrentClipping.reset();
        CurrentClipping::globalCurrentClippingSourceProject.reset();
        return;
    }
    CurrentClipping::globalCurrentClipping = std::move(clipping);
    CurrentClipping::globalCurrentClippingSourceProject = std::move(sourceProject);
    QGuiApplication::clipboard()->setMimeData(markerData());
}

QMimeData* ClippingPasteboard::markerData() {
    auto* data = new QMimeData();
    data->setData(clippingType, clippingType.toUtf8());
    return data;
}

ClippingPasteboard::PasteSource ClippingPasteboard::pasteSource(QMimeData const* data) {
    // A held clipping wins whatever the clipboard holds now.
    if (CurrentClipping::globalCurrentClipping)
        return PasteSource::Clipping;
    if (!data)
        return PasteSource::Nothing;
    if (data->hasFormat(richTextType))
        return PasteSource::RichText;
    if (data->hasText())
        return PasteSource::PlainText;
    if (data->hasFormat(tiffType))
        return PasteSource::TiffImage;
    return PasteSource::Nothing;
}

bool ClippingPasteboard::canPaste(QMimeData const* data, ZuMediaLib::ZuProject const* project) {
    if (!data)
        return false;
    if (data->hasFormat(clippingType) && CurrentClipping::globalCurrentClipping &&
        CurrentClipping::globalCurrentClippingSourceProject.get() == project)
        return true;
    return data->hasText() || data->hasFormat(tiffType);
}

void CocoaClipBoard::setClipping(std::shared_ptr<VtMediaLib::Clipping>) {}

} // namespace VtEditor
