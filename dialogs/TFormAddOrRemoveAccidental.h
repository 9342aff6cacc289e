#pragma once

#include "foundation/TrecAddOrRemoveAccident.h"

class QWidget;

void AddOrRemoveAccidental_InfoSetToDefault(TrecAddOrRemoveAccident& AInfo);

// The accidental replacement dialog ("增删升降记号"): for every degree written plain, sharp,
// flat or natural, the accidental it gets. True on OK with the table read back.
bool ExecuteAddOrRemoveAccidental(TrecAddOrRemoveAccident& AInfo, QWidget* AParent);
