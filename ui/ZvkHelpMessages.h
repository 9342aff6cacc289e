#pragma once

// Explanations the program shows on request.

// Key, meter and tempo texts mix plain text (its font set with the text fonts) and music
// symbols (their size follows the layout options).
void ShowHelp_KeyAndMetersFontSize();
