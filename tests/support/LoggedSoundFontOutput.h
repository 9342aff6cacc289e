#pragma once

// The SoundFont output without an audio driver (FluidSynth with the General MIDI bank, rendered
// on demand by the test), every call also written to a recording log. With a slowed worker,
// each note sent from a thread other than AMain takes 150 ms inside the output: a stop that
// does not wait for the worker lets that note come after it.

#include "playback/output/TZvk4SoundOutput_BassMidi.h"
#include "tests/support/RecordingSoundOutput.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

class TLoggedSoundFontOutput : public IZvk4SoundOutput
{
public:
    static constexpr int cRate = 44100;

    explicit TLoggedSoundFontOutput(std::shared_ptr<TRecordingSoundOutput::TLog> ALog,
                                    std::thread::id AMain = std::thread::id(),
                                    std::shared_ptr<std::atomic<int>> AWorkerNotes = nullptr)
        : FSynth(true), FLog(std::move(ALog)), FMain(AMain), FWorkerNotes(std::move(AWorkerNotes))
    {
    }

    bool Open(QString& AFailureText) override
    {
        FLog.Open(AFailureText);
        return FSynth.Open(AFailureText);
    }
    void Close() override
    {
        FLog.Close();
        FSynth.Close();
    }
    QString DeviceNameOpened() const override { return FSynth.DeviceNameOpened(); }
    void NoteOn(int ACh, int ANote, int AVelocity) override
    {
        if (FWorkerNotes && std::this_thread::get_id() != FMain)
        {
            ++*FWorkerNotes;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        FLog.NoteOn(ACh, ANote, AVelocity);
        FSynth.NoteOn(ACh, ANote, AVelocity);
    }
    void NoteOff(int ACh, int ANote) override
    {
        FLog.NoteOff(ACh, ANote);
        FSynth.NoteOff(ACh, ANote);
    }
    void ChangeProgram(int ACh, int AProgram) override
    {
        FLog.ChangeProgram(ACh, AProgram);
        FSynth.ChangeProgram(ACh, AProgram);
    }
    void MuteChannel(int ACh) override
    {
        FLog.MuteChannel(ACh);
        FSynth.MuteChannel(ACh);
    }
    void SilenceChannelForPlay(int ACh) override
    {
        FLog.SilenceChannelForPlay(ACh);
        FSynth.SilenceChannelForPlay(ACh);
    }
    void InitChannelVolume(int ACh) override
    {
        FLog.InitChannelVolume(ACh);
        FSynth.InitChannelVolume(ACh);
    }
    void SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2) override
    {
        FLog.SendShortMsg(AStatus, AData1, AData2);
        FSynth.SendShortMsg(AStatus, AData1, AData2);
    }
    void SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates) override
    {
        FLog.SetChannelStates(AStates);
        FSynth.SetChannelStates(AStates);
    }

    // The loudest sample of the next AFrames frames; -1 when rendering failed.
    float RenderPeak(int AFrames)
    {
        std::vector<float> stereo(std::size_t(2 * AFrames), 0.0f);
        if (!FSynth.RenderFrames(stereo.data(), AFrames))
            return -1.0f;
        float peak = 0.0f;
        for (float v : stereo)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }

private:
    TZvk4SoundOutput_BassMidi FSynth;
    TRecordingSoundOutput FLog;
    std::thread::id FMain;
    std::shared_ptr<std::atomic<int>> FWorkerNotes;
};
