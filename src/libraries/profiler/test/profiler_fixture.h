// Each test records into a fresh manager of its own.
#ifndef VEXO_PROFILER_TEST_PROFILER_FIXTURE_H
#define VEXO_PROFILER_TEST_PROFILER_FIXTURE_H

#include <vexo_profiler.h>

#include <gtest/gtest.h>

class ProfilerFixture : public ::testing::Test
{
protected:
    void SetUp() override { profiler::setProfileManagerInstance(&m_oManager); }
    void TearDown() override { profiler::setProfileManagerInstance(nullptr); }

    profiler::RecordingProfileManager m_oManager;
};

#endif // VEXO_PROFILER_TEST_PROFILER_FIXTURE_H
