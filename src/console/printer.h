// Printer output on "LPT1", line by line; a write the printer refuses is offered again
// after "Printer niet aktief" until it is accepted.
#pragma once

#include <string>

struct Console;

void PrintLine(Console& console, const std::string& line);
void PrinterBlankLine(Console& console);
void PrinterFormFeed(Console& console);
void PrinterPrompt(Console& console);
