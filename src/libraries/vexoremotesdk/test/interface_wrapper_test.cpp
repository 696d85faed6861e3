// The RPC object over an object server, and the raw memories of one call.
#include "echo_server.h"

#include <vexoremotesdk/call_memory_interfaces.h>
#include <vexoremotesdk/interface_wrapper.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace vexo_remote_test
{
namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::remote::ant::cInterfaceWrapper;
using vexo::remote::ant::cRequestMemoryInterface;
using vexo::remote::ant::cResponseMemoryInterface;
using vexo::remote::ant::IRPCObjectServer;

// Counts the calls of Set as well, which tells an answer set to empty text from one that was never
// set.
class cTextResponse final : public rpc::IResponse
{
public:
    void Set(const char* pData, std::size_t nLength) override
    {
        m_strText.assign(pData, nLength);
        ++m_nSets;
    }

    std::string m_strText;
    int m_nSets = 0;
};

/// Answers what it received, in brackets, and returns or throws what it is told.
class cScriptedServer : public vexo::dava::catwo::object<IRPCObjectServer>
{
public:
    // Records the request and what the response memory looks like after a write, and only then
    // throws or returns as told. A test can thus inspect the members even after a failed call.
    tResult Receive(const vexo::base::ant::IRawMemory& i_oRequest,
                    vexo::base::ant::IRawMemory&& o_oResponse) override
    {
        m_strRequest.assign(static_cast<const char*>(i_oRequest.Get()), i_oRequest.GetSize());
        // The two extra bytes are the brackets: "request" has 7 bytes and its answer 9. The
        // explicit size keeps zeros inside the request from cutting the answer short.
        m_oSetResult = o_oResponse.Set(("[" + m_strRequest + "]").c_str(), m_strRequest.size() + 2);
        m_nResponseSize = o_oResponse.GetSize();
        m_bResponseData = o_oResponse.Get() != nullptr;
        if (m_bThrow)
        {
            throw std::runtime_error("receive broke");
        }
        return m_oResult;
    }

    tResult GetRPCIID(vexo::base::ant::IString&& o_strIID) const override
    {
        return o_strIID.Set("scripted.ant.remote.vexo");
    }

    tResult GetRPCName(vexo::base::ant::IString&& o_strName) const override
    {
        return o_strName.Set("");
    }

    tResult SetRPCName(const tChar*) override { return ERR_NOERROR; }

    tResult m_oResult = ERR_NOERROR;
    bool m_bThrow = false;
    std::string m_strRequest;
    // This and the next two members start with values the tests do not expect, so a Receive that
    // was never reached cannot pass for a correct one.
    tResult m_oSetResult = ERR_UNEXPECTED;
    tSize m_nResponseSize = 99;
    bool m_bResponseData = true;
};

ku_util::result::Result call(rpc::IRPCObject& oObject, const std::string& strRequest,
                             cTextResponse& oResponse)
{
    return oObject.HandleCall(strRequest.data(), strRequest.size(), oResponse);
}

TEST(InterfaceWrapper, NeedsAServer)
{
    try
    {
        // The braces matter: with parentheses this line would declare a function and construct
        // nothing.
        cInterfaceWrapper oWrapper{object_ptr<IRPCObjectServer>()};
        FAIL() << "no exception";
    }
    catch (const tResult& oThrown)
    {
        // Caught by hand instead of with EXPECT_THROW because the description, function and line
        // of the thrown result are checked too.
        EXPECT_EQ(oThrown, ERR_POINTER);
        EXPECT_STREQ(oThrown.GetDescription(), "No RPC object server to wrap");
        EXPECT_STREQ(oThrown.GetFunction(), "cInterfaceWrapper");
        EXPECT_GT(oThrown.GetLine(), 0);
    }
    // Made as a component object, the memory goes and the exception passes.
    EXPECT_THROW(make_object_ptr<cInterfaceWrapper>(object_ptr<IRPCObjectServer>()), tResult);
}

TEST(InterfaceWrapper, CallsGoThroughReceive)
{
    const object_ptr<cScriptedServer> pServer = make_object_ptr<cScriptedServer>();
    const object_ptr<IRPCObjectServer> pInterface(pServer);
    cInterfaceWrapper oWrapper(pInterface);
    // The wrapper hands back the very interface pointer it was given, not another object around
    // it.
    EXPECT_EQ(oWrapper.GetObject().Get(), pInterface.Get());

    cTextResponse oResponse;
    const ku_util::result::Result oResult = call(oWrapper, "request", oResponse);
    EXPECT_EQ(oResult.getErrorCode(), 0);
    EXPECT_EQ(pServer->m_strRequest, "request");
    EXPECT_EQ(oResponse.m_strText, "[request]");
    EXPECT_EQ(pServer->m_oSetResult, ERR_NOERROR);
    // Although Receive has just written 9 bytes, the response memory reports size 0 and no data,
    // as it cannot be read back.
    EXPECT_EQ(pServer->m_nResponseSize, 0u);
    EXPECT_FALSE(pServer->m_bResponseData);

    // The request is the given bytes only, zeros included.
    const std::string strBytes("a\0b", 3);
    call(oWrapper, strBytes, oResponse);
    // Comparing the strings covers all three bytes; a copy that stopped at the zero would hold
    // just "a".
    EXPECT_EQ(pServer->m_strRequest, strBytes);
}

TEST(InterfaceWrapper, FailuresOfReceiveAreItsResult)
{
    const object_ptr<cScriptedServer> pServer = make_object_ptr<cScriptedServer>();
    cInterfaceWrapper oWrapper{object_ptr<IRPCObjectServer>(pServer)};
    cTextResponse oResponse;

    // Each field has a value of its own, so a field lost or swapped on the way into the other
    // result type shows up.
    pServer->m_oResult = tResult(ERR_UNEXPECTED, "could not", 31, "object.cpp", "Run");
    const ku_util::result::Result oFailed = call(oWrapper, "x", oResponse);
    EXPECT_EQ(oFailed.getErrorCode(), -3);
    EXPECT_STREQ(oFailed.getDescription(), "could not");
    EXPECT_EQ(oFailed.getLine(), 31);
    EXPECT_STREQ(oFailed.getFile(), "object.cpp");
    EXPECT_STREQ(oFailed.getFunction(), "Run");

    // Reset first, so that the code expected below can come only from the exception and not from
    // the result set earlier.
    pServer->m_oResult = ERR_NOERROR;
    pServer->m_bThrow = true;
    const ku_util::result::Result oThrown = call(oWrapper, "x", oResponse);
    // An exception out of Receive does not pass through HandleCall. It becomes code -38, with the
    // exception's text somewhere in the description.
    EXPECT_EQ(oThrown.getErrorCode(), -38);
    EXPECT_NE(std::string(oThrown.getDescription()).find("receive broke"), std::string::npos)
        << oThrown.getDescription();
}

TEST(InterfaceWrapper, AnObjectServerAnswersAsItsOwnHandleCallDoes)
{
    const object_ptr<cEchoServer> pEcho = make_object_ptr<cEchoServer>();
    cInterfaceWrapper oWrapper{object_ptr<IRPCObjectServer>(pEcho)};
    // A valid request, text that is no JSON and an unknown method. All three give code 0, because
    // protocol errors are reported in the answer text, which must be the same with and without the
    // wrapper.
    for (const std::string& strRequest :
         {echo_request("hi"), std::string("}{"),
          std::string(R"({"jsonrpc": "2.0", "id": 1, "method": "Nope"})")})
    {
        SCOPED_TRACE(strRequest);
        cTextResponse oWrapped;
        cTextResponse oDirect;
        EXPECT_EQ(call(oWrapper, strRequest, oWrapped).getErrorCode(), 0);
        EXPECT_EQ(call(*pEcho, strRequest, oDirect).getErrorCode(), 0);
        EXPECT_EQ(oWrapped.m_strText, oDirect.m_strText);
    }
    cTextResponse oResponse;
    // "Fail" throws inside the object server's method, and the caller sees -3, not the -38 of an
    // exception that leaves Receive itself.
    EXPECT_EQ(call(oWrapper, R"({"jsonrpc": "2.0", "id": 1, "method": "Fail"})", oResponse)
                  .getErrorCode(),
              -3);
}

TEST(CallMemoryInterfaces, TheRequestIsReadOnly)
{
    const char aData[] = "abc";
    cRequestMemoryInterface oRequest(aData, 3);
    // Comparing addresses shows that the request refers to the caller's bytes without copying
    // them, so those bytes must outlive it.
    EXPECT_EQ(oRequest.Get(), aData);
    EXPECT_EQ(oRequest.GetSize(), 3u);
    const tResult oSet = oRequest.Set("xy", 2);
    EXPECT_EQ(oSet, ERR_NOT_SUPPORTED);
    EXPECT_STRNE(oSet.GetDescription(), "");
    EXPECT_EQ(std::memcmp(oRequest.Get(), "abc", 3), 0);

    // Without data there are no bytes to read.
    const cRequestMemoryInterface oNothing(nullptr, 5);
    EXPECT_EQ(oNothing.Get(), nullptr);
    EXPECT_EQ(oNothing.GetSize(), 0u);
}

TEST(CallMemoryInterfaces, TheResponseIsWriteOnly)
{
    struct tCase
    {
        const char* strName;
        const tVoid* pvData;
        tSize nSize;
        tResult oExpected;
        const char* strText;
        int nSets;
    };
    // A size below the text's length passes on that many bytes, so 3 of "answer" gives "ans". Null
    // with size 0 is a valid empty answer and counts as one Set, while null with size 4 is refused
    // before the target is touched.
    const tCase aCases[] = {
        {"bytes", "answer", 6, ERR_NOERROR, "answer", 1},
        {"part of them", "answer", 3, ERR_NOERROR, "ans", 1},
        {"nothing", nullptr, 0, ERR_NOERROR, "", 1},
        {"no data but a size", nullptr, 4, ERR_POINTER, "before", 0},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        cTextResponse oTarget;
        // Text from before the call makes the refused case visible: it must still be there,
        // whereas the empty answer must replace it.
        oTarget.m_strText = "before";
        cResponseMemoryInterface oResponse(oTarget);
        EXPECT_EQ(oResponse.Set(sCase.pvData, sCase.nSize).GetErrorCode().value,
                  sCase.oExpected.GetErrorCode().value);
        EXPECT_EQ(oTarget.m_strText, sCase.strText);
        EXPECT_EQ(oTarget.m_nSets, sCase.nSets);
        EXPECT_EQ(oResponse.Get(), nullptr);
        EXPECT_EQ(oResponse.GetSize(), 0u);
    }
}

} // namespace
} // namespace vexo_remote_test
