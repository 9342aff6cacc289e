/*
 * Fills a favourite slot, turns it into a note or a hint, and stores it as one line of text that
 * can be read back. The setters replace validity, drum pitch and voice together, so nothing of an
 * earlier content stays behind. ToText and FromText are a pair and must agree on the order of the
 * four pieces and on the hex form of a music-font character. FromText fills the record as it goes,
 * so after false it may hold part of the line and should not be used.
 */
#include "app/TrecFavoriteDrumPitchItem.h"

#include "abcscanner/ZvkABCScanner.h"
#include "symbols/ZvkABCFieldValues.h"

namespace
{

constexpr char16_t cStarChar = 0xF523;

// Padding on the left keeps the code four digits wide: 0x41 gives "0041" and 0xF523 gives "f523".
QString Hex4(char16_t ACode)
{
    return QString::number(ACode, 16).rightJustified(4, u'0');
}

// Hexadecimal digits only, the value within 0..65535.
bool ParseCharCode(const QString& AText, char16_t& ACode)
{
    int value = 0;
    for (const QChar c : AText)
    {
        const int digit = ABC_HexDigitValue(c);
        if (digit < 0)
            return false;
        value = value * 16 + digit;
        // Testing after each digit keeps value small enough that the next multiplication cannot
        // overflow, however long the text is: at most 65535 * 16 + 15.
        if (value > 0xFFFF)
            return false;
    }
    ACode = char16_t(value);
    // An empty text passes the loop without a digit, so it is refused here; ACode has then been
    // set to 0.
    return !AText.isEmpty();
}

} // namespace

void TrecFavoriteDrumPitchItem::InitializeToInvalid()
{
    bValid = false;
    DrumPitch.SetToDefault();
    Voice = -1;
}

void TrecFavoriteDrumPitchItem::InitializeToX()
{
    bValid = true;
    DrumPitch.InitiallizeToX();
    Voice = -1;
}

void TrecFavoriteDrumPitchItem::InitializeToSmallX()
{
    bValid = true;
    DrumPitch.InitiallizeToSmallX();
    Voice = -1;
}

void TrecFavoriteDrumPitchItem::InitializeToStar()
{
    bValid = true;
    DrumPitch.Initiallize(QString(QChar(cStarChar)), true);
    Voice = -1;
}

void TrecFavoriteDrumPitchItem::InitializeToExternalChar(const QString& AChar)
{
    bValid = true;
    DrumPitch.Initiallize(AChar, false);
    Voice = -1;
}

void TrecFavoriteDrumPitchItem::InitializeToInternalChar(const QString& AChar)
{
    bValid = true;
    DrumPitch.Initiallize(AChar, true);
    Voice = -1;
}

TrecZvk4PureNote TrecFavoriteDrumPitchItem::ToPureNote() const
{
    TrecZvk4PureNote note;
    note.Initialize_ToDrumPitch(DrumPitch.DrumChar, DrumPitch.bUseCoreFont, sd4th);
    return note;
}

QString TrecFavoriteDrumPitchItem::GetHint() const
{
    if (IsInvalid())
        return QStringLiteral("(空)");
    if (IsX())
        return QStringLiteral("节奏音符X");
    const QString kind = DrumPitch.bUseCoreFont ? QStringLiteral("内部锣鼓经") : QStringLiteral("外部锣鼓经");
    const QString chars = DrumPitch.bUseCoreFont ? QStringLiteral("Unicode=") + Hex4(DrumPitch.GetChar().unicode())
                                                 : DrumPitch.GetChars();
    // Voices are stored from 0 and shown from 1, so a stored 0 reads as 1.
    const QString voice = Voice >= 0 ? QStringLiteral("音色号：%1").arg(Voice + 1) : QString();
    // One arg call with three strings fills the places in a single pass, so a "%1" among the
    // characters is not replaced in turn.
    return QStringLiteral("%1, %2, %3").arg(kind, chars, voice);
}

QString TrecFavoriteDrumPitchItem::ToText() const
{
    QString chars;
    if (!DrumPitch.IsX())
        chars = DrumPitch.bUseCoreFont ? Hex4(DrumPitch.GetChar().unicode()) : DrumPitch.GetChars();
    return QStringLiteral("%1, %2, %3, %4")
        .arg(ABC_DataToText_Boolean(bValid), ABC_DataToText_Boolean(DrumPitch.bUseCoreFont), chars,
             QString::number(Voice));
}

bool TrecFavoriteDrumPitchItem::FromText(const QString& AText)
{
    InitializeToX();
    if (AText.isEmpty())
        return false;
    const QList<TQXRange> pieces =
        ABC_Scan_SplitBySeparator(AText, TQXRange(0, int(AText.size())), u',', false, true);
    // Pieces after the fourth are ignored.
    if (pieces.size() < 4)
        return false;
    const auto piece = [&](int AIndex) { return AText.mid(pieces[AIndex].StartIndex, pieces[AIndex].Length); };
    int end = -1;
    bool bCoreFont = false;
    if (!ABC_Scan_ParseBoolean(AText, pieces[0], bValid, end) || !ABC_Scan_ParseBoolean(AText, pieces[1], bCoreFont, end))
        return false;
    QString chars = piece(2);
    // The splitter keeps a piece of spaces whole: that is the empty piece of X.
    if (chars.count(u' ') == chars.size())
        chars.clear();
    if (chars.isEmpty())
        DrumPitch.Initiallize(QString(), bCoreFont);
    else if (bCoreFont)
    {
        char16_t code = 0;
        // Fewer than four digits are accepted too: "41" gives the same character as "0041".
        if (!ParseCharCode(chars, code))
            return false;
        DrumPitch.Initiallize(QString(QChar(code)), true);
    }
    else
        DrumPitch.Initiallize(chars, false);
    const TQXRange voice = pieces[3];
    // The number must end on the last character of its piece, so "12a" is refused although it
    // starts with digits.
    if (!ABC_Scan_ParseInteger(AText, voice, Voice, end) || end != voice.StartIndex + voice.Length - 1)
        return false;
    // Only the upper limit is tested here, which lets -1, no voice, be read back.
    return Voice < 128;
}
