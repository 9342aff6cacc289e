#pragma once

#include "foundation/TrecZvk4Highlight.h"
#include "foundation/TrecZvk4Selection.h"

#include <QString>

#include <cstdint>

// Where an edit inside one symbol stands (a branch of an attachment, or a note with right
// lines). Off by default.
struct TrecZvk4WithinSymbolEditStatusInfo
{
    bool bEnable = false;
    std::int32_t BufferIndex_Branch = -1;
    std::int32_t WithinSymbolPos_Branch = 0;
    std::int32_t BufferIndex_NoteWithRighline = -1;
    std::int32_t WithinSymbolPos_Note = -1;

    void SetToDefault() { *this = TrecZvk4WithinSymbolEditStatusInfo(); }
    bool Enabled() const { return bEnable; }
    bool IsBranch() const { return BufferIndex_Branch >= 0; }
    // The edit stands in a note with right lines, not in a branch.
    bool IsNote() const { return BufferIndex_Branch < 0 && BufferIndex_NoteWithRighline >= 0; }
    // Neither a branch nor a note is named.
    bool IsEmpty() const { return BufferIndex_Branch < 0 && BufferIndex_NoteWithRighline < 0; }
    // On for the branch at attach index AAttachIndex, the cursor at APos (home is -1).
    void EnableToBranch(std::int32_t AAttachIndex, std::int32_t APos = 0)
    {
        SetToDefault();
        bEnable = true;
        BufferIndex_Branch = AAttachIndex;
        WithinSymbolPos_Branch = APos;
    }
    // On for the note at basic index ABasicIndex, the cursor on its right line APos.
    void EnableToNote(std::int32_t ABasicIndex, std::int32_t APos = 0)
    {
        SetToDefault();
        bEnable = true;
        BufferIndex_NoteWithRighline = ABasicIndex;
        WithinSymbolPos_Note = APos;
    }

    friend bool operator==(const TrecZvk4WithinSymbolEditStatusInfo& a,
                           const TrecZvk4WithinSymbolEditStatusInfo& b) = default;
};

// One undo snapshot: the whole document text (CR line breaks) with the score's selection,
// highlight and within-symbol edit state.
struct TrecZvk4UndoRedoItem
{
    QString ABCText;
    TrecZvk4Selection Selection;
    TrecZvk4Highlight Highlight;
    TrecZvk4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    void Initialize(const QString& AABCText, const TrecZvk4Selection& ASelection, const TrecZvk4Highlight& AHighlight,
                    const TrecZvk4WithinSymbolEditStatusInfo& AWithinSymbolEditStatusInfo);
};
