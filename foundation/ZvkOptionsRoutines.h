#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "platform/GPTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Document templates: ".@zvkabc" files in the template folder, "template/" below the folder
// the program writes to (templates are saved and deleted by the user).
QString GetTemplateFolder();
// Template folder + Name + ".@zvkabc"; empty for an empty name or one that is not a plain
// file name (it could leave the folder).
QString GetTemplateFileName(const QString& AName);
// Full names of the template files, sorted by name.
QStringList GetTemplateFileList();
// The same list reduced to the names without folder and extension.
QStringList GetTemplateNameList();
// Deletes the template of that name (as GetTemplateNameList gives it); false when the name is
// refused by GetTemplateFileName, or the file is not there or cannot be removed.
bool DeleteTemplateFile(const QString& AName);
// The shipped templates are copied into the template folder when that folder does not exist
// yet (the first run of a read-only install); nothing when the shipped folder is the template
// folder itself. False when a copy failed.
bool Templates_InstallShipped();

// The colour with its alpha byte replaced.
TGPColor GPColor_ChangeAlpha(TGPColor AColor, std::uint8_t AAlpha);
// An opaque mix: each of red, green and blue is (c1 x (255 - AWeight) + c2 x AWeight) div 255.
TGPColor GPColor_Blend(TGPColor AColor1, TGPColor AColor2, std::uint8_t AWeight);

// The DV of one note of an N-tuplet written with NotePower underlines; 0 for counts it cannot
// place.
float GetTupletDV(int TupletCount, int NotePower, const TrecZvk4Meter& Meter);

// The abnormal-exit marker: present while the program runs, so that the next start can tell
// that the last run did not end normally. It holds only a UTF-16 LE byte-order mark.
QString AbnormalExitMarker_GetFileName();
void AbnormalExitMarker_Create();
void AbnormalExitMarker_Delete();
bool AbnormalExitMarker_Exists();

// True when the image's width and height are both at most MaxPixels. Otherwise false with the
// warning text; an image whose size cannot be read is also false, with an empty warning.
bool CheckImageFileSize(const QString& AImageFile, QString& WarningText, int MaxPixels);

// The help text about sizing key, meter and tempo texts, lines joined by line breaks.
QString GetHelpText_KeyAndMetersFontSize();
