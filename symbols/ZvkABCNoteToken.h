#pragma once

#include "symbols/TZvk4ABCTokenReadMemo.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TrecZvk4DrumPitch.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4Pitch.h"
#include "symbols/TrecZvk4ABCArcStartingsInfoItem.h"
#include "symbols/TrecZvk4ArticulationInfoItem.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <QList>
#include <QString>
#include <QStringList>

using TZvk4PitchArray = QList<TrecZvk4Pitch>;

struct TrecZvk4ABCParseInfo_Note_ArcStartings
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TZvk4ABCArcStartingsInfoItems Value;
};

struct TrecZvk4ABCParseInfo_Note_Articulations
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TZvk4ArticulationInfoItems Value;
};

struct TrecZvk4ABCParseInfo_Note_Grace
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TZvk4PitchArray Value;
    TZvk4PitchArray Value2; // the pitches after ";" in the group
};

struct TrecZvk4ABCParseInfo_Note_Pitches
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TZvk4PitchArray Value;
};

struct TrecZvk4ABCParseInfo_Note_Duration
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TZvk4Duration Value = sdNone;
};

struct TrecZvk4ABCParseInfo_Note_ArcEndings
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    int Value = 0;
};

// The parse record of one note: its own header, then one sub-record per component.
struct TrecZvk4ABCParseInfo_Note : TrecZvk4ABCParseInfo_BasicSymbol
{
    TrecZvk4ABCParseInfo_Note_ArcStartings ArcStartings;
    TrecZvk4ABCParseInfo_Note_Articulations Articulations;
    TrecZvk4ABCParseInfo_Note_Grace Grace;
    TrecZvk4ABCParseInfo_Note_Pitches Pitches;
    TrecZvk4ABCParseInfo_Note_Duration Duration;
    TrecZvk4ABCParseInfo_SymbolControlOptions ControlOptions;
    TrecZvk4ABCParseInfo_Note_ArcEndings ArcEndings;

    void SetToInvalid();
    // The note symbol's data: duration, sorted chord pitches, graces and control options.
    void ToSymbolRecNote(TrecZvk4SymbolNote& ARec) const;
};

bool ABC_SymbolNote_ParsePitch(const QString& AText, const TQXRange& ARange, TrecZvk4Pitch& APitch, int& AEndPos);
// Pitches back to back; the unread rest is ignored. True with at least one.
bool ABC_SymbolNote_ParsePitches(const QString& AText, const TQXRange& ARange, TZvk4PitchArray& APitches,
                                 int& AEndPos);
// "[" pitches "]"; AEndPos is the "]".
bool ABC_SymbolNote_ParseChordInBrackets(const QString& AText, const TQXRange& ARange, TZvk4PitchArray& APitches,
                                         int& AEndPos);
bool ABC_SymbolNote_ParseDuration(const QString& AText, const TQXRange& ARange, TZvk4Duration& ADuration,
                                  int& AEndPos);
// A pitch and optional duration marks; the duration stays sdNone without marks.
bool ABC_SymbolNote_ParsePureNote(const QString& AText, const TQXRange& ARange, TrecZvk4MusicPureNote& APureNote,
                                  int& AEndPos);
// The same into a pure note whose options follow the duration read.
bool ABC_SymbolNote_ParsePureNote(const QString& AText, const TQXRange& ARange, TrecZvk4PureNote& APureNote,
                                  int& AEndPos);
// A run of "(" and "{(" ... "}" groups; depth 0 is the last one read.
bool ABC_SymbolNote_ParseArcStartings(const QString& AText, const TQXRange& ARange,
                                      TZvk4ABCArcStartingsInfoItems& AItems, int& AEndPos);
// The inside of an arc-information group, beginning with "(".
bool ABC_SymbolNote_ParseArcABCInfo(const QString& AText, const TQXRange& ARange, TrecZvk4ArcABCInfo& AInfo,
                                    int& AEndPos);
// The number of ")" in the run at the range start; at least one.
bool ABC_SymbolNote_ParseArcEndings(const QString& AText, const TQXRange& ARange, int& ACount, int& AEndPos);
// The inside of a grace group: pitches, then optionally ";" and more pitches.
bool ABC_SymbolNote_ParseGracePitches(const QString& AText, const TQXRange& ARange, TZvk4PitchArray& APitches,
                                      TZvk4PitchArray& APitches2, int& AEndPos);
// The inside of an articulation group: names separated by ","; others ignored.
bool ABC_SymbolNote_ParseArticulations(const QString& AText, const TQXRange& ARange,
                                       TZvk4ArticulationInfoItems& AItems, int& AEndPos);

// Kinds of a brace group met while reading a note.
enum TZvk4NoteBraceGroupKind
{
    nbgkUnmatched = 0,
    nbgkEmpty = 1,
    nbgkOther = 2,
    nbgkGrace = 3,
    nbgkArcInfo = 4,
    nbgkArticulations = 5,
    nbgkControlOptions = 6,
};
TZvk4NoteBraceGroupKind ABC_SymbolNote_ClassifyBraceGroup(const QString& AText, const TQXRange& ARange,
                                                          int& AEndPos);

// A drum text in braces, without spaces; the code-0 character when nothing is left.
bool ABC_Scan_ParseDrumTextInBraces(const QString& AText, const TQXRange& ARange, QString& ADrumText,
                                    int& AEndPos);
// Splits typed drum text into names (brace groups, or single non-space characters).
bool ABC_SymbolNote_ParseDrumText(const QString& AText, QStringList& ANames, QList<TrecZvk4DrumPitch>& ADrumPitches,
                                  QString& ANormalizedText);

// One note at the range start; AEndPos is the last character of its last component. A reader
// moving through one token passes the token's memo: a failed reading marks every place from
// which the same reading would fail again, and those are not read twice.
bool ABC_SymbolNote_ParseNote(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Note& ANote,
                              int& AEndPos, TZvk4ABCTokenReadMemo* AMemo = nullptr);
// The text read from its start as one note (it need not use the whole text); the
// duration stays sdNone without duration marks.
bool ABC_SymbolNote_TextToSymbolRec(const QString& AText, TrecZvk4SymbolNote& ARec);
