// The list of all loaded plug-in descriptions: a weak, observable list that
// forgets a description whose model is gone only in Add, Count and Remove
// by predicate, fires one change event per change, and walks the services
// of every live description.
#include "plugindescription_test_support.h"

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

typedef cRefModelPropertyList<IPlugindescriptionModel> tWeakList;

/// Counts the change events (code 2) a list fires.
class cChangeCounter final : public ant::IEventSink
{
public:
    tResult HandleEvent(ant::IEventSource*, tVoid* pEvent) override
    {
        if (static_cast<ant::IObjectChangeEvent*>(pEvent)->GetEventCode() ==
            ant::IObjectChangeEvent::EVENT_ObjectChanged)
        {
            ++m_nChanges;
        }
        return ERR_NOERROR;
    }

    tUInt m_nChanges = 0;
};

/// A description document named @p strName with services of @p vecServices.
std::unique_ptr<xsdpd::Plugindescription> Document(const std::string& strName,
                                                   const std::vector<std::string>& vecServices = {})
{
    std::unique_ptr<xsdpd::Plugindescription> pDocument(
        new xsdpd::Plugindescription(cPlugindescriptionModelHelper::CreateEmptyDataObject()));
    pDocument->setName(strName);
    for (const std::string& strService : vecServices)
    {
        xsdpd::Service_description oService =
            cServiceDescriptionModelHelper::CreateEmptyDataObject();
        oService.setName(strService);
        pDocument->getService_descriptions().getService_description().push_back(oService);
    }
    return pDocument;
}

/// A description model with the document it views.
struct tDescription
{
    std::unique_ptr<xsdpd::Plugindescription> pDocument;
    std::shared_ptr<IPlugindescriptionModel> pModel;
};

tDescription Description(const std::string& strName,
                         const std::vector<std::string>& vecServices = {})
{
    tDescription sDescription{Document(strName, vecServices), nullptr};
    sDescription.pModel = std::make_shared<cPlugindescriptionModel>(sDescription.pDocument.get());
    return sDescription;
}

class PlugindescriptionListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitXml();
        m_pListModel = std::make_shared<cPlugindescriptionlistModel>();
        m_pList = m_pListModel->GetPlugindescriptions();
        m_pWeak = std::dynamic_pointer_cast<tWeakList>(m_pList);
        ASSERT_TRUE(m_pWeak);
        m_pCounter = std::make_shared<cChangeCounter>();
        m_pWeak->RegisterEventSink(m_pCounter);
    }

    /// Stored entries, expired ones included.
    tUInt Stored()
    {
        tUInt nStored = 0;
        m_pWeak->ForEach(
            [&](std::weak_ptr<IPlugindescriptionModel>&)
            {
                ++nStored;
                return tResult();
            });
        return nStored;
    }

    std::shared_ptr<cPlugindescriptionlistModel> m_pListModel;
    std::shared_ptr<ant::IEventObjectList<IPlugindescriptionModel>> m_pList;
    std::shared_ptr<tWeakList> m_pWeak;
    std::shared_ptr<cChangeCounter> m_pCounter;
};

TEST_F(PlugindescriptionListTest, ListModelHoldsOneNamedList)
{
    EXPECT_EQ(m_pList->GetObjectName(), "plugindescriptions");
    EXPECT_EQ(m_pList->GetParent(), m_pListModel.get());
    EXPECT_EQ(ChildNamesOf(*m_pListModel), std::vector<std::string>{"plugindescriptions"});
    EXPECT_EQ(m_pListModel->GetObjectName(), "PlugindescriptionList");
    EXPECT_EQ(m_pListModel->GetMetaType(), "plugindescriptionlist");
    ASSERT_NE(m_pListModel->GetData(), nullptr);
    EXPECT_TRUE(static_cast<xsdpd::Plugindescriptionlist*>(m_pListModel->GetData())
                    ->plugindescriptions.empty());
    m_pListModel->ConstructPlugindescriptionList();
    EXPECT_EQ(m_pListModel->GetPlugindescriptions(), m_pList);
    EXPECT_FALSE(m_pList->Create());
    EXPECT_FALSE(m_pList->CreateModel());
}

TEST_F(PlugindescriptionListTest, ExpiredEntriesAreDroppedOnlyByAddCountAndRemoveByPredicate)
{
    tDescription sA = Description("a");
    tDescription sB = Description("b");
    m_pList->Add(sA.pModel);
    m_pList->Add(sB.pModel);
    sA.pModel.reset();

    // Get and the walks skip the expired entry and keep it.
    EXPECT_FALSE(m_pList->Get(0));
    EXPECT_EQ(m_pList->Get(1), sB.pModel);
    EXPECT_FALSE(m_pList->Get(2));
    std::vector<std::string> vecSeen;
    EXPECT_EQ(m_pList->ForEach(
                  [&](std::shared_ptr<IPlugindescriptionModel>& pModel)
                  {
                      vecSeen.push_back(pModel->GetObjectName());
                      return tResult();
                  }),
              ERR_NOERROR);
    EXPECT_EQ(vecSeen, std::vector<std::string>{"b"});
    EXPECT_EQ(ModelNames(m_pList), std::vector<std::string>{"b"});
    m_pWeak->GetHash();
    EXPECT_EQ(Stored(), 2u);

    // Count drops it.
    EXPECT_EQ(m_pList->Count(), 1u);
    EXPECT_EQ(Stored(), 1u);
    EXPECT_EQ(m_pList->Get(0), sB.pModel);

    // Add drops an expired entry before it appends.
    tDescription sC = Description("c");
    m_pList->Add(sC.pModel);
    sB.pModel.reset();
    tDescription sD = Description("d");
    m_pList->Add(sD.pModel);
    EXPECT_EQ(Stored(), 2u);
    EXPECT_EQ(ModelNames(m_pList), (std::vector<std::string>{"c", "d"}));

    // Remove by predicate drops expired entries, fires only when a live one went.
    sC.pModel.reset();
    const tUInt nBefore = m_pCounter->m_nChanges;
    EXPECT_FALSE(m_pList->Remove([](std::shared_ptr<IPlugindescriptionModel>&) { return false; }));
    EXPECT_EQ(m_pCounter->m_nChanges, nBefore);
    EXPECT_EQ(Stored(), 1u);
    EXPECT_TRUE(m_pList->Remove([](std::shared_ptr<IPlugindescriptionModel>&) { return true; }));
    EXPECT_EQ(m_pCounter->m_nChanges, nBefore + 1);
    EXPECT_EQ(Stored(), 0u);
}

TEST_F(PlugindescriptionListTest, EveryChangeFiresOneEvent)
{
    m_pList->Clear();
    EXPECT_EQ(m_pCounter->m_nChanges, 1u);

    tDescription sA = Description("a");
    tDescription sB = Description("b");
    m_pList->Add(sA.pModel);
    m_pList->Add(sA.pModel);
    EXPECT_EQ(m_pList->Count(), 2u);
    m_pList->Add(sB.pModel);
    EXPECT_EQ(m_pCounter->m_nChanges, 4u);

    m_pList->Swap(sA.pModel, sB.pModel);
    EXPECT_EQ(m_pCounter->m_nChanges, 5u);
    EXPECT_EQ(ModelNames(m_pList), (std::vector<std::string>{"b", "a", "a"}));

    // Remove by model takes every entry of that model, with one event.
    EXPECT_TRUE(m_pList->Remove(sA.pModel));
    EXPECT_EQ(m_pCounter->m_nChanges, 6u);
    EXPECT_EQ(ModelNames(m_pList), std::vector<std::string>{"b"});

    // Models of another kind change nothing.
    const std::shared_ptr<IModel> pService =
        sB.pModel->GetServiceDescriptions()->CreateModel()->GetCreateModel();
    EXPECT_FALSE(m_pList->AddModel(pService));
    std::shared_ptr<IModel> pOther = pService;
    EXPECT_FALSE(m_pList->RemoveModel(pOther));
    m_pList->SwapModel(pService, sB.pModel);
    EXPECT_EQ(m_pCounter->m_nChanges, 6u);
    EXPECT_EQ(m_pList->AddModel(sA.pModel), sA.pModel);
    EXPECT_EQ(m_pList->Count(), 2u);

    // ForEach stops at the first failure.
    tUInt nCalls = 0;
    EXPECT_EQ(m_pList->ForEach(
                  [&](std::shared_ptr<IPlugindescriptionModel>&)
                  {
                      ++nCalls;
                      return tResult(ERR_FAILED, "stop", __LINE__, __FILE__, __func__);
                  }),
              ERR_FAILED);
    EXPECT_EQ(nCalls, 1u);

    m_pList->Clear();
    EXPECT_EQ(m_pList->Count(), 0u);
}

TEST_F(PlugindescriptionListTest, AddPluginDescriptionAndTheServicesOfAllDescriptions)
{
    tDescription sA = Description("a", {"a1.cid", "a2.cid"});
    tDescription sB = Description("b");
    tDescription sC = Description("c", {"c1.cid"});
    const std::size_t nHash = m_pListModel->GetHash();
    m_pListModel->AddPluginDescription(sA.pModel);
    m_pListModel->AddPluginDescription(sB.pModel);
    m_pListModel->AddPluginDescription(sC.pModel);
    EXPECT_EQ(m_pCounter->m_nChanges, 3u);
    EXPECT_NE(m_pListModel->GetHash(), nHash);
    std::vector<std::string> vecServices;
    const auto fnCollect = [&](const std::shared_ptr<IServiceDescriptionModel>& pService)
    {
        vecServices.push_back(pService->GetName());
        return tResult();
    };
    EXPECT_FALSE(m_pListModel->forEachService(fnCollect).IsFailed());
    EXPECT_EQ(vecServices, (std::vector<std::string>{"a1.cid", "a2.cid", "c1.cid"}));

    // A failing visit ends the whole walk; the walk itself reports success.
    vecServices.clear();
    EXPECT_FALSE(m_pListModel
                     ->forEachService(
                         [&](const std::shared_ptr<IServiceDescriptionModel>& pService)
                         {
                             vecServices.push_back(pService->GetName());
                             return tResult(ERR_FAILED);
                         })
                     .IsFailed());
    EXPECT_EQ(vecServices, std::vector<std::string>{"a1.cid"});

    // A description whose model is gone drops out of the walk.
    sA.pModel.reset();
    vecServices.clear();
    m_pListModel->forEachService(fnCollect);
    EXPECT_EQ(vecServices, std::vector<std::string>{"c1.cid"});

    // Over a record of the caller's, and with a name that is not used.
    vexo::xsd::plugindescription::Plugindescriptionlist oRecord;
    cPlugindescriptionlistModel oOver(&oRecord, nullptr, std::weak_ptr<IModelRepository>());
    EXPECT_EQ(oOver.GetData(), &oRecord);
    EXPECT_EQ(oOver.GetPlugindescriptions()->Count(), 0u);
    cPlugindescriptionlistModel oNamed("ignored", nullptr);
    EXPECT_NE(oNamed.GetData(), nullptr);
    EXPECT_EQ(oNamed.GetName(), "PlugindescriptionList");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
