/*
 * Gathers the program-wide options into one object and moves them to and from a fixed-size byte
 * image on disk. Each option group writes and reads its own section at a set offset, while the few
 * loose fields are handled here. Loading starts from the defaults, so a failed read still leaves a
 * complete set, and saving builds the whole image before the file is opened. A single shared
 * instance serves the program, and CheckError is a separate step that loading does not call.
 */
#include "foundation/TrecZvk4ApplicationOptions.h"

#include "foundation/TQXGDIPlusText.h"
#include "foundation/TZvkByteImage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "foundation/ZvkRegularFile.h"

#include <QSaveFile>

namespace {

// ToBytes and FromBytes share these offsets, so moving one makes files already written unreadable
// in that section. The distance to the next offset is the room a section has: General gets 8848 -
// 8104 = 744 bytes and puts its last field at 741.
constexpr int OffsetPlay = 0;
constexpr int OffsetGeneral = 8104;
constexpr int OffsetSystem = 8848;
constexpr int OffsetPage = 18920;
constexpr int OffsetOperationHints = 27316;
constexpr int OffsetImeMode = 27368;
constexpr int OffsetFileLocation = 27372;
constexpr int OffsetMakeBuffer = 28880;
constexpr int OffsetUseGDI = 29756;
constexpr int OffsetToolBarWrapable = 29757;
constexpr int OffsetMp3TempoAnlyz = 29760;

} // namespace

void TrecZvk4ApplicationOptions::SetToDefault()
{
    Play.SetToDefault();
    General.SetToDefault();
    System.SetToDefault();
    Page.SetToDefault();
    ImeModeWhenStartup.SetToDefault();
    FileLocationInfo.SetToDefault();
    SetOperationHintToDefault();
    MakeBufferOptions.SetToDefault();
    bUseGDIWhenCreateTextPath = false;
    bToolBarWrapable = false;
    Mp3TempoAnlyzOptions.SetToDefault();
}

QByteArray TrecZvk4ApplicationOptions::ToBytes() const
{
    TZvkByteImage image(StoredSize);
    Play.WriteTo(image, OffsetPlay);
    General.WriteTo(image, OffsetGeneral);
    System.WriteTo(image, OffsetSystem);
    Page.WriteTo(image, OffsetPage);
    for (int i = 0; i < OperationHintTypeCount; ++i)
        image.PutByte(OffsetOperationHints + i, OperationHintShowModeArray[i]);
    image.PutInt(OffsetImeMode, ImeModeWhenStartup.Value);
    FileLocationInfo.WriteTo(image, OffsetFileLocation);
    MakeBufferOptions.WriteTo(image, OffsetMakeBuffer);
    image.PutBool(OffsetUseGDI, bUseGDIWhenCreateTextPath);
    image.PutBool(OffsetToolBarWrapable, bToolBarWrapable);
    Mp3TempoAnlyzOptions.WriteTo(image, OffsetMp3TempoAnlyz);
    return image.Data();
}

bool TrecZvk4ApplicationOptions::FromBytes(const QByteArray& AData)
{
    // Resetting first means that the early return for a wrong size leaves no values from before
    // the call.
    SetToDefault();
    if (AData.size() != StoredSize)
        return false;
    const TZvkByteImage image(AData);
    Play.ReadFrom(image, OffsetPlay);
    General.ReadFrom(image, OffsetGeneral);
    System.ReadFrom(image, OffsetSystem);
    Page.ReadFrom(image, OffsetPage);
    TZvk4OperationHintShowModeArray defaults{};
    OperationHint_CopyDefaultShowModes(defaults);
    for (int i = 0; i < OperationHintTypeCount; ++i)
    {
        const std::uint8_t m = image.GetByte(OffsetOperationHints + i);
        // The stored byte is unsigned, so one upper bound is enough; a bad entry falls back alone
        // and its neighbours keep their stored modes.
        OperationHintShowModeArray[i] = m <= ohosmForce ? TZvk4OperationHintOption_ShowMode(m) : defaults[i];
    }
    const std::int32_t ime = image.GetInt(OffsetImeMode);
    // The fallback 4 has to match the value set by TrecZvk4ImeModeWhenStartup::SetToDefault.
    ImeModeWhenStartup.Value = (ime >= 0 && ime < TrecZvk4ImeModeWhenStartup::ModeCount) ? ime : 4;
    FileLocationInfo.ReadFrom(image, OffsetFileLocation);
    MakeBufferOptions.ReadFrom(image, OffsetMakeBuffer);
    bUseGDIWhenCreateTextPath = image.GetBool(OffsetUseGDI);
    bToolBarWrapable = image.GetBool(OffsetToolBarWrapable);
    Mp3TempoAnlyzOptions.ReadFrom(image, OffsetMp3TempoAnlyz);
    return true;
}

QString TrecZvk4ApplicationOptions::OptionsFileName()
{
    return GetDataRootFolder() + QStringLiteral("ZvkOptions.cfg");
}

bool TrecZvk4ApplicationOptions::LoadFromFile()
{
    return LoadFromFile(OptionsFileName());
}

bool TrecZvk4ApplicationOptions::LoadFromFile(const QString& AFileName)
{
    // Needed here as well as in FromBytes, because a failed read returns before FromBytes runs.
    SetToDefault();
    // Never read more than one byte past the record: that is enough to see a wrong size.
    QByteArray data;
    if (!ZvkRegularFile_Read(AFileName, data, StoredSize + 1))
        return false;
    return FromBytes(data);
}

bool TrecZvk4ApplicationOptions::SaveToFile() const
{
    return SaveToFile(OptionsFileName());
}

bool TrecZvk4ApplicationOptions::SaveToFile(const QString& AFileName) const
{
    const QByteArray data = ToBytes();
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(data) != data.size())
    {
        // A short write drops the temporary file, so the previous options file stays as it was.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool TrecZvk4ApplicationOptions::CheckError(bool bSetToDefaultIfError)
{
    // Only a result of 1 counts as failure. The reset then covers all options, not just the
    // colours, and the return value is false whether or not it was asked for.
    if (Page.Color.CheckError() != 1)
        return true;
    if (bSetToDefaultIfError)
        SetToDefault();
    return false;
}

QString TrecZvk4ApplicationOptions::LoadErrorMessage()
{
    return QStringLiteral("读取程序选项出现错误，已经将程序选项恢复为缺省值.");
}

bool TrecZvk4ApplicationOptions::CompareToAnother_NeedReboot(const TrecZvk4ApplicationOptions& Another) const
{
    return Play.GetItemIndexFromOutputDevice() != Another.Play.GetItemIndexFromOutputDevice()
           || bToolBarWrapable != Another.bToolBarWrapable
           || General.KeyDefine.bUseOldToggleDVGroupOrder != Another.General.KeyDefine.bUseOldToggleDVGroupOrder;
}

void TrecZvk4ApplicationOptions::ChorusMode_Modify(int MelodyVoice, int AccompVoice)
{
    Play.AdvancedOptions.ChorusMode_Modify();
    MakeBufferOptions.ChorusMode_Modify(MelodyVoice, AccompVoice);
}

void TrecZvk4ApplicationOptions::GetPartNameInfo(QStringList& PartNameStrings, float& PartNameMaxWidth,
                                                 const PGPFont& APartNameFont) const
{
    PartNameStrings = System.GetPartNames();
    PartNameMaxWidth = 0.0f;
    IGPGraphics* g = DocOptions_GetDestGraphics();
    // The names are already filled in at this point; only the width stays 0.
    if (!g || !APartNameFont)
        return;
    for (const QString& name : PartNameStrings)
        PartNameMaxWidth = qMax(PartNameMaxWidth, TQXGDIPlusText::GetStringWidth(g, name, APartNameFont));
}

TrecZvk4ApplicationOptions& ApplicationOptions_Current()
{
    // Built on the first call. Its defaults consult the primary screen, so a call before the GUI
    // application exists gets the 100 percent start zoom.
    static TrecZvk4ApplicationOptions instance;
    return instance;
}
