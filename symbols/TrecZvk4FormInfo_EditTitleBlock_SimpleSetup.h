#pragma once

#include <QString>
#include <QStringList>

// The records of the title block's simple set-up dialogs, each turning a few choices into the
// text of one title line.

// The keys and meters the key-and-meters set-up offers, in list order.
const QStringList& TitleBlockSimpleSetup_KeyList();
const QStringList& TitleBlockSimpleSetup_MeterList();

struct TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters
{
    int Key = 0;          // into the key list; -1 none
    int ExtraKey = -1;    // an alternative key; -1 none
    int OctaveShift = 0;  // -1 lower, 0 none, 1 higher
    bool bUseKuoHaoForExtraKey = false;
    int Meter = 5;        // into the meter list; -1 none
    int ExtraMeter1 = -1;
    int ExtraMeter2 = -1;

    void SetToDefault();
    bool KeyIsInvalid() const;
    void SetKeyToInvalid() { Key = -1; }
    bool MeterIsInvalid() const;
    void SetMeterToInvalid() { Meter = -1; }
    // "{1=C,4/4}", "{1=bBg}", "{1=G} ( {A} )  {2/4}" ...; empty without key and meter.
    QString ToABCText() const;
};

struct TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy
{
    QString sWordsBy;
    QString sMusicBy;

    void SetToDefault();
    // A "," inside a name becomes the full-width "，", so it does not split the credits.
    void Check();
    // "{words,music}"; empty when either name is blank.
    QString ToABCText() const;
};

struct TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Expression
{
    QString sExpression;
    QString sTempo = QStringLiteral("120");
    int BeatUnit = 0; // 0 quarter, 1 eighth, 2 dotted quarter, 3 half, 4 dotted half
    bool bForTempoChange = false;

    void SetToDefault();
    // "{J=120}  欢快地"; no tempo part when the tempo is no number.
    QString ToABCText() const;
};

struct TrecZvk4FormInfo_EditTitleBlock_SimpleSetup_Title
{
    QString sTitle;
    bool bScatterAlign = false;

    void SetToDefault();
    QString ToABCText() const;
};
