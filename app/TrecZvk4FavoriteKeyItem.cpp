/*
 * Maps favourite slots to keyboard keys and converts an item to and from a line of the form key,
 * "=", text.
 */
#include "app/TrecZvk4FavoriteKeyItem.h"

#include <iterator>

namespace
{
constexpr char16_t cKeys[] = u"1234567890QWERTYUIOPASDFGHJKLZXCVBNM";
// The array's size includes the terminating zero, hence the minus one.
static_assert(std::size(cKeys) - 1 == TrecZvk4FavoriteKeyItem::cCount);
} // namespace

int TrecZvk4FavoriteKeyItem::KeyCodeOfItemIndex(int AItemIndex)
{
    return AItemIndex >= 0 && AItemIndex < cCount ? int(cKeys[AItemIndex]) : 0;
}

void TrecZvk4FavoriteKeyItem::SetToInvalid()
{
    KeyCode = 0;
    ABCText.clear();
}

QString TrecZvk4FavoriteKeyItem::KeyName() const
{
    return KeyCode > 0 && KeyCode <= 0xFFFF ? QString(QChar(char16_t(KeyCode))) : QString();
}

QString TrecZvk4FavoriteKeyItem::ToLine() const
{
    return KeyName() + QLatin1Char('=') + ABCText;
}

bool TrecZvk4FavoriteKeyItem::FromLine(const QString& ALine)
{
    const qsizetype pos = ALine.indexOf(QLatin1Char('='));
    // Exactly one character must precede the first "=" and some text must follow: "Q=A=B" gives Q
    // and "A=B", while "Q=" is refused and leaves the item unchanged.
    if (pos != 1 || pos + 1 >= ALine.size())
        return false;
    KeyCode = ALine.at(0).unicode();
    ABCText = ALine.mid(pos + 1);
    return true;
}
