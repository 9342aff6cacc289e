#pragma once

#include "foundation/TZvk4AttachBraceStyle.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class TZvkByteImage;

// Options of multi-part systems: the default brace and the part names offered.
struct TrecZvk4ApplicationOptions_System
{
    static constexpr int PartNameListMaxLength = 5000;

    TZvk4AttachBraceStyle DefaultBraceStyle = absZhiKuoHao;
    bool bEnablePartName = false;
    QString PartNameList = QStringLiteral("女高\r\n女低\r\n男高\r\n男低\r\n");
    std::array<std::int32_t, 16> Voices{};
    float BracePosX_DeltaCoef = 0.0f;

    void SetToDefault() { *this = TrecZvk4ApplicationOptions_System(); }
    QString GetPartNameStrings() const { return PartNameList; }
    void SetPartNameList(const QString& Value) { PartNameList = Value.left(PartNameListMaxLength); }
    // One name a line, trimmed and unescaped, blank lines removed.
    QStringList GetPartNames() const;
    void WriteTo(TZvkByteImage& AImage, int ABase) const;
    void ReadFrom(const TZvkByteImage& AImage, int ABase);
};
