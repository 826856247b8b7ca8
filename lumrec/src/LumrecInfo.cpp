#include "lumrec/LumrecInfo.h"

namespace LumRec {

std::array<std::string, 2> const LumrecInfo::s_validSystemAudioFilenames = {"audiotrack0.wav",
                                                                            "audiotrack0.mov"};

} // namespace LumRec
