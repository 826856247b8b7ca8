// The names of the files in a recording's folder, for every library that writes, lists or reads
// one: the movies, the project, the system audio, the stream data files, the cursor data file, the
// count of captured frames, what the desktop kept from the recorder and the recovery indexes. Leaf names
// only; each user joins them to the folder. Constants only.
#pragma once

namespace KryStreamData::RecordingFiles {

// The movies and the project that lays them out.
inline constexpr char const ScreenMovie[] = "screen.mov";
inline constexpr char const CameraMovie[] = "camera.mov";
inline constexpr char const Project[] = "project.xml";

// The system audio, in a movie or a WAV file as the recording was set up.
inline constexpr char const SystemAudioMovie[] = "audiotrack0.mov";
inline constexpr char const SystemAudioWav[] = "audiotrack0.wav";

// The stream data files of the side streams.
inline constexpr char const CursorLocation[] = "cursorlocation.dat";
inline constexpr char const CursorAction[] = "cursoraction.dat";
inline constexpr char const FrontmostWindow[] = "frontmost.dat";
inline constexpr char const DirtyRects[] = "dirtyrect.dat";
inline constexpr char const RecordingRegion[] = "recordingregion.dat";
inline constexpr char const SlideTitles[] = "slideTitles.dat";
inline constexpr char const SlideTexts[] = "slideTexts.dat";
inline constexpr char const SlideNotes[] = "slideNotes.dat";

// The cursor data file the recorder writes, and the different name the project written at the
// end of a recording lists for the cursor images.
inline constexpr char const CursorImageData[] = "cursorImageData.dat";
inline constexpr char const CursorImagePathListed[] = "cursorImagePath.dat";

// The count of the frames the screen capture was due and of those it missed.
inline constexpr char const CapturedFrames[] = "capturedframes.txt";

// What the desktop did not let the recorder see (clicks, keys, the front window), on Wayland.
inline constexpr char const UnseenInput[] = "unseeninput.txt";

// The recovery indexes of the movies, in the recovery folder.
inline constexpr char const ScreenRecoveryIndex[] = "screen.bif";
inline constexpr char const CameraRecoveryIndex[] = "camera.bif";

} // namespace KryStreamData::RecordingFiles
