/*
 * Answers questions about the grouping of parts and looks up part names in one multi-line text.
 * The text is split afresh at each query, so there is no cached list to keep in step with
 * PartNames.
 */
#include "foundation/TrecZvk6SystemLineLayoutParams.h"

#include <QRegularExpression>

namespace {

QStringList NonBlankLines(const QString& AText)
{
    // CR LF comes first in the pattern so that the pair matches as one break.
    static const QRegularExpression cLineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList result;
    for (const QString& line : AText.split(cLineBreak))
    {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            result.append(t);
    }
    return result;
}

} // namespace

void TrecZvk6SystemLineLayoutParams::SetToDefault()
{
    *this = TrecZvk6SystemLineLayoutParams();
}

bool TrecZvk6SystemLineLayoutParams::GetbWithExtraLine() const
{
    return ExtraLinePartsCount > 0 && ExtraLinePartsCount < TotalPartsCount;
}

int TrecZvk6SystemLineLayoutParams::GetExtraLinesCount() const
{
    return ExtraLinePartsCount;
}

bool TrecZvk6SystemLineLayoutParams::HasPartName() const
{
    return !NonBlankLines(PartNames).isEmpty();
}

QString TrecZvk6SystemLineLayoutParams::GetPartNameFromPartIndex(int APartIndex) const
{
    if (!bWithPartNames)
        return QString();
    const QStringList lines = NonBlankLines(PartNames);
    if (APartIndex < 0 || APartIndex >= lines.size())
        return QString();
    QString name = lines[APartIndex];
    // Done after the split, so a typed backslash and n breaks the line within one name instead of
    // starting another part's name.
    name.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return name;
}

void TrecZvk6SystemLineLayoutParams::SetPartNamesFromStrings(const QStringList& AStrings)
{
    // Blank strings take no index when read back: "A", "", "B" gives B at index 1.
    PartNames = AStrings.join(QStringLiteral("\r\n"));
}
