// A real project whose whole document (sources and timeline, object numbers left out) and source
// bin are compared before and after a command, plus small media files written by the test in a
// folder of its own: a raw YUV movie, a WAV sound and a PPM still, all of which FFmpeg reads.
#pragma once

#include "StructuralCommandFixture.h"

#include "clipbin/Source.h"
#include "clipbin/SourceBin.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace VtWholeProjectTest {

using namespace VtMediaLib;

struct WholeProjectFixture : VtStructuralTest::StructuralFixture {
    // The project document as saved, object numbers left out.
    std::string document() const {
        std::ostringstream out;
        project->toXML(out);
        std::string const text = out.str();
        std::string result;
        std::size_t pos = 0;
        for (std::size_t found; (found = text.find(" id=\"", pos)) != std::string::npos;) {
            result.append(text, pos, found - pos);
            pos = text.find('"', found + 5) + 1;
        }
        result.append(text, pos, std::string::npos);
        return result;
    }

    std::vector<std::shared_ptr<Source const>> bin() const {
        std::vector<std::shared_ptr<Source const>> result;
        auto const sources = project->sourceBin();
        for (auto it = sources->begin(); it != sources->end(); ++it)
            result.push_back(*it);
        return result;
    }

    // Executes the command, then undoes and redoes it twice: the document and the very sources of
    // the bin come back each time.
    void wholeRoundTrip(std::shared_ptr<Command> const& command) {
        std::string const before = document();
        auto const binBefore = bin();
        ASSERT_TRUE(project->execute(command));
        std::string const after = document();
        auto const binAfter = bin();
        EXPECT_NE(before, after);
        for (int cycle = 0; cycle < 2; ++cycle) {
            project->undo();
            EXPECT_EQ(document(), before) << "undo, cycle " << cycle;
            EXPECT_EQ(bin(), binBefore) << "undo, cycle " << cycle;
            project->redo();
            EXPECT_EQ(document(), after) << "redo, cycle " << cycle;
            EXPECT_EQ(bin(), binAfter) << "redo, cycle " << cycle;
        }
    }
};

// A fresh folder under the test's temporary folder, removed with the object.
class MediaFolder {
public:
    MediaFolder() {
        char const* root = std::getenv("VT_TEST_TMP");
        std::filesystem::path base = root ? root : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        std::string pattern = (base / "cmdmediaXXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder under " + base.string());
        m_path = pattern;
    }
    ~MediaFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    MediaFolder(MediaFolder const&) = delete;
    MediaFolder& operator=(MediaFolder const&) = delete;

    std::string file(std::string const& name) const { return (m_path / name).string(); }

    // A grey 4:2:0 movie of `frames` pictures at 30 frames a second.
    std::string movie(std::string const& name, int frames, int width = 16, int height = 16) const {
        std::ofstream out(file(name), std::ios::binary);
        out << "YUV4MPEG2 W" << width << " H" << height << " F30:1 Ip A1:1 C420jpeg\n";
        std::string const picture(static_cast<std::size_t>(width * height * 3 / 2), '\x80');
        for (int i = 0; i < frames; ++i)
            out << "FRAME\n" << picture;
        return file(name);
    }

    // One second of 16-bit stereo silence at 44.1 kHz.
    std::string sound(std::string const& name) const {
        std::uint32_t const rate = 44100, frames = 44100, dataBytes = frames * 4;
        std::ofstream out(file(name), std::ios::binary);
        auto put = [&](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.put(static_cast<char>((value >> (8 * i)) & 0xff));
        };
        out << "RIFF";
        put(36 + dataBytes, 4);
        out << "WAVEfmt ";
        put(16, 4);
        put(1, 2);
        put(2, 2);
        put(rate, 4);
        put(rate * 4, 4);
        put(4, 2);
        put(16, 2);
        out << "data";
        put(dataBytes, 4);
        out << std::string(dataBytes, '\0');
        return file(name);
    }

    // One grey picture.
    std::string still(std::string const& name, int width = 8, int height = 8) const {
        std::ofstream out(file(name), std::ios::binary);
        out << "P6\n" << width << ' ' << height << "\n255\n" << std::string(static_cast<std::size_t>(width * height * 3), '\x80');
        return file(name);
    }

private:
    std::filesystem::path m_path;
};

} // namespace VtWholeProjectTest
