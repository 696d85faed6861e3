// The typed searches of cModelUtil: Find by name and by predicate, and
// is_dynamic_castable.
#include "model_test_support.h"

#include <vexomodel_testing/graph_test_models.h>

#include <gtest/gtest.h>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

using ant::cModelUtil;

/// A graph with the in-ports named, in this order.
std::shared_ptr<cTestGraphModel> GraphWithPorts(const std::vector<std::string>& vecNames)
{
    // The graph gets an empty repository pointer, so the searches run on a detached model.
    auto pGraph = std::make_shared<cTestGraphModel>("graph", std::weak_ptr<IModelRepository>());
    for (const std::string& strName : vecNames)
    {
        pGraph->AddPort(pGraph->GetStreamingInPorts(), strName);
    }
    return pGraph;
}

// IFilter, IStreamingService and ISampleStream are siblings below this interface, so an
// IConnectable pointer can hold any of them and a runtime cast has to tell them apart. The
// protected destructors stop callers from deleting a model through these interfaces.
class IConnectable : public virtual IModel
{
protected:
    ~IConnectable() = default;
};
class IFilter : public virtual IConnectable
{
protected:
    ~IFilter() = default;
};
class IStreamingService : public virtual IConnectable
{
protected:
    ~IStreamingService() = default;
};
class ISampleStream : public virtual IConnectable
{
protected:
    ~ISampleStream() = default;
};

// Joins the model implementation of cFakeModel with one interface I. IModel is a virtual base on
// both sides, so the object holds a single IModel and the cast to IModel* in the castable test is
// unambiguous.
template <typename I>
class cConnectable final : public cFakeModel, public virtual I
{
public:
    cConnectable() : cFakeModel("end") {}
};

} // namespace

TEST(ModelUtilFind, FindsTheLastElementOfTheName)
{
    struct tCase
    {
        const char* strName;
        std::vector<std::string> vecPorts;
        std::string strWanted;
        /// The position found, -1 for none.
        tInt nFound;
    };
    const std::vector<tCase> vecCases = {
        {"empty list", {}, "a", -1},
        {"one match", {"a", "b"}, "b", 1},
        {"two of the name: the second", {"a", "b", "a"}, "a", 2},
        {"letter case counts", {"In", "iN"}, "in", -1},
        {"an empty name finds an unnamed element", {"a", ""}, "", 1},
        {"no match", {"a", "b"}, "c", -1},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        const auto pGraph = GraphWithPorts(sCase.vecPorts);
        const auto pPorts = pGraph->GetStreamingInPorts();
        // Emptied also when it held an element before.
        std::shared_ptr<ITestPortModel> pFound = std::make_shared<cTestPortModel>("stale", nullptr);
        EXPECT_EQ(cModelUtil::Find<ITestPortModel>(*pPorts, pFound, sCase.strWanted), sCase.nFound >= 0);
        if (sCase.nFound >= 0)
        {
            // Compares the object, not the name: for ports a, b, a both ends are called "a", and
            // only the pointer shows that position 2 was returned instead of 0.
            EXPECT_EQ(pFound, pPorts->Get(static_cast<tUInt>(sCase.nFound)));
        }
        else
        {
            EXPECT_FALSE(pFound);
        }
    }
}

// The predicate accepts "in1" and "in2". It must still be called for "x" after the last match,
// which proves that the search does not stop early.
TEST(ModelUtilFind, APredicateSeesEveryElementAndTheLastAcceptedWins)
{
    const auto pGraph = GraphWithPorts({"in1", "out", "in2", "x"});
    const auto pPorts = pGraph->GetStreamingInPorts();
    std::vector<std::string> vecSeen;
    std::shared_ptr<ITestPortModel> pFound;
    EXPECT_TRUE(cModelUtil::Find<ITestPortModel>(*pPorts, pFound,
                                                 [&](std::shared_ptr<ITestPortModel>& pPort) -> tBool
                                                 {
                                                     vecSeen.push_back(pPort->GetName());
                                                     // Compares at most the first two characters. The
                                                     // one-letter name "x" is shorter than that, which
                                                     // compare allows because it clamps the length.
                                                     return pPort->GetName().compare(0, 2, "in") == 0;
                                                 }));
    EXPECT_EQ(pFound->GetName(), "in2");
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"in1", "out", "in2", "x"}));
    // pFound still holds "in2" from the first search, so this also checks that a failed search
    // empties it.
    EXPECT_FALSE(cModelUtil::Find<ITestPortModel>(*pPorts, pFound,
                                                  [](std::shared_ptr<ITestPortModel>&) -> tBool { return false; }));
    EXPECT_FALSE(pFound);
}

// The last template argument is the static type of the pointer, and those before it are the
// interfaces looked for. The sample stream is an IConnectable too, yet the first check expects
// false for it, so the static type does not count as a match.
TEST(ModelUtilIsDynamicCastable, TrueWhenOneOfTheInterfacesIsImplemented)
{
    auto pFilter = std::make_shared<cConnectable<IFilter>>();
    auto pService = std::make_shared<cConnectable<IStreamingService>>();
    auto pStream = std::make_shared<cConnectable<ISampleStream>>();
    struct tCase
    {
        const char* strName;
        IConnectable* pModel;
        tBool bFilterOrService;
        tBool bStream;
    };
    const std::vector<tCase> vecCases = {
        {"filter", pFilter.get(), true, false},
        {"streaming service", pService.get(), true, false},
        {"sample stream", pStream.get(), false, true},
        {"null", nullptr, false, false},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas of the template list.
        EXPECT_EQ((cModelUtil::is_dynamic_castable<IFilter, IStreamingService, IConnectable>(sCase.pModel)),
                  sCase.bFilterOrService);
        EXPECT_EQ((cModelUtil::is_dynamic_castable<ISampleStream, IConnectable>(sCase.pModel)), sCase.bStream);
    }
    // From any static type, here IModel.
    EXPECT_TRUE((cModelUtil::is_dynamic_castable<ISampleStream, IFilter, IModel>(static_cast<IModel*>(pFilter.get()))));
}

} // namespace test
} // namespace model
} // namespace vexo
