// The small parameter records of the edit commands.

#include "symbols/TrecInsertOcupyDurationSymbolParams_AttachText.h"
#include "symbols/TrecInsertOcupyDurationSymbolParams_DrumChar.h"
#include "symbols/TrecInsertOcupyDurationSymbolParams_ExtendChar.h"
#include "symbols/TrecZvk4CoreFontAttachmentsSymbolInfoItem.h"
#include "symbols/TrecZvk4NormalIndexAndRightlineIndex.h"
#include "symbols/TrecZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolResizeInfo.h"

#include <gtest/gtest.h>

// Checks small records that carry the settings of an edit: which side a resize moves and by how
// much, what a reset of a font attachment item clears, and how a set of barline edit types gains
// and loses members. Each test fills its own record with values unlike the defaults before it
// resets or removes anything, so a reset that does nothing is noticed.
TEST(EditParamRecordsTest, ResizeInfoNamesItsSideAndIsValidOnlyWhenItMoves)
{
    // The stored values of the sides are fixed.
    EXPECT_EQ(int(srtToLeft), 0);
    EXPECT_EQ(int(srtToRight), 1);
    EXPECT_EQ(int(srtToTop), 2);
    EXPECT_EQ(int(srtToBottom), 3);

    struct TCase
    {
        TZvk4SymbolResizeType Type;
        float Delta;
        // Bottom has no query here; it shows as all three being false.
        bool Left, Right, Top, Valid;
    };
    // A negative length is a valid move, as with -0.25. Only zero makes the record invalid, and
    // even then it keeps its side.
    const TCase Cases[] = {
        {srtToLeft, 1.5f, true, false, false, true},
        {srtToRight, -0.25f, false, true, false, true},
        {srtToTop, 3.0f, false, false, true, true},
        {srtToBottom, 2.0f, false, false, false, true},
        {srtToTop, 0.0f, false, false, true, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(int(c.Type));
        TrecZvk4SymbolResizeInfo r;
        r.Initialize(c.Type, c.Delta);
        EXPECT_EQ(r.IsToLeft(), c.Left);
        EXPECT_EQ(r.IsToRight(), c.Right);
        EXPECT_EQ(r.IsToTop(), c.Top);
        EXPECT_EQ(r.IsValid(), c.Valid);
        EXPECT_EQ(r.LengthDelta, c.Delta);
    }

    // Starts from another side and a length other than zero, so the reset has to change both: the
    // default is the right side with no movement.
    TrecZvk4SymbolResizeInfo r;
    r.Initialize(srtToBottom, 4.0f);
    r.SetToDefault();
    EXPECT_TRUE(r.IsToRight());
    EXPECT_FALSE(r.IsValid());
    EXPECT_EQ(r, TrecZvk4SymbolResizeInfo());
}

TEST(EditParamRecordsTest, CoreFontAttachmentItemDefaultKeepsItsGlyph)
{
    TrecZvk4CoreFontAttachmentsSymbolInfoItem item;
    item.ShortName = QStringLiteral("fermata");
    item.DetailName = QStringLiteral("free fermata");
    // The one field that SetToDefault must leave alone; code that resets an item relies on setting
    // the glyph separately.
    item.FontInfo = Zvk4CoreFontSymbols[cfsDigit0];
    item.OffsetCoef = TGPPointF(0.5f, -1.0f);
    item.Transform.Initialize_Scale(2.0f);
    // Emptied first, so that Left is the only member and the set shares nothing with the
    // up-and-down default expected after the reset.
    item.Ocupy = TZvk4AttachmentsOcupyTypes();
    item.Ocupy.Include(atotLeft);

    item.SetToDefault();
    EXPECT_TRUE(item.ShortName.isEmpty());
    EXPECT_TRUE(item.DetailName.isEmpty());
    EXPECT_EQ(item.OffsetCoef.X, 0.0f);
    EXPECT_EQ(item.OffsetCoef.Y, 0.0f);
    EXPECT_TRUE(item.Transform.IsDefault());
    EXPECT_EQ(item.Ocupy, TZvk4AttachmentsOcupyTypes::UpDown());
    EXPECT_FALSE(item.Ocupy.Contains(atotLeft));
    // The glyph stays.
    EXPECT_EQ(item.FontInfo.Unicode, Zvk4CoreFontSymbols[cfsDigit0].Unicode);
    EXPECT_EQ(item.FontInfo.GetShortName(), Zvk4CoreFontSymbols[cfsDigit0].GetShortName());
}

TEST(EditParamRecordsTest, BarlineEditTypesAreIndependentMembers)
{
    TZvk4SymbolElementEditTypes_Barline set;
    EXPECT_TRUE(set.IsEmpty());
    // Two members go in so that taking one out can be seen to leave the other, while a third that
    // was never included stays absent.
    set.Include(seetbFangZi);
    set.Include(seetbBarlineStyle);
    EXPECT_TRUE(set.Contains(seetbFangZi));
    EXPECT_TRUE(set.Contains(seetbBarlineStyle));
    EXPECT_FALSE(set.Contains(seetbControlOptions));
    set.Exclude(seetbFangZi);
    EXPECT_FALSE(set.Contains(seetbFangZi));
    EXPECT_TRUE(set.Contains(seetbBarlineStyle));
    set.Exclude(seetbBarlineStyle);
    EXPECT_TRUE(set.IsEmpty());
}
