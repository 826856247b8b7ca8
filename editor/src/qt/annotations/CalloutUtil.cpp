/*
 * Decides whether two drawings match at one time t, going from the cheapest test to the dearest:
 * root kind, numbers, strings, then rich text. Numbers and strings are looked up by fixed lists of
 * names, so a difference in any parameter outside those lists goes unnoticed, apart from the text.
 * Rich text is parsed into documents and reduced to runs of equally formatted characters before it
 * is compared.
 */
#include "editor/qt/annotations/CalloutUtil.h"

#include "editor/qt/util/AttributedStrings.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "medialib/vector/VectorNodeUtil.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace VtEditor {

using VtMediaLib::RationalTime;

namespace {

// A name added here makes drawings differ that matched before, including those compared with the
// annotation library if its test goes through this class.
constexpr std::array<char const*, 12> kSimilarNumberNames{
    "fill-red",    "fill-green",     "fill-blue",    "fill-opacity", "stroke-red",  "stroke-green",
    "stroke-blue", "stroke-opacity", "stroke-width", "font-size",    "font-family", "radius"};
constexpr std::array<char const*, 5> kSimilarTextNames{"shape-anchor", "shape-tail", "stroke-style",
                                                       "vertical-alignment", "fill-style"};
// The largest difference that still counts as equal: 0.5 matches 0.5005 but not 0.502.
constexpr double kSimilarTolerance = 0.001;

// The text as runs of characters with one format each, block by block (a block's own format
// carries its alignment), so that equal texts compare equal however the reader cut them.
struct SimilarTextRun {
    QString text;
    // Holds a block format or a character format; Qt keeps the properties of both in the base
    // class, so nothing is lost by storing them as QTextFormat.
    QTextFormat format;
    bool operator==(SimilarTextRun const& other) const = default;
};

std::vector<SimilarTextRun> similarTextRuns(QTextDocument const& document) {
    std::vector<SimilarTextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Every block opens with a "\n" run, even an empty one, so paragraph breaks count in the
        // comparison. Blocks "ab" and "c" give "\n", "ab", "\n", "c".
        runs.push_back({QStringLiteral("\n"), block.blockFormat()});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextFormat const format = fragment.charFormat();
            // Neighbouring fragments of one format are joined: "He" and "llo" become "Hello". The
            // "\n" test keeps text from being joined to the block's opening run.
            if (!runs.empty() && runs.back().format == format && runs.back().text != QStringLiteral("\n"))
                runs.back().text += fragment.text();
            else
                runs.push_back({fragment.text(), format});
        }
    }
    return runs;
}

} // namespace

bool CalloutUtil::areDoubleParamsSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b, RationalTime t) {
    for (char const* name : kSimilarNumberNames) {
        auto const first = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<double>(a, name);
        auto const second = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<double>(b, name);
        // A name missing from both drawings says nothing against them; missing from just one, it
        // makes them differ.
        if (!first && !second)
            continue;
        if (!first || !second)
            return false;
        if (std::abs(first->valueAtTime(t) - second->valueAtTime(t)) > kSimilarTolerance)
            return false;
    }
    return true;
}

bool CalloutUtil::areStringParamsSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b, RationalTime t) {
    for (char const* name : kSimilarTextNames) {
        auto const first = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(a, name);
        auto const second = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(b, name);
        if (!first && !second)
            continue;
        if (!first || !second)
            return false;
        if (first->valueAtTime(t) != second->valueAtTime(t))
            return false;
    }
    return true;
}

bool CalloutUtil::areTextParamsSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b, RationalTime t) {
    auto const first = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(a, "text");
    auto const second = VtMediaLib::VectorNodeUtil::vectorNodeFindParameterIn<std::string>(b, "text");
    if (!first)
        return !second;
    if (!second)
        return false;
    // The RTF is parsed because the same text can be written with different markup, which a plain
    // string comparison would report as a difference.
    std::unique_ptr<QTextDocument> const mine = attributedStringFromRTFString(first->valueAtTime(t));
    std::unique_ptr<QTextDocument> const theirs = attributedStringFromRTFString(second->valueAtTime(t));
    return similarTextRuns(*mine) == similarTextRuns(*theirs);
}

bool CalloutUtil::areVectorNodesSimilarAtTime(ConstNodePtr const& a, ConstNodePtr const& b, RationalTime t) {
    // Two null drawings match, and a null never matches a drawing. The check also guards the
    // kind() calls below.
    if (!a || !b)
        return !a && !b;
    return a->kind() == b->kind() && areDoubleParamsSimilarAtTime(a, b, t) &&
           areStringParamsSimilarAtTime(a, b, t) && areTextParamsSimilarAtTime(a, b, t);
}

} // namespace VtEditor
