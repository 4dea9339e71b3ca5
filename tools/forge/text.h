// Text in pictures: the free fonts Debian packages (fonts-comfortaa,
// fonts-quicksand, fonts-dejavu-core), used through Cairo's FreeType faces so
// the result does not depend on the machine's font configuration.
#pragma once

#include <cairo.h>

#include <string>

namespace forge::text {

extern const char* const kComfortaaBold;
extern const char* const kComfortaaRegular;
extern const char* const kQuicksandBold;
extern const char* const kQuicksandMedium;
extern const char* const kDejaVuSansBold;

// Selects the font file at `size` pixels on `cr`, unhinted and grey
// antialiased. Throws std::runtime_error when the file cannot be read (the
// forge reports it as that picture's failure).
void Use(cairo_t* cr, const char* file, double size);

// Adds the outline of `s` to the current path: its left end or its centre at
// x, its baseline at y. Fill or stroke it afterwards.
void Path(cairo_t* cr, const std::string& s, double x, double baseline);
void PathCentered(cairo_t* cr, const std::string& s, double cx, double baseline);
double Width(cairo_t* cr, const std::string& s);

} // namespace forge::text
