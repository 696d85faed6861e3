// The lookups of the collection by class and interface identifier, as one
// table over a set of description files; the services a component needs,
// with cycles; and models held across a refill.
#include "plugindescription_collection_support.h"

#include <gtest/gtest.h>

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

class PlugindescriptionLookupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitXml();
        m_pCollection = std::make_shared<tCollection>();
        // The order inside this list matters. "twice.cid" is declared twice and only the second
        // one provides an interface, so that interface tells which of the two was found.
        // "dual.cid" names the same interface twice, which the interface lookup reports twice.
        Add("r/one.plugindescription", {{"service", "svc.cid", {"i1.iid"}},
                                        {"filter", "flt.cid"},
                                        {"sink", "sink.cid"},
                                        {"activerunner", "run.cid"},
                                        {"samplestream", "stream.cid"},
                                        {"bindingproxy", "proxy.cid"},
                                        {"service", "dup.cid"},
                                        {"service", "both.cid"},
                                        {"filter", "twice.cid"},
                                        {"filter", "twice.cid", {"second.iid"}},
                                        {"service", "dual.cid", {"dual.iid", "dual.iid"}}});
        // Added after "one" and redeclares two of its identifiers: "both.cid" changes from a
        // service to a source, and "dup.cid" gains an interface. Swapping the two Add calls would
        // change the expected rows for both.
        Add("r/two.plugindescription", {{"source", "both.cid"},
                                        {"service", "dup.cid", {"dup.iid"}},
                                        {"service", "svc2.cid", {"i1.iid"}}});
        // The debug build of "one": reached only as its other build.
        Add("d/one.plugindescription", {{"service", "hidden.cid", {"i1.iid"}}}, 1);
        // Dependencies: the A/B/C/D example, a service that needs itself,
        // two services that need each other, optional needs.
        Add("r/deps.plugindescription",
            {{"filter", "a.cid", {}, {"i_one.iid", "i_two.iid"}},
             {"service", "b.cid", {"i_one.iid"}, {"i_three.iid"}},
             {"service", "c.cid", {"i_one.iid"}},
             {"service", "d.cid", {"i_three.iid", "i_two.iid"}},
             {"service", "self.cid", {"self.iid"}, {"self.iid"}},
             {"filter", "uses_self.cid", {}, {"self.iid"}},
             {"service", "x.cid", {"x.iid"}, {"y.iid"}},
             {"service", "y.cid", {"y.iid"}, {"x.iid"}},
             {"filter", "uses_both.cid", {}, {"x.iid", "y.iid", "x.iid"}},
             {"filter", "optional.cid", {}, {"nobody.iid"}, {"i_three.iid"}},
             {"service", "chain_0.cid", {"chain_0.iid"}, {"chain_1.iid"}},
             {"service", "chain_1.cid", {"chain_1.iid"}, {"chain_2.iid"}},
             {"service", "chain_2.cid", {"chain_2.iid"}, {"self.iid"}}});
    }

    // Writes one description file and adds it to the collection. ASSERT_EQ only leaves this
    // helper, so SetUp goes on to its next Add; the test body is then skipped, because googletest
    // does not run it after a fatal failure in SetUp. When a test body calls Add itself, that body
    // runs on after such a failure.
    tVoid Add(const std::string& strName, const std::vector<tComponent>& vecComponents,
              int nDebug = -1)
    {
        const std::string strPath =
            WriteBelow(m_oDir, strName, DescriptionText(vecComponents, nDebug));
        const tResult oResult = m_pCollection->AddFile(strPath.c_str());
        ASSERT_EQ(oResult, ERR_NOERROR) << ResultText(oResult);
    }

    // Declared before the collection, so the collection is destroyed first and the directory
    // object outlives it.
    cTempDir m_oDir;
    std::shared_ptr<tCollection> m_pCollection;
};

/// "<meta type> <cid>@<plug-in>" of a found component.
std::string Found(const std::shared_ptr<IModel>& pModel)
{
    // The cast gives null both for a null model and for a model that is not a component, so a
    // failed lookup can be passed in without a check.
    const auto pComponent = std::dynamic_pointer_cast<IComponentDescriptionModel>(pModel);
    return pComponent ? pModel->GetMetaType() + " " + Where(pComponent) : "";
}

// Runs four lookups through one table. Each lambda brings a lookup to the same shape, an
// identifier in and a text plus a result out, so one loop can compare them all.
TEST_F(PlugindescriptionLookupsTest, ByClassIdentifier)
{
    typedef std::function<tResult(tCollection&, const std::string&, std::string&)> tLookup;
    const tLookup fnElement =
        [](tCollection& oCollection, const std::string& strCid, std::string& strFound)
    {
        std::shared_ptr<IModel> pElement;
        const tResult oResult = oCollection.FindElementDescriptionByCID(strCid, pElement);
        strFound = Found(pElement);
        return oResult;
    };
    const tLookup fnPlugin =
        [](tCollection& oCollection, const std::string& strCid, std::string& strFound)
    {
        // A plug-in is not a component, so its name is compared directly and Found is not used.
        std::shared_ptr<IPlugindescriptionModel> pPlugin;
        const tResult oResult = oCollection.FindPluginByCID(strCid, pPlugin);
        strFound = pPlugin ? pPlugin->GetName() : "";
        return oResult;
    };
    const tLookup fnService =
        [](tCollection& oCollection, const std::string& strCid, std::string& strFound)
    {
        std::shared_ptr<IServiceDescriptionModel> pService;
        const tResult oResult = oCollection.FindServiceByCID(strCid, pService);
        strFound = Found(pService);
        return oResult;
    };
    const tLookup fnFilter =
        [](tCollection& oCollection, const std::string& strCid, std::string& strFound)
    {
        std::shared_ptr<IGraphObjectDescriptionModel> pFilter;
        const tResult oResult = oCollection.FindGraphObjectByCID(strCid, pFilter);
        strFound = Found(pFilter);
        if (pFilter && pFilter->GetProvidedInterfaces()->Count() > 0)
        {
            strFound += " " + pFilter->GetProvidedInterfaces()->Get(0)->GetIid();
        }
        return oResult;
    };
    // The text for an identifier that no plug-in declares, whichever lookup was asked. An
    // identifier that is declared but of the wrong kind gives a text naming the service or filter
    // instead, as "both.cid" and "sink.cid" do.
    const std::string strNoPlugin = "Could not find plugin for classid ";
    struct tCase
    {
        const char* strLookup;
        // A reference, so the named tLookup objects above have to outlive the table. A lambda
        // written straight into a row would become a temporary std::function, and the reference
        // copied into the vector would dangle.
        const tLookup& fnLookup;
        std::string strCid;
        std::string strFound;
        // Also selects the branch in the loop: a row without a failure text expects success, a row
        // with one expects ERR_NOT_FOUND and exactly this text.
        std::string strFailure;
    };
    const std::vector<tCase> vecCases = {
        {"element", fnElement, "svc.cid", "service_description svc.cid@one.vexoplugin", ""},
        {"element", fnElement, "run.cid", "activerunner_description run.cid@one.vexoplugin", ""},
        {"element", fnElement, "stream.cid", "samplestream_description stream.cid@one.vexoplugin",
         ""},
        {"element", fnElement, "proxy.cid", "bindingproxy_description proxy.cid@one.vexoplugin",
         ""},
        {"plugin", fnPlugin, "proxy.cid", "one.vexoplugin", ""},
        {"service", fnService, "svc.cid", "service_description svc.cid@one.vexoplugin", ""},
        {"filter", fnFilter, "flt.cid", "graph_object_description flt.cid@one.vexoplugin", ""},
        // The last declaration wins: a later pass, a later description, a later item.
        {"element", fnElement, "both.cid", "graph_object_description both.cid@two.vexoplugin", ""},
        {"plugin", fnPlugin, "both.cid", "two.vexoplugin", ""},
        {"service", fnService, "both.cid", "", "Could not find service for CID: both.cid"},
        {"service", fnService, "dup.cid", "service_description dup.cid@two.vexoplugin", ""},
        {"filter", fnFilter, "twice.cid",
         "graph_object_description twice.cid@one.vexoplugin second.iid", ""},
        // A streaming sink is found, but is no filter.
        {"element", fnElement, "sink.cid", "graph_object_description sink.cid@one.vexoplugin", ""},
        {"plugin", fnPlugin, "sink.cid", "one.vexoplugin", ""},
        {"filter", fnFilter, "sink.cid", "", "Could not find filter for CID: sink.cid"},
        {"filter", fnFilter, "svc.cid", "", "Could not find filter for CID: svc.cid"},
        // Undeclared, another letter case, or only in the other build.
        {"element", fnElement, "nope.cid", "", strNoPlugin + "nope.cid"},
        {"plugin", fnPlugin, "nope.cid", "", strNoPlugin + "nope.cid"},
        {"service", fnService, "nope.cid", "", strNoPlugin + "nope.cid"},
        {"filter", fnFilter, "nope.cid", "", strNoPlugin + "nope.cid"},
        {"element", fnElement, "SVC.cid", "", strNoPlugin + "SVC.cid"},
        {"service", fnService, "hidden.cid", "", strNoPlugin + "hidden.cid"},
        {"element", fnElement, "", "", strNoPlugin},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::string(sCase.strLookup) + " " + sCase.strCid);
        std::string strFound;
        const tResult oResult = sCase.fnLookup(*m_pCollection, sCase.strCid, strFound);
        // Compared for failing rows as well, so a lookup that reports a failure but still hands
        // out a model is noticed.
        EXPECT_EQ(strFound, sCase.strFound);
        if (sCase.strFailure.empty())
        {
            EXPECT_EQ(oResult, ERR_NOERROR) << ResultText(oResult);
        }
        else
        {
            EXPECT_EQ(oResult, ERR_NOT_FOUND);
            EXPECT_EQ(ResultText(oResult), sCase.strFailure);
        }
    }
}

// Pins what happens to the caller's pointer on failure, which differs by lookup. An unknown
// identifier leaves the pointer untouched, while an identifier of the wrong kind resets it to
// null.
TEST_F(PlugindescriptionLookupsTest, AFailedLookupLeavesWhatItWasGiven)
{
    // A real model serves as the starting value, since a null pointer could not show whether the
    // lookup had written to it.
    const auto pGiven = m_pCollection->GetEnvironmentfileList()->GetPlugindescriptions()->Get(0);
    ASSERT_TRUE(pGiven);
    std::shared_ptr<IPlugindescriptionModel> pPlugin = pGiven;
    EXPECT_EQ(m_pCollection->FindPluginByCID("nope.cid", pPlugin), ERR_NOT_FOUND);
    EXPECT_EQ(pPlugin, pGiven);
    std::shared_ptr<IModel> pElement = pGiven;
    EXPECT_EQ(m_pCollection->FindElementDescriptionByCID("nope.cid", pElement), ERR_NOT_FOUND);
    EXPECT_EQ(pElement, pGiven);
    // The cast and the filter walk leave theirs empty.
    std::shared_ptr<IServiceDescriptionModel> pService = pGiven->GetServiceDescriptions()->Get(0);
    // "both.cid" is declared, but its last declaration is a source. The lookup therefore gets past
    // the plug-in search and fails only at the conversion to a service.
    EXPECT_EQ(m_pCollection->FindServiceByCID("both.cid", pService), ERR_NOT_FOUND);
    EXPECT_FALSE(pService);
    std::shared_ptr<IGraphObjectDescriptionModel> pFilter = pGiven->GetFilterDescriptions()->Get(0);
    EXPECT_EQ(m_pCollection->FindGraphObjectByCID("sink.cid", pFilter), ERR_NOT_FOUND);
    EXPECT_FALSE(pFilter);
}

// Checks that the interface lookup appends to the list it is given, reports success even with no
// provider, and does not drop duplicates. For "dup.iid" the list already holds "dup.cid", and the
// same service is appended again.
TEST_F(PlugindescriptionLookupsTest, ByProvidedInterface)
{
    struct tCase
    {
        std::string strIid;
        std::vector<std::string> vecBefore;
        std::vector<std::string> vecAfter;
    };
    // "hidden.cid" provides "i1.iid" too, but is missing from the first row because it exists only
    // in the debug build. Providers come in the order their files were added, "one" before "two".
    // The "I1.iid" row shows that letter case counts.
    const std::vector<tCase> vecCases = {
        {"i1.iid", {}, {"svc.cid@one.vexoplugin", "svc2.cid@two.vexoplugin"}},
        {"dual.iid", {}, {"dual.cid@one.vexoplugin", "dual.cid@one.vexoplugin"}},
        {"nobody.iid", {"dup.cid"}, {"dup.cid@two.vexoplugin"}},
        {"dup.iid", {"dup.cid"}, {"dup.cid@two.vexoplugin", "dup.cid@two.vexoplugin"}},
        {"I1.iid", {}, {}},
        {"", {}, {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strIid);
        tCollection::tServiceList lstServices;
        for (const std::string& strCid : sCase.vecBefore)
        {
            std::shared_ptr<IServiceDescriptionModel> pService;
            ASSERT_EQ(m_pCollection->FindServiceByCID(strCid, pService), ERR_NOERROR);
            lstServices.push_back(pService);
        }
        EXPECT_EQ(m_pCollection->FindServicesByProvidedIID(sCase.strIid, lstServices), ERR_NOERROR);
        EXPECT_EQ(Wheres(lstServices), sCase.vecAfter);
    }
    // Called twice on one list, every provider is there twice.
    tCollection::tServiceList lstTwice;
    m_pCollection->FindServicesByProvidedIID("i1.iid", lstTwice);
    m_pCollection->FindServicesByProvidedIID("i1.iid", lstTwice);
    // Two services provide "i1.iid", and two calls on the same list give 2 x 2 = 4 entries.
    EXPECT_EQ(lstTwice.size(), 4u);
}

// Checks the recursive walk: a service comes after the services it needs itself, appears once, and
// the component asked about is not listed. The result is a success even for an undeclared
// identifier.
TEST_F(PlugindescriptionLookupsTest, DependenciesInLoadOrderAndCyclesEnd)
{
    struct tCase
    {
        std::string strCid;
        std::vector<std::string> vecBefore;
        std::vector<std::string> vecAfter;
    };
    const std::string strDeps = "@deps.vexoplugin";
    // For "chain_0.cid" the walk goes down chain_1, chain_2 and self before anything is added, so
    // the list fills from the far end: self, chain_2, chain_1. For "uses_both.cid" it enters x,
    // then y, whose need for x is already being handled; y is added, then x, and the repeated
    // "x.iid" adds nothing.
    const std::vector<tCase> vecCases = {
        // D for B's need first, then B; C never counts; D is not added again.
        {"a.cid", {}, {"d.cid" + strDeps, "b.cid" + strDeps}},
        {"b.cid", {}, {"d.cid" + strDeps}},
        {"d.cid", {}, {}},
        // A service that needs what it provides itself.
        {"self.cid", {}, {}},
        {"uses_self.cid", {}, {"self.cid" + strDeps}},
        // Two services that need each other: each once.
        {"x.cid", {}, {"y.cid" + strDeps}},
        {"y.cid", {}, {"x.cid" + strDeps}},
        {"uses_both.cid", {}, {"y.cid" + strDeps, "x.cid" + strDeps}},
        {"chain_0.cid",
         {},
         {"self.cid" + strDeps, "chain_2.cid" + strDeps, "chain_1.cid" + strDeps}},
        // Optional needs are not followed; needs nobody provides are skipped.
        {"optional.cid", {}, {}},
        // What the list held counts as there already.
        {"a.cid", {"d.cid"}, {"d.cid" + strDeps, "b.cid" + strDeps}},
        {"a.cid", {"b.cid"}, {"b.cid" + strDeps, "d.cid" + strDeps}},
        // Undeclared: the list stays as it was.
        {"nope.cid", {"c.cid"}, {"c.cid" + strDeps}},
        {"hidden.cid", {}, {}},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strCid);
        // Starts afresh for each row, because entries already in the list change the outcome. With
        // "b.cid" held beforehand, "a.cid" gives b before d, although b needs d: held entries are
        // not moved, so the load order covers only what the call adds.
        tCollection::tServiceList lstServices;
        for (const std::string& strCid : sCase.vecBefore)
        {
            std::shared_ptr<IServiceDescriptionModel> pService;
            ASSERT_EQ(m_pCollection->FindServiceByCID(strCid, pService), ERR_NOERROR);
            lstServices.push_back(pService);
        }
        EXPECT_EQ(m_pCollection->FindAllDependenciesRecursive(sCase.strCid, lstServices),
                  ERR_NOERROR);
        EXPECT_EQ(Wheres(lstServices), sCase.vecAfter);
    }
}

// Models are shared pointers and can outlive the document they were read from. After a refill the
// old ones must answer as empty, and the same identifier must lead to a different model.
TEST_F(PlugindescriptionLookupsTest, ModelsHeldAcrossARefillReadEmpty)
{
    std::shared_ptr<IServiceDescriptionModel> pService;
    ASSERT_EQ(m_pCollection->FindServiceByCID("svc.cid", pService), ERR_NOERROR);
    std::shared_ptr<IPlugindescriptionModel> pPlugin;
    ASSERT_EQ(m_pCollection->FindPluginByCID("svc.cid", pPlugin), ERR_NOERROR);
    // Held separately from its service, so the check covers a child model two levels below the
    // plug-in as well.
    const auto pInterface = pService->GetProvidedInterfaces()->Get(0);
    ASSERT_TRUE(pInterface);

    // Events stay blocked from the clearing to the end of the refill; the update is then emitted
    // by hand, after unblocking.
    m_pCollection->BlockEvents();
    ASSERT_EQ(m_pCollection->Clear(), ERR_NOERROR);
    Add("r/after.plugindescription", {{"service", "svc.cid", {"i1.iid"}}});
    m_pCollection->UnblockEvents();
    m_pCollection->EmitUpdate();

    EXPECT_EQ(pService->GetName(), "");
    EXPECT_EQ(pService->GetObjectName(), "Unnamed_ServiceDescription");
    // The list is still handed out and can be asked for its count; only its content is gone.
    EXPECT_EQ(pService->GetProvidedInterfaces()->Count(), 0u);
    EXPECT_EQ(pInterface->GetIid(), "");
    EXPECT_EQ(pPlugin->GetName(), "");
    EXPECT_EQ(pPlugin->GetServiceDescriptions()->Count(), 0u);
    // The value is not compared. The call only has to return for a model whose document is gone.
    pService->GetHash();

    // The refilled collection answers with the new file's models.
    std::shared_ptr<IServiceDescriptionModel> pNew;
    ASSERT_EQ(m_pCollection->FindServiceByCID("svc.cid", pNew), ERR_NOERROR);
    // Compares the pointers, so the old model must not have been revived for the same identifier.
    EXPECT_NE(pNew, pService);
    EXPECT_EQ(Where(pNew), "svc.cid@after.vexoplugin");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
