#pragma once

// A sound output that records every call as a line of text ("NoteOn 9 35 100"), with the time
// and the thread it came from. Calls may come from several threads.

#include "playback/output/IZvk4SoundOutput.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TRecordingSoundOutput : public IZvk4SoundOutput
{
public:
    struct TCall
    {
        QString Text;
        std::chrono::steady_clock::time_point At;
        std::thread::id Thread;
    };

    // What an output was asked, kept by the test beyond the output's life.
    class TLog
    {
    public:
        void Record(const QString& AText)
        {
            const std::lock_guard<std::mutex> Lock(FLock);
            FCalls.push_back({AText, std::chrono::steady_clock::now(), std::this_thread::get_id()});
        }
        std::vector<TCall> Calls() const
        {
            const std::lock_guard<std::mutex> Lock(FLock);
            return FCalls;
        }
        // The calls whose text starts with APrefix.
        QStringList Texts(const QString& APrefix = QString()) const
        {
            QStringList r;
            for (const TCall& c : Calls())
                if (c.Text.startsWith(APrefix))
                    r << c.Text;
            return r;
        }
        void Clear()
        {
            const std::lock_guard<std::mutex> Lock(FLock);
            FCalls.clear();
        }

        // What every output of the log answers to AudioLost.
        std::atomic<bool> AudioLost{false};

    private:
        mutable std::mutex FLock;
        std::vector<TCall> FCalls;
    };

    // AOpens: what Open answers; AFailureText: the text it gives when it fails.
    explicit TRecordingSoundOutput(std::shared_ptr<TLog> ALog, bool AOpens = true, QString AFailureText = QString(),
                                   QString ADeviceName = QStringLiteral("Test port"))
        : FLog(std::move(ALog)), FOpens(AOpens), FFailureText(std::move(AFailureText)),
          FDeviceName(std::move(ADeviceName))
    {
    }

    bool Open(QString& AFailureText) override
    {
        FLog->Record(QStringLiteral("Open"));
        AFailureText = FOpens ? QString() : FFailureText;
        return FOpens;
    }
    void Close() override { FLog->Record(QStringLiteral("Close")); }
    QString DeviceNameOpened() const override { return FDeviceName; }

    void NoteOn(int ACh, int ANote, int AVelocity) override
    {
        FLog->Record(QStringLiteral("NoteOn %1 %2 %3").arg(ACh).arg(ANote).arg(AVelocity));
    }
    void NoteOff(int ACh, int ANote) override { FLog->Record(QStringLiteral("NoteOff %1 %2").arg(ACh).arg(ANote)); }
    void ChangeProgram(int ACh, int AProgram) override
    {
        FLog->Record(QStringLiteral("ChangeProgram %1 %2").arg(ACh).arg(AProgram));
    }
    void MuteChannel(int ACh) override { FLog->Record(QStringLiteral("MuteChannel %1").arg(ACh)); }
    void SilenceChannelForPlay(int ACh) override
    {
        FLog->Record(QStringLiteral("SilenceChannelForPlay %1").arg(ACh));
    }
    void InitChannelVolume(int ACh) override { FLog->Record(QStringLiteral("InitChannelVolume %1").arg(ACh)); }
    void SendShortMsg(std::uint8_t AStatus, std::uint8_t AData1, std::uint8_t AData2) override
    {
        // The status in hexadecimal, the data in decimal: "SendShortMsg 90 60 100".
        FLog->Record(QStringLiteral("SendShortMsg %1 %2 %3")
                         .arg(QString::number(AStatus, 16).toUpper())
                         .arg(AData1)
                         .arg(AData2));
    }
    void SetChannelStates(const TUsefulChannelStatus_AllChannel& AStates) override
    {
        QStringList Programs;
        for (const TUsefulChannelStatus& s : AStates)
            Programs << QString::number(s.Patch.ProgramNum);
        FLog->Record(QStringLiteral("SetChannelStates ") + Programs.join(QLatin1Char(',')));
    }
    bool AudioLost() const override { return FLog->AudioLost; }

private:
    std::shared_ptr<TLog> FLog;
    bool FOpens;
    QString FFailureText;
    QString FDeviceName;
};
