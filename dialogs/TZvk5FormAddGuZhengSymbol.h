#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QPixmap>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

// The zither signs, by value: 0 "板前花", 1 "正板花", 2 "上箭头", 3 "下箭头", 4 "上波浪", 5 "下波浪".
inline constexpr int cZvk5GuZhengSymbolCount = 6;

// Sign 1.
void AddGuZhengHuaZhiSymbol_InfoSetToDefault(std::uint8_t& AValue);

// The picture beside a sign's button; image 0 stands beside "正板花", 1 beside "板前花", the others
// beside the sign of their own value.
QPixmap GuZhengSymbol_Picture(int AImageIndex);

// "添加古筝符号": one of six flourish and glissando signs.
class TZvk5FormAddGuZhengSymbol : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk5FormAddGuZhengSymbol(QWidget* AParent = nullptr);

    // Any value out of range checks "板前花".
    void SetHMIFromInfo(std::uint8_t AValue);
    // 1 when no button is checked.
    void GetInfoFromHMI(std::uint8_t& AValue) const;

    // By value.
    std::array<QRadioButton*, cZvk5GuZhengSymbolCount> rbSymbols{};
    std::array<QLabel*, cZvk5GuZhengSymbolCount> imgSymbols{};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

bool ExecuteAddGuZhengHuaZhiSymbol(std::uint8_t& AValue, QWidget* AParent = nullptr);
