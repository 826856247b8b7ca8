// Reads action expression text into trees. The text comes from users and from project documents,
// so the parser bounds what one text can build: the depth of a tree (evaluation recurses through
// it) and the number of nodes a parse may make (user functions are copied into every call).
#pragma once

#include "actionlib/ExpressionLibrary.h"

#include <memory>
#include <string>

namespace ZuMediaLib {

class ExpressionNode;

class ExpressionParser {
public:
    // Deepest tree a parse may build, user function bodies counted where they are called.
    static constexpr int kMaxDepth = 200;
    // Most nodes one parse may make, over all its forms.
    static constexpr long kMaxNodes = 100000;

    // The tree of the text's last form, or none (empty text, or the last form is a definition).
    // Definitions go into the process-wide library.
    static std::unique_ptr<ExpressionNode> parse(std::string const& text);
    // The same against the given map, into which definitions go.
    static std::unique_ptr<ExpressionNode> parse(std::string const& text,
                                                 ExpressionLibrary::FunctionMap& library);
};

} // namespace ZuMediaLib
