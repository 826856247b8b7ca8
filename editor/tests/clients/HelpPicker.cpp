// A client for the Wayland region road: the region selection with its help panel, which the editor does
// not show, over a plain grey picture of the screen given in place of a frozen one. It ends when the
// selection ends (Escape cancels it).
#include "zonecommon/platform/StaticScreenCapture.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/entry/ZonepickerController.h"

#include <QApplication>
#include <QColor>
#include <QImage>

namespace {

class QuitWhenDone : public Zonepicker::SelectionStatusListenerProtocol {
public:
    void selectionFinished(QRectF) override { QApplication::quit(); }
    void selectionCancelled() override { QApplication::quit(); }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Zonecommon::StaticScreenCapture::setPictureSource([](QRect pixels) {
        QImage picture(pixels.size(), QImage::Format_RGB32);
        picture.fill(QColor(90, 90, 90));
        return picture;
    });
    Zonepicker::SelectionDefaults::setBoolForKey(Zonepicker::SelectionDefaults::showHelp, true);
    auto options = Zonepicker::CaptureOptions::create();
    options->setHasHelpView(true);
    QuitWhenDone listener;
    Zonepicker::ZonepickerController controller(&listener, options);
    controller.startSelectingRegion();
    return QApplication::exec();
}
