#pragma once

#include <QString>

// One symbol favourite: the key of its slot and the ".Attachments" item it holds (the symbol
// with its placement); empty text for an empty slot.
class TrecZvk4FavoriteKeyItem
{
public:
    static constexpr int cCount = 36;

    // The key code (character code of the digit or upper-case letter) of slot AItemIndex: 1 to 9
    // and 0, then the letter rows QWERTYUIOP, ASDFGHJKL, ZXCVBNM; 0 outside the 36 slots.
    static int KeyCodeOfItemIndex(int AItemIndex);

    int KeyCode = 0;
    QString ABCText;

    bool IsInvalid() const { return KeyCode == 0 || ABCText.isEmpty(); }
    void SetToInvalid();
    // The slot's key as a one-character string; empty without a key.
    QString KeyName() const;
    // "K=text", the file line of the item.
    QString ToLine() const;
    // A file line "K=text": the part before the first "=" must be one character, the part
    // after it not empty; false (and the item unchanged) otherwise.
    bool FromLine(const QString& ALine);
};
