// Sets one Attribute<T> of a model object to a value without an undo step: state the editor derives
// from the model (the timeline's background while clips carry a frame) follows edits, undo and redo
// through it. Handed to the project's update, which runs it when the edit's update scope closes, on
// the editing thread under the project's write lock; it refuses undo and redo like every update.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/commands/UpdateCommand.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/project/CommandHandler.h"

#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace VtEditor {

template <class T> class SetAttributeValueUpdateCmd : public VtMediaLib::UpdateCommand {
public:
    SetAttributeValueUpdateCmd(std::shared_ptr<VtMediaLib::Attribute<T> const> attribute, T value)
        : m_attribute(std::move(attribute)), m_value(std::move(value)) {}
    SetAttributeValueUpdateCmd(SetAttributeValueUpdateCmd const& other)
        : UpdateCommand(other), m_attribute(other.m_attribute), m_value(other.m_value) {}

    static std::shared_ptr<SetAttributeValueUpdateCmd>
    create(std::shared_ptr<VtMediaLib::Attribute<T> const> attribute, T value) {
        return std::make_shared<SetAttributeValueUpdateCmd>(std::move(attribute), std::move(value));
    }

    bool update(VtMediaLib::CommandHandler* handler) override {
        handler->setAttributeValue(m_attribute, m_value);
        return true;
    }

    std::string description() const override { return std::string(); }
    SetAttributeValueUpdateCmd* clone() const override { return new SetAttributeValueUpdateCmd(*this); }

    std::shared_ptr<VtMediaLib::Attribute<T> const> const& attribute() const { return m_attribute; }
    T const& value() const { return m_value; }

    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "SetAttributeValueUpdateCmd"; }
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override {
        std::ostringstream value;
        value << m_value;
        options << "attribute=\"" << static_cast<void const*>(m_attribute.get()) << "\" value=\""
                << VtMediaLib::xmlEscape(value.str()) << '"';
    }
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

private:
    std::shared_ptr<VtMediaLib::Attribute<T> const> m_attribute;
    T m_value;
};

} // namespace VtEditor
