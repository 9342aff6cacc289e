#pragma once

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TZvk4NoteSubStyle.h"
#include "foundation/TrecZvk4Meter.h"
#include "foundation/TrecZvk4SymbolTransform2.h"
#include "platform/GPTypes.h"
#include "symbols/TZvkAttachBranchPlayMode.h"
#include "symbols/TrecPassIndex.h"
#include "symbols/TrecSymbolAutoAlignInfo.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4NormalIndexAndRightlineIndex.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolPathItem.h"

#include <QList>
#include <QString>

#include <memory>

class TZvk4Symbol;
class TrecZvk4AttachBranchData;

// The parsed voice of a temporary voice is built on the model floor; the record keeps it
// through a deleter the builder sets, so that this floor never needs the complete type.
using TZvk4AttachBranchDataDeleter = void (*)(TrecZvk4AttachBranchData*);
using PZvk4AttachBranchData = std::unique_ptr<TrecZvk4AttachBranchData, TZvk4AttachBranchDataDeleter>;

// A temporary voice of the ".Attachments" section: a short voice of its own (voice text and
// lyric text) hung on a basic symbol. Copying copies the texts and settings, never the parsed
// data: a copy builds its own when it needs it.
struct TrecZvk4SymbolAttachBranch
{
    static constexpr int cMaxTextLength = 5000;

    PZvk4AttachBranchData FDataPtr{nullptr, nullptr};
    QString FABCText_Voice;
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TrecZvk4Meter InitMeter;
    float InitBeatPos_8thCount = 0.0f;
    QString ABCText_Lyrics;
    TrecZvk4SymbolTransform2 Transform;
    TZvk4AttachmentsOcupyTypes Ocupy;
    bool bForceUseSubStyle = false;
    TZvk4NoteSubStyle SubStyleToForceUse = nssNormal;
    TZvk4FontUsage FontUsageForLyric = fuLyric;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;
    TZvkAttachBranchPlayMode PlayMode = abpmAuto;
    TrecPassIndex recPassIndex;
    bool bHide = false;
    bool bAutoAlign = false;
    TrecSymbolAutoAlignInfo AutoAlignInfo;

    // Defined on the model floor (model/TrecZvk4SymbolAttachBranch_LockSpacing.cpp): rewrites the
    // voice text with every symbol's spacing locked at what the automatic layout gives it under
    // spacing preset 0. AddRestOrBarlineToEndStatus 1 appends a hidden rest, 2 (or more) a hidden
    // barline; AutoAlignStatus 0 keeps bAutoAlign, 1 sets it, any other clears it. The document
    // options and bAutoAlign are restored on every way out; NewABCText_Voice holds the new voice
    // text on success.
    bool UpdateAllAW(int AddRestOrBarlineToEndStatus, int AutoAlignStatus, QString& NewABCText_Voice);

    TrecZvk4SymbolAttachBranch() { SetToDefault(); }
    TrecZvk4SymbolAttachBranch(const TrecZvk4SymbolAttachBranch& A);
    TrecZvk4SymbolAttachBranch& operator=(const TrecZvk4SymbolAttachBranch& A);
    TrecZvk4SymbolAttachBranch(TrecZvk4SymbolAttachBranch&&) noexcept = default;
    TrecZvk4SymbolAttachBranch& operator=(TrecZvk4SymbolAttachBranch&&) noexcept = default;
    ~TrecZvk4SymbolAttachBranch() = default;

    // The defaults; the parsed data is dropped.
    void SetToDefault();
    void Initialize(const QString& AABCText_Voice);
    void Initialize(const QString& AABCText_Voice, const QString& AABCText_Lyrics, TZvk4NoteSubStyle NoteSubStyle,
                    float Scale);

    QString GetABCText_Voice() const { return FABCText_Voice; }
    QString GetABCText_Lyrics() const { return ABCText_Lyrics; }
    // Cut to 5,000 characters; the parsed data is not touched.
    void SetABCText_Voice(const QString& Value);
    void SetABCText_Lyrics(const QString& Value);
    void SetScale(float Value);

    bool GetAutoStyle() const;
    bool GetZipStyle() const;
    void SetToAutoStyle();
    void SetToZipStyle();
    void SetToSmallStyle();
    // auto -> zip -> small -> auto; any other forced sub style toggles to auto.
    void ToggleStyle();

    TGPColor GetColor() const;

    // One replacement on the voice text (CR LF of the new text become CR); an invalid item is
    // ignored. A list is applied from the highest start down, ties by new text ascending.
    void ReplaceText(const TrecZvk4ABCTextReplaceItem& ATextReplaceItem);
    void ReplaceText(const QList<TrecZvk4ABCTextReplaceItem>& ATextReplaceItems);

    // The item text after the header: all sixteen fields.
    QString ToABCText() const;

    void FreeDataPtr() { FDataPtr.reset(); }
    void MyDispose() { FreeDataPtr(); }

    // Defined on the model floor: they build or read the parsed voice.
    TrecZvk4AttachBranchData* GetDataPtr(bool bForceUpdateData);
    TrecZvk4AttachBranchData* GetDataPtrIfBuilt() const { return FDataPtr.get(); }
    void UpdateDataPtr();
    TZvk4SymbolPathItems GetPathes(TGPRectF& Bounds, bool bOnlyCalc);
    TGPRectF GetBounds();
    TGPRectF GetBoundsOfAfterZip();
    TZvk4Symbol* GetBasicSymbol(int ABasicIndex);
    TGPPointF GetBasicSymbolRefPt(int ABasicIndex);
    int GetBasicSymbolCount_WithRightline();
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
        int AIndexWithRightline, TrecZvk4NormalIndexAndRightlineIndex& ANormalIndexAndRightlineIndex);
    float GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(const TrecZvk4NormalIndexAndRightlineIndex& ASymbolPos);
    void UpdateAutoAlignInfo(const TrecSymbolAutoAlignInfo& AAutoAlignInfo);
};
