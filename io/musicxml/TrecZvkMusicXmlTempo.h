#pragma once

#include <QString>

// A tempo direction in quarter notes per minute.
struct TrecZvkMusicXmlTempo
{
    int Tempo = 120;

    QString ToXml() const;
};
