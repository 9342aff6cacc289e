#pragma once

#include "symbols/TZvk4FangZiContinueType.h"

#include <QList>
#include <QString>

// The parts of a volta text "label[+[letter][offset]]": the label, the continue types coded by a
// letter "A".."L" (4 x left + right) and an extra vertical offset. The continue types and the
// offset are for the score model, which places and breaks the bracket.
struct TrecZvk4FangZiTextInfo
{
    QString RealText = QStringLiteral("1.");
    float ExtraYOffset = 0.0f;
    TZvk4FangZiContinueType_Left ContinueType_Left = fzctlLineEnd;
    TZvk4FangZiContinueType_Right ContinueType_Right = fzctrLineStart;

    void SetToDefault() { *this = TrecZvk4FangZiTextInfo(); }
    bool ValueIsDefault_ContinueType() const
    {
        return ContinueType_Left == fzctlLineEnd && ContinueType_Right == fzctrLineStart;
    }
    bool ValueIsDefault_ExtraYOffset() const { return ExtraYOffset == 0.0f; }
};

// Splits a volta text; a tail after "+" that is no number leaves the offset 0.
TrecZvk4FangZiTextInfo GetInfoFromABCText(const QString& ABCText);
// The label without blanks, with "+", the letter and the offset ("%.2f") when any of them is
// not the default.
QString GetABCTextFromInfo(const TrecZvk4FangZiTextInfo& AInfo);
// The verse numbers a label names, ascending: "1.2." is 1 and 2, "1-3" is 1 to 3, "II." is 2.
// A range that falls, or that names more than cFangZiMaxRangeVerses verses, names none.
QList<int> GetVerseArrayFromRealText(const QString& ARealText);

inline constexpr int cFangZiMaxRangeVerses = 99;
