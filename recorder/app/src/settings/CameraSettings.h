// One camera of a recording, by device name, with the frame width to ask for (-1: the capture
// engine's own). A plain value.
#pragma once

#include "recorderlib/String.h"

#include <cstdint>

namespace RecorderLib {

class CameraSettings {
public:
    CameraSettings() = default;
    CameraSettings(string name, int32_t firstNumber, int32_t secondNumber)
        : m_name(std::move(name)), m_firstNumber(firstNumber), m_secondNumber(secondNumber) {}
    CameraSettings(CameraSettings const&) = default;
    CameraSettings& operator=(CameraSettings const&) = default;
    virtual ~CameraSettings() = default;

    string const& name() const { return m_name; }
    void setName(string name) { m_name = std::move(name); }
    int32_t width() const { return m_width; }
    void setWidth(int32_t width) { m_width = width; }
    // Carried and compared only.
    int32_t firstNumber() const { return m_firstNumber; }
    void setFirstNumber(int32_t value) { m_firstNumber = value; }
    int32_t secondNumber() const { return m_secondNumber; }
    void setSecondNumber(int32_t value) { m_secondNumber = value; }

    bool operator==(CameraSettings const& other) const {
        return m_name == other.m_name && m_firstNumber == other.m_firstNumber &&
               m_secondNumber == other.m_secondNumber && m_width == other.m_width;
    }
    bool operator!=(CameraSettings const& other) const { return !(*this == other); }

private:
    string m_name;
    int32_t m_firstNumber = 0;
    int32_t m_secondNumber = 0;
    int32_t m_width = -1;
};

} // namespace RecorderLib
