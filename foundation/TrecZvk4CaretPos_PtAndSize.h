#pragma once

#include "foundation/TrecZvk4PagePos.h"

// Where the caret line is drawn: its top-left point on a page and its height in millimetres.
struct TrecZvk4CaretPos_PtAndSize
{
    TrecZvk4PagePos PtLT;
    float Height = 0.0f;
};
