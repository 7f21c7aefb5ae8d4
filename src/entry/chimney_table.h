// The chimney table: the company screen with a page of at most three chimney rows of five
// cells (building height, chimney height, diameter, air capacity, exhaust temperature),
// scrolled one chimney at a time, checked on every return of the form editor and tested
// chimney by chimney on "END".
#pragma once

struct CalculationInput;
struct Console;
struct FormState;

// Runs the table until "END" with every chimney valid (currentField is then 30, so that the
// next company form opens on its first field) or "ESC"; lastKey tells which.
void RunChimneyTable(Console& console, CalculationInput& input, FormState& form);

// Sets pageRows and writes the column headings and the chimney numbers of the page.
void DrawChimneyHeader(Console& console, const CalculationInput& input, FormState& form);
