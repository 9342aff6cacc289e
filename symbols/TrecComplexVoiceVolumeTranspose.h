#pragma once

#include "foundation/TrecZvk5ChannelValues.h"
#include "foundation/TrecZvk5Effect.h"

#include <QString>

// Channel changes of a playback instruction; a part with every channel unset does nothing.
struct TrecComplexVoiceVolumeTranspose
{
    TrecZvk5Voice Voice;
    TrecZvk5Volume Volume;
    TrecZvk5Expression Expression;
    TrecZvk5ExtraTranspose Transpose;
    TrecZvk5Effect Effect;
    TrecZvk5Controller Controller;

    TrecComplexVoiceVolumeTranspose() { SetToInvalid(); }
    void SetToInvalid();
    // No part is valid.
    bool IsInvalid() const;
    // "{" items "}": each item is read as voice, volume, transpose, effect, expression or
    // controller, the first kind that reads it being merged into its part.
    void FromABCText(const QString& ABCText);
    // "V", "Y", "E", "K", "B" or "C" for the first valid part in that order; "" for none.
    QString ToHMIText() const;
    // The valid parts as "音色(%s)", "音量", "表情", "移调(%s)", "音效(%s)", "控制器", joined by "/".
    QString ForShowInfo_ToText() const;
};
