// Casts between the interfaces of one object: which are static, which ask
// the object, and what a failing or odd answer gives.
#include <vexo_dava/dava_cast.h>

#include "probe_interfaces.h"

#include <vexo_dava/object.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <utility>

using namespace dava_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::catwo::object;

namespace
{

/// How the spy answers GetInterface.
enum class eAnswer
{
    // Passes the request on to the real lookup.
    Normal,
    SuccessUntouched, // success without writing the out-pointer
    CodeWithPointer,  // m_nCode with a valid out-pointer
    Throw
};

// Counts every lookup and can falsify the answer, so a test can tell a cast done by the compiler,
// with no calls, from one that asked the object.
class cSpy : public object<IPlugin, IPluginLogging, IPin, IInPin, IPluginInfoAnt, IPluginInfoHollow>
{
public:
    // Names the base so that Answer can reach the real lookup behind the overrides.
    typedef object<IPlugin, IPluginLogging, IPin, IInPin, IPluginInfoAnt, IPluginInfoHollow> tBase;

    // Mutable because the const GetInterface has to count as well. The two counters are kept apart
    // to show which overload a cast picked.
    mutable int m_nMutableCalls = 0;
    mutable int m_nConstCalls = 0;
    eAnswer m_eAnswer = eAnswer::Normal;
    tInt32 m_nCode = 0;

    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override
    {
        ++m_nMutableCalls;
        return Answer(i_strIID, o_pInterface);
    }

    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override
    {
        ++m_nConstCalls;
        return Answer(i_strIID, o_pInterface);
    }

    int Calls() const { return m_nMutableCalls + m_nConstCalls; }

private:
    // One body for both overloads: VoidType is tVoid for the mutable form and const tVoid for the
    // const one.
    template <typename VoidType>
    tResult Answer(const tChar* i_strIID, VoidType*& o_pInterface) const
    {
        switch (m_eAnswer)
        {
        case eAnswer::SuccessUntouched:
            // The out-pointer keeps whatever the caller had put in it.
            return ERR_NOERROR;
        case eAnswer::CodeWithPointer:
            // Gives the IPluginLogging address whatever identifier was asked for. The method is
            // const, so the pointer starts out const and the const_cast brings it back to what the
            // overload promises.
            o_pInterface = const_cast<VoidType*>(
                static_cast<const void*>(static_cast<const IPluginLogging*>(this)));
            return tResult(m_nCode);
        case eAnswer::Throw:
            throw std::runtime_error("lookup failed");
        case eAnswer::Normal:
            break;
        }
        const tVoid* pInterface = nullptr;
        // The qualified call skips the overrides. An unqualified one would come back here without
        // end and spoil the counts.
        tResult oResult = tBase::GetInterface(i_strIID, pInterface);
        o_pInterface = const_cast<VoidType*>(pInterface);
        return oResult;
    }
};

// Reaches IObject through its second interface, so its root address differs from the address of
// the class itself.
class cRemoteSessionServer : public object<IAnonymous, IRPCObjectServer>
{
};

class DavaCastTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the probe log first, so that each test starts from an empty one.
        reset_probes();
        m_pSpy = new cSpy;
    }
    // The object is ended through its root and not with delete. This cast is static, so it works
    // whatever answer a test left set in the spy.
    void TearDown() override { dava_cast<IObject*>(m_pSpy)->Destroy(); }

    cSpy* m_pSpy = nullptr;
};

TEST_F(DavaCastTest, StaticCastsNeverCallTheObject)
{
    IPlugin* pPlugin = m_pSpy;
    const IPlugin* pConstPlugin = m_pSpy;

    EXPECT_EQ(dava_cast<IPlugin*>(pPlugin), pPlugin);
    EXPECT_EQ(dava_cast<const IPlugin*>(pPlugin), pConstPlugin);
    EXPECT_EQ(dava_cast<cSpy*>(m_pSpy), m_pSpy);
    EXPECT_EQ(dava_cast<IObject*>(pPlugin), static_cast<IObject*>(pPlugin));
    EXPECT_EQ(dava_cast<const IObject*>(pConstPlugin), static_cast<const IObject*>(pPlugin));
    // The class reaches IObject through its first interface.
    EXPECT_EQ(dava_cast<IObject*>(m_pSpy), static_cast<IObject*>(pPlugin));
    EXPECT_EQ(dava_cast<IPin*>(m_pSpy), static_cast<IPin*>(m_pSpy));
    // Interfaces with several IObject bases go through their hierarchy.
    EXPECT_EQ(dava_cast<const IObject*>(static_cast<const IPin*>(m_pSpy)),
              static_cast<const IObject*>(static_cast<const INamedGraphObject*>(m_pSpy)));
    EXPECT_EQ(dava_cast<IObject*>(static_cast<IInPin*>(m_pSpy)),
              static_cast<IObject*>(static_cast<INamedGraphObject*>(m_pSpy)));
    EXPECT_EQ(m_pSpy->Calls(), 0);
    // The log is empty too, so no identifier was even looked up for these casts.
    EXPECT_TRUE(probes().vecLog.empty());

    cRemoteSessionServer* pServer = new cRemoteSessionServer;
    IObject* pServerObject = dava_cast<IObject*>(pServer);
    EXPECT_EQ(pServerObject, static_cast<IObject*>(static_cast<IRPCObjectServer*>(pServer)));
    // Compared as void pointers, since comparing the typed ones would convert the class pointer to
    // IObject first and hide the difference.
    EXPECT_NE(static_cast<void*>(pServerObject), static_cast<void*>(pServer));
    pServerObject->Destroy();
}

TEST_F(DavaCastTest, NullGivesNullWithoutCallingAnything)
{
    // A cross cast has to test for null before it asks, because there is no object to call.
    EXPECT_EQ(dava_cast<IPluginLogging*>(static_cast<IPlugin*>(nullptr)), nullptr);
    EXPECT_EQ(dava_cast<const IInPin*>(static_cast<const IPin*>(nullptr)), nullptr);
    // Static casts to a base may add an offset, and null has to stay null instead of becoming that
    // offset.
    EXPECT_EQ(dava_cast<IObject*>(static_cast<IPin*>(nullptr)), nullptr);
    EXPECT_EQ(dava_cast<IObject*>(static_cast<cSpy*>(nullptr)), nullptr);
    EXPECT_EQ(dava_cast<IPlugin*>(static_cast<IPlugin*>(nullptr)), nullptr);
    EXPECT_TRUE(probes().vecLog.empty());
}

TEST_F(DavaCastTest, DownAndCrossCastsAskTheObjectInTheMatchingForm)
{
    struct tCase
    {
        const char* strWhat;
        // Returns const void so that mutable and const results fit one signature and are compared
        // by plain address.
        std::function<const void*(cSpy*)> fnCast;
        const void* pExpected;
        int nMutableCalls;
        int nConstCalls;
    };
    cSpy* pSpy = m_pSpy;
    // The last two numbers are the expected mutable and const calls. The target decides the form:
    // a const target uses the const lookup even when the source is mutable, hence 0 and 1 in the
    // second case.
    const tCase aCases[] = {
        {"cross cast",
         [](cSpy* p) -> const void*
         { return dava_cast<IPluginLogging*>(static_cast<IPlugin*>(p)); },
         static_cast<IPluginLogging*>(pSpy), 1, 0},
        {"const target from a mutable source",
         [](cSpy* p) -> const void*
         { return dava_cast<const IPluginLogging*>(static_cast<IPlugin*>(p)); },
         static_cast<IPluginLogging*>(pSpy), 0, 1},
        {"down cast, const",
         [](cSpy* p) -> const void*
         { return dava_cast<const IInPin*>(static_cast<const IPin*>(p)); },
         static_cast<IInPin*>(pSpy), 0, 1},
        {"newer version from the older",
         [](cSpy* p) -> const void*
         { return dava_cast<const IPluginInfoHollow*>(static_cast<const IPluginInfoAnt*>(p)); },
         static_cast<IPluginInfoHollow*>(pSpy), 0, 1},
        {"interface the object lacks",
         [](cSpy* p) -> const void* { return dava_cast<IStream*>(static_cast<IPlugin*>(p)); },
         nullptr, 1, 0},
        {"from IObject",
         [](cSpy* p) -> const void* { return dava_cast<IPin*>(dava_cast<IObject*>(p)); },
         static_cast<IPin*>(pSpy), 1, 0},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strWhat);
        // All cases share one spy, so the counts of the case before have to be cleared.
        m_pSpy->m_nMutableCalls = 0;
        m_pSpy->m_nConstCalls = 0;
        EXPECT_EQ(oCase.fnCast(m_pSpy), oCase.pExpected);
        EXPECT_EQ(m_pSpy->m_nMutableCalls, oCase.nMutableCalls);
        EXPECT_EQ(m_pSpy->m_nConstCalls, oCase.nConstCalls);
    }
}

TEST_F(DavaCastTest, OnlyExactSuccessWithAPointerGivesAnInterface)
{
    IPlugin* pPlugin = m_pSpy;

    m_pSpy->m_eAnswer = eAnswer::SuccessUntouched;
    // Success alone is not enough. The cast must start its own out-pointer at null, or it would
    // return an indeterminate value here.
    EXPECT_EQ(dava_cast<IPluginLogging*>(pPlugin), nullptr);
    EXPECT_EQ(dava_cast<const IPluginLogging*>(pPlugin), nullptr);

    m_pSpy->m_eAnswer = eAnswer::CodeWithPointer;
    // Any code other than 0 refuses the cast although the pointer is valid, and that includes
    // positive ones such as 1 and 42.
    for (tInt32 nCode : {-17, -38, -2, 1, 42})
    {
        SCOPED_TRACE(nCode);
        m_pSpy->m_nCode = nCode;
        EXPECT_EQ(dava_cast<IPluginLogging*>(pPlugin), nullptr);
        EXPECT_EQ(dava_cast<const IPluginLogging*>(pPlugin), nullptr);
    }
    // The same path with code 0 hands the pointer out unadjusted.
    m_pSpy->m_nCode = 0;
    EXPECT_EQ(dava_cast<IPluginLogging*>(pPlugin), static_cast<IPluginLogging*>(m_pSpy));

    m_pSpy->m_eAnswer = eAnswer::Throw;
    // The cast neither swallows nor translates an exception from the object; callers see it as
    // thrown.
    EXPECT_THROW(dava_cast<IPluginLogging*>(pPlugin), std::runtime_error);
    EXPECT_THROW(dava_cast<const IPluginLogging*>(pPlugin), std::runtime_error);
    // Static casts still do not ask.
    EXPECT_EQ(dava_cast<IObject*>(pPlugin), static_cast<IObject*>(pPlugin));
    m_pSpy->m_eAnswer = eAnswer::Normal;
}

TEST_F(DavaCastTest, AsksWithTheTargetsIdentifier)
{
    probes().vecLog.clear();
    EXPECT_NE(dava_cast<const IInPin*>(static_cast<const IPlugin*>(m_pSpy)), nullptr);
    ASSERT_FALSE(probes().vecLog.empty());
    // The first identifier fetched is that of the target, not of the source.
    EXPECT_EQ(probes().vecLog.front(), P_InPin);

    // A changed identifier text is followed at once: the lookup is by content.
    probes().aTexts[P_InPin] = "renamed.ant.test.vexo.iid";
    // Neither side may keep an old copy of the text: if the request used the new one and the
    // object still compared with the old, this would be null.
    EXPECT_NE(dava_cast<IInPin*>(static_cast<IPlugin*>(m_pSpy)), nullptr);
}

// Offered conversions, checked without compiling the bad ones.
template <typename To, typename From, typename = void>
struct can_cast : std::false_type
{
};
// Chosen only when the dava_cast expression is well formed. Otherwise substitution fails quietly
// and the false primary template remains, so a forbidden cast gives a value to assert on and no
// compile error.
template <typename To, typename From>
struct can_cast<To, From, std::void_t<decltype(dava_cast<To>(std::declval<From>()))>>
    : std::true_type
{
};

static_assert(can_cast<IPluginLogging*, IPlugin*>::value, "mutable to mutable");
static_assert(can_cast<const IPluginLogging*, IPlugin*>::value, "adding const");
static_assert(can_cast<const IPluginLogging*, const IPlugin*>::value, "const to const");
static_assert(!can_cast<IPluginLogging*, const IPlugin*>::value, "dropping const is not offered");
static_assert(!can_cast<IObject*, const IObject*>::value, "dropping const is not offered");
static_assert(!can_cast<IPluginLogging, IPlugin*>::value, "target must be a pointer");
static_assert(!can_cast<IPluginLogging*, IPlugin&>::value, "source must be a pointer");

// cSpy contains IObject more than once, so an implicit conversion would be ambiguous. The trait
// must still report a static cast, which then picks one path.
static_assert(vexo::dava::ant::detail::is_static_dava_cast<IObject, cSpy>::value,
              "an ambiguous base is a base");
static_assert(vexo::dava::ant::detail::is_static_dava_cast<const IPlugin, IPlugin>::value,
              "itself");
// The static type IPin does not tell whether the object is also an IInPin, so the object has to be
// asked.
static_assert(!vexo::dava::ant::detail::is_static_dava_cast<IInPin, IPin>::value, "down cast");
static_assert(!vexo::dava::ant::detail::is_static_dava_cast<IPluginLogging, IPlugin>::value,
              "cross cast");

} // namespace
