#pragma once

#include <QString>

// Web addresses the program opens, kept in "ZvkWebAddresses.ini" in the data root: one
// "key=value" a line, UTF-8, blanks around key and value ignored, lines starting with ";" or
// "#" skipped. Read on every call, so an edited file counts at once.

QString WebAddresses_FileName();
// The value of the key (letter case ignored); empty when the file or the key is missing.
QString WebAddresses_Get(const QString& AKey);
