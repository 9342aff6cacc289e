#include "foundation/ZvkCpuUsage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace
{

class CpuUsageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CpuUsage_SetSources({[this](std::int64_t& ATime) {
                                 ATime = FProcess_100ns;
                                 return FbReadable;
                             },
                             [this] { return FTick; }, [this] { return FProcessors; }});
    }
    void TearDown() override { CpuUsage_SetSources({}); }

    std::int64_t FProcess_100ns = 0;
    bool FbReadable = true;
    std::uint32_t FTick = 0;
    int FProcessors = 4;
};

} // namespace

TEST_F(CpuUsageTest, PerCentOfAllProcessorsSinceThePreviousCall)
{
    // Each step advances the process time and the clock, then reads the meter.
    struct TStep
    {
        std::int64_t Cpu_ms;
        std::uint32_t Elapsed_ms;
        bool bReadable;
        float Expected;
    };
    const TStep Steps[] = {
        {0, 0, true, 0.0f},         // the first call only takes the readings
        {500, 1000, true, 12.5f},   // 500 ms of CPU in 1,000 ms on four processors
        {0, 0, true, 0.0f},         // a second call in the same tick
        {250, 500, false, 0.0f},    // unreadable: the readings stay those of the last call
        {750, 1000, true, 1000.0f / 1500.0f / 4.0f * 100.0f}, // so this one spans both steps
        {4000, 1000, true, 100.0f}, // all four processors busy
    };
    FTick = 0xFFFFFF00u; // the clock wraps within the steps
    int i = 0;
    for (const TStep& s : Steps)
    {
        SCOPED_TRACE(i++);
        FProcess_100ns += s.Cpu_ms * 10000;
        FTick += s.Elapsed_ms;
        FbReadable = s.bReadable;
        EXPECT_FLOAT_EQ(GetProcessCpuUsage(), s.Expected);
    }
}

TEST_F(CpuUsageTest, ProcessorCountIsTakenOnTheFirstCall)
{
    FProcessors = 2;
    EXPECT_EQ(GetProcessCpuUsage(), 0.0f);
    FProcessors = 8;
    FProcess_100ns = 500 * 10000;
    FTick = 1000;
    EXPECT_FLOAT_EQ(GetProcessCpuUsage(), 25.0f);
}

TEST(CpuUsageSystemTest, ABusyThreadCountsAsOneProcessor)
{
    CpuUsage_SetSources({});
    const int processors = GetProcessorCount();
    ASSERT_GE(processors, 1);
    EXPECT_EQ(GetProcessCpuUsage(), 0.0f);
    // Spin until this thread has used 100 ms of CPU.
    const std::clock_t start = std::clock();
    volatile unsigned sink = 0;
    while (std::clock() - start < CLOCKS_PER_SEC / 10)
        sink = sink + 1;
    const float usage = GetProcessCpuUsage();
    // One busy thread (the program's others idle): at most about one processor's share.
    EXPECT_GT(usage, 0.0f);
    EXPECT_LE(usage, 150.0f / float(processors));
}
