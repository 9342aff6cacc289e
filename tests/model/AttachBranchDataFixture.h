/*
 * Provides the surroundings for tests of parsed temporary voices. The environment sets up the
 * global music font and a graphics to measure with once for the whole test program. The fixture
 * saves the global options before each test and puts them back afterwards, so a test can change
 * them or Settings freely, call Build and then examine D.
 */
#pragma once

// Parsed temporary voices built straight from their texts, with the program's fonts measured
// at 96 dpi and the document and program options at their defaults for each test.

#include "document/TrecZvk4SymbolAttachBranch.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class TAttachBranchDataEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FImage = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FImage, 96.0f, 96.0f);
        FFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = FFont.get();
        FontUsage_SetAllToDefault();
        FGuard = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get(), true);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the guard goes while its graphics still
        // exists, and the global pointer is cleared before the font behind it is destroyed.
        FGuard.reset();
        gZvk4MusicFont = nullptr;
        FFont.reset();
        FGraphics.reset();
    }

private:
    QImage FImage;
    std::unique_ptr<IGPGraphics> FGraphics;
    std::unique_ptr<TZvk4MusicFont> FFont;
    std::unique_ptr<TZvk4DestGraphicsGuard> FGuard;
};

// An inline variable exists once however many sources include this header, so the environment is
// registered once. GoogleTest owns the object and deletes it.
inline ::testing::Environment* const gAttachBranchDataEnvironment =
    ::testing::AddGlobalTestEnvironment(new TAttachBranchDataEnvironment);

class TAttachBranchDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSavedDocOptions = DocOptions_Current();
        FSavedAppOptions = ApplicationOptions_Current();
        DocOptions_Current().SetToDefault();
    }
    void TearDown() override
    {
        // The data goes first, while the options it was built with are still in force.
        D.reset();
        DocOptions_Current() = FSavedDocOptions;
        ApplicationOptions_Current() = FSavedAppOptions;
    }

    // Builds D from the texts and Settings; fails the test when nothing is built.
    void Build(const QString& AVoice, const QString& ALyrics = QString())
    {
        TrecZvk4AttachBranchData::AttachBranch_CreateData(AVoice, ALyrics, Settings, D);
        ASSERT_NE(D, nullptr) << AVoice.toStdString();
    }

    TrecZvk4SymbolAttachBranch Settings;
    PZvk4AttachBranchData D{nullptr, nullptr};

private:
    TrecZvk4DocOptions FSavedDocOptions;
    TrecZvk4ApplicationOptions FSavedAppOptions;
};
