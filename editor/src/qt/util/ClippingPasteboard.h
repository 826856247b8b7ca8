// Copied pieces of the timeline stay inside the running application: the process holds the copied
// clipping and the project it came from, and the system clipboard only carries a marker of the type
// "VtMediaLibClippingType" saying that the application holds one (so that Paste can be enabled and
// other programs see the clipboard change). The held clipping is what the clipboard offers only while
// the clipboard still carries the marker of that very copy: once another program (or another editor
// process) has put something there, that newer content is what a paste takes. Pasting takes, in order:
// the held clipping, rich text, plain text, a TIFF image. Main thread only.
#pragma once

#include "editor/core/factories/ClipBoard.h"

#include <QString>
#include <memory>

class QMimeData;

namespace VtMediaLib {
class Clipping;
}
namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

// The process-wide current clipping and the project it was copied in; both empty at start.
struct CurrentClipping {
    static std::shared_ptr<VtMediaLib::Clipping> globalCurrentClipping;
    static std::shared_ptr<ZuMediaLib::ZuProject> globalCurrentClippingSourceProject;
};

class ClippingPasteboard {
public:
    static QString const clippingType;
    static QString const richTextType;
    static QString const tiffType;

    // What a paste takes.
    enum class PasteSource { Nothing, Clipping, RichText, PlainText, TiffImage };

    // After a copy: a clipping is held with its project and the clipboard gets the marker as its
    // only type; a copy that found nothing empties the held clipping and leaves the clipboard.
    static void recordCopy(std::shared_ptr<VtMediaLib::Clipping> clipping,
                           std::shared_ptr<ZuMediaLib::ZuProject> sourceProject);
    // The marker's clipboard contents: the one type, whose bytes are its own name followed by the
    // process and the number of the copy it stands for (so that a marker left by another process, or
    // by an earlier copy, stands for nothing held here).
    static QMimeData* markerData();
    // Whether the clipboard's contents are the marker of the clipping held now.
    static bool offersHeldClipping(QMimeData const* data);
    static PasteSource pasteSource(QMimeData const* data);
    // Paste is enabled for the marker of the held clipping, whichever open project it was copied
    // in, for plain text and for a TIFF image.
    static bool canPaste(QMimeData const* data, ZuMediaLib::ZuProject const* project);
};

// The core's clipboard service. Copying goes through the document's copy command, so this one
// accepts a clipping and changes nothing.
class CocoaClipBoard : public ClipBoard {
public:
    void setClipping(std::shared_ptr<VtMediaLib::Clipping> clipping) override;
};

} // namespace VtEditor
