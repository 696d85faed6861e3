// Nothing is lost or doubled when a recording is split: numbered samples
// on three streams, with type changes, go into a mode; the recordings it
// leaves, put in time order and read back, hold exactly the samples of the
// recorded spans, each sample under the type that was in force for it, and
// split parts name each other.
#include <vexorecorder.h>

#include "support/mode_stand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::recorder::cRecorderFileQueueMode;
using vexo::recorder::cRecorderMemoryQueueMode;
using vexo::recorder::tRecordingItem;

constexpr int64_t nMs = 1000000;
/// A sample every 50 ms, the streams in turn, up to 6 s.
constexpr int64_t nSampleStep = 50 * nMs;
constexpr int64_t nEnd = 6000 * nMs;

struct tCommand
{
    int64_t nTime;
    tUInt32 nKind;
};

struct tTypeChange
{
    int64_t nTime;
    tUInt32 nStream;
};

struct tSpan
{
    int64_t nFrom;
    int64_t nTo;
};

struct tCase
{
    const char* strTitle;
    uint32_t nHistorySeconds;
    uint32_t nSplitSeconds;
    std::vector<tCommand> vecCommands;
    std::vector<tTypeChange> vecTypeChanges;
    /// The times whose samples end up in recordings.
    std::vector<tSpan> vecRecorded;
    /// How many files each recording is split into, in time order.
    std::vector<size_t> vecParts;
};

/// What went in: every item in time order.
struct tInput
{
    enum tKind
    {
        Sample,
        Type,
        Command
    };
    int64_t nTime;
    tKind eKind;
    tUInt32 nStream;
    tUInt32 nCommand;
    uint64_t nNumber;
    std::string strFormat;
};

std::vector<tInput> MakeInput(const tCase& sCase)
{
    std::vector<tInput> vecInput;
    std::map<tUInt32, uint64_t> mapNext;
    std::map<tUInt32, int> mapFormat;
    for (int64_t nTime = nSampleStep, nIndex = 0; nTime <= nEnd; nTime += nSampleStep, ++nIndex)
    {
        const tUInt32 nStream = static_cast<tUInt32>(nIndex % 3) + 1;
        vecInput.push_back({nTime, tInput::Sample, nStream, 0, mapNext[nStream]++, ""});
    }
    for (const tTypeChange& sChange : sCase.vecTypeChanges)
    {
        const std::string strFormat =
            InitialFormat(sChange.nStream).substr(0, InitialFormat(sChange.nStream).size() - 1) +
            std::to_string(++mapFormat[sChange.nStream]);
        vecInput.push_back({sChange.nTime, tInput::Type, sChange.nStream, 0, 0, strFormat});
    }
    for (const tCommand& sCommand : sCase.vecCommands)
    {
        vecInput.push_back({sCommand.nTime, tInput::Command, 0, sCommand.nKind, 0, ""});
    }
    // Types and commands given the same time as a sample come first.
    std::stable_sort(vecInput.begin(), vecInput.end(),
                     [](const tInput& sLeft, const tInput& sRight)
                     {
                         if (sLeft.nTime != sRight.nTime)
                         {
                             return sLeft.nTime < sRight.nTime;
                         }
                         return sLeft.eKind > sRight.eKind;
                     });
    return vecInput;
}

/// A sample as the recordings must hold it: stream, number, type in force.
typedef std::tuple<uint16_t, uint64_t, std::string> tRecordedSample;

/// @p nHeldFiles: the files the mode itself holds while streaming. Before
/// each item the files released earlier are let go, so that the registry
/// links no two parts only because they were open at the same time.
template <typename tMode>
void RunCase(const tCase& sCase, tUInt64 nHeldFiles, bool bCheckReferences)
{
    SCOPED_TRACE(sCase.strTitle);
    cModeStand<tMode> oStand(tModeSettings{sCase.nHistorySeconds, sCase.nSplitSeconds});
    const std::vector<tInput> vecInput = MakeInput(sCase);
    std::map<tUInt32, std::string> mapInForce;
    std::vector<tRecordedSample> vecExpected;
    for (const tInput& sInput : vecInput)
    {
        // Any item may split (automatically).
        ASSERT_TRUE(oStand.WaitForOpenFilesAtMost(nHeldFiles));
        switch (sInput.eKind)
        {
        case tInput::Sample:
        {
            ASSERT_EQ(oStand.Sample(sInput.nStream, sInput.nNumber, sInput.nTime), ERR_NOERROR);
            const bool bRecorded =
                std::any_of(sCase.vecRecorded.begin(), sCase.vecRecorded.end(),
                            [&](const tSpan& sSpan)
                            { return sInput.nTime >= sSpan.nFrom && sInput.nTime < sSpan.nTo; });
            if (bRecorded)
            {
                vecExpected.emplace_back(sInput.nStream, sInput.nNumber,
                                         mapInForce.count(sInput.nStream)
                                             ? mapInForce[sInput.nStream]
                                             : InitialFormat(sInput.nStream));
            }
            break;
        }
        case tInput::Type:
            ASSERT_EQ(oStand.Type(sInput.nStream, sInput.strFormat, sInput.nTime), ERR_NOERROR);
            mapInForce[sInput.nStream] = sInput.strFormat;
            break;
        case tInput::Command:
            ASSERT_EQ(oStand.Command(sInput.nCommand, "", sInput.nTime), ERR_NOERROR);
            break;
        }
    }
    oStand.Finish();

    // The parts in the order of their first samples.
    struct tPart
    {
        std::string strName;
        tRecording sRead;
        int64_t nFirst;
    };
    std::vector<tPart> vecParts;
    for (const std::string& strName : oStand.Recordings())
    {
        tPart sPart{strName, ReadRecording(oStand.Directory() / strName), 0};
        const std::string& strFirst =
            sPart.sRead.vecItems.empty() ? std::string("@0") : sPart.sRead.vecItems.front();
        sPart.nFirst = std::stoll(strFirst.substr(strFirst.find('@') + 1));
        vecParts.push_back(sPart);
    }
    std::sort(vecParts.begin(), vecParts.end(),
              [](const tPart& sLeft, const tPart& sRight) { return sLeft.nFirst < sRight.nFirst; });

    std::vector<tRecordedSample> vecRead;
    for (const tPart& sPart : vecParts)
    {
        SCOPED_TRACE(sPart.strName);
        // The types the part begins with, then its own type changes.
        std::map<uint16_t, std::string> mapType;
        for (size_t nIndex = 0; nIndex < sPart.sRead.vecInitialFormats.size(); ++nIndex)
        {
            mapType[static_cast<uint16_t>(nIndex + 1)] = sPart.sRead.vecInitialFormats[nIndex];
        }
        for (const std::string& strItem : sPart.sRead.vecItems)
        {
            const uint16_t nStream = static_cast<uint16_t>(std::stoi(strItem));
            const std::string strWhat =
                strItem.substr(strItem.find(':') + 1, strItem.find('@') - strItem.find(':') - 1);
            if (strWhat[0] == 't')
            {
                mapType[nStream] = strWhat.substr(1);
            }
            else if (strWhat[0] == 's')
            {
                vecRead.emplace_back(nStream, std::stoull(strWhat.substr(1)), mapType[nStream]);
            }
        }
    }
    EXPECT_EQ(vecRead.size(), vecExpected.size());
    // Per stream in file order: stable sort by stream.
    const auto fnByStream = [](const tRecordedSample& sLeft, const tRecordedSample& sRight)
    { return std::get<0>(sLeft) < std::get<0>(sRight); };
    std::stable_sort(vecRead.begin(), vecRead.end(), fnByStream);
    std::stable_sort(vecExpected.begin(), vecExpected.end(), fnByStream);
    EXPECT_EQ(vecRead, vecExpected);

    // Split parts of one recording name their neighbours.
    size_t nPart = 0;
    if (!bCheckReferences)
    {
        return;
    }
    ASSERT_EQ(vecParts.size(),
              [&]
              {
                  size_t nCount = 0;
                  for (size_t nParts : sCase.vecParts)
                  {
                      nCount += nParts;
                  }
                  return nCount;
              }());
    for (size_t nParts : sCase.vecParts)
    {
        for (size_t nIndex = 0; nIndex < nParts; ++nIndex)
        {
            std::vector<std::string> vecNeighbours;
            if (nIndex > 0)
            {
                vecNeighbours.push_back(vecParts[nPart + nIndex - 1].strName);
            }
            if (nIndex + 1 < nParts)
            {
                vecNeighbours.push_back(vecParts[nPart + nIndex + 1].strName);
            }
            std::vector<std::string> vecReferences = vecParts[nPart + nIndex].sRead.vecReferences;
            std::sort(vecReferences.begin(), vecReferences.end());
            std::sort(vecNeighbours.begin(), vecNeighbours.end());
            EXPECT_EQ(vecReferences, vecNeighbours) << vecParts[nPart + nIndex].strName;
        }
        nPart += nParts;
    }
}

const tUInt32 kStart = tRecordingItem::Start;
const tUInt32 kSplit = tRecordingItem::Split;
const tUInt32 kStop = tRecordingItem::Stop;

TEST(Split, FileQueueModes)
{
    const tCase aCases[] = {
        {"continuous, split by hand",
         0,
         0,
         {{1010 * nMs, kStart}, {2510 * nMs, kSplit}, {4010 * nMs, kSplit}, {5010 * nMs, kStop}},
         {{1500 * nMs, 2}, {3000 * nMs, 1}},
         {{1010 * nMs, 5010 * nMs}},
         {3}},
        {"continuous, split right after a type change",
         0,
         0,
         {{1010 * nMs, kStart}, {2520 * nMs, kSplit}, {5010 * nMs, kStop}},
         {{2510 * nMs, 2}, {2515 * nMs, 3}},
         {{1010 * nMs, 5010 * nMs}},
         {2}},
        {"continuous with a history, split by hand",
         5,
         0,
         {{1010 * nMs, kStart}, {2520 * nMs, kSplit}, {5010 * nMs, kStop}},
         {{500 * nMs, 1}, {2510 * nMs, 2}},
         {{0, 5010 * nMs}},
         {2}},
        {"continuous, split automatically",
         0,
         1,
         {{1010 * nMs, kStart}, {5010 * nMs, kStop}},
         {{2000 * nMs, 1}, {3990 * nMs, 2}},
         {{1010 * nMs, 5010 * nMs}},
         {4}},
        {"continuous with a history, split automatically",
         5,
         1,
         {{1010 * nMs, kStart}, {4010 * nMs, kStop}},
         {{700 * nMs, 3}, {2040 * nMs, 1}},
         {{0, 4010 * nMs}},
         {3}},
        {"a recording per trigger, split automatically",
         0,
         1,
         {{1010 * nMs, kStart}, {2510 * nMs, kStop}, {3510 * nMs, kStart}, {5810 * nMs, kStop}},
         {{2000 * nMs, 2}, {3000 * nMs, 2}, {4540 * nMs, 1}},
         {{1010 * nMs, 2510 * nMs}, {3510 * nMs, 5810 * nMs}},
         {2, 3}},
        {"a recording per trigger with a history",
         5,
         1,
         {{3010 * nMs, kStart}, {4510 * nMs, kStop}},
         {{1500 * nMs, 1}, {3000 * nMs, 2}},
         {{0, 4510 * nMs}},
         {2}},
    };
    for (const tCase& sCase : aCases)
    {
        RunCase<cRecorderFileQueueMode>(sCase, 1, true);
    }
}

TEST(Split, MemoryQueueMode)
{
    // Without a history the queue keeps the items of the newest time
    // before a start (the sample 10 ms before it); the parts of a split
    // name nobody.
    const tCase aCases[] = {
        {"continuous, split by hand",
         0,
         0,
         {{1010 * nMs, kStart}, {2510 * nMs, kSplit}, {4010 * nMs, kSplit}, {5010 * nMs, kStop}},
         {{1500 * nMs, 2}, {3000 * nMs, 1}},
         {{1000 * nMs, 5010 * nMs}},
         {3}},
        {"continuous, split right after a type change",
         0,
         0,
         {{1010 * nMs, kStart}, {2520 * nMs, kSplit}, {5010 * nMs, kStop}},
         {{2510 * nMs, 2}, {2515 * nMs, 3}},
         {{1000 * nMs, 5010 * nMs}},
         {2}},
        {"continuous with a history, split by hand",
         5,
         0,
         {{1010 * nMs, kStart}, {2520 * nMs, kSplit}, {5010 * nMs, kStop}},
         {{500 * nMs, 1}, {2510 * nMs, 2}},
         {{0, 5010 * nMs}},
         {2}},
        {"continuous, split automatically",
         0,
         1,
         {{1010 * nMs, kStart}, {5010 * nMs, kStop}},
         {{2000 * nMs, 1}, {3990 * nMs, 2}},
         {{1000 * nMs, 5010 * nMs}},
         {4}},
        {"continuous with a history, split automatically",
         5,
         1,
         {{1010 * nMs, kStart}, {4010 * nMs, kStop}},
         {{700 * nMs, 3}, {2040 * nMs, 1}},
         {{0, 4010 * nMs}},
         {3}},
        {"a recording per trigger, split automatically",
         0,
         1,
         {{1010 * nMs, kStart}, {2510 * nMs, kStop}, {3510 * nMs, kStart}, {5810 * nMs, kStop}},
         {{2000 * nMs, 2}, {3000 * nMs, 2}, {4540 * nMs, 1}},
         {{1000 * nMs, 2510 * nMs}, {3500 * nMs, 5810 * nMs}},
         {2, 3}},
        {"a recording per trigger with a history",
         5,
         1,
         {{3010 * nMs, kStart}, {4510 * nMs, kStop}},
         {{1500 * nMs, 1}, {3000 * nMs, 2}},
         {{0, 4510 * nMs}},
         {2}},
    };
    for (const tCase& sCase : aCases)
    {
        RunCase<cRecorderMemoryQueueMode>(sCase, 0, false);
    }
}

} // namespace
