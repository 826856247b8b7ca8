/*
 * Turns a program text into a GL fragment program with named, adjustable parameters.
 * loadGenericEffect() reads the effect name, collects the parameters into a sorted map and then
 * builds the program; bind() uploads the map's values by position. The object owns its GL program,
 * so loading, binding and destruction need the GL context to be current.
 */
#include "rendering/shaders/GenericShaderARB.h"

#include <cctype>

namespace VtRenderLib {

namespace {

// Edges darken and flat areas brighten: each channel's difference to the four diagonal texels
// two texels away, summed and weighted, drives the brightening.
char const* const kSketchProgram = R"(!!ARBfp1.0
#program genericSketchFragment
#semantic intensity : C0
#semantic texture : TEXUNIT0
PARAM intensity = program.local[0];
PARAM weights = {2.1, 4.13, 0.77, 0.0};
TEMP c, t, e, at;
TEX c, fragment.texcoord[0], texture[0], RECT;
MUL e, c, 4.0;
ADD at, fragment.texcoord[0], {-2.0, -2.0, 0.0, 0.0};
TEX t, at, texture[0], RECT;
SUB e, e, t;
ADD at, fragment.texcoord[0], {2.0, 2.0, 0.0, 0.0};
TEX t, at, texture[0], RECT;
SUB e, e, t;
ADD at, fragment.texcoord[0], {2.0, -2.0, 0.0, 0.0};
TEX t, at, texture[0], RECT;
SUB e, e, t;
ADD at, fragment.texcoord[0], {-2.0, 2.0, 0.0, 0.0};
TEX t, at, texture[0], RECT;
SUB e, e, t;
DP3 e.x, e, weights;
SUB e.x, 1.0, e.x;
MAD result.color.xyz, intensity.x, e.x, c;
MOV result.color.w, c.w;
END
)";

// Underscore counts as punctuation, so "_amount" is read as "amount" and "my_size" as "my". The
// cast is needed because the cctype functions are undefined for negative char values.
bool isWordCharacter(char c) {
    auto const u = static_cast<unsigned char>(c);
    return !std::isspace(u) && !std::ispunct(u);
}

} // namespace

GenericShaderARB::~GenericShaderARB() {
    deleteProgram();
}

// Points to static text, which the caller must not free. On a flat area the differences cancel,
// e.x becomes 1 and the whole intensity is added to each channel.
char const* GenericShaderARB::sketchProgramText() {
    return kSketchProgram;
}

// True means that the name line was usable; hasFragmentProgram() tells whether there is a program.
// After false the name and text are empty, while an earlier program and its parameters remain.
bool GenericShaderARB::loadGenericEffect(std::string const& text) {
    m_programText.clear();
    if (!loadEffectName(text))
        return false;
    m_programText = text;
    loadEffectParameters(text);
    restoreDefaultParameters();
    // Must come before the setup, which replaces m_programID; the old program could not be deleted
    // afterwards.
    deleteProgram();
    setupARBProgram(m_programID, GL_FRAGMENT_PROGRAM_ARB, m_programText);
    return true;
}

// Looks only at the first "#program" line, which must end in a newline. " genericSketchFragment"
// yields "Sketch"; "genericFragment" fails because nothing lies between the two words.
bool GenericShaderARB::loadEffectName(std::string const& text) {
    m_shaderName.clear();
    static std::string const kProgramTag = "#program";
    static std::string const kGeneric = "generic";
    static std::string const kFragment = "Fragment";
    std::size_t const tag = text.find(kProgramTag);
    if (tag == std::string::npos)
        return false;
    std::size_t const lineStart = tag + kProgramTag.size();
    std::size_t const lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos || lineEnd == lineStart)
        return false;
    std::string const line = text.substr(lineStart, lineEnd - lineStart);
    std::size_t const generic = line.find(kGeneric);
    if (generic == std::string::npos)
        return false;
    std::size_t const nameStart = generic + kGeneric.size();
    std::size_t const fragment = line.find(kFragment, nameStart);
    if (fragment == std::string::npos || fragment == nameStart)
        return false;
    m_shaderName = line.substr(nameStart, fragment - nameStart);
    return true;
}

void GenericShaderARB::loadEffectParameters(std::string const& text) {
    static std::string const kSemantic = "#semantic";
    static std::string const kConstant = " : C";
    m_fragmentParameters.clear();
    std::size_t at = text.find(kSemantic);
    while (at != std::string::npos) {
        std::size_t const after = at + kSemantic.size();
        std::size_t const constant = text.find(kConstant, after);
        // With no further " : C" in the text, no parameter can follow. The sketch program stops
        // here at its texture line.
        if (constant == std::string::npos)
            return;
        std::size_t const lineEnd = text.find('\n', after);
        // The match may lie on a later line, as for a ": TEXUNIT0" entry; such a line is skipped.
        // The number after the C is not read.
        if (lineEnd == std::string::npos || constant < lineEnd) {
            std::size_t begin = after;
            while (begin < constant && !isWordCharacter(text[begin]))
                ++begin;
            std::size_t end = begin;
            while (end < constant && isWordCharacter(text[end]))
                ++end;
            if (end > begin)
                m_fragmentParameters[text.substr(begin, end - begin)] = 0.5f;
        }
        if (lineEnd == std::string::npos)
            return;
        at = text.find(kSemantic, lineEnd);
    }
}

bool GenericShaderARB::setFragmentParamValue(std::string const& name, float value) {
    if (!(value >= 0.0f && value <= 1.0f))
        return false;
    // Uses find() rather than operator[], which would insert an unknown name and shift the upload
    // index of those sorted after it.
    auto const found = m_fragmentParameters.find(name);
    if (found == m_fragmentParameters.end())
        return false;
    found->second = value;
    return true;
}

void GenericShaderARB::restoreDefaultParameters() {
    for (auto& parameter : m_fragmentParameters)
        parameter.second = 0.5f;
}

void GenericShaderARB::bind() {
    if (m_programID == 0)
        return;
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, m_programID);
    GLuint index = 0;
    // The map's order is the local parameter order the program text must follow. It compares
    // bytes, so "Zoom" comes before "amount".
    for (auto const& parameter : m_fragmentParameters)
        glProgramLocalParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, index++, parameter.second, 0.0f, 0.0f, 0.0f);
}

void GenericShaderARB::unbind() {
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
}

void GenericShaderARB::deleteProgram() {
    if (m_programID != 0)
        glDeleteProgramsARB(1, &m_programID);
    // Zero marks that there is no program, so a repeated call does nothing and bind() returns
    // early.
    m_programID = 0;
}

} // namespace VtRenderLib
