// Sets one Attribute<T> of a model object to a new value as an undoable step; undo puts back the value
// the attribute held when the step last ran. Held by shared pointer in a history (usually a compound
// command's); runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/project/CommandHandler.h"

#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace VtMediaLib {

template <class T> class SetAttributeValueCmd : public Command {
public:
    SetAttributeValueCmd(std::shared_ptr<Attribute<T> const> attribute, T value)
        : m_attribute(std::move(attribute)), m_value(std::move(value)) {}

    // The copy targets the same attribute with the same values, the one it replaced included, so
    // that a copied history undoes and redoes the step as the original does.
    SetAttributeValueCmd(SetAttributeValueCmd const& other)
        : Command(other), m_attribute(other.m_attribute), m_value(other.m_value),
          m_oldValue(other.m_oldValue) {}

    static std::shared_ptr<SetAttributeValueCmd> create(std::shared_ptr<Attribute<T> const> attribute,
                                                        T value) {
        return std::make_shared<SetAttributeValueCmd>(std::move(attribute), std::move(value));
    }

    std::string description() const override { return std::string(); }
    SetAttributeValueCmd* clone() const override { return new SetAttributeValueCmd(*this); }

    // Redo is a plain execute, so the previous value is read afresh each time.
    bool execute(CommandHandler* handler) override {
        m_oldValue = handler->setAttributeValue(m_attribute, m_value);
        return true;
    }
    bool unexecute(CommandHandler* handler) override {
        handler->setAttributeValue(m_attribute, m_oldValue);
        return true;
    }

    std::shared_ptr<Attribute<T> const> const& attribute() const { return m_attribute; }
    T const& value() const { return m_value; }
    // The attribute's value before the last execute; default-constructed until then.
    T const& oldValue() const { return m_oldValue; }

    void xmlName(XMLOptions& options) const override { options << "SetAttributeValueCmd"; }
    void xmlAttributes(XMLOptions& options) const override {
        options << "attribute=\"" << static_cast<void const*>(m_attribute.get()) << "\" value=\""
                << xmlEscape(valueText(m_value)) << '"';
    }
    void xmlBody(XMLOptions&, int) const override {}

private:
    // Values in their stream text (bools as 1 and 0); a drawing only as whether there is one, the
    // node's address would tell a reader nothing.
    template <class U> static std::string valueText(U const& value) {
        std::ostringstream text;
        text << value;
        return std::move(text).str();
    }
    template <class U> static std::string valueText(refcount_ptr<U> const& node) { return node ? "1" : "0"; }

    std::shared_ptr<Attribute<T> const> m_attribute;
    T m_value;
    T m_oldValue{};
};

} // namespace VtMediaLib
