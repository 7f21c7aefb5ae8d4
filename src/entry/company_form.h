// The company data form: company particulars, operating hours, productions, the two
// receptors and the number of chimneys, edited as 15 text fields and validated after every
// return of the form editor. The chimney table reuses the screen, fields 1-14 and the
// take-over step.
#pragma once

struct CalculationInput;
struct Console;
struct FormState;

// Fields 1 to 14: the company particulars, hours, productions and receptors that the
// chimney table shows above its page.
inline constexpr int kCompanyFieldCount = 14;

// Start-up: empties the 15 form texts and the chimney page cells, sets the current field
// to 1 and clears hoursFromCoolers.
void ResetCompanyForm(CalculationInput& input, FormState& form);

// Clears the screen in black on light grey and draws the three frames, their titles and the
// labels of fields 1 to 14. Leaves black on light grey selected.
void DrawCompanyScreen(Console& console);

// Defines fields 1 to 14 from formTexts 1 to 14 with their positions, widths and hint lines.
void DefineCompanyFields(const CalculationInput& input, FormState& form);

// Defines field 15, the number of chimneys, from formTexts 15 (the company form only).
void DefineChimneyCountField(const CalculationInput& input, FormState& form);

// Takes the texts of fields 1 to 14 over into the form texts and the parsed inputs; an
// unreadable number or operating hours outside 1..8760 set inputError (the hours also move
// the current field to 5).
void AcceptCompanyTexts(CalculationInput& input, FormState& form);

// Runs the form until "END" with valid input or "ESC"; lastKey tells which.
void RunCompanyForm(Console& console, CalculationInput& input, FormState& form);
