#pragma once

#include <QString>

// The MP3 accompaniment player the play window drives; positions in seconds.
class IZvk6Mp3Player
{
public:
    virtual ~IZvk6Mp3Player() = default;

    virtual bool Open(const QString& AFileName) = 0;
    virtual double GetPosition() const = 0;
    virtual void SetPosition(double ASeconds) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // 0 .. 1.
    virtual void SetVolume(float AVolume) = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
};
