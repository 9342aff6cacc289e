#pragma once

#include "ui/TZvk4ModalForm.h"
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QRadioButton;
class QWidget;

struct TrecFormInfo_SelectVoice
{
    // The window caption; empty means "选择音色".
    QString Title;
    // Program 0..127.
    std::int32_t Voice = 0;
};

// The GM voice dialog with its five-octave keyboard; true on OK with Voice read back.
bool ExecuteSelectVoice(TrecFormInfo_SelectVoice& Info, QWidget* AParent = nullptr);

// "选择音色": the 128 voices in 16 family groups and a five-octave keyboard to try them on
// channel 0.
class TFormSelectVoice : public TZvk4ModalForm
{
public:
    // The keyboard image: 36 white keys of 16 pixels from the C two octaves below middle C.
    static constexpr int KeyboardWidth = 36 * 16 + 1;
    static constexpr int KeyboardHeight = 106;
    static constexpr int KeyboardFirstNote = 36;

    explicit TFormSelectVoice(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_SelectVoice& AInfo);
    void GetInfoFromHMI(TrecFormInfo_SelectVoice& AInfo) const;

    // The key (0 = the lowest C, 60 = the top C) under a point of the keyboard image; -1 outside.
    static int GetKeyIndexFromPoint(int X, int Y);
    const QImage& KeyboardImage() const { return FKeyboardImage; }
    // The keyboard's mouse: down sounds and marks the key under the point, up mutes and unmarks.
    void Keyboard_MouseDown(int X, int Y);
    void Keyboard_MouseUp();

protected:
    // A key still held when the form goes is let go.
    void hideEvent(QHideEvent* AEvent) override;

private:
    void SelectVoice(int AProgram);
    void DrawKeyboard();
    void MarkKey(int AKey, bool bMark);

    std::array<QRadioButton*, 128> RadioButtonArray{};
    QLabel* lblSelectedVoice = nullptr;
    QWidget* imgKeyboard = nullptr;
    QImage FKeyboardImage;
    int FKeyIndexOfPressed = -1;
};
