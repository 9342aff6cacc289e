/*
 * Copies the options when made; its destructor restores them before announcing the change.
 */
#include "ui/TZvk4DocOptionsRestorer.h"

#include "model/TrecZvk4AttachBranchData.h"

TZvk4DocOptionsRestorer::TZvk4DocOptionsRestorer() : FSaved(DocOptions_Current()) {}

TZvk4DocOptionsRestorer::~TZvk4DocOptionsRestorer()
{
    DocOptions_Current() = FSaved;
    AttachBranchData_OptionsChanged();
}
