/*
 * Holds the per-symbol results of a compile: where the symbol came from, which attached symbols
 * hang on it and how much room they take together. Update_Bounds_Total reads Bounds_Self, the five
 * attachment groups and the lyric extras, so these must be filled in before it runs. The two top
 * queries read the self and group boxes directly and do not depend on that total. SetToDefault
 * clears the results of the previous pass.
 */
#include "symbols/TrecZvk4SymbolCalcInfo.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <algorithm>

void TrecZvk4CalcInfo_AttachmentsInfoItem::SetToDefault()
{
    AttachIndexArray.clear();
    Bounds.SetToDefault();
}

void TrecZvk4CalcInfo_AttachmentsInfo::SetToDefault()
{
    Lyrics.SetToDefault();
    Articulations.SetToDefault();
    Arcs.SetToDefault();
    FangZis.SetToDefault();
    Attachments.SetToDefault();
}

QList<std::int32_t> TrecZvk4CalcInfo_AttachmentsInfo::GetAllAttachIndexArray() const
{
    QList<std::int32_t> all;
    // The order here sets the order of the returned list; an index held by two groups appears
    // twice.
    for (const TrecZvk4CalcInfo_AttachmentsInfoItem* item : {&Lyrics, &Articulations, &Arcs, &FangZis, &Attachments})
        all.append(item->AttachIndexArray);
    return all;
}

void TrecZvk4CalcInfo_SymboABCTextInfo::InitializeForVoice(std::int32_t VoiceBufferIndex)
{
    aType = spwabtSectionVoice;
    BufferIndex = VoiceBufferIndex;
}

void TrecZvk4CalcInfo_SymboABCTextInfo::InitializeForLyrics(std::int32_t PrefixIndex, std::int32_t IndexWithinPrefix)
{
    aType = spwabtSectionLyrics;
    BufferIndex = PrefixIndex;
    // Only this initializer writes the verse position; the others leave its old value, so it has
    // meaning only while aType is spwabtSectionLyrics.
    SectionLyrics_VerseBufferPos = IndexWithinPrefix;
}

void TrecZvk4CalcInfo_SymboABCTextInfo::InitializeForAttachments(std::int32_t AttachmentsBufferIndex)
{
    aType = spwabtSectionAttachments;
    BufferIndex = AttachmentsBufferIndex;
}

void TrecZvk4CalcInfo_SymboABCTextInfo::InitializeForPage(std::int32_t PageBufferIndex)
{
    aType = spwabtSectionPage;
    BufferIndex = PageBufferIndex;
}

void TrecZvk4SymbolCalcInfo::SetToDefault()
{
    MidiNotes.clear();
    Key = 0;
    AccidentalOffset = 0;
    Arc.SetToDefault();
    DV.SetToDefault();
    InfoWhenAsAttachSymbol.SetToDefault();
    AttachmentsInfo.SetToDefault();
    Bounds_Self.SetToDefault();
    Bounds_Total.SetToDefault();
    ExtraBoundsForLyric_Left = 0.0f;
    ExtraBoundsForLyric_Right = 0.0f;
    bIsLyricVerseStart = false;
    // Only aType is reset, so BufferIndex keeps its old value and must not be read before aType is
    // checked.
    SymbolABCTextInfo.SetToInvalid();
    bElementsIncludeMeterAndKeyAndTempo_WhenAttachText = false;
    ZhuangShiYin.SetToDefault();
}

void TrecZvk4SymbolCalcInfo::Update_Bounds_Total(bool bLyricOcupyHorz, bool bIsReturn)
{
    // Starting afresh from the symbol's own boxes keeps repeated calls from adding the lyric
    // extras twice.
    Bounds_Total = Bounds_Self;
    if (bIsReturn)
    {
        // A return gets a layout box that ends at y = 0 and reaches up by h; its black box is
        // untouched, and the unions below can still enlarge both.
        const float h = CoefToWorld_Y(0.8f);
        Bounds_Total.Layout.Y = -h;
        Bounds_Total.Layout.Height = h;
    }
    const TrecZvk4CalcInfo_AttachmentsInfo& a = AttachmentsInfo;
    for (const TrecZvk4CalcInfo_AttachmentsInfoItem* item : {&a.Articulations, &a.Arcs, &a.FangZis, &a.Attachments})
        Bounds_Total.MyUnion(item->Bounds, false, false);
    Bounds_Total.MyUnion(a.Lyrics.Bounds, !bLyricOcupyHorz, a.Lyrics.Bounds.Layout.Height <= 0.02f);
    for (TGPRectF* r : {&Bounds_Total.Black, &Bounds_Total.Layout})
    {
        // Moving X and widening by the same amount keeps the right edge in place: X 10, width 20
        // and a left extra of 3 give X 7, width 23, still ending at 30.
        if (ExtraBoundsForLyric_Left != 0.0f)
        {
            r->X -= ExtraBoundsForLyric_Left;
            r->Width += ExtraBoundsForLyric_Left;
        }
        if (ExtraBoundsForLyric_Right != 0.0f)
            r->Width += ExtraBoundsForLyric_Right;
    }
}

float TrecZvk4SymbolCalcInfo::GetArticulationsTop() const
{
    // Y grows downwards, so the smaller value is the higher edge.
    return std::min(Bounds_Self.Layout.Y, AttachmentsInfo.Articulations.Bounds.Layout.Y);
}

float TrecZvk4SymbolCalcInfo::GetArcsTop() const
{
    return std::min(GetArticulationsTop(), AttachmentsInfo.Arcs.Bounds.Layout.Y);
}

QList<std::uint8_t> TrecZvk4SymbolCalcInfo::GetMidiNotes(bool bForC) const
{
    if (!bForC)
        return MidiNotes;
    QList<std::uint8_t> notes;
    notes.reserve(MidiNotes.size());
    for (std::uint8_t n : MidiNotes)
    {
        // With Key 2, note 60 becomes 58; with Key 3, note 1 would be -2 and is raised to 0. A
        // value above 127 skips the key shift and ends as 127.
        const int v = n <= 127 ? int(n) - Key : int(n);
        notes.append(std::uint8_t(std::clamp(v, 0, 127)));
    }
    return notes;
}
