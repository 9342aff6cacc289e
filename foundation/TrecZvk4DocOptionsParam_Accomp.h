/*
 * Holds the accompaniment note options; their defaults are the member initialisers below.
 */
#pragma once

#include "foundation/TZvk4NoteSubStyle.h"

// Accompaniment notes.
struct TrecZvk4DocOptionsParam_Accomp
{
    TZvk4NoteSubStyle NoteSubStyle = nssNormal;
    bool bAccompMarkerBreakUnderline = false;

    void SetToDefault();
};
