// One step of what an attached text or an extend symbol shows: bar numbers, the first character
// of a plain text, circled and pure notes, the octave marks of chord names, ocarina fingering
// glyphs and extend glyphs. The item is read from its parse information and written back whole
// with its header unchanged.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/ZvkPitches.h"
#include "symbols/ZvkTaoDiFontTable.h"

#include <algorithm>

namespace
{

// A copy of the attachment's item when it is an attached text (an extend symbol); false otherwise.
bool TextItemOf(const TZvk4SimpleBuffer& B, int AAttachIndex, TrecZvk4SectionItem_Attachments& AItem)
{
    const TrecZvk4SectionItem_Attachments* p = B.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    // Both the parsed item and the buffer's own kind test must agree before anything is copied; on
    // false AItem is left as the caller passed it.
    if (!p || !p->IsText() || !B.Attach_IsAttachText(AAttachIndex))
        return false;
    // The caller edits a copy of the whole item, so the parsed one stays untouched and the header
    // travels along as it was.
    AItem = *p;
    return true;
}

bool ExtendItemOf(const TZvk4SimpleBuffer& B, int AAttachIndex, TrecZvk4SectionItem_Attachments& AItem)
{
    const TrecZvk4SectionItem_Attachments* p = B.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    // The same double test as for texts, here for the extend kind, so that the Extend member is
    // edited only on an item that reports itself as one.
    if (!p || !p->IsExtend() || !B.Attach_IsAttachExtend(AAttachIndex))
        return false;
    AItem = *p;
    return true;
}

// The attached text's item with a new document text, written back.
bool WriteText(const TZvk4SimpleBuffer& B, int AAttachIndex, const QString& NewABCText,
               TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    TrecZvk4SectionItem_Attachments Item;
    if (!TextItemOf(B, AAttachIndex, Item))
        return false;
    // The argument must already be in escaped document form. A text read back as plain characters
    // therefore passes through EscapePlainText before it comes here.
    Item.Text.SetABCTextFromEscapedText(NewABCText);
    return B.CanEditAttachText(setChange, -1, AAttachIndex, Item, TextReplaceItem);
}

// A plain text in document form: characters the item's field or the text reader would take
// for their own (and blanks at the ends, which the field loses) are written as escapes.
QString EscapePlainText(const QString& ARealText)
{
    QString Result;
    // For an empty text Last is -1, so the loop does not run and the result is empty.
    const int Last = int(ARealText.size()) - 1;
    for (int i = 0; i <= Last; ++i)
    {
        // The loop goes by UTF-16 unit, so a character outside the basic plane is handed on as its
        // two surrogates, one after the other.
        const QChar c = ARealText.at(i);
        // A blank is forced only at index 0 or Last: in " a b " the two outer blanks are forced
        // and the one between a and b is not. A text of one blank meets both conditions.
        const bool bForce = c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')
            || c == QLatin1Char(',') || c == QLatin1Char('"') || (c == QLatin1Char(' ') && (i == 0 || i == Last));
        Result += ABC_CharToEscapedText(c, false, bForce, false);
    }
    return Result;
}

// The text with its first code point one down or up; the surrogate block is stepped over, and
// nothing steps below U+0001 or above U+10FFFF.
bool StepFirstCodePoint(QString& AText, bool bDecrease)
{
    if (AText.isEmpty())
        return false;
    char32_t Code = AText.at(0).unicode();
    int Units = 1;
    // The size is tested before the second unit is read. A high surrogate without its partner is
    // taken as a single unit with its own value.
    if (AText.at(0).isHighSurrogate() && AText.size() > 1 && AText.at(1).isLowSurrogate())
    {
        Code = QChar::surrogateToUcs4(AText.at(0), AText.at(1));
        Units = 2;
    }
    if (bDecrease)
    {
        // Stepping down from U+0001 would give the null character, so the step is refused and the
        // text stays unchanged.
        if (Code <= 1)
            return false;
        --Code;
        // Going down from U+E000 gives 0xDFFF, inside the surrogate block, which is no character
        // of its own; the result becomes U+D7FF. Upwards the same gap is crossed from U+D7FF to
        // U+E000.
        if (Code >= 0xD800 && Code <= 0xDFFF)
            Code = 0xD7FF;
    }
    else
    {
        if (Code >= 0x10FFFF)
            return false;
        ++Code;
        if (Code >= 0xD800 && Code <= 0xDFFF)
            Code = 0xE000;
    }
    // Units is the length of the old character, not of the new one: stepping U+10000 down to
    // U+FFFF replaces two units with one, and the way back replaces one with two.
    AText.replace(0, Units, QString::fromUcs4(&Code, 1));
    return true;
}

// An optionally signed integer at the start of the text; 0 when there is none.
int LeadingInteger(const QString& AText)
{
    int End = 0;
    if (End < AText.size() && (AText.at(End) == QLatin1Char('-') || AText.at(End) == QLatin1Char('+')))
        ++End;
    // isDigit also accepts the decimal digits of other scripts, so the test below 128 keeps the
    // run to 0 to 9.
    while (End < AText.size() && AText.at(End).isDigit() && AText.at(End).unicode() < 128)
        ++End;
    bool bOk = false;
    // "+3b" gives 3. A lone sign, an empty text or a number too large for int fails the conversion
    // and ends as 0.
    const int Value = AText.left(End).toInt(&bOk);
    return bOk ? Value : 0;
}

} // namespace

// --- bar numbers ---------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeAttachText_BarNumber(int AAttachIndex, bool bDecrease,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString Text;
    int FrameType = 0;
    if (!Attach_IsAttachText_BarNumber(AAttachIndex, Text, FrameType))
        return false;
    bool bOk = false;
    // The whole text has to convert, so a bar number text with anything but an integer in it is
    // refused here.
    const int Number = Text.toInt(&bOk);
    if (!bOk)
        return false;
    const int NewNumber = bDecrease ? Number - 1 : Number + 1;
    // The last argument is the length of the present text but at least 2: "7" passes 2 and "012"
    // passes 3. The frame type goes back in as it was read.
    const QString NewText = TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(
        NewNumber, FrameType, std::max(2, int(Text.size())));
    return WriteText(*this, AAttachIndex, NewText, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachText_BarNumber_Highlight(bool bDecrease,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Cleared here as well as in the called method, because an empty highlight ends the expression
    // before that call and the caller must still find an invalid item.
    TextReplaceItem.SetToInvalid();
    return !Highlight_IsEmpty() && CanChangeAttachText_BarNumber(Highlight_GetAttachIndex(), bDecrease, TextReplaceItem);
}

// --- plain texts --------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeAttachText_NormalText_ChangeFirstChar(int AAttachIndex, bool bDecrease,
                                                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString Text;
    // The order matters: Text is filled by the first call and changed in place by the second,
    // which also refuses an empty text.
    if (!Attach_IsAttachText_NormalText(AAttachIndex, Text) || !StepFirstCodePoint(Text, bDecrease))
        return false;
    return WriteText(*this, AAttachIndex, EscapePlainText(Text), TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachText_NormalText_ChangeFirstChar_Highlight(
    bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return !Highlight_IsEmpty()
        && CanChangeAttachText_NormalText_ChangeFirstChar(Highlight_GetAttachIndex(), bDecrease, TextReplaceItem);
}

// --- notes ---------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeAttachText_NoteWithCircle(int AAttachIndex, bool bDecrease,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString Text;
    if (!Attach_IsAttachText_NoteWithCircle(AAttachIndex, Text))
        return false;
    // The text is read as a pitch, a comma and a number. The ranges index into Text, so Text must
    // stay unchanged until both parts have been taken out.
    const QList<TQXRange> Parts =
        ABC_Scan_SplitBySeparator(Text, TQXRange(0, int(Text.size())), QLatin1Char(','), true, true);
    if (Parts.isEmpty())
        return false;
    const TZvk4Pitches Pitches = Pitches_FromABCText(Text.mid(Parts[0].StartIndex, Parts[0].Length));
    if (Pitches.isEmpty())
        return false;
    // Only the first pitch of the first part is kept; further pitches and any part after the
    // second are not written back.
    TrecZvk4Pitch Pitch = Pitches.first();
    // A missing or unreadable second part counts as 0, and that 0 is then written out, so the new
    // text has both parts in every case.
    const int Number = Parts.size() > 1 ? LeadingInteger(Text.mid(Parts[1].StartIndex, Parts[1].Length)) : 0;
    if (bDecrease)
        Pitch.Adjust_Natural_1th_Down();
    else
        Pitch.Adjust_Natural_1th_Up();
    // The two-string form of arg fills %1 and %2 in one pass, which leaves %3 for the number.
    const QString NewText = QStringLiteral("{%1%2,%3}").arg(QStringLiteral("nwc:"), Pitch.ToABCText()).arg(Number);
    return WriteText(*this, AAttachIndex, NewText, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachText_NoteWithCircle_Highlight(bool bDecrease,
                                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return !Highlight_IsEmpty()
        && CanChangeAttachText_NoteWithCircle(Highlight_GetAttachIndex(), bDecrease, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachText_PureNote(int AAttachIndex, bool bDecrease,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecZvk4MusicPureNote Note;
    if (!Attach_IsAttachText_PureNote(AAttachIndex, Note))
        return false;
    // Only the pitch of the note is stepped; its other values go back through GetABCText_PureNote
    // as they were read.
    if (bDecrease)
        Note.Pitch.Adjust_Natural_1th_Down();
    else
        Note.Pitch.Adjust_Natural_1th_Up();
    return WriteText(*this, AAttachIndex, TZvk4SymbolText::GetABCText_PureNote(Note), TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachText_PureNote_Highlight(bool bDecrease,
                                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return !Highlight_IsEmpty() && CanChangeAttachText_PureNote(Highlight_GetAttachIndex(), bDecrease, TextReplaceItem);
}

// --- chord names ----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeAttachText_ChordName(int AAttachIndex, bool bDecrease,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString Name;
    TrecZvk4SectionItem_Attachments Item;
    // Name serves only the kind test. The edit works on the item's document text, because the
    // octave marks are looked up there in their bracketed form.
    if (!Attach_IsAttachText_ChordName(AAttachIndex, Name) || !TextItemOf(*this, AAttachIndex, Item))
        return false;
    QString Text = Item.Text.GetABCText();
    // Marks are moved in the order that keeps any of them from moving twice.
    for (const char Letter : {'o', 'O'})
    {
        // Six steps cover the marks 1 to 7. Down, From runs 2 to 7, so a 1 stays; up, it runs 6 to
        // 1, so a 7 stays.
        for (int i = 0; i < 6; ++i)
        {
            // Down, "[o2][o3]" first becomes "[o1][o3]" and then "[o1][o2]". Taking 3 before 2
            // would turn both marks into "[o1]".
            const int From = bDecrease ? 2 + i : 6 - i;
            const int To = bDecrease ? From - 1 : From + 1;
            // The search is case-sensitive, so "o" and "O" marks are moved in separate passes. A
            // name without marks is written back with its text unchanged.
            Text.replace(QStringLiteral("[%1%2]").arg(QLatin1Char(Letter)).arg(From),
                         QStringLiteral("[%1%2]").arg(QLatin1Char(Letter)).arg(To));
        }
    }
    return WriteText(*this, AAttachIndex, Text, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAttachText_ChordName_Highlight(bool bDecrease,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return !Highlight_IsEmpty() && CanChangeAttachText_ChordName(Highlight_GetAttachIndex(), bDecrease, TextReplaceItem);
}

// --- ocarina fingerings ------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeTaoDiUnicode_FromAttachIndex(int AAttachIndex, char16_t NewUnicode,
                                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    int Unicode = 0;
    // Unicode is not used further here; the call only makes sure that the attachment is an
    // automatic fingering before its text is replaced.
    if (!Attach_IsAttachText_TaoDi_Auto(AAttachIndex, Unicode))
        return false;
    // A code that the fingering table does not hold is refused, so this method cannot write a
    // glyph from outside the table.
    if (!TaoDiFingering_Find(NewUnicode))
        return false;
    return WriteText(*this, AAttachIndex, TaoDiAuto_ToABCText(NewUnicode), TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanToggleTaoDiAlternativeUnicode_FromAttachIndex(int AAttachIndex,
                                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                                         int& NewAlternativeIndex) const
{
    TextReplaceItem.SetToInvalid();
    // The index stays -1 only if the attachment is no automatic fingering. Past that test it is 0
    // or more, even when the method returns false, so a caller has to look at the result too.
    NewAlternativeIndex = -1;
    int Unicode = 0;
    if (!Attach_IsAttachText_TaoDi_Auto(AAttachIndex, Unicode))
        return false;
    int Alternative = -1;
    const char16_t Next = TZvk4MusicFont::TaoDi_GetUnicodeForNextAlternative(tds12Holes, char16_t(Unicode), Alternative);
    // A fingering without an alternative still answers an index of 0 or more.
    NewAlternativeIndex = std::max(Alternative, 0);
    // A next code of 0 means that there is nothing to switch to. Any other code still has to pass
    // the table test of the method called below.
    if (Next == 0)
        return false;
    return CanChangeTaoDiUnicode_FromAttachIndex(AAttachIndex, Next, TextReplaceItem);
}

// --- extend glyphs ---------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachExtend_ChangeFirstChar(int AAttachExtend, char16_t NewUnicode,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecZvk4SectionItem_Attachments Item;
    // The short circuit matters: Item is filled by the first call, and only then is its first
    // character changed. A refused change leaves TextReplaceItem invalid.
    if (!ExtendItemOf(*this, AAttachExtend, Item) || !Item.Extend.EditFirstChar_Change(NewUnicode))
        return false;
    return CanEditAttachExtend(setChange, -1, AAttachExtend, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachExtend_AdjustFirstChar(int AAttachExtend, bool bPrevChar,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecZvk4SectionItem_Attachments Item;
    if (!ExtendItemOf(*this, AAttachExtend, Item))
        return false;
    // Both steps change the copy in Item and report whether they could; on false nothing is
    // written.
    if (!(bPrevChar ? Item.Extend.EditFirstChar_Prev() : Item.Extend.EditFirstChar_Next()))
        return false;
    return CanEditAttachExtend(setChange, -1, AAttachExtend, Item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachExtend_ChangeFirstChar_Highlight(bool bPrevChar,
                                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Goes through AdjustFirstChar, so it steps to the neighbouring character and does not take a
    // new one. The kind of the highlighted attachment is tested there, not here.
    TextReplaceItem.SetToInvalid();
    return !Highlight_IsEmpty()
        && CanEditAttachExtend_AdjustFirstChar(Highlight_GetAttachIndex(), bPrevChar, TextReplaceItem);
}
