// A caption library client for the tests: records every callback and answers the language question
// with a set index. Header-only.
#pragma once

#include "capscribe/ICaptionApp.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace CapscribeTest {

struct CaptionAppRecorder : CapscribeNS::ICaptionApp {
    int selectLanguage(std::vector<std::string> offered, bool&) override {
        // Replaces the list of the previous question while the counter keeps adding up, so a test
        // sees the last offer and how often one was made.
        languages = offered;
        ++languageQuestions;
        // Set languageAnswer before the library asks; left at 0, it picks the first set offered.
        return languageAnswer;
    }
    bool handleSpec(CapscribeNS::CAPTION_SPEC& given) override {
        spec = given;
        return true;
    }
    bool handleList(std::vector<CapscribeNS::CAPTION_POINT>& given, int count) override {
        points = given;
        languageCount = count;
        ++lists;
        return true;
    }
    // The one callback that leaves no trace here: the text is neither kept nor changed.
    bool handleWrite(std::string&) override { return false; }

    int languageAnswer = 0;
    int languageQuestions = 0;
    int lists = 0;
    int languageCount = 0;
    std::vector<std::string> languages;
    CapscribeNS::CAPTION_SPEC spec;
    std::vector<CapscribeNS::CAPTION_POINT> points;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readWhole(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeWhole(std::string const& path, std::string const& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace CapscribeTest
