// The byte-stream wrappers over a component-model memory stream.
#include <vexoipcsdk/vexo_file_compatibility/stream_wrappers.h>

#include <vexo_dava/memory_stream.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::vexo_file_compatibility::cInputStreamWrapper;
using vexo::vexo_file_compatibility::cOutputStreamWrapper;

/// A stream that refuses every read and write.
class cRefusingStream : public vexo::dava::catwo::object<vexo::dava::ant::IInputStream,
                                                         vexo::dava::ant::IOutputStream>
{
public:
    // Fails without touching the buffer or the count, so the result is all that the wrapper has to
    // go by.
    tResult Read(tVoid*, tSize, tSize*) const override
    {
        return tResult(ERR_END_OF_FILE, "peer gone", __LINE__, "test", "Read");
    }
    tResult Write(const tVoid*, tSize, tSize*) override
    {
        return tResult(ERR_IO_INCOMPLETE, "disk full", __LINE__, "test", "Write");
    }
};

TEST(StreamWrappersTest, BytesPassBothWays)
{
    using vexo::dava::ant::cStream;
    auto pOut = vexo::dava::ant::make_object_ptr<cStream>(cStream::OUTPUT_STREAM, 0, 0);
    cOutputStreamWrapper oOut(*pOut);
    // Used through the library's base class, as a serializer would hold it, so the stream
    // operators end up in the wrapper.
    vexo_file::OutputStream& oFileOut = oOut;
    oFileOut << uint32_t{7} << std::string("abc");
    auto pIn = vexo::dava::ant::make_object_ptr<cStream>(cStream::INPUT_STREAM, 0, 0);
    ASSERT_TRUE(pOut->CopyTo(*pIn).IsOk());
    // The copy has to be rewound before the first read. Both steps are asserted, since the
    // comparisons below would mean nothing without them.
    ASSERT_TRUE(pIn->Reset().IsOk());
    cInputStreamWrapper oIn(*pIn);
    vexo_file::InputStream& oFileIn = oIn;
    uint32_t nNumber = 0;
    std::string strText;
    // Number first, then text, in the order in which they were written.
    oFileIn >> nNumber >> strText;
    EXPECT_EQ(nNumber, 7u);
    EXPECT_EQ(strText, "abc");
}

TEST(StreamWrappersTest, RefusalsThrowTheResultsText)
{
    auto pStream = vexo::dava::ant::make_object_ptr<cRefusingStream>();
    struct tCase
    {
        const char* strName;
        std::function<void()> fnCall;
        const char* strText;
    };
    // One object stands behind both wrappers, as it implements the input and the output interface.
    cInputStreamWrapper oIn(*pStream);
    cOutputStreamWrapper oOut(*pStream);
    uint8_t aBuffer[4] = {};
    const std::vector<tCase> vecCases = {
        {"read", [&] { oIn.read(aBuffer, sizeof(aBuffer)); }, "peer gone"},
        {"write", [&] { oOut.write(aBuffer, sizeof(aBuffer)); }, "disk full"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        try
        {
            sCase.fnCall();
            // Records a failure without throwing, so the handler below doesn't swallow it and the
            // loop goes on to the next case.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& oError)
        {
            // Only a part of the message is compared, so the wrapper may add to the result's text.
            EXPECT_NE(std::string(oError.what()).find(sCase.strText), std::string::npos)
                << oError.what();
        }
    }
}

} // namespace
