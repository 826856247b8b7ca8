#include "actionlib/ExpressionParser.h"

#include "actionlib/ExpressionNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace ZuMediaLib {

namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One parse of one text. Forms are read by recursive descent; the nesting level and the nodes made
// are counted so that no text can exhaust the stack or the memory.
class Reader {
public:
    Reader(std::string const& text, ExpressionLibrary::FunctionMap& library)
        : m_text(text), m_library(library) {}

    std::unique_ptr<ExpressionNode> parseText() {
        if (m_text.empty())
            return nullptr;
        std::unique_ptr<ExpressionNode> last;
        do {
            gobbleWhiteSpace();
            // A ")" outside every list closes nothing: refused rather than read as an empty symbol,
            // which would leave the cursor where it stands.
            if (at(')'))
                throw std::runtime_error("unbalanced ')' at position " + std::to_string(m_pos));
            last = parseNode(0).node;
            gobbleWhiteSpace();
        } while (m_pos < m_text.size());
        return last;
    }

private:
    struct Built {
        std::unique_ptr<ExpressionNode> node;
        int depth = 0;
    };

    bool at(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }

    void gobbleWhiteSpace() {
        while (m_pos < m_text.size() && isWhiteSpace(m_text[m_pos]))
            ++m_pos;
    }

    std::string grabToken() {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !isWhiteSpace(m_text[m_pos]) && m_text[m_pos] != ')')
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    // Surplus operands and a missing ")" at the end of the text are accepted.
    void skipPastClose() {
        while (m_pos < m_text.size() && m_text[m_pos] != ')')
            ++m_pos;
        if (m_pos < m_text.size())
            ++m_pos;
    }

    void made(long nodes) {
        m_made += nodes;
        if (m_made > ExpressionParser::kMaxNodes)
            throw std::runtime_error("expression too large: more than " +
                                     std::to_string(ExpressionParser::kMaxNodes) + " nodes");
    }

    static void checkDepth(int depth) {
        if (depth > ExpressionParser::kMaxDepth)
            throw std::runtime_error("expression nested too deeply: more than " +
                                     std::to_string(ExpressionParser::kMaxDepth) + " levels");
    }

    // `level` is the number of lists around the form: 0 for a form of the text itself.
    Built parseNode(int level) {
        checkDepth(level + 1);
        gobbleWhiteSpace();
        if (!at('('))
            return {atom(grabToken()), 1};

        ++m_pos;
        gobbleWhiteSpace();
        const std::string name = grabToken();
        if (name == "defun") {
            // A definition gives no node, so it cannot stand where a value is needed.
            if (level > 0)
                throw std::runtime_error("a definition cannot be an operand: (defun " + nextWord());
            parseDefun();
            skipPastClose();
            return {};
        }
        auto found = m_library.find(name);
        if (found == m_library.end() || !found->second)
            throw std::runtime_error("unknown function " + name);

        // A user function is copied whole into every call: count it before copying.
        Built built;
        if (auto const* call = dynamic_cast<DefunFunc const*>(found->second.get())) {
            made(call->size());
            built.depth = call->depth();
        } else {
            made(1);
            built.depth = 1;
        }
        checkDepth(level + built.depth);
        std::unique_ptr<Func> func = found->second->cloneFunc();
        for (int i = 0; i < func->arity(); ++i) {
            gobbleWhiteSpace();
            Built input = parseNode(level + 1);
            built.depth = std::max(built.depth, input.depth + 1);
            func->setInput(static_cast<unsigned long>(i), std::move(input.node));
        }
        skipPastClose();
        built.node = std::move(func);
        return built;
    }

    void parseDefun() {
        gobbleWhiteSpace();
        const std::string name = grabToken();
        gobbleWhiteSpace();
        if (!at('('))
            throw std::runtime_error("Expected '('");
        ++m_pos;
        gobbleWhiteSpace();
        if (!at(')'))
            throw std::runtime_error("Expected ')'");
        ++m_pos;
        gobbleWhiteSpace();
        Built body = parseNode(1);
        m_library[name] = DefunFunc::create(name, std::move(body.node));
    }

    std::unique_ptr<ExpressionNode> atom(std::string const& token) {
        made(1);
        if (!token.empty() && (isDigit(token[0]) || token[0] == '-'))
            return Constant::create(number(token));
        return Variable::create(token);
    }

    // The longest prefix of the token that reads as a decimal number; the rest is ignored.
    static double number(std::string const& token) {
        std::size_t end = token[0] == '-' ? 1 : 0;
        std::size_t digits = 0;
        while (end < token.size() && isDigit(token[end]))
            ++end, ++digits;
        if (end < token.size() && token[end] == '.') {
            ++end;
            while (end < token.size() && isDigit(token[end]))
                ++end, ++digits;
        }
        // A minus sign without digits ("-", "-x") holds no number.
        if (digits == 0)
            throw std::runtime_error("not a number: " + token);
        if (end < token.size() && (token[end] == 'e' || token[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < token.size() && (token[exponent] == '+' || token[exponent] == '-'))
                ++exponent;
            if (exponent < token.size() && isDigit(token[exponent])) {
                while (exponent < token.size() && isDigit(token[exponent]))
                    ++exponent;
                end = exponent;
            }
        }
        double value = 0;
        char const* first = token.data();
        const std::from_chars_result read = std::from_chars(first, first + end, value);
        if (read.ec == std::errc::result_out_of_range)
            throw std::runtime_error("number out of range: " + token);
        if (read.ec != std::errc() || read.ptr != first + end)
            throw std::runtime_error("not a number: " + token);
        return value;
    }

    // The word after the cursor, for a message.
    std::string nextWord() {
        gobbleWhiteSpace();
        return grabToken();
    }

    std::string const& m_text;
    ExpressionLibrary::FunctionMap& m_library;
    std::size_t m_pos = 0;
    long m_made = 0;
};

} // namespace

std::unique_ptr<ExpressionNode> ExpressionParser::parse(std::string const& text) {
    ExpressionLibrary& library = ExpressionLibrary::get();
    std::lock_guard const lock(library.mutex());
    return parse(text, library.functions());
}

std::unique_ptr<ExpressionNode> ExpressionParser::parse(std::string const& text,
                                                        ExpressionLibrary::FunctionMap& library) {
    return Reader(text, library).parseText();
}

} // namespace ZuMediaLib
