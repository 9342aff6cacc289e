/*
 * Reads a help text, parses it into categories holding captioned items, and offers numbered
 * captions and stepping over the result. The loader delivers plain lines, the parser turns them
 * into a TCategoryItems, and the caption and navigation functions address that tree by zero-based
 * TIdPair values. The only shared state that callers can change is the source file name; it has to
 * be set before loading, and each load reads the file anew.
 */
#include "ui/ZvkOperatingInstruction.h"

#include <QFile>
#include <QStringDecoder>

// Outside any namespace, as the resource initialiser requires.
static bool InitHelpResources()
{
    Q_INIT_RESOURCE(zvkhelp);
    return true;
}

namespace
{

QString& SourceFile()
{
    // Constructed on first use, so setting the name does not depend on the order in which static
    // objects are initialised.
    static QString name;
    return name;
}

const QString cCrLf = QStringLiteral("\r\n");

// Two digits at least.
QString Number2(int AValue)
{
    // Pads with zeros: 7 gives "07", while 123 stays "123".
    return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0'));
}

} // namespace

void OperatingInstruction_SetSourceFile(const QString& AFileName)
{
    SourceFile() = AFileName;
}

QStringList LoadStringsOfOperatingInstruction()
{
    // A local static runs the registration once, before the first ":/help/" path is opened.
    static const bool bLoaded = InitHelpResources();
    (void)bLoaded;
    const QString name =
        SourceFile().isEmpty() ? QStringLiteral(":/help/") + QString::fromUtf16(cOperatingInstructionFileName)
                               : SourceFile();
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const auto encoding = QStringConverter::encodingForData(bytes);
    // The encoding is detected from a byte-order mark; data without one is read as UTF-16LE, so a
    // UTF-8 file needs its mark.
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf16LE));
    QString text = decoder.decode(bytes);
    // A mark left in front would keep the first line from matching "***" or "---" in the parser.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return {};
    // CRLF pairs go first; otherwise the lone CR step would turn each pair into two line ends.
    text.replace(cCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting after a final line end yields one extra empty string: "a\nb\n" should count as two
    // lines, not three.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

bool OperatingInstruction_IsBlank(const QString& AText)
{
    // Control characters and the ASCII space count as blank, and so does an empty text; an
    // ideographic space counts as content.
    for (const QChar c : AText)
        if (c > QLatin1Char(' '))
            return false;
    return true;
}

QString OperatingInstruction_ReformatText(const QString& AText)
{
    QString text = AText;
    // Doubles every line end, then shortens longer runs in two passes. A single end becomes 2 and
    // stays so; a blank line, 2 ends, goes 4, 3, 2; a run of 3 goes 6, 4, 3.
    text.replace(cCrLf, cCrLf + cCrLf);
    const QString three = cCrLf + cCrLf + cCrLf;
    const QString two = cCrLf + cCrLf;
    text.replace(three, two);
    text.replace(three, two);
    return text;
}

TCategoryItems OperatingInstruction_Parse(const QStringList& ALines)
{
    TCategoryItems result;
    TCategoryItem_Level2 current;
    // Stores a copy of the current item, or drops it when there is no category yet or its caption
    // or text is blank. It does not reset current, so the marker branches do that themselves.
    const auto finish = [&] {
        if (!result.Items.isEmpty() && !OperatingInstruction_IsBlank(current.Caption) &&
            !OperatingInstruction_IsBlank(current.Text))
            result.Items.last().Items.append(current);
    };
    const qsizetype count = ALines.size();
    qsizetype i = 0;
    while (i < count)
    {
        const QString& line = ALines.at(i);
        if (line.startsWith(QLatin1String("***")))
        {
            finish();
            current = {};
            // A header takes three lines, marker, title and one skipped unchecked, and needs at
            // least one line after it. With 10 lines a marker at index 6 is read, while one at 7
            // ends the parse.
            if (i >= count - 3)
                break;
            const QString& title = ALines.at(i + 1);
            // A blank title opens no category, so items that follow join the previous one.
            if (!OperatingInstruction_IsBlank(title))
                result.Items.append({title, {}});
            i += 3;
        }
        else if (line.startsWith(QLatin1String("---")))
        {
            finish();
            current = {};
            if (i >= count - 3)
                break;
            current.Caption = ALines.at(i + 1);
            i += 3;
        }
        else
        {
            // Empty lines before the first text are overwritten here, so the text starts at its
            // first non-empty line.
            if (current.Text.isEmpty())
                current.Text = line;
            else
                current.Text += cCrLf + line;
            // No marker follows the last line, so the open item is stored here.
            if (i == count - 1)
                finish();
            ++i;
        }
    }
    for (TCategoryItem_Level1& category : result.Items)
        for (TCategoryItem_Level2& item : category.Items)
            item.Text = OperatingInstruction_ReformatText(item.Text);
    return result;
}

QString OperatingInstruction_CategoryCaption(const TCategoryItems& AItems, int ACatId)
{
    if (ACatId < 0 || ACatId >= AItems.Items.size())
        return {};
    return Number2(ACatId + 1) + QLatin1Char(' ') + AItems.Items.at(ACatId).Title;
}

bool OperatingInstruction_IsValid(const TCategoryItems& AItems, const TIdPair& AId)
{
    // The category is checked first, as at() on the second line needs a valid CatId.
    return AId.CatId >= 0 && AId.CatId < AItems.Items.size() && AId.ItemId >= 0 &&
           AId.ItemId < AItems.Items.at(AId.CatId).Items.size();
}

QString OperatingInstruction_ItemCaption(const TCategoryItems& AItems, const TIdPair& AId)
{
    if (!OperatingInstruction_IsValid(AItems, AId))
        return {};
    // Ids count from 0 and captions from 1: {0, 2} gives "0103: " and the caption.
    return Number2(AId.CatId + 1) + Number2(AId.ItemId + 1) + QStringLiteral(": ") +
           AItems.Items.at(AId.CatId).Items.at(AId.ItemId).Caption;
}

namespace
{

// The first item at or after category ACat; invalid when none.
TIdPair FirstFrom(const TCategoryItems& AItems, int ACat)
{
    for (int c = std::max(0, ACat); c < AItems.Items.size(); ++c)
        if (!AItems.Items.at(c).Items.isEmpty())
            return {c, 0};
    return {};
}

// The last item at or before category ACat; invalid when none.
TIdPair LastUpTo(const TCategoryItems& AItems, int ACat)
{
    // With no categories the start is -1 and the loop is skipped.
    for (int c = std::min(ACat, int(AItems.Items.size()) - 1); c >= 0; --c)
        if (!AItems.Items.at(c).Items.isEmpty())
            return {c, int(AItems.Items.at(c).Items.size()) - 1};
    return {};
}

} // namespace

TIdPair OperatingInstruction_Previous(const TCategoryItems& AItems, const TIdPair& AId)
{
    if (!OperatingInstruction_IsValid(AItems, AId))
    {
        const TIdPair first = FirstFrom(AItems, 0);
        return OperatingInstruction_IsValid(AItems, first) ? first : AId;
    }
    if (AId.ItemId > 0)
        return {AId.CatId, AId.ItemId - 1};
    // Empty categories are passed over: from {2, 0} with category 1 empty, this gives the last
    // item of category 0. At the very first item AId comes back unchanged.
    const TIdPair before = LastUpTo(AItems, AId.CatId - 1);
    return OperatingInstruction_IsValid(AItems, before) ? before : AId;
}

TIdPair OperatingInstruction_Next(const TCategoryItems& AItems, const TIdPair& AId)
{
    // An invalid id leads to the first item, as in OperatingInstruction_Previous; without any
    // items AId is returned as it came.
    if (!OperatingInstruction_IsValid(AItems, AId))
    {
        const TIdPair first = FirstFrom(AItems, 0);
        return OperatingInstruction_IsValid(AItems, first) ? first : AId;
    }
    if (AId.ItemId + 1 < AItems.Items.at(AId.CatId).Items.size())
        return {AId.CatId, AId.ItemId + 1};
    const TIdPair after = FirstFrom(AItems, AId.CatId + 1);
    return OperatingInstruction_IsValid(AItems, after) ? after : AId;
}

QString OperatingInstruction_SearchKeyword(const QString& AText)
{
    QString keyword;
    keyword.reserve(AText.size());
    // Drops white space inside the text too, so "a b" becomes "ab"; text compared with the keyword
    // has to be stripped the same way.
    for (const QChar c : AText)
        if (!c.isSpace())
            keyword += c;
    return keyword;
}
