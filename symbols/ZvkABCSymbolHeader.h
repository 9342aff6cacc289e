#pragma once

#include "symbols/TZvk4InlineChangeAction_AWCoef.h"

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4Rotate.h"
#include "foundation/TrecZvk4SymbolTransform2.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class TZvk4ABCTokenReadMemo;

// Kinds of the typed token ranges inside a parsed symbol.
enum TZvk4ABCTokenType : std::uint8_t
{
    ttUnknown,
    ttGeneral,
    ttControlOptions,
    ttTitleItemName,
    ttTitleItemText,
    ttSectionName,
    ttSectionItemName,
    ttHorzLocation,
    ttPageLocation,
    ttFontUsage,
    ttAttachOftenTypeName,
    ttFontInfo_Param,
    ttString,
    ttNumber,
    ttBool,
    ttFontStyle,
    ttOcupy,
    ttNoteSubStyle,
    ttOffset,
    ttRotate,
    ttLineSymbolContinueStyle,
    ttOpionName,
    ttOptionValue,
    ttAttachBranchAutoAlign,
    ttAttachBranchVoice,
    ttAttachBranchLyrics,
    ttBarline_Pure,
    ttBarline_Pure_Barline,
    ttBarline_FangZi,
    ttAccompMarker,
    ttText,
    ttReturn,
    ttLyricPrefix,
    ttKeyAndMeters,
    ttNote_Pitches,
    ttNote_Duration,
    ttNote_Grace,
    ttNote_Articulations,
    ttNote_ArcStartings,
    ttNote_ArcEndings,
    ttBarlinesAndNotesToSkip,
    ttPureLyric,
    ttSectionAttachmentsItemHeader,
    ttSectionPageItemHeader,
    ttReserved,
};

// What a parse record (or one component of it) holds.
enum TZvk4ABCParseInfoType : std::uint8_t
{
    pitInvalid,
    pitNote,
    pitNote_ArcStartings,
    pitNote_Articulations,
    pitNote_Grace,
    pitNote_Pithces,
    pitNote_Duration,
    pitNote_ArcEndings,
    pitSymbolControlOptions,
    pitBarline,
    pitBarline_Pure,
    pitBarline_FangZi,
    pitAccompMarker,
    pitReturn,
    pitMeter,
    pitKey,
    pitOption,
    pitFontInfo,
    pitSectionItem_Attachments,
    pitSectionItem_Attachments_Header,
    pitSectionItem_Attachments_Text,
    pitSectionItem_Attachments_FangZi,
    pitSectionItem_Attachments_Arc,
    pitSectionItem_Attachments_Dynamic,
    pitSectionItem_Attachments_Often,
    pitSectionItem_Attachments_Lyric,
    pitSectionItem_Attachments_Branch,
    pitSectionItem_Attachments_Brace,
    pitSectionItem_Page,
    pitSectionItem_Page_Header,
    pitSectionItem_Page_Value,
    pitPureLyric,
    pitLyric,
    pitLocationPrefix,
    pitHorzLocation,
    pitBarlinesAndNotesToSkip,
    pitText,
    pitText_WhiteSpace,
    pitText_Text,
    pitText_KeyAndMeters,
    pitText_PureNote,
    pitText_Gap,
    pitText_Tempo,
    pitText_Grace,
    pitText_Chord,
    pitText_BarNumber,
    pitText_Rectangle,
    pitText_Ellipse,
    pitText_Arc,
    pitPageSymbol_Value,
    pitReserved,
};

// In-place edits of a highlighted attachment.
enum TZvk4InlineChangeAction : std::uint8_t
{
    aticaNone,
    aticaMoveUp_Small,
    aticaMoveUp_Large,
    aticaMoveDown_Small,
    aticaMoveDown_Large,
    aticaMoveLeft_Small,
    aticaMoveLeft_Large,
    aticaMoveRight_Small,
    aticaMoveRight_Large,
    aticaSizeXY_Enlarge_Small,
    aticaSizeXY_Enlarge_Large,
    aticaSizeXY_Narrow_Small,
    aticaSizeXY_Narrow_Large,
    aticaSizeX_Enlarge_Small,
    aticaSizeX_Enlarge_Large,
    aticaSizeX_Narrow_Small,
    aticaSizeX_Narrow_Large,
    aticaSizeY_Enlarge_Small,
    aticaSizeY_Enlarge_Large,
    aticaSizeY_Narrow_Small,
    aticaSizeY_Narrow_Large,
    aticaLength_Horz_Narrow_Large,
    aticaLength_Horz_Enlarge_Large,
    aticaLength_Horz_Narrow_Small,
    aticaLength_Horz_Enlarge_Small,
    aticaLength_Vert_Narrow_Large,
    aticaLength_Vert_Enlarge_Large,
    aticaLength_Vert_Narrow_Small,
    aticaLength_Vert_Enlarge_Small,
    aticaRotate_Clockwise_Large,
    aticaRotate_CounterClockwise_Large,
    aticaRotate_Clockwise_Small,
    aticaRotate_CounterClockwise_Small,
    aticaMirror,
    aticaRotate180,
    aticaRotate180AndMirror,
};


struct TrecZvk4ABCTokenInfoItem
{
    TZvk4ABCTokenType aType = ttUnknown;
    TQXRange ABCTextRange;

    void Initialize(TZvk4ABCTokenType AaType, const TQXRange& AAbcTextRange)
    {
        aType = AaType;
        ABCTextRange = AAbcTextRange;
    }

    friend bool operator==(const TrecZvk4ABCTokenInfoItem&, const TrecZvk4ABCTokenInfoItem&) = default;
};

using TZvk4ABCTokenItems = QList<TrecZvk4ABCTokenInfoItem>;

// What was read, where it stands, and its typed token ranges in reading order.
struct TrecZvk4ABCParseInfo_SymbolHeader
{
    TZvk4ABCParseInfoType aType = pitInvalid;
    TQXRange ABCTextRange;
    TZvk4ABCTokenItems TokenItems;

    void SetToInvalid();
    bool IsValid() const { return aType != pitInvalid; }
    // The header of a lyrics line without a prefix of its own.
    void InitializeToLyrics(const TQXRange& AABCTextRange);
    // Sets type and range and makes the token list one item of AToken over the range.
    void InitializeWithToken(TZvk4ABCParseInfoType AType, const TQXRange& ARange, TZvk4ABCTokenType AToken);
    bool IsNote() const { return aType == pitNote; }
    bool IsBasicSymbol() const;
};

// Base of the parse records the voice-token reader allocates; the header's type tells
// the record type (note, barline, accompaniment marker, line break, meter, text).
struct TrecZvk4ABCParseInfo_BasicSymbol
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;

    virtual ~TrecZvk4ABCParseInfo_BasicSymbol() = default;
    bool IsValid() const { return Header.IsValid(); }
};

struct TrecZvk4ABCParseInfo_SymbolControlOptions
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolControlOptions Value;

    void SetToInvalid();
    bool IsValid() const { return Header.IsValid(); }
};

using PZvk4ABCParseInfo_BasicSymbol = std::unique_ptr<TrecZvk4ABCParseInfo_BasicSymbol>;

// The symbol that begins at the range start of a voice token: a meter (tried first when
// the second or third character is "/"), a note (a quarter when written without
// duration marks), a barline, an accompaniment marker, a quoted text or a line break.
// The record type follows Header.aType; nullptr when none reads.
// A reader moving through one token passes the token's memo (see TZvk4ABCTokenReadMemo).
PZvk4ABCParseInfo_BasicSymbol ABC_ParseBasicSymbolToken(const QString& AText, const TQXRange& ARange, int& AEndPos,
                                                        TZvk4ABCTokenReadMemo* AMemo = nullptr);

void ABC_TokenItems_Add(TZvk4ABCTokenItems& AItems, TZvk4ABCTokenType AType, const TQXRange& ARange);
void ABC_TokenItems_AddItems(TZvk4ABCTokenItems& AItems, const TZvk4ABCTokenItems& AOther);
// The first item of the kind; nullptr when none.
const TrecZvk4ABCTokenInfoItem* ABC_TokenItems_Find(const TZvk4ABCTokenItems& AItems, TZvk4ABCTokenType AType);
// The range of the first item of the kind; (-1, 0) when none.
TQXRange ABC_TokenItems_GetRange(const TZvk4ABCTokenItems& AItems, TZvk4ABCTokenType AType);

// "{C:" ... "}" at the range start; AEndPos is the "}". The options start from defaults.
bool ABC_Parse_ControlOptionsGroup(const QString& AText, const TQXRange& ARange,
                                   TrecZvk4SymbolControlOptions& AOptions, int& AEndPos);
// "C:" (any case), the spacing coefficient, then optionally "," hide level "," connection.
bool ABC_Parse_ControlOptions(const QString& AText, const TQXRange& ARange, TrecZvk4SymbolControlOptions& AOptions,
                              int& AEndPos);
// A coefficient (not below -0.01) and an optional "(" list ")" of up to seven dash spacings.
bool ABC_Parse_AWCoefWithRightLines(const QString& AText, const TQXRange& ARange,
                                    TrecZvk4SymbolControlOptions_AWCoef& AAWCoef, int& AEndPos);
// "(" x "," y ")" with nothing in between; (0, 0) on failure.
bool ABC_Parse_PointF(const QString& AText, const TQXRange& ARange, TGPPointF& APoint, int& AEndPos);
// "Rotate" (any case) and an angle.
bool ABC_ParseRotate(const QString& AText, const TQXRange& ARange, TrecZvk4Rotate& ARotate, int& AEndPos);
// "{" Sx, Sy, bMirror, bItalic, Rotate "}"; pieces that do not read keep their defaults.
bool ABC_Parse_Transform2Group(const QString& AText, const TQXRange& ARange, TrecZvk4SymbolTransform2& ATransform,
                               TZvk4ABCTokenItems& ATokenItems, int& AEndPos);
