// Reading interpolators back from their document codes ("linr", "left", "esIn",
// "esOt", "eios", "eioe", and "leadin-" before another code) and writing them
// as codes. Stateless; any thread may call.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/EaseInInterpolater.h"
#include "medialib/parameters/EaseInOutDoubleExponentialSigmoidInterpolater.h"
#include "medialib/parameters/EaseInOutSinusoidalInterpolater.h"
#include "medialib/parameters/EaseOutInterpolater.h"
#include "medialib/parameters/Interpolater.h"
#include "medialib/parameters/LeadInInterpolater.h"
#include "medialib/parameters/LeftInterpolater.h"
#include "medialib/parameters/LinearInterpolater.h"

#include <istream>
#include <memory>
#include <string>

namespace VtMediaLib {

template <class T>
std::shared_ptr<Interpolater<T>> Interpolater<T>::stringToInterpolater(std::string const& code) {
    if (code == "linr")
        return LinearInterpolater<T>::getInstance();
    if (code == "left")
        return LeftInterpolater<T>::getInstance();
    if (code == "esIn")
        return std::make_shared<EaseInInterpolater<T>>(2.0);
    if (code == "esOt")
        return std::make_shared<EaseOutInterpolater<T>>(0.5);
    if (code == "eios")
        return EaseInOutSinusoidalInterpolater<T>::getInstance();
    if (code == "eioe")
        return EaseInOutDoubleExponentialSigmoidInterpolater<T>::getInstance();
    throw VtMediaLibException("trying to read an unknown interpolater");
}

template <class T>
std::shared_ptr<Interpolater<T>> Interpolater<T>::fromDocumentWord(std::string const& word) {
    static const std::string prefix = "leadin-";
    if (word.size() >= prefix.size() && word.compare(0, prefix.size(), prefix) == 0)
        return std::make_shared<LeadInInterpolater<T>>(stringToInterpolater(word.substr(prefix.size())));
    return stringToInterpolater(word);
}

// Reads one whitespace-delimited code. Only one "leadin-" prefix is understood.
template <class T>
std::istream& operator>>(std::istream& in, std::shared_ptr<Interpolater<T>>& interpolater) {
    std::string word;
    in >> word;
    interpolater = Interpolater<T>::fromDocumentWord(word);
    return in;
}

} // namespace VtMediaLib
