// Sets one Attribute<T> of a model object to a new value as an undoable step; undo puts back the value
// the attribute held when the step last ran. Held by shared pointer in a history (usually a compound
// command's); runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/commands/Command.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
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

    // The copy targets the same attribute with the same new value; it has no previous value until
    // it runs itself. A copy without its attribute could not be run at all.
    SetAttributeValueCmd(SetAttributeValueCmd const& other)
        : Command(other), m_attribute(other.m_attribute), m_value(other.m_value) {}

    static std::shared_ptr<SetAttributeValueCmd> create(std::shared_ptr<Attribute<T> const> attribute,
                                                        T value) {
        return std::make_shared<SetAttributeValueCmd>(std::move(attribute), std::move(value));
    }

    std::string description() const override { return std::string(); }
    SetAttributeValueCmd* clone() const override { return new SetAttributeValueCmd(*this); }

    // Redo is a plain execute, so the previous value is read afresh each time.
    bool execute(CommandHandler* handler) override {
        m_previous = handler->setAttributeValue(m_attribute, m_value);
        return true;
    }
    bool unexecute(CommandHandler* handler) override {
        handler->setAttributeValue(m_attribute, m_previous);
        return true;
    }

    std::shared_ptr<Attribute<T> const> const& attribute() const { return m_attribute; }
    T const& value() const { return m_value; }
    T const& previousValue() const { return m_previous; }

    void xmlName(XMLOptions& options) const override { options << "SetAttributeValueCmd"; }
    void xmlAttributes(XMLOptions& options) const override {
        std::ostringstream value;
        value << m_value;
        options << "attribute=\"" << static_cast<void const*>(m_attribute.get()) << "\" value=\""
                << xmlEscape(std::move(value).str()) << '"';
    }
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::shared_ptr<Attribute<T> const> m_attribute;
    T m_value;
    T m_previous{};
};

} // namespace VtMediaLib
