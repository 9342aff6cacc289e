#pragma once

#include "foundation/TrecZvk4RewriteAccidentAttr.h"

class QWidget;

void SetupRewriteAccidentalAttr_InfoSetToDefault(TrecZvk4RewriteAccidentAttr& AInfo);

// The accidental-writing dialog ("改写升降记号"): each black key kept, written sharp or written
// flat. True on OK with the record read back (custom mode).
bool ExecuteSetupRewriteAccidentalAttr(TrecZvk4RewriteAccidentAttr& AInfo, QWidget* AParent);
