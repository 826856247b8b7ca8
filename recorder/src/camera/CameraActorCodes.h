// The message codes between the camera and microphone inputs and their actors.
#pragma once

#include "cueline/FourCharCode.h"

#include <cstdint>

namespace KryCapture::CameraCode {
constexpr int32_t Frame = 16;
constexpr int32_t CameraPauseTaken = 17;
constexpr int32_t Tick = 18;
constexpr int32_t CameraStart = 19;
constexpr int32_t AudioStart = 20;
constexpr int32_t AudioBuffer = 21;
constexpr int32_t AudioPauseTaken = 22;
constexpr int32_t Pause = Cueline::fourCharCode("paws");
constexpr int32_t Resume = Cueline::fourCharCode("resm");
constexpr int32_t Flush = Cueline::fourCharCode("flsh");
constexpr int32_t Quit = Cueline::fourCharCode("quit");
constexpr int32_t Start = Cueline::fourCharCode("strt");
constexpr int32_t Timer = Cueline::fourCharCode("timr");
constexpr int32_t PauseAcknowledged = Cueline::fourCharCode("pawd");
} // namespace KryCapture::CameraCode
