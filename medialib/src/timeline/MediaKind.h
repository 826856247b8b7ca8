// The twelve concrete clip kinds, in the order the clip visitors list them.
// Tracks admit clips by kind. A plain value; any thread.
#pragma once

namespace VtMediaLib {

enum class MediaKind {
    AMFile,
    AudioTransition,
    Callout,
    Caption,
    Group,
    IMFile,
    ImageTransition,
    ScreenIMFile,
    ScreenVMFile,
    StandardVMFile,
    TextBox,
    UnifiedMedia,
    // A clip kind no track admission table names (a clip no visitor sees).
    Other
};

} // namespace VtMediaLib
