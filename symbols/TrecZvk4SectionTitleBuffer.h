#pragma once

#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"
#include "symbols/TrecZVk4SectionTitleItem.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <QList>
#include <QString>

// The song's title block: seven rich texts and the tops of their lines.
// Key, meters and tempo count only where written as brace-group elements
// ("{1=C,4/4}", "{J=96}").
struct TrecZvk4SectionTitleBuffer
{
    TZvk4TitleABCTextArray ABCTextArray{};
    TZvk4TitleLinePosArray LinePosArray{};

    TrecZvk4SectionTitleBuffer() { SetToDefault(); }

    // Empty texts; line tops 0, 0, a, 20, a, a, 20 with a = 16 under the new title
    // layout, else 13.
    void SetToDefault();
    void InitializeToSingleItem(TZvk4SectionTitleItemType AItemType, const QString& AText);
    void InitializeFromTitleAndKeyAndMeterAndTempo(const QString& ASongTitle, const TrecZvk4KeySignature& AKey,
                                                   const TrecZvk4Meter& AMeter, float ATempo);
    void UpdateFromItem(const TrecZVk4SectionTitleItem& AItem);
    void Trim();
    // Every text is blank.
    bool IsEmpty() const;

    QString GetText(TZvk4SectionTitleItemType AItemType) const;
    void SetText(TZvk4SectionTitleItemType AItemType, const QString& AText);

    // The seven items and the "LinePos" line, each ended by CR; ".Title" first when asked.
    QString ToABCText(bool bWithSectionName) const;
    // "{text}, " per item, then the seven line tops joined by ", "; in braces when asked.
    QString ToABCText_SingleLine(bool bWithDaKuoHao) const;

    QString GetTitleText(bool bRemoveSpace, bool bRemoveDaKuoHao) const;
    QString GetSubTitleText() const;
    // Without braces, every "\n" escape a CR LF.
    QString GetComposerText() const;
    // Meters of the key-and-meters elements of the KeyAndMeters text, else of the Expression.
    QList<TrecZvk4Meter> GetMeters() const;
    TrecZvk4Meter GetFirstMeter() const;
    TrecZvk4KeySignature GetFirstKeySignature() const;
    // Quarter notes per minute of the Expression's first tempo, else the KeyAndMeters'; 0 when none.
    float GetFirstTempo() const;
    void GetMelodyInfo2(TrecZvk4Meter& AInitMeter, TrecZvk4KeySignature& AInitKeySignature, float& AInitTempo) const;
    TrecZvk5MeterAndKeyAndTempo GetMeterAndKeyAndTempo() const;

    bool ChangeFirstKey(int NewFirstKey);
    bool ChangeInitTempo(float NewTempo);

    bool CheckForKeyAndMeters() const;
    bool CheckForSongNameScatterAlign() const;
    bool CheckForTempo() const;
};
