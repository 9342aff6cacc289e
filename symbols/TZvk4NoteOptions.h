#pragma once

// Per-note state kept beside the note's pitches.
struct TZvk4NoteOptions
{
    bool bUnderlineConnection = false;

    friend bool operator==(const TZvk4NoteOptions&, const TZvk4NoteOptions&) = default;
};
