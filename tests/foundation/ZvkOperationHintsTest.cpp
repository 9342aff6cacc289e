/*
 * Checks the table of operation hints: how often each hint is shown by default, which buttons it
 * has and how its text is filled in. The show modes are copied into an array owned by the caller,
 * whereas the texts are filled in the table itself and then read back through
 * GetOperationHintData.
 */
#include "foundation/ZvkOperationHints.h"

#include <gtest/gtest.h>

TEST(OperationHintsTest, DefaultShowModes)
{
    TZvk4OperationHintShowModeArray modes{};
    OperationHint_CopyDefaultShowModes(modes);
    for (int k = 0; k < OperationHintTypeCount; ++k)
    {
        // These conditions repeat the expected defaults by index, so adding or moving a hint type
        // means adjusting them. What is in neither list is shown always.
        const bool force = k == 2 || k == 30 || (k >= 34 && k <= 38) || k == 42 || k == 44 || k == 45;
        const bool once = k == 32 || k == 48;
        EXPECT_EQ(modes[k], force ? ohosmForce : (once ? ohosmOnce : ohosmAlways)) << k;
    }
    // Setting all modes at once passes over the forced hints: 30 stays forced, while 48, shown
    // once by default, changes to never.
    OperationHint_SetAllShowModes(modes, ohosmNever);
    EXPECT_EQ(modes[0], ohosmNever);
    EXPECT_EQ(modes[30], ohosmForce);
    EXPECT_EQ(modes[48], ohosmNever);
}

TEST(OperationHintsTest, TableRecordsAndDetails)
{
    EXPECT_FALSE(GetOperationHintData(ofhtCorrectABCText).DefaultModalResult);
    EXPECT_FALSE(GetOperationHintData(ofhtLongTimeNoSave).DefaultModalResult);
    EXPECT_EQ(GetOperationHintData(ofhtExportToClipboard_After).Buttons, ohobOK);
    EXPECT_EQ(GetOperationHintData(ofhtExportToMusicXml_After).Buttons, ohobYesNo);
    // The kind is masked to its low seven bits.
    EXPECT_EQ(GetOperationHintData(0x80 | ofhtBigDoc).DefaultShowMode, ohosmOnce);

    // Fill works on the record that the next query returns, and its second argument is put into
    // the text, here as the number of the part.
    OperationHint_Fill(ofhtAfterExtractPart, QStringLiteral("3"));
    EXPECT_TRUE(GetOperationHintData(ofhtAfterExtractPart)
                    .strHint.startsWith(QStringLiteral("操作完成. 提取的是第3声部.\r\n\r\n下一步将会改名另存此文档.")));
    OperationHint_Fill(ofhtChineseCharEntered, QStringLiteral("好"));
    EXPECT_TRUE(GetOperationHintData(ofhtChineseCharEntered).strHint.startsWith(QStringLiteral("发现您刚刚输入了字符\"好\"。您想做什么？\r\n")));
    OperationHint_Fill(ofhtChangeTempoWhenExitPlay, QStringLiteral("96"));
    EXPECT_TRUE(GetOperationHintData(ofhtChangeTempoWhenExitPlay).strHint.contains(QStringLiteral("(BPM=96)自动设置")));
    OperationHint_Fill(ofhtAudioInputDeviceWaringWhenMp3Mp4, QStringLiteral("无录音设备"));
    // For this kind the argument is the whole text, not a piece put into a longer one.
    EXPECT_EQ(GetOperationHintData(ofhtAudioInputDeviceWaringWhenMp3Mp4).strHint, QStringLiteral("无录音设备"));
    OperationHint_Fill(ofhtExportToMp3Mp4_Before, QStringLiteral("onlymp3"));
    EXPECT_TRUE(GetOperationHintData(ofhtExportToMp3Mp4_Before).strHint.startsWith(QStringLiteral("即将开始播放，并同时进行录音.")));
    // The same kind is filled a second time. The result starts with the other wording, so Fill
    // builds on the original text and not on what the former call left.
    OperationHint_Fill(ofhtExportToMp3Mp4_Before, QString());
    EXPECT_TRUE(GetOperationHintData(ofhtExportToMp3Mp4_Before).strHint.startsWith(QStringLiteral("即将开始播放，并同时进行录屏(同时也录音).")));
    // No Fill comes before this query. The braces belong to the shown example and must not be
    // taken for a place to fill in.
    EXPECT_TRUE(GetOperationHintData(ofhtShowPlayWindow).strHint.contains(QStringLiteral("格式为\"{J=80}欢快地\"之类")));
}
