// A failed load over every kind of configuration file leaves the repository
// as it was before the call: the same root over the same document, the same
// URL, and a save that writes the previous file's bytes to the previous
// file. Loads fail at a broken file, at a refused file version, at a sink
// that throws when the new root is registered and at each allocation of the
// new model build.
#include "system_test_support.h"

#include "counted_failing_allocation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

/// Throws at each registration of a model while armed.
class cThrowingRegistrationSink final : public ant::IEventSink
{
public:
    tResult HandleEvent(ant::IEventSource*, tVoid* pEvent) override
    {
        const tInt32 nCode = static_cast<IModelRepositoryEvent*>(pEvent)->GetEventCode();
        if (m_bArmed && nCode == IModelRepositoryEvent::EVENT_RegisteredModel)
        {
            throw std::runtime_error("sink broke");
        }
        return ERR_NOERROR;
    }
    bool m_bArmed = false;
};

struct tKind
{
    const char* strFile;
    std::function<std::shared_ptr<ant::cBaseModelRepository>()> fnMake;
    /// Parses a file of the kind with its binding, as the load does.
    std::function<void(const std::string&)> fnParse;
};

template <typename TRepository>
std::function<std::shared_ptr<ant::cBaseModelRepository>()> Make()
{
    return [] { return std::make_shared<TRepository>(); };
}

std::vector<tKind> Kinds()
{
    const unsigned long nFlags = ant::g_nBindingReadFlags;
    return {
        {"a.vexoconfiglayout", Make<cLayoutModelRepository>(),
         [=](const std::string& strPath) { vexo::xsd::layout::parseLayout_file(strPath, nFlags); }},
        {"a.vexoproperties", Make<cPropertiesModelRepository>(),
         [=](const std::string& strPath)
         { vexo::xsd::properties::parseProperty_file(strPath, nFlags); }},
        {"a.vexograph", Make<cGraphModelRepository>(),
         [=](const std::string& strPath) { vexo::xsd::graph::parseGraph_file(strPath, nFlags); }},
        {"a.vexosession", Make<cSessionModelRepository>(),
         [=](const std::string& strPath) { vexo::xsd::session::parseSession(strPath, nFlags); }},
        {"a.vexosystem", Make<cSystemModelRepository>(),
         [=](const std::string& strPath) { vexo::xsd::system::parseSystem(strPath, nFlags); }},
        {"a.vexoenvironment", Make<environment::cEnvironmentModelRepository>(),
         [=](const std::string& strPath)
         { vexo::xsd::environment::parseEnvironment_file(strPath, nFlags); }},
        {"a.vexosettings", Make<cesettings::cCesettingsModelRepository>(),
         [=](const std::string& strPath)
         { vexo::xsd::cesettings::parseSettings(strPath, nFlags); }},
        {"remote_connections.xml", Make<cRemoteModelRepository>(),
         [=](const std::string& strPath) { vexo::xsd::remote::parseRemote(strPath, nFlags); }},
    };
}

/// The repository loaded from its file a, and what must survive a failed load.
struct tLoaded
{
    std::shared_ptr<ant::cBaseModelRepository> pRepository;
    std::shared_ptr<cThrowingRegistrationSink> pSink =
        std::make_shared<cThrowingRegistrationSink>();
    std::string strA;
    /// The file the failing loads read, beside a.
    std::string strB;
    std::string strBytes;
    IModel* pRoot = nullptr;
    tVoid* pDocument = nullptr;
};

/// Saves the kind's empty document as a, loads it.
void LoadFirst(const tKind& sKind, const cTempDir& oDir, tLoaded& sLoaded)
{
    sLoaded.pRepository = sKind.fnMake();
    sLoaded.pRepository->RegisterEventSink(sLoaded.pSink);
    sLoaded.strA = oDir.File(sKind.strFile);
    sLoaded.strB = oDir.File(std::string("b_") + sKind.strFile);
    ASSERT_EQ(sLoaded.pRepository->Clear(), ERR_NOERROR);
    ASSERT_EQ(sLoaded.pRepository->Save(sLoaded.strA), ERR_NOERROR);
    ASSERT_EQ(sLoaded.pRepository->Load(sLoaded.strA, false), ERR_NOERROR);
    sLoaded.strBytes = ReadFile(sLoaded.strA);
    sLoaded.pRoot = sLoaded.pRepository->GetModel().get();
    ASSERT_NE(sLoaded.pRoot, nullptr);
    sLoaded.pDocument = sLoaded.pRoot->GetData();
    ASSERT_NE(sLoaded.pDocument, nullptr);
}

/// Runs @p fnCase for every kind over its repository loaded from a.
void ForEveryKind(const std::function<void(const tKind&, tLoaded&)>& fnCase)
{
    InitXml();
    const cTempDir oDir;
    for (const tKind& sKind : Kinds())
    {
        SCOPED_TRACE(sKind.strFile);
        tLoaded sLoaded;
        ASSERT_NO_FATAL_FAILURE(LoadFirst(sKind, oDir, sLoaded));
        fnCase(sKind, sLoaded);
    }
}

/// The load of b failed; everything is as before and a save writes a.
void ExpectAsBefore(const tLoaded& sLoaded, const tResult& oLoad)
{
    const std::string& strB = sLoaded.strB;
    EXPECT_TRUE(oLoad.IsFailed());
    const std::string strBBytes = ReadFile(strB);
    EXPECT_EQ(sLoaded.pRepository->GetModel().get(), sLoaded.pRoot);
    EXPECT_EQ(sLoaded.pRoot->GetData(), sLoaded.pDocument);
    EXPECT_EQ(sLoaded.pRepository->GetUrl(), sLoaded.strA);
    EXPECT_EQ(sLoaded.pRepository->Save(""), ERR_NOERROR);
    EXPECT_EQ(ReadFile(sLoaded.strA), sLoaded.strBytes);
    EXPECT_EQ(ReadFile(strB), strBBytes);
}

std::string WithMajorVersion(std::string strText, const std::string& strMajor)
{
    const std::string strFrom = "<major>1</major>";
    const std::size_t nAt = strText.find(strFrom);
    if (nAt == std::string::npos)
    {
        return std::string();
    }
    return strText.replace(nAt, strFrom.size(), "<major>" + strMajor + "</major>");
}

} // namespace

TEST(FailedLoad, ABrokenFileOrARefusedVersionLeavesEveryKindAsBefore)
{
    ForEveryKind(
        [](const tKind&, tLoaded& sLoaded)
        {
            struct tBroken
            {
                std::string strName;
                std::string strText;
            };
            const std::vector<tBroken> vecBroken = {
                {"not xml", "<not xml"},
                {"missing", ""},
                {"major version 2", WithMajorVersion(sLoaded.strBytes, "2")},
            };
            for (const tBroken& sBroken : vecBroken)
            {
                SCOPED_TRACE(sBroken.strName);
                const std::string& strB = sLoaded.strB;
                std::remove(strB.c_str());
                if (!sBroken.strText.empty())
                {
                    WriteFile(strB, sBroken.strText);
                }
                else if (sBroken.strName != "missing")
                {
                    // The remote-connection file has no version to refuse.
                    EXPECT_EQ(sLoaded.strBytes.find("file_version"), std::string::npos)
                        << sLoaded.strBytes;
                    continue;
                }
                const tResult oLoad = sLoaded.pRepository->Load(strB, false);
                EXPECT_NE(std::string(oLoad.GetDescription()).find(strB), std::string::npos)
                    << oLoad.GetDescription();
                if (sBroken.strName == "missing")
                {
                    WriteFile(strB, "");
                }
                ExpectAsBefore(sLoaded, oLoad);
            }
        });
}

TEST(FailedLoad, ASinkThatThrowsAtTheRegistrationLeavesEveryKindAsBefore)
{
    ForEveryKind(
        [](const tKind&, tLoaded& sLoaded)
        {
            const std::string& strB = sLoaded.strB;
            WriteFile(strB, sLoaded.strBytes);
            sLoaded.pSink->m_bArmed = true;
            tResult oLoad;
            EXPECT_NO_THROW(oLoad = sLoaded.pRepository->Load(strB, false));
            EXPECT_NO_THROW(oLoad = sLoaded.pRepository->Reload());
            sLoaded.pSink->m_bArmed = false;
            ExpectAsBefore(sLoaded, oLoad);
            EXPECT_EQ(sLoaded.pRepository->Load(strB, false), ERR_NOERROR);
            EXPECT_EQ(sLoaded.pRepository->GetUrl(), strB);
        });
}

TEST(FailedLoad, AModelBuildThatFailsLeavesEveryKindAsBefore)
{
    ForEveryKind(
        [](const tKind& sKind, tLoaded& sLoaded)
        {
            const std::string& strB = sLoaded.strB;
            WriteFile(strB, sLoaded.strBytes);
            // The sizes that reading the model allocates beyond the parse:
            // those of the build and the registration.
            std::vector<std::size_t> vecParse;
            {
                const vexo_test::cCountAllocations oCount;
                sKind.fnParse(strB);
                vecParse = oCount.Counts();
            }
            std::vector<std::size_t> vecLoadModel;
            {
                auto pScratch = sKind.fnMake();
                std::shared_ptr<IModel> pRoot;
                const vexo_test::cCountAllocations oCount;
                ASSERT_EQ(pScratch->LoadModel(strB, pRoot), ERR_NOERROR);
                vecLoadModel = oCount.Counts();
            }
            std::vector<std::size_t> vecLoad;
            {
                auto pScratch = sKind.fnMake();
                const vexo_test::cCountAllocations oCount;
                ASSERT_EQ(pScratch->Load(strB, false), ERR_NOERROR);
                vecLoad = oCount.Counts();
            }
            std::size_t nFailed = 0;
            for (std::size_t nSize = 1; nSize < vecLoadModel.size(); ++nSize)
            {
                if (vecLoadModel[nSize] <= vecParse[nSize] || vecLoad[nSize] == 0)
                {
                    continue;
                }
                SCOPED_TRACE(nSize);
                tResult oLoad;
                {
                    const vexo_test::cFailAllocation oFail(nSize, vecLoad[nSize] - 1);
                    EXPECT_NO_THROW(oLoad = sLoaded.pRepository->Load(strB, false));
                    if (!oFail.HasFailed())
                    {
                        continue;
                    }
                }
                ++nFailed;
                ExpectAsBefore(sLoaded, oLoad);
            }
            EXPECT_GT(nFailed, 0u);
        });
}

} // namespace test
} // namespace model
} // namespace vexo
