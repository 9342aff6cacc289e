/*
 * Keeps, steps and prints the text of a percussion note. The flag decides how the text is read, so
 * the same character can be a rest or a chord in one mode and not in the other. SetChars limits
 * the length, while the getters also cope with an empty text and treat it as the code-0 character.
 */
#include "foundation/TrecZvk4DrumPitch.h"

namespace {

const QChar cCode0(0);

QString HexEscape(char16_t ACode)
{
    // Pads to four digits, so code 0x41 becomes "\x0041".
    return QStringLiteral("\\x") + QString::number(ACode, 16).rightJustified(4, u'0');
}

} // namespace

const QString& TrecZvk4DrumPitch::DefaultChar()
{
    // This text has length 1, so isEmpty is false for it and the tests below must look for both
    // forms.
    static const QString s(cCode0);
    return s;
}

void TrecZvk4DrumPitch::SetToDefault()
{
    DrumChar = DefaultChar();
    bUseCoreFont = false;
}

void TrecZvk4DrumPitch::InitiallizeToX()
{
    DrumChar = DefaultChar();
    bUseCoreFont = true;
}

void TrecZvk4DrumPitch::InitiallizeToSmallX()
{
    // IsX does not accept this character; it is handled as ordinary text.
    DrumChar = QString(QChar(0xFF58));
    bUseCoreFont = false;
}

void TrecZvk4DrumPitch::Initiallize(const QString& ADrumChar, bool AbUseCoreFont)
{
    bUseCoreFont = AbUseCoreFont;
    SetChars(ADrumChar);
}

void TrecZvk4DrumPitch::SetChars(const QString& Value)
{
    DrumChar = Value.isEmpty() ? DefaultChar() : Value.left(cMaxCharCount);
}

QChar TrecZvk4DrumPitch::GetChar() const
{
    return DrumChar.isEmpty() ? cCode0 : DrumChar.at(0);
}

QString TrecZvk4DrumPitch::GetChars() const
{
    if (DrumChar.isEmpty())
        return DefaultChar();
    // Further characters stay in DrumChar but are not returned in this mode.
    if (bUseCoreFont)
        return DrumChar.left(1);
    return DrumChar.left(cMaxCharCount);
}

bool TrecZvk4DrumPitch::IsMultiChars() const
{
    return DrumChar.size() > 1;
}

bool TrecZvk4DrumPitch::IsExternalMultiChars() const
{
    return !bUseCoreFont && IsMultiChars();
}

bool TrecZvk4DrumPitch::IsRest() const
{
    return !bUseCoreFont && DrumChar == QStringLiteral("0");
}

bool TrecZvk4DrumPitch::IsValid() const
{
    return !DrumChar.isEmpty() && DrumChar != QString(cCode0);
}

bool TrecZvk4DrumPitch::IsX() const
{
    if (DrumChar.isEmpty() || DrumChar == QString(cCode0))
        return true;
    if (bUseCoreFont)
        return false;
    return DrumChar == QStringLiteral("X") || DrumChar == QString(QChar(216));
}

void TrecZvk4DrumPitch::NextChar()
{
    const char16_t c = GetChar().unicode();
    if (c == 0)
        return;
    // Steps from the first character and replaces the whole text: "ABC" becomes "B".
    DrumChar = QString(QChar(c < 0xFFFF ? char16_t(c + 1) : c));
}

void TrecZvk4DrumPitch::PrevChar()
{
    const char16_t c = GetChar().unicode();
    if (c == 0)
        return;
    DrumChar = QString(QChar(c > 1 ? char16_t(c - 1) : c));
}

bool TrecZvk4DrumPitch::IsShouFengQinChord(int& AChordLevel) const
{
    return ShouFengQinChordTest(bUseCoreFont, DrumChar, AChordLevel);
}

bool TrecZvk4DrumPitch::ShouFengQinChordTest(bool AbUseCoreFont, const QString& AText, int& AChordLevel)
{
    AChordLevel = 0;
    if (AText.size() != 1)
        return false;
    const char16_t c = AText.at(0).unicode();
    if (AbUseCoreFont)
    {
        for (char16_t start : {char16_t(0xF148), char16_t(0xF256), char16_t(0xF16F)})
        {
            if (c >= start && c < start + 7)
            {
                // The level counts from 1 within the run: 0xF14A in the run from 0xF148 gives 3.
                AChordLevel = c - start + 1;
                return true;
            }
        }
        return false;
    }
    // These are the circled digits 1 to 7 of Unicode.
    if (c >= 0x2460 && c <= 0x2466)
    {
        AChordLevel = c - 0x2460 + 1;
        return true;
    }
    return false;
}

QString TrecZvk4DrumPitch::ToEditText() const
{
    if (bUseCoreFont)
    {
        const QChar c = GetChar();
        return c.unicode() == 0 ? QString() : HexEscape(c.unicode());
    }
    const QString s = GetChars();
    return s == QString(cCode0) ? QString() : s;
}

QString TrecZvk4DrumPitch::ToABCText(bool bWithX) const
{
    if (IsRest())
        return QStringLiteral("0");
    QString body;
    // Several characters must be handled before the single-character branch, since GetChar would
    // drop all but the first.
    if (IsExternalMultiChars())
        body = QStringLiteral("{%1}").arg(GetChars());
    else if (!IsX())
    {
        const char16_t c = GetChar().unicode();
        // Codes outside this range are escaped: 0xFF58 is above 61439 and becomes "\xff58".
        body = (c >= 256 && c <= 61439) ? QString(QChar(c)) : HexEscape(c);
    }
    // The letter's case carries bUseCoreFont. The plain mark has an empty body, so it prints as
    // the prefix alone; a rest has already returned without one.
    if (bWithX)
        body.prepend(bUseCoreFont ? u'x' : u'X');
    return body;
}
