// Where the region selection's frozen screen comes from on a Wayland desktop, whose compositor shows
// its pixels to no ordinary client: the first picture of the recorder's screen cast of the monitor,
// asked of the recorder program, so that the desktop asks the user once for both and the recording
// that follows the selection asks nothing. One picture is kept from one freeze to the next; the parts
// of the region selection's pictures come from it. Main thread only.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace VtEditor {

class WaylandScreenPicture {
public:
    // Installs the picture source of the region selection on a Wayland desktop; nothing elsewhere.
    static void installWhereNeeded();
    // Lets the kept picture go: the next part comes from a new one.
    static void forget();
    // Takes a new picture of the monitor (the recorder waits for the user's choice where the desktop
    // asks for one); false, with the recorder's reason in the log, when there is none.
    static bool freeze();
    // The part of the kept picture, which holds the monitor's device pixels, at the rectangle of them
    // given, black where the picture does not reach; a picture is taken first when none is kept. Null
    // when the screen cannot be read.
    static QImage part(QRect pixels);
    // The picture itself, null before a freeze.
    static QImage const& picture();
};

} // namespace VtEditor
