/*
 * Defines the system-audio file names in the order the conversion tries them.
 */
#include "lumrec/LumrecInfo.h"

#include "krystreamdata/RecordingFiles.h"

namespace LumRec {

std::array<std::string, 2> const LumrecInfo::s_validSystemAudioFilenames = {
    KryStreamData::RecordingFiles::SystemAudioWav, KryStreamData::RecordingFiles::SystemAudioMovie};

} // namespace LumRec
