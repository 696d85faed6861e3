// alloc_sample with a runtime: samples come from the class the runtime has
// for "sample.streaming.vexo.cid" (a sample pool registers one), other
// failures of the runtime are passed on, and once the runtime has said that
// it has no such class it is never asked again. That lesson is process-wide,
// so this program is of its own and the test that teaches it runs last.
#include <vexostreaming3/sample.h>

#include "sample_test_support.h"

#include <vexo_dava/class_factory.h>
#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace sample_test
{
namespace
{

using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::IClassFactory;
namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
namespace giant = vexo::streaming::giant;

constexpr const char* s_strSampleCID = "sample.streaming.vexo.cid";
constexpr const char* s_strAntOnlyCID = "ant_only_sample.alloc_test.vexo.cid";
constexpr const char* s_strNotASampleCID = "not_a_sample.alloc_test.vexo.cid";

/// The sample of a pool, as a service would register it.
class cPoolSample : public cSample
{
public:
    VEXO_DAVA_CLASS_INFO(cPoolSample, "sample.streaming.vexo.cid", "Pool Sample");
};

class cRegisteredAntOnlySample : public cAntOnlySample
{
public:
    VEXO_DAVA_CLASS_INFO(cRegisteredAntOnlySample, "ant_only_sample.alloc_test.vexo.cid", "Ant Only");
};

class INothing : public IObject
{
public:
    VEXO_DAVA_IID(INothing, "nothing.alloc_test.vexo.iid");

protected:
    ~INothing() = default;
};

class cNotASample : public vexo::dava::catwo::object<INothing>
{
public:
    VEXO_DAVA_CLASS_INFO(cNotASample, "not_a_sample.alloc_test.vexo.cid", "Not A Sample");
};

typedef vexo::dava::ant::class_factory<cPoolSample, cRegisteredAntOnlySample, cNotASample> tFactory;

/// A runtime that records what it is asked to create and can refuse.
class cTestRuntime : public vexo::dava::ant::detail::runtime<5>
{
public:
    tResult CreateInstance(const tChar* i_strCID,
                           iobject_ptr<IObject>& o_pObject,
                           const tChar* i_strName) const override
    {
        m_vecCalls.emplace_back(i_strCID != nullptr ? i_strCID : "<null>",
                                i_strName != nullptr ? i_strName : "<null>");
        if (m_oFailure.IsFailed())
        {
            return m_oFailure;
        }
        return runtime<5>::CreateInstance(i_strCID, o_pObject, i_strName);
    }

    mutable std::vector<std::pair<std::string, std::string>> m_vecCalls;
    tResult m_oFailure;
};

/// Set by the last test: from then on no default form asks the runtime.
bool g_bRuntimeSaidNoClass = false;

/// A default allocation form; the sample in an IObject pointer.
typedef std::function<tResult(object_ptr<IObject>&)> tAlloc;

struct tForm
{
    const char* strName;
    tAlloc fnAlloc;
    tInt64 nExpectedNs;
    // The ant forms receive into ISample, the flash forms into IObject.
    bool bAntInstance;
};

const tForm g_aDefaultForms[] = {
    {"ant", [](object_ptr<IObject>& o) {
         object_ptr<ISample> p;
         tResult r = ant::alloc_sample(p);
         o = object_ptr<IObject>(p);
         return r;
     },
     0, true},
    {"ant, microseconds", [](object_ptr<IObject>& o) {
         object_ptr<ISample> p;
         tResult r = ant::alloc_sample(p, tTimeStamp(12));
         o = object_ptr<IObject>(p);
         return r;
     },
     12000, true},
    {"flash", [](object_ptr<IObject>& o) { return flash::alloc_sample(o); }, 0, false},
    {"flash, nanoseconds",
     [](object_ptr<IObject>& o) { return flash::alloc_sample(o, tNanoSeconds(-1999)); }, -1999, false},
    {"flash, microseconds",
     [](object_ptr<IObject>& o) { return flash::alloc_sample(o, tTimeStamp(-3)); }, -3000, true},
};

class AllocSampleRuntimeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pRuntime.reset(new cTestRuntime());
        s_pFactory = object_ptr<const IClassFactory>(make_object_ptr<tFactory>());
        ASSERT_EQ(s_pRuntime->RegisterClassFactory(s_pFactory, 0), ERR_NOERROR);
        _runtime = s_pRuntime.get();
    }

    static void TearDownTestSuite()
    {
        _runtime = nullptr;
        s_pFactory.Reset();
        s_pRuntime.reset();
    }

    void SetUp() override
    {
        s_pRuntime->m_vecCalls.clear();
        s_pRuntime->m_oFailure = ERR_NOERROR;
    }

    /// The sample made by @p oForm, checked for its time.
    static object_ptr<ISample> Alloc(const tForm& oForm)
    {
        object_ptr<IObject> pObject;
        EXPECT_EQ(oForm.fnAlloc(pObject), ERR_NOERROR);
        const object_ptr<ISample> pSample = dava_object_ptr_cast<ISample>(pObject);
        EXPECT_TRUE(pSample);
        if (pSample)
        {
            EXPECT_EQ(giant::get_sample_time(*pSample).nCount, oForm.nExpectedNs);
        }
        return pSample;
    }

    static std::unique_ptr<cTestRuntime> s_pRuntime;
    static object_ptr<const IClassFactory> s_pFactory;
};

std::unique_ptr<cTestRuntime> AllocSampleRuntimeTest::s_pRuntime;
object_ptr<const IClassFactory> AllocSampleRuntimeTest::s_pFactory;

TEST_F(AllocSampleRuntimeTest, DefaultFormsTakeTheRuntimesSampleClass)
{
    if (g_bRuntimeSaidNoClass)
    {
        GTEST_SKIP() << "runs before the runtime says it has no sample class";
    }
    for (const tForm& oForm : g_aDefaultForms)
    {
        SCOPED_TRACE(oForm.strName);
        s_pRuntime->m_vecCalls.clear();
        const object_ptr<ISample> pSample = Alloc(oForm);
        ASSERT_TRUE(pSample);
        {
            // Read through a reference: typeid of a call would evaluate it.
            const auto& oDynamic = *pSample.Get();
            EXPECT_EQ(typeid(oDynamic), typeid(cPoolSample));
        }
        ASSERT_EQ(s_pRuntime->m_vecCalls.size(), 1u);
        EXPECT_EQ(s_pRuntime->m_vecCalls[0].first, s_strSampleCID);
        EXPECT_EQ(s_pRuntime->m_vecCalls[0].second, "");
    }
}

TEST_F(AllocSampleRuntimeTest, ClassIdentifierFormsCreateWhatTheRuntimeMakes)
{
    struct tCase
    {
        const char* strName;
        std::function<tResult(object_ptr<IObject>&)> fnAlloc;
        tInt32 nExpected;
        // Part of the description of a failure.
        const char* strDescription;
        const std::type_info* pType;
    };
    const std::string strAntIID = "'sample.ant.streaming.vexo.iid'";
    const std::string strFlashIID = "'sample.flash.streaming.vexo.iid'";
    const tCase aCases[] = {
        {"ant, pool class", [](object_ptr<IObject>& o) { return ant::alloc_sample(o, s_strSampleCID); },
         0, "", &typeid(cPoolSample)},
        {"ant, any object", [](object_ptr<IObject>& o) { return ant::alloc_sample(o, s_strNotASampleCID); },
         0, "", &typeid(cNotASample)},
        {"ant, unknown class",
         [](object_ptr<IObject>& o) { return ant::alloc_sample(o, "unknown.alloc_test.vexo.cid"); },
         ERR_NO_CLASS.error_code, "Class not found: \"unknown.alloc_test.vexo.cid\"", nullptr},
        {"ant, time on the oldest version",
         [](object_ptr<IObject>& o) { return ant::alloc_sample(o, s_strAntOnlyCID, tTimeStamp(5)); }, 0, "",
         &typeid(cRegisteredAntOnlySample)},
        {"ant, time on no sample",
         [](object_ptr<IObject>& o) { return ant::alloc_sample(o, s_strNotASampleCID, tTimeStamp(5)); },
         ERR_NO_INTERFACE.error_code, "Object does not implement interface 'sample.ant.streaming.vexo.iid'.",
         nullptr},
        {"flash, pool class", [](object_ptr<IObject>& o) { return flash::alloc_sample(o, s_strSampleCID); },
         0, "", &typeid(cPoolSample)},
        {"flash, nanoseconds",
         [](object_ptr<IObject>& o) { return flash::alloc_sample(o, s_strSampleCID, tNanoSeconds(7)); }, 0,
         "", &typeid(cPoolSample)},
        {"flash, nanoseconds on the oldest version",
         [](object_ptr<IObject>& o) { return flash::alloc_sample(o, s_strAntOnlyCID, tNanoSeconds(7)); },
         ERR_NO_INTERFACE.error_code,
         "Object does not implement interface 'sample.flash.streaming.vexo.iid'.", nullptr},
        {"flash, microseconds on the oldest version",
         [](object_ptr<IObject>& o) { return flash::alloc_sample(o, s_strAntOnlyCID, tTimeStamp(7)); }, 0,
         "", &typeid(cRegisteredAntOnlySample)},
        {"flash, unknown class with time",
         [](object_ptr<IObject>& o) {
             return flash::alloc_sample(o, "unknown.alloc_test.vexo.cid", tTimeStamp(7));
         },
         ERR_NO_CLASS.error_code, "Class not found: \"unknown.alloc_test.vexo.cid\"", nullptr},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strName);
        object_ptr<IObject> pObject;
        const tResult oResult = oCase.fnAlloc(pObject);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.nExpected);
        EXPECT_NE(std::string(oResult.GetDescription()).find(oCase.strDescription), std::string::npos)
            << oResult.GetDescription();
        if (oCase.pType != nullptr)
        {
            ASSERT_TRUE(pObject);
            {
                // Read through a reference: typeid of a call would evaluate it.
                const auto& oDynamic = *pObject.Get();
                EXPECT_EQ(typeid(oDynamic), *oCase.pType);
            }
        }
        else
        {
            EXPECT_FALSE(pObject);
        }
    }

    // The time forms set the time of what they made.
    object_ptr<IObject> pObject;
    ASSERT_EQ(ant::alloc_sample(pObject, s_strAntOnlyCID, tTimeStamp(5)), ERR_NOERROR);
    EXPECT_EQ(giant::get_sample_time(*dava_object_ptr_cast<ISample>(pObject)), tNanoSeconds(5000));
    ASSERT_EQ(flash::alloc_sample(pObject, s_strSampleCID, tNanoSeconds(7)), ERR_NOERROR);
    EXPECT_EQ(giant::get_sample_time(*dava_object_ptr_cast<ISample>(pObject)), tNanoSeconds(7));
}

TEST_F(AllocSampleRuntimeTest, OtherRuntimeFailuresArePassedOnAndTheRuntimeIsAskedAgain)
{
    if (g_bRuntimeSaidNoClass)
    {
        GTEST_SKIP() << "runs before the runtime says it has no sample class";
    }
    for (const tForm& oForm : g_aDefaultForms)
    {
        SCOPED_TRACE(oForm.strName);
        s_pRuntime->m_oFailure = ERR_INVALID_STATE;
        object_ptr<IObject> pObject;
        const tResult oResult = oForm.fnAlloc(pObject);
        EXPECT_EQ(oResult, ERR_INVALID_STATE);
        EXPECT_FALSE(pObject);

        s_pRuntime->m_oFailure = ERR_NOERROR;
        const object_ptr<ISample> pSample = Alloc(oForm);
        ASSERT_TRUE(pSample);
        {
            // Read through a reference: typeid of a call would evaluate it.
            const auto& oDynamic = *pSample.Get();
            EXPECT_EQ(typeid(oDynamic), typeid(cPoolSample));
        }
    }

    // The caller's pointer is not touched.
    s_pRuntime->m_oFailure = ERR_INVALID_STATE;
    object_ptr<ISample> pHeld = make_object_ptr<cSample>();
    const ISample* pBefore = pHeld.Get();
    EXPECT_EQ(ant::alloc_sample(pHeld), ERR_INVALID_STATE);
    EXPECT_EQ(pHeld.Get(), pBefore);
}

TEST_F(AllocSampleRuntimeTest, WithoutRuntimePlainSamplesAreMadeAndNothingIsLearnt)
{
    if (g_bRuntimeSaidNoClass)
    {
        GTEST_SKIP() << "runs before the runtime says it has no sample class";
    }
    _runtime = nullptr;
    for (const tForm& oForm : g_aDefaultForms)
    {
        SCOPED_TRACE(oForm.strName);
        const object_ptr<ISample> pSample = Alloc(oForm);
        ASSERT_TRUE(pSample);
        {
            // Read through a reference: typeid of a call would evaluate it.
            const auto& oDynamic = *pSample.Get();
            EXPECT_EQ(typeid(oDynamic), typeid(cSample));
        }
    }
    _runtime = s_pRuntime.get();
    for (const tForm& oForm : g_aDefaultForms)
    {
        SCOPED_TRACE(oForm.strName);
        const object_ptr<ISample> pSample = Alloc(oForm);
        ASSERT_TRUE(pSample);
        {
            // Read through a reference: typeid of a call would evaluate it.
            const auto& oDynamic = *pSample.Get();
            EXPECT_EQ(typeid(oDynamic), typeid(cPoolSample));
        }
    }
}

// Last: what it teaches the default forms lasts for the whole program.
TEST_F(AllocSampleRuntimeTest, OnceTheRuntimeHasNoSampleClassItIsNeverAskedAgain)
{
    ASSERT_EQ(s_pRuntime->UnregisterClassFactory(s_pFactory), ERR_NOERROR);
    g_bRuntimeSaidNoClass = true;

    // Each of the two instances (ant into ISample, flash into IObject) asks
    // once and learns for itself.
    size_t nExpectedCalls = 0;
    bool abAsked[2] = {false, false};
    for (const tForm& oForm : g_aDefaultForms)
    {
        SCOPED_TRACE(oForm.strName);
        bool& bAsked = abAsked[oForm.bAntInstance ? 0 : 1];
        if (!bAsked)
        {
            ++nExpectedCalls;
            bAsked = true;
        }
        const object_ptr<ISample> pSample = Alloc(oForm);
        ASSERT_TRUE(pSample);
        {
            // Read through a reference: typeid of a call would evaluate it.
            const auto& oDynamic = *pSample.Get();
            EXPECT_EQ(typeid(oDynamic), typeid(cSample));
        }
        EXPECT_EQ(s_pRuntime->m_vecCalls.size(), nExpectedCalls);
    }
    EXPECT_EQ(nExpectedCalls, 2u);

    // A sample class registered later is not asked for by the default
    // forms; the class-identifier forms still go to the runtime.
    ASSERT_EQ(s_pRuntime->RegisterClassFactory(s_pFactory, 0), ERR_NOERROR);
    for (const tForm& oForm : g_aDefaultForms)
    {
        SCOPED_TRACE(oForm.strName);
        const object_ptr<ISample> pSample = Alloc(oForm);
        ASSERT_TRUE(pSample);
        {
            // Read through a reference: typeid of a call would evaluate it.
            const auto& oDynamic = *pSample.Get();
            EXPECT_EQ(typeid(oDynamic), typeid(cSample));
        }
    }
    EXPECT_EQ(s_pRuntime->m_vecCalls.size(), nExpectedCalls);
    object_ptr<IObject> pObject;
    ASSERT_EQ(ant::alloc_sample(pObject, s_strSampleCID), ERR_NOERROR);
    {
        // Read through a reference: typeid of a call would evaluate it.
        const auto& oDynamic = *pObject.Get();
        EXPECT_EQ(typeid(oDynamic), typeid(cPoolSample));
    }
    EXPECT_EQ(s_pRuntime->m_vecCalls.size(), nExpectedCalls + 1);
}

} // namespace
} // namespace sample_test
