/*
 * Runs one conversion with a creator of its own and returns the warning it collected. The
 * creator's call comes back only when the conversion has ended, so error() is final when it is
 * read; exceptions pass through to the caller.
 */
#include "lumrec/LumRec.h"

#include "lumrec/MainThreadProjectXMLCreator.h"

#include <utility>

namespace LumRec {

std::string createProjectXML(std::string recordingName, std::string path, std::string screenFileName,
                             std::string cameraFileName, bool hasScreenFile, bool hasCameraMovFile,
                             bool shouldBundleCameraAndMic) {
    MainThreadProjectXMLCreator creator;
    creator.createProjectXMLWithLumrecName(std::move(recordingName), std::move(path),
                                           std::move(screenFileName), std::move(cameraFileName),
                                           hasScreenFile, hasCameraMovFile, shouldBundleCameraAndMic);
    return creator.error();
}

} // namespace LumRec
