// The service base: its two states and the steps that change them, failing
// and throwing steps, the fixed class information, names and the
// interfaces it answers.
#include <vexo_dava/service.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::cService;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IObjectInfo;
using vexo::dava::ant::IService;

/// Records its steps; the next step can be made to fail or to throw.
class cStepService : public cService
{
public:
    // A derived service's own class information is not what it answers.
    VEXO_DAVA_CLASS_INFO(cStepService, "step.service.test.vexo.cid", "Step Service");

    // The three Throw values stand for the kinds of exception SetState() has to turn into a
    // result: a tResult, a std::exception and anything else.
    enum tFault
    {
        None,
        Fail,
        ThrowResult,
        ThrowStandard,
        ThrowOther
    };

    std::vector<std::string> m_vecSteps;
    // Stays in force for every following step until a test sets it back to None.
    tFault m_eFault = None;

protected:
    // Both steps go through Step(), so a fault strikes starting and shutting down alike, and the
    // recorded name tells them apart.
    tResult ServiceInit() override { return Step("init"); }
    tResult ServiceShutdown() override { return Step("shutdown"); }

private:
    tResult Step(const std::string& strStep)
    {
        // Recorded before the fault is looked at, so a step that fails or throws still counts as
        // run.
        m_vecSteps.push_back(strStep);
        switch (m_eFault)
        {
        case Fail:
            return tResult(ERR_DEVICE_IN_USE, "step refused", 7, "step.cpp", "Step");
        case ThrowResult:
            throw tResult(ERR_NOT_READY, "thrown refusal", 8, "step.cpp", "Step");
        case ThrowStandard:
            throw std::runtime_error("standard failure");
        case ThrowOther:
            throw 42;
        case None:
            break;
        }
        return cService::ServiceInit();
    }
};

TEST(ServiceTest, ANewServiceIsDeinitializedAndUnnamed)
{
    cStepService oService;
    EXPECT_EQ(oService.GetState(), IService::Deinitialized);
    EXPECT_STREQ(oService.GetOID(), "");
    oService.SetOID("kernel");
    EXPECT_STREQ(oService.GetOID(), "kernel");
    // Null takes the name away again: GetOID() then gives an empty text, not a null pointer.
    oService.SetOID(nullptr);
    EXPECT_STREQ(oService.GetOID(), "");
}

TEST(ServiceTest, EachStepRunsOnceAndTheCurrentStateRunsNothing)
{
    cStepService oService;
    // The service already is in this state, so the call succeeds without running
    // ServiceShutdown().
    EXPECT_EQ(oService.SetState(IService::Deinitialized), ERR_NOERROR);
    EXPECT_TRUE(oService.m_vecSteps.empty());

    EXPECT_EQ(oService.SetState(IService::Initialized), ERR_NOERROR);
    // Asking again for the state just reached must not initialise twice; a second "init" would
    // show up in the comparison below.
    EXPECT_EQ(oService.SetState(IService::Initialized), ERR_NOERROR);
    EXPECT_EQ(oService.GetState(), IService::Initialized);
    EXPECT_EQ(oService.m_vecSteps, std::vector<std::string>{"init"});

    EXPECT_EQ(oService.SetState(IService::Deinitialized), ERR_NOERROR);
    EXPECT_EQ(oService.GetState(), IService::Deinitialized);
    EXPECT_EQ(oService.m_vecSteps, (std::vector<std::string>{"init", "shutdown"}));
}

TEST(ServiceTest, AFailingOrThrowingStepKeepsTheStateAndIsTriedAgain)
{
    struct tCase
    {
        cStepService::tFault eFault;
        tInt32 nCode;
        // Only the beginning is compared, so text that SetState() adds behind it does not matter.
        std::string strDescriptionStart;
    };
    // A tResult keeps its own code and text whether it was returned or thrown, with its first
    // position written into the text. Other exceptions become ERR_FAILED; a standard one adds its
    // what() after "exception: ".
    const tCase aCases[] = {
        {cStepService::Fail, ERR_DEVICE_IN_USE.error_code,
         "step refused [File: step.cpp] [Line: 7] [Func: Step]"},
        {cStepService::ThrowResult, ERR_NOT_READY.error_code,
         "thrown refusal [File: step.cpp] [Line: 8] [Func: Step]"},
        {cStepService::ThrowStandard, ERR_FAILED.error_code, "exception: standard failure"},
        {cStepService::ThrowOther, ERR_FAILED.error_code, "unknown exception"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strDescriptionStart);
        // Four faults from two starting states make eight runs, each with a new service, so that
        // both ServiceInit() and ServiceShutdown() meet every fault.
        for (const IService::tServiceState eFrom : {IService::Deinitialized, IService::Initialized})
        {
            cStepService oService;
            ASSERT_EQ(oService.SetState(eFrom), ERR_NOERROR);
            // Set only now, because the way to the starting state may itself run ServiceInit(),
            // which has to succeed.
            oService.m_eFault = sCase.eFault;
            const IService::tServiceState eTo =
                eFrom == IService::Deinitialized ? IService::Initialized : IService::Deinitialized;
            const tResult oResult = oService.SetState(eTo);
            EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
            // rfind() with position 0 can only match at the very start, so 0 means the description
            // begins with the text; a match further on would give npos.
            EXPECT_EQ(std::string(oResult.GetDescription()).rfind(sCase.strDescriptionStart, 0), 0u)
                << oResult.GetDescription();
            // The step's own function name was "Step", so this shows that SetState() put its own
            // position on the result when passing it on.
            EXPECT_STREQ(oResult.GetFunction(), "SetState");
            EXPECT_EQ(oService.GetState(), eFrom);

            oService.m_eFault = cStepService::None;
            // The failed attempt has recorded its step too; without clearing, the count below
            // would not be that of the retry alone.
            oService.m_vecSteps.clear();
            EXPECT_EQ(oService.SetState(eTo), ERR_NOERROR);
            EXPECT_EQ(oService.GetState(), eTo);
            EXPECT_EQ(oService.m_vecSteps.size(), 1u);
        }
    }
}

TEST(ServiceTest, AStateThatIServiceDoesNotNameIsRefused)
{
    cStepService oService;
    const tResult oResult = oService.SetState(static_cast<IService::tServiceState>(5));
    EXPECT_EQ(oResult, ERR_INVALID_ARG);
    EXPECT_STREQ(oResult.GetDescription(), "Invalid service state 5");
    EXPECT_EQ(oService.GetState(), IService::Deinitialized);
    // The value is refused before a step is chosen, so neither the state nor the list of steps
    // changes.
    EXPECT_TRUE(oService.m_vecSteps.empty());
}

TEST(ServiceTest, TheClassInformationIsTheBasesWhateverTheClass)
{
    cStepService oService;
    // Asked through the interface, which is how code that does not know the derived class gets
    // these answers.
    const IClassInfo& oInfo = oService;
    EXPECT_STREQ(oInfo.GetCID(), "nocid_set");
    EXPECT_STREQ(oInfo.GetCLabel(), "nocid_set");
    // Equal ends mean an empty range: the base names no dependencies.
    EXPECT_EQ(oInfo.GetCDependencies().begin(), oInfo.GetCDependencies().end());
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : oInfo.GetCVersions())
    {
        vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                              std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32MinorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32PatchVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32TweakVersion));
    }
    EXPECT_EQ(vecVersions, std::vector<std::string>{"vexo::dava 3.1.0.0"});
}

TEST(ServiceTest, ServiceEventsDoNothing)
{
    cStepService oService;
    EXPECT_EQ(oService.ServiceEvent(5, 1, 2, nullptr, 0), ERR_NOERROR);
    // The parameter takes non-const data, hence the cast; the literal behind it must not be
    // written to.
    EXPECT_EQ(oService.ServiceEvent(1, 0, 0, const_cast<tChar*>("kernel"), 0), ERR_NOERROR);
    EXPECT_EQ(oService.GetState(), IService::Deinitialized);
    EXPECT_TRUE(oService.m_vecSteps.empty());
}

TEST(ServiceTest, TheServiceAnswersItsFourInterfaces)
{
    auto pService = vexo::dava::ant::make_object_ptr<cStepService>();
    IService* pAsService = pService.Get();
    struct tCase
    {
        const tChar* strIID;
        const tVoid* pExpected;
    };
    // The static_casts yield the address of each base within the object, which need not be the
    // address of the IService part.
    const tCase aCases[] = {
        {"service.ant.dava.vexo.iid", static_cast<IService*>(pAsService)},
        {"object_info.ant.dava.vexo.iid", static_cast<IObjectInfo*>(pAsService)},
        {"class_info.ant.dava.vexo.iid", static_cast<IClassInfo*>(pAsService)}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strIID);
        tVoid* pInterface = nullptr;
        EXPECT_EQ(pAsService->GetInterface(sCase.strIID, pInterface), ERR_NOERROR);
        EXPECT_EQ(pInterface, sCase.pExpected);
        const tVoid* pConst = nullptr;
        EXPECT_EQ(static_cast<const IService*>(pAsService)->GetInterface(sCase.strIID, pConst),
                  ERR_NOERROR);
        EXPECT_EQ(pConst, sCase.pExpected);
    }
    // IObject is the innermost base's own; it leads back to the same object.
    tVoid* pObject = nullptr;
    ASSERT_EQ(pAsService->GetInterface("object.ant.dava.vexo.iid", pObject), ERR_NOERROR);
    tVoid* pBack = nullptr;
    // A tVoid pointer may only be cast back to the type it was made from, so the cast names
    // IObject, the interface that was just asked for.
    ASSERT_EQ(static_cast<IObject*>(pObject)->GetInterface("service.ant.dava.vexo.iid", pBack),
              ERR_NOERROR);
    EXPECT_EQ(pBack, static_cast<tVoid*>(pAsService));

    // Filled with a valid address first, so the null checked below proves that a refusal clears
    // the caller's pointer.
    tVoid* pInterface = pAsService;
    EXPECT_EQ(pAsService->GetInterface("configuration.ant.base.vexo.iid", pInterface),
              ERR_NO_INTERFACE);
    EXPECT_EQ(pInterface, nullptr);
}

} // namespace
