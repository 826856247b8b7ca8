// The nodes of an action expression tree. Each node is owned by exactly one owner: its parent
// function node, or whoever called the parser; `clone` makes a deep copy. Trees are built and
// evaluated on the thread that edits the project; nothing here locks.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace ZuMediaLib {

class ExpressionValues;

class ExpressionNode {
public:
    virtual ~ExpressionNode() = default;

    virtual double eval(ExpressionValues const& values) const = 0;
    virtual std::unique_ptr<ExpressionNode> clone() const = 0;
    virtual std::string stringValue() const = 0;
    virtual std::string toCode() const = 0;
    virtual int numChildren() const = 0;
    virtual ExpressionNode const* child(int index) const = 0;

protected:
    ExpressionNode() = default;
    ExpressionNode(ExpressionNode const&) = default;
    ExpressionNode& operator=(ExpressionNode const&) = default;
};

// A number. Its text is made once, with the six significant digits the expressions are written with.
class Constant : public ExpressionNode {
public:
    static std::unique_ptr<Constant> create(double value);
    explicit Constant(double value);

    double eval(ExpressionValues const& values) const override;
    std::unique_ptr<ExpressionNode> clone() const override;
    std::string stringValue() const override { return m_text; }
    std::string toCode() const override { return m_text; }
    int numChildren() const override { return 0; }
    ExpressionNode const* child(int) const override { return nullptr; }

    double value() const { return m_value; }
    // The text form of a number in expressions: six significant digits, general notation.
    static std::string format(double value);

private:
    double m_value;
    std::string m_text;
};

// A symbol, looked up in the values at evaluation.
class Variable : public ExpressionNode {
public:
    static std::unique_ptr<Variable> create(std::string name);
    explicit Variable(std::string name);

    double eval(ExpressionValues const& values) const override;
    std::unique_ptr<ExpressionNode> clone() const override;
    std::string stringValue() const override { return m_name; }
    std::string toCode() const override { return m_name; }
    int numChildren() const override { return 0; }
    ExpressionNode const* child(int) const override { return nullptr; }

private:
    std::string m_name;
};

// A function application; its inputs are owned by it.
class Func : public ExpressionNode {
public:
    int numChildren() const override { return arity(); }
    ExpressionNode const* child(int index) const override;

    virtual int arity() const = 0;
    virtual void setInput(unsigned long index, std::unique_ptr<ExpressionNode> node) = 0;
    virtual ExpressionNode const* input(unsigned long index) const = 0;
    virtual std::string operand() const = 0;

    std::string stringValue() const override { return operand(); }
    std::unique_ptr<Func> cloneFunc() const;
};

// The common part of the functions with a fixed number of input slots.
template <std::size_t N> class FixedFunc : public Func {
public:
    int arity() const override { return static_cast<int>(N); }
    void setInput(unsigned long index, std::unique_ptr<ExpressionNode> node) override {
        if (index < N)
            m_inputs[index] = std::move(node);
    }
    ExpressionNode const* input(unsigned long index) const override {
        return index < N ? m_inputs[index].get() : nullptr;
    }

protected:
    FixedFunc() = default;
    FixedFunc(FixedFunc const& other) : Func(other) {
        for (std::size_t i = 0; i < N; ++i)
            if (other.m_inputs[i])
                m_inputs[i] = other.m_inputs[i]->clone();
    }
    // The input, or an error when a tree was evaluated or written before it was complete.
    ExpressionNode const& at(std::size_t index) const;
    std::string inputCode(std::size_t index) const { return at(index).toCode(); }

private:
    std::array<std::unique_ptr<ExpressionNode>, N> m_inputs;
};

class If : public FixedFunc<3> {
public:
    static std::unique_ptr<If> create();

    double eval(ExpressionValues const& values) const override;
    std::unique_ptr<ExpressionNode> clone() const override;
    std::string toCode() const override;
    std::string operand() const override { return "if"; }
};

// Binds input 0's name to input 1's value while input 2 is evaluated.
class Let : public FixedFunc<3> {
public:
    static std::unique_ptr<Let> create();

    double eval(ExpressionValues const& values) const override;
    std::unique_ptr<ExpressionNode> clone() const override;
    std::string toCode() const override;
    std::string operand() const override { return "let1"; }
};

class TwoOpFunc : public FixedFunc<2> {
public:
    using Function = std::function<double(double, double)>;
    static std::unique_ptr<TwoOpFunc> create(std::string name, Function function);
    TwoOpFunc(std::string name, Function function);

    double eval(ExpressionValues const& values) const override;
    std::unique_ptr<ExpressionNode> clone() const override;
    std::string toCode() const override;
    std::string operand() const override { return m_name; }

private:
    Function m_function;
    std::string m_name;
};

class OneOpFunc : public FixedFunc<1> {
public:
    using Function = std::function<double(double)>;
    static std::unique_ptr<OneOpFunc> create(std::string name, Function function);
    OneOpFunc(std::string name, Function function);

    double eval(ExpressionValues const& values) const override;
    std::unique_ptr<ExpressionNode> clone() const override;
    std::string toCode() const override;
    std::string operand() const override { return m_name; }

private:
    Function m_function;
    std::string m_name;
};

// A user function made by "defun": no arguments; its body reads the symbols of the place of the call.
class DefunFunc : public Func {
public:
    static std::unique_ptr<DefunFunc> create(std::string name, std::unique_ptr<ExpressionNode> body);
    DefunFunc(std::string name, std::unique_ptr<ExpressionNode> body);
    DefunFunc(DefunFunc const& other);

    double eval(ExpressionValues const& values) const override;
    std::unique_ptr<ExpressionNode> clone() const override;
    std::string stringValue() const override { return m_name; }
    std::string toCode() const override { return "( " + m_name + " )"; }
    // The depth and node count of a call, body included: the parser bounds what calls expand to.
    int depth() const { return m_depth; }
    long size() const { return m_size; }
    int arity() const override { return 0; }
    void setInput(unsigned long, std::unique_ptr<ExpressionNode>) override {}
    ExpressionNode const* input(unsigned long) const override { return nullptr; }
    std::string operand() const override { return "defun"; }

    ExpressionNode const* body() const { return m_body.get(); }

private:
    std::string m_name;
    std::unique_ptr<ExpressionNode> m_body;
    int m_depth = 1;
    long m_size = 1;
};

template <std::size_t N> ExpressionNode const& FixedFunc<N>::at(std::size_t index) const {
    if (!m_inputs[index])
        throw std::runtime_error("missing operand of " + operand());
    return *m_inputs[index];
}

} // namespace ZuMediaLib
