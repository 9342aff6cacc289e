#pragma once

#include <QString>

#include <cstdint>

class TQXABCSynRichEdit;
class TZvk4ABCBuffer;
struct TrecZvk4DocOptionsParam_Paper;
struct TrecZvk4SectionTitleBuffer;

// The document-file steps of the main window's commands, without windows: opening with the
// header check and its report, new documents, saving, and default file names.

// What opening a document file gave.
struct TrecZvkDocFileOpenResult
{
    // The editor's load code: 0 loaded, 1 the first line is no document header (the text is
    // in the editor all the same), 2 a ".zvkabc" document failing the fast check, 3 a document
    // too large, refused (nothing loaded); -1 when nothing was loaded.
    int LoadCode = -1;
    // The header report for code 1, the refusal message for code 3; empty otherwise.
    QString Report;
};

// Opens an existing file into the editor and clears its modified flag. A missing file, one
// that cannot be read, or one too large (code 3) gives false and leaves the editor as it was,
// so it never becomes the current document.
bool DocFile_Open(TQXABCSynRichEdit& AEdit, const QString& AFileName, TrecZvkDocFileOpenResult& AResult);

// "打开文件失败（文件头无效）！" with the file's name, size and first bytes (at most 10) in
// lower-case hexadecimal.
QString DocFile_HeaderReport(const QString& AFileName);

// The notice of fonts of the ".Fonts" section that did not take effect; empty when every
// font did. Each usage is named by its keyword in the document.
QString DocFile_MissingFontsReport(const TZvk4ABCBuffer& ABuffer);

// The notice of ".Options" items that were refused (a paper too large); empty when none was.
QString DocFile_RefusedOptionsReport(const TZvk4ABCBuffer& ABuffer);

// A new document in the editor: the empty document when the template is empty or missing;
// else the template's whole text (bSaveAs) or an empty document made from it, keeping its
// title when bKeepTitle; both from a template are modified.
void DocFile_New(TQXABCSynRichEdit& AEdit, const QString& AFileName_Template, bool bSaveAs, bool bKeepTitle);

// A blank new document with the chosen paper and title block written into it, modified
// only when the title was changed.
void DocFile_NewBlank(TQXABCSynRichEdit& AEdit, const TrecZvk4DocOptionsParam_Paper& APaper,
                      const TrecZvk4SectionTitleBuffer& ATitleBlock, bool bTitleChanged);

// A title text made one file name: characters a file name cannot hold (control characters,
// path separators, ':', '*', '?', '"', '<', '>', '|') go, so do leading and trailing blanks
// and dots; empty when nothing usable is left.
QString DocFile_NameFromTitle(const QString& ATitle);

// The default file name: the current file name without its extension; for an untitled
// document the title made a file name, or "新建文档" when it gives none; then AExtName.
QString DocFile_AutoGetFileName(const QString& ACurrentFileName, const QString& ATitleText, const QString& AExtName);

// Removes the read-only mark of an existing file; true when the file is missing or can be
// written afterwards.
bool DocFile_MakeWritable(const QString& AFileName);

enum TZvkDocFileSaveResult : std::uint8_t
{
    dfsSaved,
    dfsDemoSong, // a demo song (letter case ignored) is never written
    dfsFailed,
};

// Saves the document to AFileName, making a read-only file writable first, and clears the
// modified flag on success.
TZvkDocFileSaveResult DocFile_Save(TQXABCSynRichEdit& AEdit, const QString& AFileName);

// The failure notice of a save, with the file's permission bits (0 when it does not exist).
QString DocFile_SaveFailedMessage(const QString& AFileName);
