#pragma once

#include "foundation/TrecZvk4DocOptions.h"

// Puts the current document options back as they were when it was made, however the scope ends
// (a preview that writes edited values into them for one drawing). The cached attachment data
// built from the edited values are dropped with them.
class TZvk4DocOptionsRestorer
{
public:
    TZvk4DocOptionsRestorer();
    ~TZvk4DocOptionsRestorer();
    TZvk4DocOptionsRestorer(const TZvk4DocOptionsRestorer&) = delete;
    TZvk4DocOptionsRestorer& operator=(const TZvk4DocOptionsRestorer&) = delete;

private:
    const TrecZvk4DocOptions FSaved;
};
