#pragma once

#include <QString>

class TQXABCSynRichEdit;

// Numbered copies of the document text in the autosave folder (names, rotation and clean-up
// in foundation/ZvkProgramFolders.h). One per program run: it keeps the digest of the text
// of the last autosave run and the tick counter of the timed autosave.
class TZvk4AutoSave
{
public:
    // The general timer's ticks between two timed autosaves count up to a multiple of this.
    static constexpr int cTicksPerAutoSave = 199;

    QString LastDigest;
    int TimerCount = 1;

    // Writes the next copy of the document called ADocFileName (a ".zvkabc" name; only its
    // name part is used), leaving the editor's modified flag alone. With bCheckMD5 nothing
    // is written when the text is the one of the last run. Runs one at a time across
    // processes, but waits only a moment for another instance's lock before it writes without
    // it; an empty lock left for some seconds, a lock taken on another machine and one of a
    // process that has ended are taken over. True when a copy was written.
    bool Save(TQXABCSynRichEdit& AEdit, const QString& ADocFileName, bool bCheckMD5);
    // A copy without lock or digest test, under the current file name or "新建文档.zvkabc".
    bool EmergencySave(TQXABCSynRichEdit& AEdit, const QString& ACurrentFileName);
    // One tick of the general timer; true when a timed autosave (with the digest test) is due.
    bool Tick(bool bPlaying);
};

// Copies an autosave file into AFolder (the data root when AFolder does not exist)
// under its own name with ".zvkabc", picking a free name so no document is replaced, and
// opens the copy in the editor. False, with the editor unchanged, when the file is missing,
// is no autosave file, or the copy cannot be made or read.
bool AutoSave_OpenCopy(TQXABCSynRichEdit& AEdit, const QString& AAutoSaveFileName, const QString& AFolder,
                       QString& ANewFileName);

// The notice after a copy was opened.
QString AutoSave_OpenedMessage(const QString& ANewFileName);
