// The cooler table: production and operating hours of up to 10 coolers, from which the
// production-weighted operating time of the mill is written into form text 5.
#pragma once

struct CalculationInput;
struct Console;

// Runs the table inside the window that the company form has opened for it (inside 59 x 14).
// Updates coolers and coolerCount; when the weighted mean is above 0 it becomes formTexts 5.
void RunCoolerTable(Console& console, CalculationInput& input);
