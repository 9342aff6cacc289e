#pragma once

// Table cases of the note edits: an edit computation run on a voice text, the voice text it
// should give (nullptr when the edit must be refused), and the checks every result passes.

#include "tests/editing/EditDocFixture.h"

#include <gtest/gtest.h>

#include <functional>

using TNoteEdit = std::function<bool(TEditDoc&, TZvk4ABCTextReplaceItems&)>;

struct TNoteEditCase
{
    const char* Name;
    const char* Voice;
    TNoteEdit Edit;
    const char* Expected; // nullptr: refused, with nothing to write
};

// A computation that gives one item.
inline TNoteEdit OneItem(std::function<bool(const TZvk4SimpleBuffer&, TrecZvk4ABCTextReplaceItem&)> AEdit)
{
    return [AEdit](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        TrecZvk4ABCTextReplaceItem item;
        const bool bOk = AEdit(*D.Model, item);
        AItems.clear();
        if (bOk)
            AItems.append(item);
        else
            EXPECT_TRUE(item.IsInvalid());
        return bOk;
    };
}

// The edit with the symbols AFirst..ALast selected (ALast < AFirst: an empty selection at
// AFirst, the caret right of it).
inline TNoteEdit Selected(int AFirst, int ALast, TNoteEdit AEdit)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        TrecZvk4Selection s;
        if (ALast < AFirst)
            s.InitializeToEmpty(AFirst, true);
        else
            s.InitializeFromBasicIndexRange(TQXRange::Create2(AFirst, ALast));
        D->Selection_Set(s);
        return AEdit(D, AItems);
    };
}

inline TNoteEdit Highlighted(int ABasicIndex, TNoteEdit AEdit)
{
    return [=](TEditDoc& D, TZvk4ABCTextReplaceItems& AItems)
    {
        D->Highlight_SetToBasic(ABasicIndex);
        return AEdit(D, AItems);
    };
}

// The new document text byte for byte; it compiles with every voice piece read and no more
// unpaired arc marks than before.
inline void CheckNoteEditCase(const TNoteEditCase& C)
{
    SCOPED_TRACE(C.Name);
    TEditDoc D({QString::fromUtf8(C.Voice)});
    ASSERT_TRUE(D.VoiceIsClean());
    TZvk4ABCTextReplaceItems items;
    const bool bOk = C.Edit(D, items);
    if (!C.Expected)
    {
        EXPECT_FALSE(bOk);
        EXPECT_TRUE(items.isEmpty());
        return;
    }
    ASSERT_TRUE(bOk);
    EXPECT_EQ(D.Applied(items), TEditDoc::MakeText({QString::fromUtf8(C.Expected)}, {}, {}));
    const TEditDoc after = D.AppliedDoc(items);
    EXPECT_TRUE(after.VoiceIsClean());
    EXPECT_LE(after.HalfArcCount(), D.HalfArcCount());
}
