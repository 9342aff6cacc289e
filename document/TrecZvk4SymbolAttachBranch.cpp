/*
 * Holds the value side of a temporary voice: its voice and lyric texts, the settings for metre,
 * placement, style, colour and playback, and the text form they are saved in. Parsed data hangs on
 * the same record as a cache built from the texts; copying, assigning or resetting the record
 * drops it, while the text setters leave it standing. Style is kept in two fields, a force flag
 * and a sub style, which the style methods set together. Replacements run on a working copy of the
 * voice text and go back through the setter that limits its length.
 */
#include "document/TrecZvk4SymbolAttachBranch.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "symbols/ZvkABCFieldValues.h"

namespace
{

// Reads the current options at each call, so a voice in automatic colour follows a change of the
// page colour without being touched itself.
TGPColor PageForeGndColor()
{
    return ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

// The texts and settings of A into B (the copy constructor lists the same fields); B's parsed
// data is left alone.
void CopyTextsAndSettings(const TrecZvk4SymbolAttachBranch& A, TrecZvk4SymbolAttachBranch& B)
{
    // Plain field copies, without the length cut of the setters. A new field has to be added here,
    // in the copy constructor and in SetToDefault, or copies and resets will disagree.
    B.FABCText_Voice = A.FABCText_Voice;
    B.NoteStyleIndex = A.NoteStyleIndex;
    B.InitMeter = A.InitMeter;
    B.InitBeatPos_8thCount = A.InitBeatPos_8thCount;
    B.ABCText_Lyrics = A.ABCText_Lyrics;
    B.Transform = A.Transform;
    B.Ocupy = A.Ocupy;
    B.bForceUseSubStyle = A.bForceUseSubStyle;
    B.SubStyleToForceUse = A.SubStyleToForceUse;
    B.FontUsageForLyric = A.FontUsageForLyric;
    B.Color = A.Color;
    B.bAutoColor = A.bAutoColor;
    B.PlayMode = A.PlayMode;
    B.recPassIndex = A.recPassIndex;
    B.bHide = A.bHide;
    B.bAutoAlign = A.bAutoAlign;
    B.AutoAlignInfo = A.AutoAlignInfo;
}

} // namespace

// FDataPtr is missing from the list on purpose: its default initializer leaves it null, and a
// unique_ptr could not be copied anyway.
TrecZvk4SymbolAttachBranch::TrecZvk4SymbolAttachBranch(const TrecZvk4SymbolAttachBranch& A)
    : FABCText_Voice(A.FABCText_Voice), NoteStyleIndex(A.NoteStyleIndex), InitMeter(A.InitMeter),
      InitBeatPos_8thCount(A.InitBeatPos_8thCount), ABCText_Lyrics(A.ABCText_Lyrics), Transform(A.Transform),
      Ocupy(A.Ocupy), bForceUseSubStyle(A.bForceUseSubStyle), SubStyleToForceUse(A.SubStyleToForceUse),
      FontUsageForLyric(A.FontUsageForLyric), Color(A.Color), bAutoColor(A.bAutoColor), PlayMode(A.PlayMode),
      recPassIndex(A.recPassIndex), bHide(A.bHide), bAutoAlign(A.bAutoAlign), AutoAlignInfo(A.AutoAlignInfo)
{
    // The copy builds its own parsed data when it needs it.
}

TrecZvk4SymbolAttachBranch& TrecZvk4SymbolAttachBranch::operator=(const TrecZvk4SymbolAttachBranch& A)
{
    // Without this test a self-assignment would throw away parsed data that still fits.
    if (this == &A)
        return *this;
    // The data built from the old texts no longer fits.
    FreeDataPtr();
    CopyTextsAndSettings(A, *this);
    return *this;
}

void TrecZvk4SymbolAttachBranch::SetToDefault()
{
    FreeDataPtr();
    FABCText_Voice.clear();
    NoteStyleIndex.SetToDefault();
    InitMeter.SetToDefault();
    InitBeatPos_8thCount = 0.0f;
    ABCText_Lyrics.clear();
    Transform.SetToDefault();
    Ocupy = TZvk4AttachmentsOcupyTypes::UpDown();
    bForceUseSubStyle = false;
    SubStyleToForceUse = nssNormal;
    FontUsageForLyric = fuLyric;
    // Stored as a starting value; GetColor does not use it while bAutoColor is true.
    Color = PageForeGndColor();
    bAutoColor = true;
    PlayMode = abpmAuto;
    recPassIndex.SetToAny();
    bHide = false;
    bAutoAlign = false;
    AutoAlignInfo.SetToDefault();
}

void TrecZvk4SymbolAttachBranch::Initialize(const QString& AABCText_Voice)
{
    SetToDefault();
    SetABCText_Voice(AABCText_Voice);
}

// The sub style is forced even when it is nssNormal, so GetAutoStyle is false afterwards.
// SetToDefault has to come first because it clears both texts and the force flag.
void TrecZvk4SymbolAttachBranch::Initialize(const QString& AABCText_Voice, const QString& AABCText_Lyrics,
                                            TZvk4NoteSubStyle NoteSubStyle, float Scale)
{
    SetToDefault();
    SetABCText_Voice(AABCText_Voice);
    SetABCText_Lyrics(AABCText_Lyrics);
    bForceUseSubStyle = true;
    SubStyleToForceUse = NoteSubStyle;
    SetScale(Scale);
}

void TrecZvk4SymbolAttachBranch::SetABCText_Voice(const QString& Value)
{
    // A shorter text passes whole; one of 5,001 characters loses its last.
    FABCText_Voice = Value.left(cMaxTextLength);
}

void TrecZvk4SymbolAttachBranch::SetABCText_Lyrics(const QString& Value)
{
    ABCText_Lyrics = Value.left(cMaxTextLength);
}

void TrecZvk4SymbolAttachBranch::SetScale(float Value)
{
    Transform.Initialize_Scale(Value);
}

// --- display style ------------------------------------------------------------------------------

bool TrecZvk4SymbolAttachBranch::GetAutoStyle() const
{
    return !bForceUseSubStyle;
}

bool TrecZvk4SymbolAttachBranch::GetZipStyle() const
{
    return bForceUseSubStyle && SubStyleToForceUse == nssZip;
}

void TrecZvk4SymbolAttachBranch::SetToAutoStyle()
{
    bForceUseSubStyle = false;
    SubStyleToForceUse = nssNormal;
}

void TrecZvk4SymbolAttachBranch::SetToZipStyle()
{
    bForceUseSubStyle = true;
    SubStyleToForceUse = nssZip;
}

void TrecZvk4SymbolAttachBranch::SetToSmallStyle()
{
    bForceUseSubStyle = true;
    SubStyleToForceUse = nssSmallSize;
}

void TrecZvk4SymbolAttachBranch::ToggleStyle()
{
    if (GetAutoStyle())
        SetToZipStyle();
    else if (GetZipStyle())
        SetToSmallStyle();
    else
        SetToAutoStyle();
}

TGPColor TrecZvk4SymbolAttachBranch::GetColor() const
{
    // Color keeps its value while the automatic colour is on and takes effect again once
    // bAutoColor is cleared.
    return bAutoColor ? PageForeGndColor() : Color;
}

// --- text replacements --------------------------------------------------------------------------

void TrecZvk4SymbolAttachBranch::ReplaceText(const TrecZvk4ABCTextReplaceItem& ATextReplaceItem)
{
    if (ATextReplaceItem.IsInvalid())
        return;
    // The caller's item is const, so the line breaks are changed in a copy. A lone LF in the new
    // text stays as it is.
    TrecZvk4ABCTextReplaceItem item = ATextReplaceItem;
    item.NewText.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QString text = FABCText_Voice;
    // The voice text is stored when the replacement reports success; a text that grew past the
    // limit is cut again by the setter.
    if (ABC_TextReplaceItem_ApplyToText(text, item))
        SetABCText_Voice(text);
}

void TrecZvk4SymbolAttachBranch::ReplaceText(const QList<TrecZvk4ABCTextReplaceItem>& ATextReplaceItems)
{
    if (ATextReplaceItems.isEmpty())
        return;
    // Working from the back keeps the remaining positions valid: with replacements at 3 and 10,
    // doing 10 first leaves the text at 3 where it was.
    TZvk4ABCTextReplaceItems sorted = ATextReplaceItems;
    ABC_TextReplaceItems_Sort(sorted);
    for (const TrecZvk4ABCTextReplaceItem& item : sorted)
        ReplaceText(item);
}

// --- item text ----------------------------------------------------------------------------------

QString TrecZvk4SymbolAttachBranch::ToABCText() const
{
    // The order is a contract with ABC_SectionAttachments_ParseBranchValue, which reads by index:
    // bAutoAlign is field 0, the voice text field 4, bHide field 15. NoteStyleIndex and
    // AutoAlignInfo are not written.
    const QString sep = QStringLiteral(", ");
    QString s;
    s.reserve(FABCText_Voice.size() + ABCText_Lyrics.size() + 160);
    s += ABC_DataToText_Boolean(bAutoAlign) + sep;
    s += QString::number(InitMeter.FenZi) + sep;
    s += QString::number(InitMeter.FenMu) + sep;
    // Three decimals are kept, so 1.5 is written as 1.500 and finer parts are rounded off.
    s += QString::number(double(InitBeatPos_8thCount), 'f', 3) + sep;
    s += QLatin1Char('{') + FABCText_Voice + QLatin1Char('}') + sep;
    s += QLatin1Char('{') + ABCText_Lyrics + QLatin1Char('}') + sep;
    s += Transform.ToABCText(true) + sep;
    s += ABC_DataToText_UDLRFlags(Ocupy.Value) + sep;
    s += ABC_DataToText_Boolean(bForceUseSubStyle) + sep;
    s += ABC_DataToText_NoteSubStyle(SubStyleToForceUse) + sep;
    s += ABC_DataToText_FontUsage(FontUsageForLyric) + sep;
    s += ABC_DataToText_Color(Color) + sep;
    s += ABC_DataToText_Boolean(bAutoColor) + sep;
    s += ABC_DataToText_AttachBranchPlayMode(PlayMode) + sep;
    s += recPassIndex.ToABCText() + sep;
    s += ABC_DataToText_Boolean(bHide);
    return s;
}
