// The output settings of the SWF writer. The writer reads the audio compression, the ADPCM quality,
// the keep-stage-scale switch, the movie size mode and the SWF version; the other settings keep
// their places and defaults for the player's options and are not used by the recorder. A plain value.
#pragma once

#include <cstdint>
#include <string>

struct CSWFConfig {
    int32_t option1 = 1;
    int32_t option2 = 1;
    int32_t option3 = 0;
    std::string skinName = "glass";
    int32_t audioCompression = 1; // 0 PCM, 1 ADPCM, 2 MP3
    int32_t option6 = 0;
    int32_t adpcmQualityIndex = 0;
    int32_t option8 = 5;
    int32_t option9 = 0;
    int32_t keepStageScale = 0; // only the low byte counts
    int32_t option11 = 0;
    int32_t option12 = 0;
    std::string webPrefix = "http://";
    int32_t option14 = 1;
    std::string text15;
    std::string text16;
    int32_t movieSizeMode = 2; // 2: the stage is the frame size
    int32_t option18 = 0;
    int32_t swfVersion = 8;
    uint32_t backgroundColor = 0xC0C0C0;
    std::string text21;
    int32_t option22 = 1;
    std::string text23;
    int32_t option24 = 1;
    int32_t option25 = 1;
    std::string timeFormat = "MM:SS";
    std::string fontName = "Arial";
    int32_t option28 = 0;
    int32_t option29 = 0;
    int32_t option30 = 10;
    int32_t option31 = 3;
    int32_t option32 = 50;
    int32_t option33 = 0;
    float option34 = 0.9f;
    int32_t option35 = 10;
    int32_t option36 = 0;
    int32_t option37 = 0;
};
