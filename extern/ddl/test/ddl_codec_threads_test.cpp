// One factory's layout used by decoders and codecs on eight threads at once:
// the layout, its enumerator tables and constants are only read.
#include "ddl_codec_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vexo_ddl_test
{
namespace
{

using namespace vexo_ddl::access_element;

const std::string& SharedDdl()
{
    // A local static is initialized once, even with concurrent callers. The serialized positions
    // are packed: state in byte 0, count in bytes 1 and 2, values from byte 3 with as many
    // elements as count says.
    static const std::string s_strDdl = StructsDdl(
        Struct("tSample", 4,
               Element("state", "eState", 0, 1, "value='RUNNING'") + Element("count", "tUInt16", 1, 2) +
                   Element("values", "tInt32", 3, 4, "", "count")),
        "<enum name='eState' type='tUInt8'><element name='IDLE' value='0'/><element name='RUNNING' value='1'/>"
        "</enum>");
    return s_strDdl;
}

/// What one thread reads from a sample of @p nCount values it encoded itself.
std::vector<std::string> EncodeAndRead(const cCodecFactory& oFactory, tUInt16 nCount, int nSalt)
{
    // Deserialized size: state at byte 0, count aligned to byte 2, values aligned to byte 4. With
    // nCount 3 that makes 4 + 12 = 16 bytes.
    std::vector<tUInt8> vecMemory(4 + 4 * nCount, 0);
    {
        // The static part is written first because the length of values comes from the data. Over
        // memory still holding count 0, the codec made below would have no array elements to fill.
        cStaticCodec oHead = oFactory.MakeStaticCodecFor(vecMemory.data(), vecMemory.size());
        oHead.SetConstants();
        oHead.SetElementValue(1, cVariant(nCount));
    }
    cCodec oCodec = oFactory.MakeCodecFor(vecMemory.data(), vecMemory.size());
    // Elements 0 and 1 are state and count, so the array starts at index 2.
    for (tSize n = 2; n < oCodec.GetElementCount(); ++n)
    {
        // The salt makes the values of each thread distinct, so data mixed up between threads
        // would show. Salt 2 with three values gives 2002, 2003 and 2004.
        oCodec.SetElementValue(n, cVariant(tInt32(nSalt * 1000 + static_cast<int>(n))));
    }
    // Through the serialized form and back.
    const cDecoder oDecoder = oFactory.MakeDecoderFor(vecMemory.data(), vecMemory.size());
    // The serialized form has no padding: for three values it takes 3 + 12 = 15 bytes against 16
    // in memory.
    std::vector<tUInt8> vecPacked(oDecoder.GetBufferSize(serialized), 0);
    // This codec comes from the decoder, not from the factory: the target buffer is still all
    // zero, so its own count could not tell how many elements to write.
    cCodec oPacker = oDecoder.MakeCodecFor(vecPacked.data(), vecPacked.size(), serialized);
    for (tSize n = 0; n < oDecoder.GetElementCount(); ++n)
    {
        cVariant oValue;
        oDecoder.GetElementValue(n, oValue);
        oPacker.SetElementValue(n, oValue);
    }
    // This decoder starts from the packed bytes alone, so it depends on the count that was just
    // written there.
    const cDecoder oPacked = oFactory.MakeDecoderFor(vecPacked.data(), vecPacked.size(), serialized);
    std::vector<std::string> vecTexts;
    // Validity is returned as text like the values, which lets a thread compare everything at once
    // and leave the assertions to the main thread.
    vecTexts.push_back(Code(oPacked.IsValid()) == 0 ? "valid" : "invalid");
    for (tSize n = 0; n < oPacked.GetElementCount(); ++n)
    {
        const tStructElement* pElement = nullptr;
        oPacked.GetElement(n, pElement);
        vecTexts.push_back(std::string(pElement->strName.GetPtr()) + "=" + get_value_as_string(oPacked, n).GetPtr());
    }
    return vecTexts;
}

TEST(DdlCodecThreadsTest, EightThreadsShareOneLayout)
{
    const cCodecFactory oFactory("tSample", SharedDdl().c_str());
    ASSERT_EQ(Code(oFactory.IsValid()), 0);
    constexpr int nThreads = 8;
    constexpr int nRounds = 200;
    std::vector<std::vector<std::string>> vecExpected;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // The expected texts come from the same function, run on one thread before any other
        // starts. Counts run from 1 to 8, so each thread has an array of a different length.
        vecExpected.push_back(EncodeAndRead(oFactory, static_cast<tUInt16>(nThread + 1), nThread));
    }
    // One result is checked against literal texts; without this, an error that occurs in both the
    // single-threaded and the threaded runs would go unnoticed.
    ASSERT_EQ(vecExpected[2], (std::vector<std::string>{"valid", "state=RUNNING", "count=3", "values[0]=2002",
                                                        "values[1]=2003", "values[2]=2004"}));

    cStartLine oStart(nThreads);
    // Each thread writes only its own string and the vector is not resized while they run, so no
    // lock is needed.
    std::vector<std::string> vecProblems(nThreads);
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        // nThread is copied because the loop variable changes while the threads run. The rest is
        // captured by reference and has to outlive them, which the joins below ensure.
        vecThreads.emplace_back(
            [&, nThread]
            {
                // Each thread has a copy of the factory: copies share the layout.
                const cCodecFactory oOwn(oFactory);
                // The copy of the factory is made before this point, so the rounds that follow are
                // what overlaps.
                oStart.ArriveAndWait();
                for (int nRound = 0; nRound < nRounds; ++nRound)
                {
                    // Even rounds use the one factory object common to the threads, odd rounds the
                    // thread's own copy, so both ways of sharing are exercised.
                    const cCodecFactory& oUsed = nRound % 2 == 0 ? oFactory : oOwn;
                    if (EncodeAndRead(oUsed, static_cast<tUInt16>(nThread + 1), nThread) != vecExpected[nThread])
                    {
                        // Only the first differing round is kept, since the thread stops there.
                        vecProblems[nThread] = "round " + std::to_string(nRound);
                        return;
                    }
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        // Joining makes the strings written by the threads visible here, so they are read only
        // after this loop.
        oThread.join();
    }
    for (int nThread = 0; nThread < nThreads; ++nThread)
    {
        EXPECT_EQ(vecProblems[nThread], "") << "thread " << nThread;
    }
}

} // namespace
} // namespace vexo_ddl_test
