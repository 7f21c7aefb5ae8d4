// The help viewer: one 13-line page of "helpfile.dat" in a pop-up window.
#pragma once

struct Console;

// Shows page `page` (lines (page - 1) x 13 + 1 to page x 13 of "helpfile.dat" in the working
// directory) until a key is pressed. Pages 1-14 are the company form's fields, 15-29 the
// chimney table's cells by row and column, 30 the number of chimneys. A missing file is
// reported in a MessageBox.
void ShowHelpPage(Console& console, int page);
