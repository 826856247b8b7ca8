// Pieces of ARB fragment program text that several programs share: the cursor and click programs'
// distances and light, the colour adjustment and the fading of a turned quad's edge. Internal to
// the shader classes.
#pragma once

#include <string>

namespace VtRenderLib::ARBProgramPieces {

// Needs "PARAM center" declared. Declares TEMP dist, dir and leaves dist.x = |x - center|,
// dist.y = its square and dir.xy = (x - center) / dist, 0 at the centre itself, where x is the
// fragment's texel coordinate.
inline std::string distanceToCenter() {
    return "TEMP dist, dir, sst;\n"
           "MOV dir, 0.0;\n"
           "SUB dir.xy, fragment.texcoord[0], center;\n"
           "DP3 dist.y, dir, dir;\n"
           "RSQ dist.z, dist.y;\n"
           "RCP dist.x, dist.z;\n"
           "MUL dir.xy, dir, dist.z;\n"
           "CMP dir.xy, -dist.y, dir, 0.0;\n";
}

// out = 3u^2 - 2u^3 with u = clamp(in, 0, 1); out and in are scalar operands such as "k.x".
// Uses the TEMP sst of distanceToCenter().
inline std::string smoothstep(std::string const& out, std::string const& in) {
    return "MOV_SAT " + out + ", " + in + ";\n" + "MAD sst.x, " + out + ", -2.0, 3.0;\n" + "MUL " + out +
           ", " + out + ", " + out + ";\n" + "MUL " + out + ", " + out + ", sst.x;\n";
}

// The light of a bumped surface with the normal Nv (a TEMP nv, xyz): leaves in out (a scalar
// operand) clamp(min(-1.4946 - 2 Nv.z (Nv . Lv), 0.04), 0, 1) x specular
// + 0.46 x (-0.5946 - min(Nv . Lv, 0)), for the fixed light direction Lv.
inline std::string bumpLight(std::string const& out, std::string const& specular) {
    return "DP3 sst.y, nv, {-0.4459, -0.6689, -0.5946, 0.0};\n"
           "MUL sst.z, nv.z, sst.y;\n"
           "MAD sst.z, sst.z, -2.0, -1.4946;\n"
           "MIN sst.z, sst.z, 0.04;\n"
           "MAX sst.z, sst.z, 0.0;\n"
           "MIN sst.w, sst.y, 0.0;\n"
           "SUB sst.w, -0.5946, sst.w;\n"
           "MUL sst.w, sst.w, 0.46;\n"
           "MAD " +
           out + ", sst.z, " + specular + ", sst.w;\n";
}

// Needs "TEMP inv" declared. Leaves in out (a TEMP) the premultiplied texel in (a TEMP) with its
// alpha taken out; a texel of alpha 0 is taken as it is.
inline std::string unpremultiplied(std::string const& out, std::string const& in) {
    return "RCP inv.x, " + in + ".w;\n" + "MUL " + out + ", " + in + ", inv.x;\n" + "ABS inv.y, " + in +
           ".w;\n" + "CMP " + out + ", -inv.y, " + out + ", " + in + ";\n";
}

// Needs "PARAM saturation, contrast, brightness" (factors in x), PARAM luma and "TEMP lum"
// declared. Applies saturation, contrast and brightness to the colour in c (a TEMP, xyz, alpha
// taken out), unclamped.
inline std::string colourAdjustment(std::string const& c) {
    return "DP3 lum.x, " + c + ", luma;\n" + "SUB " + c + ", " + c + ", lum.x;\n" + "MAD " + c + ", " + c +
           ", saturation.x, lum.x;\n" + "SUB " + c + ", " + c + ", 0.5;\n" + "MAD " + c + ", " + c +
           ", contrast.x, brightness.x;\n" + "ADD " + c + ", " + c + ", 0.5;\n";
}

// Declares TEMP s, f and leaves in f.x the antialiasing factor of a fragment: the fragment's alpha,
// lowered towards the outermost edge of a turned quad (texture coordinate set 1: the place across
// the image, 0 to 1; set 2: per axis 1 where the quad is upright).
inline std::string edgeFade() {
    return "TEMP s, f;\n"
           "MUL s.x, fragment.texcoord[1].x, 3.14159265;\n"
           "SIN s.x, s.x;\n"
           "MUL s.y, fragment.texcoord[1].y, 3.14159265;\n"
           "SIN s.y, s.y;\n"
           "MUL s.xy, s, 100.0;\n"
           "MIN s.xy, s, 1.0;\n"
           "ADD s.xy, s, fragment.texcoord[2];\n"
           "MIN f.x, s.x, s.y;\n"
           "MIN f.x, f.x, fragment.color.w;\n";
}

} // namespace VtRenderLib::ARBProgramPieces
