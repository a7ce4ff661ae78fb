// Whether a font shows text in fixed pitch, measured as drawn: a narrow, a wide, a dash and a
// blank run of the same length are equally wide.
#pragma once

#include <string>

class QFont;

namespace vrel::test {

// Empty when the font is fixed-pitch as drawn; otherwise the family and each sample's width
// ("Noto Sans: \"iiii\" 12 px, \"WWWW\" 45 px, ...").
std::string FixedPitchFault(const QFont& font);

}  // namespace vrel::test
