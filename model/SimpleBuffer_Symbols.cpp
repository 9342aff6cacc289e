/*
 * Turns the records of the voice section into basic symbols, cuts the symbol list into songs, and
 * gives the Chinese display name of a symbol type. CreateAndAddBasicSymbols has to run before
 * SectionInfo_Update_BasicIndexRange, which walks the finished symbols and finds the cuts through
 * Basic_IsNewSectionReturn. The type names are fixed text and use no buffer state.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4VoiceSymbols.h"
#include "model/ZvkABCSymbolFactories.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolReturn.h"

void TZvk4SimpleBuffer::CreateAndAddBasicSymbols()
{
    const auto& Records = FABCBuffer->Section_Voice.Buffer;
    const TZvk4NoteSubStyle ChordSubStyle = DocOptions_Current().Param_Chord.NoteSubStyle;
    BasicBuffer.reserve(Records.size());
    for (std::size_t i = 0; i < Records.size(); ++i)
    {
        // A null record ends the whole load, as a failed creation does below; neither is skipped
        // over.
        if (!Records[i])
            break;
        PZvk4Symbol Symbol = ABC_CreateBasicSymbol(*Records[i]);
        if (!Symbol)
            break; // the records after it get no symbols
        Symbol->bWithinAttachBranch = false;
        Symbol->UpdateColorAndStyleToDefault();
        TZvk4VoiceSymbols::PrepareBasicSymbol(*Symbol, ChordSubStyle);
        // The raw pointer is taken before the move, because Symbol is empty afterwards and the
        // last step still needs the object along with its index.
        TZvk4Symbol* p = Symbol.get();
        const int Index = Basic_AddItem(std::move(Symbol));
        TZvk4VoiceSymbols::InitializeAddedBasicSymbol(*p, Index, int(i));
    }
    Basic_UpdateNextNoteIndex();
}

bool TZvk4SimpleBuffer::Basic_IsNewSectionReturn(int AIndex) const
{
    // This check guards the cast below, which is unchecked: only a return symbol may be read as a
    // TrecZvk4SymbolReturn.
    if (!Basic_IsReturn(AIndex))
        return false;
    const auto* Rec = static_cast<const TrecZvk4SymbolReturn*>(BasicBuffer[std::size_t(AIndex)]->SymbolRecPtr());
    return Rec != nullptr && Rec->PrivateOptions.bNewSection;
}

// Ranges are inclusive and a break belongs to the song it ends: with 10 symbols and breaks at 3
// and 6, the songs are 0..3, 4..6 and 7..9. The items are made anew, so their line and measure
// ranges have to be filled in again afterwards.
void TZvk4SimpleBuffer::SectionInfo_Update_BasicIndexRange()
{
    SectionInfoArray.clear();
    int Start = 0;
    const int Count = Basic_GetCount();
    for (int i = 0; i < Count; ++i)
    {
        if (!Basic_IsNewSectionReturn(i))
            continue;
        TrecZvk4SectionInfoItem Item;
        Item.BasicIndexRange = TQXRange::Create2(Start, i);
        SectionInfoArray.append(Item);
        // A break as the last symbol leaves Start equal to Count, so no empty song follows it.
        Start = i + 1;
    }
    // The run after the last new-section break; an empty document is one empty song.
    if (Start < Count || SectionInfoArray.isEmpty())
    {
        TrecZvk4SectionInfoItem Item;
        Item.BasicIndexRange = TQXRange::Create2(Start, Count - 1);
        SectionInfoArray.append(Item);
    }
}

QString TZvk4SimpleBuffer::GetSymbolTypeName(TZvk4SymbolType AType)
{
    switch (AType)
    {
    case sbstNote: return QStringLiteral("音符");
    case sbstBarline: return QStringLiteral("小节线");
    case sbstArc: return QStringLiteral("标准弧线");
    case sbstLyric: return QStringLiteral("歌词");
    case sbstAccompMarker: return QStringLiteral("圆括号");
    case sbstMeter: return QStringLiteral("拍号");
    case sbstArticulation: return QStringLiteral("技法");
    case sbstFangZi: return QStringLiteral("标准房子");
    case sbstText: return QStringLiteral("标准文字");
    case sbstAttachText: return QStringLiteral("特殊文字");
    case sbstAttachFangZi: return QStringLiteral("特殊房子");
    case sbstAttachArc: return QStringLiteral("特殊弧线");
    case sbstAttachDynamic: return QStringLiteral("渐强渐弱");
    case sbstAttachOften: return QStringLiteral("特殊记号");
    case sbstAttachExtend: return QStringLiteral("扩展符号");
    case sbstAttachBranch: return QStringLiteral("临时声部");
    case sbstReturn: return QStringLiteral("段落标记(回车)");
    case sbstAttachBrace: return QStringLiteral("连谱号");
    case sbstMemo: return QStringLiteral("文本框");
    case sbstTitleBlock: return QStringLiteral("特殊标题");
    case sbstQRCode: return QStringLiteral("二维码");
    default: return QString();
    }
}

QString TZvk4SimpleBuffer::GetSymbolTypeName_FromSymbol(const TZvk4Symbol* ASymbol)
{
    return ASymbol ? GetSymbolTypeName(ASymbol->SymbolType()) : QString();
}
