#pragma once

#include <cstdint>

// The variants of a note style: normal, zip (chord notes), small, grace, and their italic forms.
enum TZvk4NoteSubStyle : std::uint8_t
{
    nssNormal,
    nssZip,
    nssSmallSize,
    nssGrace,
    nssItalicNormal,
    nssItalicZip,
    nssItalicSmallSize,
    nssItalicGrace,
};

inline constexpr int cZvk4NoteSubStyleCount = 8;
static_assert(static_cast<int>(nssItalicGrace) + 1 == cZvk4NoteSubStyleCount);
