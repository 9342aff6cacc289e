#pragma once

#include "abcscanner/ZvkABCScanner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The document as a file and as text: encodings, line breaks, the first line, section
// headers and document versions.
// Files are written as UTF-16LE with byte-order mark, every line followed by CR LF. In
// memory the lines are separated by a single CR.

// The first line written into every new document and used to repair a damaged one.
const QString& ABC_StandardFirstLine();

// The section headers in the order of TZvk4ABCSectionType (".Options" .. ".Page").
const QStringList& ABC_SectionHeaders();
QString ABC_SectionHeader(TZvk4ABCSectionType ASection);

// --- line breaks ---------------------------------------------------------------

// CR LF and every lone LF become a single CR; lone CRs stay.
QString ABC_NormalizeLineBreaks(const QString& AText);
// Lines ended by CR LF, a lone CR or a lone LF; a final break adds no empty line.
QStringList ABC_SplitTextToLines(const QString& AText);
// Every line, the last one included, followed by CR LF.
QString ABC_JoinLinesWithCRLF(const QStringList& ALines);

// --- files ---------------------------------------------------------------------

// The text of file bytes: UTF-8 (EF BB BF), UTF-16LE (FF FE) or UTF-16BE (FE FF) by the
// byte-order mark, which is not part of the text; without one the system code page, or
// GB18030 when the bytes are not valid in it.
QString ABC_DecodeFileBytes(const QByteArray& ABytes);
// FF FE and the lines in UTF-16LE, each followed by CR LF.
QByteArray ABC_EncodeFileLines(const QStringList& ALines);

// False when the file cannot be read; ALines is then empty.
bool ABC_ReadFileLines(const QString& AFileName, QStringList& ALines);
// False when the file cannot be written completely.
bool ABC_WriteFileLines(const QString& AFileName, const QStringList& ALines);

// --- first line ----------------------------------------------------------------

// Begins with "//", holds "ZVK-ABC", "SoVerse" and "*****", at most 100 characters.
bool ABC_FirstLineIsWellFormed(const QString& AFirstLine);
// Holds "*****" starting at its second character or later.
bool ABC_FirstLineIsReadable(const QString& AFirstLine);

// The document version of a first line (9, 8, 7, 6 or 5; 7 without any version text).
int GetZvkFileVersion_FromText(const QString& sFirstLine);
// 0 for no line, else the version of the first line.
int GetZvkFileVersion_FromStrings(const QStringList& strList);
bool IsNewZvkFileVersion(int AVersion);

// Load results of a document file.
enum TZvk4DocumentLoadResult : int
{
    dlrOK = 0,
    dlrUnreadable = 1,    // missing, unreadable, or its first line is not a document's
    dlrFirstLineBad = 2,  // a ".zvkabc" file that loads but whose first line is not well formed
};

// Reads a document file into memory form (lines separated by CR). The text is filled
// whatever the result, emptied when the file cannot be read.
TZvk4DocumentLoadResult ABC_LoadDocumentFile(const QString& AFileName, QString& AText);
// Writes a memory-form text (CR, LF or CR LF breaks) in the file form.
bool ABC_SaveDocumentFile(const QString& AFileName, const QString& AText);

// --- section headers -------------------------------------------------------------

// The trimmed line is "." followed by one or more letters or digits.
bool ABC_LineIsSectionHeader(const QString& ALine);
// The section a header line names (letter case ignored); false for no header or an
// unknown name.
bool ABC_LineToSectionType(const QString& ALine, TZvk4ABCSectionType& ASection);
