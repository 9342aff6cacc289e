#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Per-channel values of MIDI playback (index = channel 0..15; channel 9 is percussion, channel 8
// the accompaniment, parts 0..7 play on the channel of the same number), and their item texts
// "KEY=VALUE" used by the complex play symbols.

constexpr int MidiChannelCount = 16;
constexpr int FavoriteVoiceCount = 23;

// The channel of a part 0..7; -1 for any other part.
int GetMidiChannelFromPartIndex(int APartIndex);

struct TrecZvk5Voice
{
    std::array<std::int32_t, MidiChannelCount> Programs{};

    void SetToDefault() { Programs.fill(0); }
    void SetToInvalid() { Programs.fill(-1); }
    bool IsValid() const;
    void Merge(const TrecZvk5Voice& Another);
    int GetVoiceFromChannel(int ch) const;
    void SetVoiceToChannel(int ch, int Voice);
    int Melody_GetPartVoice(int Part) const;
    void Melody_SetPartVoice(int Part, int Voice);
    int Melody_GetFirstPartVoice() const { return Melody_GetPartVoice(0); }
    // A voice 0..127 goes to every channel but 8 and 9.
    void Melody_SetAllPartVoice(int Voice);
    int Accomp_GetPartVoice() const { return Programs[8]; }
    void Accomp_SetPartVoice(int Voice) { SetVoiceToChannel(8, Voice); }
    int Melody_GetPartFavoriteVoiceIndex(int Part) const;
    int Melody_GetFirstPartFavoriteVoiceIndex() const { return Melody_GetPartFavoriteVoiceIndex(0); }
    int Accomp_GetPartFavoriteVoiceIndex() const;
    bool PartVoiceIsDoReMi(int APartIndex) const;
    bool Melody_VoiceIsDoReMi() const { return PartVoiceIsDoReMi(0); }
    bool Accomp_VoiceIsDoReMi() const { return VoiceIsDoReMi(Programs[8]); }
    QString GetVoiceNameForPlayWindow_FromChannel(int ch) const;
    QString GetAccompVoiceNameForPlayWindow() const { return GetVoiceNameForPlayWindow_FromChannel(8); }
    // "#n/#m" of part 0 and channel 8, "-" for an unset voice.
    QString ForShowInfo_ToText() const;
    void InitializeForVoiceChange(int ch, int AProgram);
    void InitializeForVoiceChange_FirstPart(int AProgram) { InitializeForVoiceChange(0, AProgram); }
    // Resets to unset, then reads one item; true when it set a voice.
    bool FromABCText_SingleItem(const QString& ABCText);
    QString ToABCText() const;

    static int FavoriteVoice_GetVoiceFromIndex(int AIndex);
    static QString FavoriteVoice_GetVoiceNameFromIndex(int AIndex);
    static int FavoriteVoice_GetIndexFromVoice(int Voice);
    static bool VoiceIsDoReMi(int Voice) { return Voice == 119; }
    static QString GetVoiceNameForPlayWindow_FromVoice(int Voice, int OptionForNonFavorite);
    // A number 1..128 (program - 1), a favourite name, or the first voice name containing the text.
    static int GetGMProgramFromShortName(const QString& AShortName);
    static int GetGMDrumProgramFromShortName(const QString& AShortName);
    static QString GetShortNameFromProgram_ForGMDrum(int AProgram);
};

struct TrecZvk5Volume
{
    std::array<std::int32_t, MidiChannelCount> Values{};

    TrecZvk5Volume() { SetToDefault(); }
    void SetToDefault() { Values.fill(100); }
    void SetToInvalid() { Values.fill(-1); }
    bool IsValid() const;
    void Merge(const TrecZvk5Volume& Another);
    int GetPartVolume(int APartIndex) const;
    void SetPartVolume(int APartIndex, int Value);
    bool VolumeTooLow() const;
    bool FromABCText_SingleItem(const QString& ABCText);
    QString ToABCText() const;
};

struct TrecZvk5Expression
{
    std::array<std::int32_t, MidiChannelCount> Values{};

    TrecZvk5Expression() { SetToInvalid(); }
    void SetToInvalid() { Values.fill(-1); }
    bool IsValid() const;
    void Merge(const TrecZvk5Expression& Another);
    void InitializeAllChannel(int AValue);
    void InitializeMelodyChannel(int AValue);
    bool FromABCText_SingleItem(const QString& ABCText);
};

struct TrecZvk5ControllerItem
{
    std::uint8_t Number = 255;
    std::uint8_t Value = 255;
    bool IsValid() const { return Number < 128 && Value < 128; }
};

struct TrecZvk5Controller
{
    std::array<TrecZvk5ControllerItem, MidiChannelCount> Values{};

    void SetToInvalid() { Values.fill(TrecZvk5ControllerItem()); }
    bool IsValid() const;
    void Merge(const TrecZvk5Controller& Another);
    bool FromABCText_SingleItem(const QString& ABCText);
};

struct TrecZvk5ExtraTranspose
{
    std::array<std::int32_t, MidiChannelCount> Values{};

    TrecZvk5ExtraTranspose() { SetToInvalid(); }
    void SetToInvalid() { Values.fill(999); }
    bool IsValid() const;
    void Merge(const TrecZvk5ExtraTranspose& Another);
    int GetExtraTranspose(int ch) const;
    QString ForShowInfo_ToText() const;
    bool FromABCText_SingleItem(const QString& ABCText);
};
