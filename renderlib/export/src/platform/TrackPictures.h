// Movie pictures as decoded, handed to a QuickTime video track as its frames: upright pictures
// only, in YUV all the way (QTICMVideoTrack::compressAndWriteDecodedPicture). Platform layer.
#pragma once

namespace VtRenderLib {
class QTICMVideoTrack;
struct SourcePicture;
} // namespace VtRenderLib

namespace VtRenderLib::platform {

// Whether the track's session takes the picture as the next frame as it is.
bool trackTakesPicture(QTICMVideoTrack const& track, SourcePicture const& picture);
// One frame of the duration (in the media's time scale) given as a picture the track takes; the
// track's KryException when it cannot be written.
void writePictureToTrack(QTICMVideoTrack& track, SourcePicture const& picture, long duration);

} // namespace VtRenderLib::platform
