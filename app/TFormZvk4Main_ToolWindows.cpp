#include "app/TFormZvk4Main.h"

#include "ui/TFormShouFengQinFloatTool.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4FormTaoDiTool.h"

TZvk4FormFloatTool* TFormZvk4Main::FloatToolForm() const
{
    return FFloatToolForm;
}

TZvk4FormTaoDiTool* TFormZvk4Main::TaoDiToolForm() const
{
    return FTaoDiToolForm;
}

TFormShouFengQinFloatTool* TFormZvk4Main::ShouFengQinToolForm() const
{
    return FShouFengQinToolForm;
}
