#pragma once

#include <QString>

// The texts and the cover picture of the about and contact windows, built into the program
// (resources/about/, under ":/about/").

// Makes the resources readable; cheap after the first call.
void AboutTexts_Load();
// A text of the resources, UTF-8, trimmed; empty when it is missing.
QString AboutTexts_Get(const QString& AName);
