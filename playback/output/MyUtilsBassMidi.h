#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TZvkFluidSynth;

// The SoundFont output: one software synthesiser for the whole program, at 44,100 Hz, fed with
// MIDI messages. Every call is serialised with the module's state; every send returns false
// while no synthesiser exists (before a successful start and after BassMidi_Free).
//
// Devices: -1 is the default sound output (PulseAudio, else ALSA, else a running JACK server);
// 0 is no sound output, the synthesiser then renders on demand (BassMidi_Render). SoundFont
// sources: 0 the named file, 1 the named built-in bank, 2 the named file when it exists, else
// the built-in bank. The one built-in bank, "Sf2_Basic" (any letter case), is the system's
// General MIDI SoundFont.

// The folder named by the engine; stored only, nothing is loaded from it.
void BassMidi_SetDllFolder(const QString& Folder);
QString BassMidi_DllFolder();
// The synthesiser library is linked into the program: nothing to load, true.
bool BassMidi_LoadDlls();
// Starts the synthesiser; false with the failing step's text in ErrorText. What a failed start
// made stays until BassMidi_Free.
bool BassMidi_Init(int Device, int SoundFontSource, const QString& FileName, QString& ErrorText,
                   const QString& ResName);
// One raw message: two bytes for a program change (0xCn), three for every other status.
bool BassMidi_SendShortMsg(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
bool BassMidi_Controller(std::uint8_t ch, std::uint8_t Controller, std::uint8_t Value);
bool BassMidi_SetVolume(std::uint8_t ch, std::uint8_t Value);
bool BassMidi_SetExpression(std::uint8_t ch, std::uint8_t Value);
bool BassMidi_AllNotesOff(std::uint8_t ch);
bool BassMidi_ResetControllers(std::uint8_t ch);
// Velocity 0 releases the note; above 127 plays at 127.
bool BassMidi_NoteOn(std::uint8_t ch, std::uint8_t NoteIndex, std::uint8_t Velocity);
bool BassMidi_NoteOff(std::uint8_t ch, std::uint8_t NoteIndex);
bool BassMidi_ProgramChange(std::uint8_t ch, std::uint8_t ProgramNum);
// The reverb: in-gain -6 dB, mix -10 dB, time 1,000 ms, high-frequency ratio 0.3.
bool BassMidi_SetReverb();
// The stream and font volumes multiply into the synthesiser's gain (0.5 at 1 and 1); with the
// volumes of the start (1.4 and 2.6) one melody peaks near -6 dBFS.
bool BassMidi_SetStreamVolume(float Value);
// False while no SoundFont is loaded.
bool BassMidi_SetFontVolume(float Value);
// Stops and releases the synthesiser and its SoundFont.
void BassMidi_Free();

// Whether the sound output of a started synthesiser (device -1) has gone: its driver has not asked
// for sound for 1.5 s, or failed to render.
bool BassMidi_AudioLost();

// Without a sound output (device 0): the next AFrames frames as interleaved stereo floats;
// false otherwise or before a successful start.
bool BassMidi_Render(float* AStereo, int AFrames);
// Calls AProc with the synthesiser under the module's lock, for reading its state back;
// false (AProc not called) while none exists.
bool BassMidi_ReadSynth(const std::function<void(const TZvkFluidSynth& Synth)>& AProc);
