#pragma once

// The program-wide underline length (of W) that the next rebuild of the note-style table
// takes; the general options set it.
extern float GlobalUnderlineWidthCoef;
