#pragma once

#include <QString>

// The marker that tells the next start that a run ended abnormally. The instance that owns
// the instance channel keeps the shared marker "ZvkLog.txt"; every further instance keeps
// its own, named with its process id, so that no instance removes or reports another
// running instance's marker.

QString ZvkInstanceMarker_FileName(bool bFirstInstance);
// Writes this instance's marker and remembers it; nothing when something other than a
// regular file has its name.
void ZvkInstanceMarker_Create(bool bFirstInstance);
// Removes the marker this instance wrote; nothing when it wrote none.
void ZvkInstanceMarker_Delete();
// A marker of an earlier run is there. The shared marker counts only while no other instance
// runs; a further instance's marker whose process still runs this program never counts.
bool ZvkInstanceMarker_AnyLeftOver();
// Removes the markers of earlier runs, leaving those of further instances that still run.
void ZvkInstanceMarker_DeleteLeftOvers();
