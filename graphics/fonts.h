// The program's three stroked fonts, carried in memory (generated at build time from the
// Hershey fonts) and registered with the graphics library at start-up.
#pragma once

// Registers TRIP (font 1), GOTH (font 4) and SANS (font 3), in this order; the results are
// not looked at.
void RegisterProgramFonts();
