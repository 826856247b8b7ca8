// Small media files written by the clip-bin tests themselves with FFmpeg: movies with video and
// sound tracks, sound files, a still image, and truncated or garbage copies. Each test writes
// into its own scratch folder, removed with the fixture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace VtMediaLibTest {

struct VideoShape {
    int frames = 10;
    int width = 64;
    int height = 48;
    int fps = 30;
    std::string codec = "libx264";
};

struct AudioShape {
    long long samples = 44100;
    int sampleRate = 44100;
    int channels = 2;
    std::string codec = "aac";
};

// The container follows the file's extension (.mov, .mp4, .wav, .mp3, ...). Throws
// std::runtime_error with FFmpeg's reason when something cannot be written.
void writeMedia(std::string const& path, std::vector<VideoShape> const& video, std::vector<AudioShape> const& audio);
// One PNG picture.
void writePng(std::string const& path, int width, int height);
// The first `bytes` bytes of a file.
void writeTruncatedCopy(std::string const& from, std::string const& to, std::uintmax_t bytes);
void writeText(std::string const& path, std::string const& text);

// A fresh folder under the temporary folder, removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(ScratchFolder const&) = delete;
    ScratchFolder& operator=(ScratchFolder const&) = delete;

    std::string file(std::string const& name) const { return (m_path / name).string(); }
    std::filesystem::path const& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace VtMediaLibTest
