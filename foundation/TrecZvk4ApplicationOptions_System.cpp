/*
 * Turns the part name text into a list and stores the system options in a byte image. WriteTo and
 * ReadFrom use the same fixed offsets from ABase, so an offset must be changed in both.
 */
#include "foundation/TrecZvk4ApplicationOptions_System.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TZvkByteImage.h"

QStringList TrecZvk4ApplicationOptions_System::GetPartNames() const
{
    QString text = PartNameList;
    // After both replacements a line may end in CRLF, CR or LF alike.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList r;
    for (const QString& line : text.split(QLatin1Char('\n')))
    {
        // Trimming comes before unescaping, so spaces produced by an escape stay in the name. The
        // second trim only tests for blank names.
        const QString name = ABC_UnescapeText(line.trimmed());
        if (!name.trimmed().isEmpty())
            r << name;
    }
    return r;
}

void TrecZvk4ApplicationOptions_System::WriteTo(TZvkByteImage& AImage, int ABase) const
{
    AImage.PutByte(ABase + 0, DefaultBraceStyle);
    AImage.PutBool(ABase + 1, bEnablePartName);
    // The extra character is room for a terminator: 5001 characters of 2 bytes take 10002, so with
    // the 2 bytes before them Voices starts at 10004.
    AImage.PutCharArray(ABase + 2, PartNameListMaxLength + 1, PartNameList);
    for (int i = 0; i < 16; ++i)
        AImage.PutInt(ABase + 10004 + 4 * i, Voices[i]);
    AImage.PutFloat(ABase + 10068, BracePosX_DeltaCoef);
}

void TrecZvk4ApplicationOptions_System::ReadFrom(const TZvkByteImage& AImage, int ABase)
{
    const std::uint8_t brace = AImage.GetByte(ABase + 0);
    // A byte beyond the last known style falls back to absZhiKuoHao.
    DefaultBraceStyle = brace <= std::uint8_t(absHuaKuoHao3_Hide) ? TZvk4AttachBraceStyle(brace) : absZhiKuoHao;
    bEnablePartName = AImage.GetBool(ABase + 1);
    PartNameList = AImage.GetCharArray(ABase + 2, PartNameListMaxLength + 1);
    for (int i = 0; i < 16; ++i)
        Voices[i] = AImage.GetInt(ABase + 10004 + 4 * i);
    BracePosX_DeltaCoef = AImage.GetFloat(ABase + 10068, 0.0f);
}
