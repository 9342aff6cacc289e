#include "app/TFormZvk4Main.h"

// Filled in by the family's own work; until then every command refuses.

void TFormZvk4Main::WMDropFiles(const QMimeData* /*AData*/)
{
}

void TFormZvk4Main::AppOnException(const QString& /*AMessage*/)
{
}

void TFormZvk4Main::SaveAndTerminate()
{
}
