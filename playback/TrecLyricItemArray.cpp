/*
 * Collects lyric syllables and writes them as one lyric line. Syllables with a known note enter
 * through AddItem, which drops invalid ones, while imported ones enter without a note. ToABCText
 * first thins the list in place with ProcessBeforeToABCText, then walks runs of neighbouring items
 * that share a NoteIndex. The character tests of the single item decide whether a syllable stands
 * bare, is followed by a space or is put in braces.
 */
#include "playback/TrecLyricItemArray.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

const QStringView cClosingPunctuation = u"!),.:;?—’”…、。》」』】〗！），：；？";
const QStringView cOpeningPunctuation = u"(‘“《「『【〖（";

} // namespace

void TrecLyricItem::Initialize(float aAtDVPos_4th, int aNoteIndex, int aPartIndex, const QString& aText)
{
    AtDVPos_4th = aAtDVPos_4th;
    NoteIndex = aNoteIndex;
    PartIndex = aPartIndex;
    Text = aText;
}

bool TrecLyricItem::IsValid() const
{
    return AtDVPos_4th >= 0 && !Text.isEmpty() && NoteIndex >= 0 && PartIndex >= 0;
}

int TrecLyricItem::EndsWith() const
{
    if (Text.isEmpty())
        return 1;
    const QChar c = Text.back();
    // Punctuation is tested before the U+3000 limit because its marks lie on both sides of it: "."
    // would otherwise give 1 and "。" (U+3002) 0.
    if (cClosingPunctuation.contains(c))
        return 2;
    return c.unicode() < 0x3000 ? 1 : 0;
}

int TrecLyricItem::StartsWith() const
{
    if (Text.isEmpty())
        return 1;
    const QChar c = Text.front();
    if (cOpeningPunctuation.contains(c))
        return 2;
    return c.unicode() < 0x3000 ? 1 : 0;
}

// Accepts one character from U+3000 up, alone or followed by a closing mark: "好" and "好。" pass,
// "。" alone does not.
bool TrecLyricItem::IsSimpleChinese() const
{
    if (Text.size() == 1)
        return EndsWith() == 0;
    if (Text.size() == 2)
        return StartsWith() == 0 && EndsWith() == 2;
    return false;
}

// A digit, a space or a hyphen is enough to fail, and ToABCText then puts the syllable in braces
// unless it is the last.
bool TrecLyricItem::IsSimpleEnglish() const
{
    if (Text.isEmpty())
        return false;
    for (QChar c : Text)
    {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '\'' || u == '!' ||
                        u == ',' || u == '.' || u == '?';
        if (!ok)
            return false;
    }
    return true;
}

void TrecLyricItemArray::AddItem(const TrecLyricItem& AItem)
{
    if (AItem.IsValid())
        Items.append(AItem);
}

void TrecLyricItemArray::AddItem(float aAtDVPos_4th, int aNoteIndex, int aPartIndex, const QString& aText)
{
    TrecLyricItem Item;
    Item.Initialize(aAtDVPos_4th, aNoteIndex, aPartIndex, aText);
    AddItem(Item);
}

void TrecLyricItemArray::DeleteItem(int AItemIndex)
{
    if (AItemIndex >= 0 && AItemIndex < Items.size())
        Items.removeAt(AItemIndex);
}

const TrecLyricItem* TrecLyricItemArray::FindItem(float aAtDVPos_4th, int ch) const
{
    for (const TrecLyricItem& Item : Items)
        if (Item.IsValid() && std::fabs(Item.AtDVPos_4th - aAtDVPos_4th) < 0.01f && Item.PartIndex == ch)
            return &Item;
    return nullptr;
}

// Appends directly, since AddItem would reject the item: its NoteIndex of -1 makes IsValid false.
// For the same reason FindItem passes over imported items.
void TrecLyricItemArray::ForMidiImport_AddItem(float aAtDVPos_4th, int APartIndex, const QString& aText)
{
    QString s;
    s.reserve(aText.size());
    for (QChar c : aText)
        if (c.unicode() >= 32)
            s.append(c);
    if (s.isEmpty())
        return;
    TrecLyricItem Item;
    Item.Initialize(aAtDVPos_4th, -1, APartIndex, s);
    Items.append(Item);
}

int TrecLyricItemArray::ForMidiImport_GetMinTrackIndex() const
{
    if (Items.isEmpty())
        return 0;
    int r = 99;
    for (const TrecLyricItem& Item : Items)
        r = std::min(r, int(Item.PartIndex));
    return r;
}

void TrecLyricItemArray::ProcessBeforeToABCText(bool bIgnoreNoteIndex)
{
    const int MinPart = ForMidiImport_GetMinTrackIndex();
    QVector<TrecLyricItem> Kept;
    Kept.reserve(Items.size());
    std::set<float> KeptPositions;
    for (const TrecLyricItem& Item : Items)
    {
        if ((!bIgnoreNoteIndex && Item.NoteIndex < 0) || Item.PartIndex != MinPart || Item.Text.isEmpty() ||
            Item.Text == QLatin1String(" ") || Item.Text == QLatin1String("-"))
            continue;
        // Only the first of items closer than 0.01 stays.
        const float p = Item.AtDVPos_4th;
        // This finds the smallest kept position above p - 0.01; if that one is not close to p, no
        // other is, so one lookup is enough. Dropped positions are not stored: of 1.0, 1.008 and
        // 1.016, the first and the last stay.
        const auto it = KeptPositions.upper_bound(p - 0.01f);
        if (it != KeptPositions.end() && std::fabs(*it - p) < 0.01f)
            continue;
        KeptPositions.insert(p);
        Kept.append(Item);
    }
    Items = Kept;
}

// The thinning replaces Items for good, so items of other parts or without a note are gone after
// the call.
QString TrecLyricItemArray::ToABCText()
{
    ProcessBeforeToABCText(false);
    if (Items.isEmpty())
        return QString();
    QString r = QStringLiteral("W1@1,%1:\r\n").arg(Items.front().NoteIndex + 1);
    const int n = int(Items.size());
    int i = 0;
    while (i < n)
    {
        int j = i + 1;
        while (j < n && Items[j].NoteIndex == Items[i].NoteIndex)
            ++j;
        // Items i..j-1 share a note; j starts the next group.
        const bool Last = j >= n;
        // One slash stands for each note without a syllable before the next group: indexes 3 and 6
        // give "//". The lower limit of 0 covers a next index that is smaller than this one.
        const QString s = Last ? QString() : QString(std::max(0, Items[j].NoteIndex - Items[i].NoteIndex - 1), u'/');
        if (j - i >= 2)
        {
            QStringList Texts;
            for (int k = i; k < j; ++k)
                Texts.append(Items[k].Text);
            r += QStringLiteral("{[") + Texts.join(u'-') + QStringLiteral("]}") + s;
        }
        else
        {
            const TrecLyricItem& Item = Items[i];
            // The final syllable needs no separator. Two simple Chinese neighbours can touch,
            // other simple syllables need the space to be told apart, and the rest is braced.
            if (Last)
                r += Item.Text;
            else if (Item.IsSimpleChinese() && Items[j].IsSimpleChinese())
                r += Item.Text + s;
            else if (Item.IsSimpleEnglish() || Item.IsSimpleChinese())
                r += Item.Text + s + u' ';
            else
                r += u'{' + Item.Text + u'}' + s;
        }
        i = j;
    }
    return r + QStringLiteral("\r\n");
}
