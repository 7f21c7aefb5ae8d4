// The hint lines that the entry forms show at column 4 of rows 24 and 25 while a field is
// edited. Each is padded with blanks, so that it covers the hint shown before it.
#pragma once

#include <string>

// `before` blanks, the words, `after` blanks.
std::string HintLine(int before, const std::string& words, int after);

// "Druk op Enter om door te gaan, ..." under the first three company fields.
std::string HintLineA();
// Triangles round "Druk op END om door te gaan !", under the number of chimneys.
std::string HintLineC();
// Triangles round "*** Druk op END om door te gaan ! ***", under the last chimney's temperature.
std::string HintLineD();
