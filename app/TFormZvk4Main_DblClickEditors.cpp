#include "app/TFormZvk4Main.h"

// Filled in by the family's own work; until then every command refuses.

bool TFormZvk4Main::Operation_DblClick_Note(int /*ANote*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_Lyric(int /*ALyric*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_Text(int /*AText*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_Articulation(int /*AArticulation*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_Barline(int /*ABarline*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_Meter(int /*AMeter*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AccompMarker(int /*AAccompMarker*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AttachText(int /*AAttachText*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AttachBrace(int /*AAttachBrace*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AttachArc(int /*AAttachArc*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AttachFangZi(int /*AAttachFangZi*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AttachDynamic(int /*AAttachDynamic*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AttachOften(int /*AAttachOften*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_AttachExtend(int /*AAttachExtend*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_Memo(int /*AMemo*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_QRCode(int /*AQRCode*/)
{
    return false;
}

bool TFormZvk4Main::Operation_DblClick_TitleBlockAsPageSymbol(int /*APageSymbol*/)
{
    return false;
}

bool TFormZvk4Main::EditHighlight_Note()
{
    return false;
}

bool TFormZvk4Main::EditHighlight_Text()
{
    return false;
}

bool TFormZvk4Main::EditHighlight_Barline()
{
    return false;
}

bool TFormZvk4Main::EditHighlight_AccompMarker()
{
    return false;
}

bool TFormZvk4Main::EditHighlight_TitleBlockAsPageSymbol()
{
    return false;
}
