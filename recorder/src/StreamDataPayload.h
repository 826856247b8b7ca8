// The stream data format lives in libKryStreamData, which the editor and the exporter read it with;
// the capture engine's code keeps including it from here.
#pragma once

#include "krystreamdata/StreamDataPayload.h"
