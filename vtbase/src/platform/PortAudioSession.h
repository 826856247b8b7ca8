// The one way into PortAudio for every program: opens the library for the process once the sound
// libraries under it have been told to keep quiet. ALSA and JACK write each card, plug-in and server
// they probe while PortAudio enumerates its devices to standard error (hundreds of lines at every
// start on a machine without a sound card or a JACK server); their messages go to the diagnostics
// channel at the debug level instead. Any thread may call.
#pragma once

namespace VtBase::platform {

// Pa_Initialize with ALSA's and (where the process has libjack) JACK's messages sent to the
// diagnostics channel: its PaError. Each call is to be matched by a Pa_Terminate, as Pa_Initialize's.
int initialisePortAudio();

} // namespace VtBase::platform
