#pragma once

#include "foundation/TZvk4AttachBraceStyle.h"

#include <QString>
#include <QStringList>

// How the parts of a full score are grouped into systems.
struct TrecZvk6SystemLineLayoutParams
{
    int TotalPartsCount = 2;
    int ExtraLinePartsCount = 0;
    bool bWithPartNames = false;
    // One part name per line; blank lines are skipped; "\n" inside a name is a line break.
    QString PartNames;
    TZvk4AttachBraceStyle BraceStyle = absZhiKuoHao;
    bool bWithSolidLine = false;

    void SetToDefault();
    // 0 < ExtraLinePartsCount < TotalPartsCount.
    bool GetbWithExtraLine() const;
    int GetExtraLinesCount() const;
    bool HasPartName() const;
    // The APartIndex-th non-blank line, trimmed, with "\n" as CR LF; empty without part names.
    QString GetPartNameFromPartIndex(int APartIndex) const;
    void SetPartNamesFromStrings(const QStringList& AStrings);
};
