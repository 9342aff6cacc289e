#pragma once

#include <QString>

// Whether the program can write into a folder, and why not: a full disk is no lack of rights.
enum TZvkFolderWriteState
{
    fwsWritable,
    fwsNoSpace,     // the disk or the user's quota is full
    fwsNotWritable, // missing, no folder, no rights, or a read-only file system
};

// Writes and removes a small probe file in AFolder.
TZvkFolderWriteState FolderWriteState(const QString& AFolder);
