#pragma once

#include "foundation/TrecApplicationOptions_Play.h"
#include "foundation/TrecMp3TempoAnlyzOptions.h"
#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "foundation/TrecZvk4ApplicationOptions_System.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "foundation/ZvkOperationHints.h"
#include "platform/IGPFont.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The input-method mode applied at start: an index into "Ignore", "DontCare", "Close", "Alpha",
// "Disable", "Open", "SAlpha", "NoFarEast".
struct TrecZvk4ImeModeWhenStartup
{
    static constexpr int ModeCount = 8;
    std::int32_t Value = 4;

    void SetToDefault() { Value = 4; }
};

// Every program-wide option. Stored whole in "ZvkOptions.cfg" in the data root as one
// fixed little-endian byte image of StoredSize bytes.
struct TrecZvk4ApplicationOptions
{
    static constexpr int StoredSize = 29784;

    TrecApplicationOptions_Play Play;
    TrecZvk4ApplicationOptions_General General;
    TrecZvk4ApplicationOptions_System System;
    TrecZvk4ApplicationOptions_Page Page;
    TZvk4OperationHintShowModeArray OperationHintShowModeArray{};
    TrecZvk4ImeModeWhenStartup ImeModeWhenStartup;
    TrecZvk4FileLocationInfo FileLocationInfo;
    TrecZvk5MakeBufferOptions MakeBufferOptions;
    bool bUseGDIWhenCreateTextPath = false;
    bool bToolBarWrapable = false;
    TrecMp3TempoAnlyzOptions Mp3TempoAnlyzOptions;

    TrecZvk4ApplicationOptions() { SetToDefault(); }
    void SetToDefault();
    void SetOperationHintToDefault() { OperationHint_CopyDefaultShowModes(OperationHintShowModeArray); }

    // The byte image of the options file.
    QByteArray ToBytes() const;
    // Reads every field at its place, out-of-range values taking their defaults; an image of
    // another size gives the defaults and false.
    bool FromBytes(const QByteArray& AData);

    static QString OptionsFileName();
    // Defaults first; a missing file or a file of another size leaves the defaults (false).
    bool LoadFromFile();
    bool LoadFromFile(const QString& AFileName);
    // Writes through a temporary file that replaces the old one only when complete.
    bool SaveToFile() const;
    bool SaveToFile(const QString& AFileName) const;

    // False when the page colours are unusable; then the defaults are set when asked.
    bool CheckError(bool bSetToDefaultIfError);
    // The message shown when CheckError resets the options after loading.
    static QString LoadErrorMessage();

    bool CompareToAnother_NeedReboot(const TrecZvk4ApplicationOptions& Another) const;
    void ChorusMode_Modify(int MelodyVoice, int AccompVoice);
    // The part names (trimmed, unescaped, no blank lines) and the widest of them in the given
    // part-name font on the current drawing destination; 0 without a destination or font.
    void GetPartNameInfo(QStringList& PartNameStrings, float& PartNameMaxWidth, const PGPFont& APartNameFont) const;
};

// The program options of this run.
TrecZvk4ApplicationOptions& ApplicationOptions_Current();
