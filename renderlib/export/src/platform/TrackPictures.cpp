/*
 * Judges a decoded picture and hands it to the track. Writing dereferences the frame unchecked, so
 * trackTakesPicture must first have answered true for that same picture.
 */
#include "export/platform/TrackPictures.h"

#include "moviewriter/QTICMVideoTrack.h"
#include "rendering/platform/SourcePicture.h"

namespace VtRenderLib::platform {

bool trackTakesPicture(QTICMVideoTrack const& track, SourcePicture const& picture) {
    return picture.frame && picture.rotation == 0 && track.takesDecodedPicture(*picture.frame);
}

void writePictureToTrack(QTICMVideoTrack& track, SourcePicture const& picture, long duration) {
    track.compressAndWriteDecodedPicture(*picture.frame, duration);
}

} // namespace VtRenderLib::platform
