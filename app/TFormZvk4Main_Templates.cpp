// Templates: new documents from a template, saving the document as one, and applying one's
// settings to the current document.

#include "app/TFormZvk4Main.h"

bool TFormZvk4Main::Operation_NewFileFromTemplate_WithDialog()
{
    return false;
}

bool TFormZvk4Main::Operation_SaveAsTemplate()
{
    return false;
}

bool TFormZvk4Main::Operation_Cleanup_ForMakeTemplate()
{
    return false;
}

bool TFormZvk4Main::Operation_ApplyTemplate(const QString& /*TemplateFileName*/)
{
    return false;
}

bool TFormZvk4Main::Operation_ApplyTemplate_WithDialog(bool /*bShowMessage*/)
{
    return false;
}

bool TFormZvk4Main::Operation_ApplyTemplate_MobileVertScreen()
{
    return false;
}
