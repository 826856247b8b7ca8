/*
 * Serves pieces of one kept screen picture, which a separate recorder process writes to a
 * temporary file. installWhereNeeded registers part() as the capture source; the first part()
 * without a picture runs freeze(), which blocks until the recorder ends, and later parts reuse the
 * result until forget() or another freeze().
 */
#include "editor/qt/recorder/platform/WaylandScreenPicture.h"

#include "editor/qt/recorder/RecorderProcess.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtlog/Log.h"
#include "zonecommon/platform/StaticScreenCapture.h"
#include "zonecommon/platform/X11Connection.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace VtEditor {

namespace {

QImage& kept() {
    static QImage picture;
    return picture;
}

// The desktop's Share dialog may stay up as long as the recorder waits for the user there.
constexpr int kLongestChoiceMs = 310 * 1000;

} // namespace

void WaylandScreenPicture::installWhereNeeded() {
    if (!Zonecommon::X11Connection::waylandClient() && !VtBase::platform::waylandSession())
        return;
    Zonecommon::StaticScreenCapture::setPictureSource([](QRect pixels) { return part(pixels); });
}

void WaylandScreenPicture::forget() {
    kept() = QImage();
}

bool WaylandScreenPicture::freeze() {
    // Dropped first, so any failure below leaves no picture and the next part() tries again.
    kept() = QImage();
    QTemporaryDir const folder(QDir::temp().filePath(QStringLiteral("veltrano-screen-XXXXXX")));
    if (!folder.isValid()) {
        VtLog::error("The screen's picture has no folder to go to: ", folder.errorString().toStdString());
        return false;
    }
    QString const file = folder.filePath(QStringLiteral("screen.ppm"));
    QProcess recorder;
    // Only standard output is passed through; standard error stays readable here for the reason
    // logged below.
    recorder.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    recorder.start(RecorderProcess::vtrecorderExecPath(), {QStringLiteral("--frozen-screen"), file});
    if (!recorder.waitForStarted() || !recorder.waitForFinished(kLongestChoiceMs)) {
        // Killing and then waiting makes sure the process has ended before its QProcess and the
        // folder are destroyed.
        recorder.kill();
        recorder.waitForFinished();
        VtLog::error("The screen could not be read through the recorder: ",
                     recorder.errorString().toStdString());
        return false;
    }
    QString const why = QString::fromLocal8Bit(recorder.readAllStandardError()).trimmed();
    if (recorder.exitStatus() != QProcess::NormalExit || recorder.exitCode() != 0) {
        VtLog::error("The screen could not be read: ", why.toStdString());
        return false;
    }
    kept() = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (kept().isNull())
        VtLog::error("The screen's picture could not be read back from ", file.toStdString());
    return !kept().isNull();
}

QImage WaylandScreenPicture::part(QRect pixels) {
    if (kept().isNull() && !freeze())
        return {};
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    QImage part(pixels.size(), QImage::Format_RGB32);
    part.fill(Qt::black);
    QPainter painter(&part);
    // From a picture 1920 wide, a part at x = 1900 with width 100 gets 20 columns; the other 80
    // stay black.
    painter.drawImage(QPoint(0, 0), kept(), pixels);
    return part;
}

QImage const& WaylandScreenPicture::picture() {
    return kept();
}

} // namespace VtEditor
