// The kinds of components: which list an object lands in and what its kind
// adds (category, pin set, run level), the empty pointer, objects of no
// known kind, what survives a failure, no reference kept and no state
// changed; and a whole plug-in described, saved and read back.
#include "converter_test_support.h"

#include <vexofiltersdk/sample_streaming_sink.h>
#include <vexofiltersdk/sample_streaming_source.h>
#include <vexostockcoreobjects/default_sample_stream.h>
#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/stock_runners.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/samplewriter_flash.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/weak_object_ptr.h>

#include <cstring>
#include <string>
#include <vector>

namespace vexo_plugindescription_test
{
namespace
{

using vexo::dava::ant::get_iid;
using vexo::dava::ant::IService;
using vexo::streaming::ant::IStreamingSink;
using vexo::streaming::ant::IStreamingSource;

/// Answers @p strIid with the interface I of a second object it holds, as
/// if the component had that interface too.
template <typename BASE, typename I, typename FACET>
class cWithFacet : public BASE
{
public:
    // The second object is created together with the component and owned by it, so interface
    // pointers handed out below stay valid while the component lives.
    cWithFacet() : m_pFacet(make_object_ptr<FACET>()) {}

    // Both the const and the non-const lookup are overridden, so the added interface is found
    // whichever way a caller asks.
    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override
    {
        if (std::strcmp(i_strIID, get_iid<I>()) == 0)
        {
            o_pInterface = static_cast<I*>(m_pFacet.Get());
            return ERR_NOERROR;
        }
        // Any other id reaches BASE, so the component keeps its own kind and gains one more. A
        // table row can thus show which of two kinds wins.
        return BASE::GetInterface(i_strIID, o_pInterface);
    }
    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override
    {
        if (std::strcmp(i_strIID, get_iid<I>()) == 0)
        {
            o_pInterface = static_cast<const I*>(m_pFacet.Get());
            return ERR_NOERROR;
        }
        return BASE::GetInterface(i_strIID, o_pInterface);
    }

private:
    object_ptr<FACET> m_pFacet;
};

/// Refuses the interface @p strIid that its base has.
template <typename BASE, typename I>
class cWithout : public BASE
{
public:
    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override
    {
        if (std::strcmp(i_strIID, get_iid<I>()) == 0)
        {
            return ERR_NO_INTERFACE;
        }
        return BASE::GetInterface(i_strIID, o_pInterface);
    }
    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override
    {
        // The const lookup has to refuse as well, or the interface would still be found through a
        // pointer to const.
        if (std::strcmp(i_strIID, get_iid<I>()) == 0)
        {
            return ERR_NO_INTERFACE;
        }
        return BASE::GetInterface(i_strIID, o_pInterface);
    }
};

// A streaming source with a single output pin. The pin name "out" is what the pin set test expects
// to read back, and cWithout and cWithFacet reuse this class in the table of kinds.
class cSource : public vexo::filter::flash::cSampleStreamingSource
{
public:
    cSource() { CreateOutputPin<vexo::streaming::flash::cSampleWriter>("out"); }
    // The shutdown runs in the derived destructor, while the streaming source base is still
    // complete.
    ~cSource() override { SetState(State_Shutdown); }
};

// A streaming sink with a single input pin, "in". Combined with a source facet it also serves as
// the object that is both.
class cSink : public vexo::filter::flash::cSampleStreamingSink
{
public:
    cSink()
    {
        CreateInputPin<vexo::stock_core_objects::tStockFilterReader>("in", nullptr, false, false);
    }
    ~cSink() override { SetState(State_Shutdown); }
};

// The smallest filter used here: one output pin, no properties added. It is also the base of the
// variants further down, so a change to its pins or properties changes the strings and counts
// those tests expect. Its own name "plain" never shows up as an element name, which comes from the
// class info instead.
class cPlainFilter : public vexo::filter::flash::cFilter
{
public:
    cPlainFilter()
    {
        SetName("plain");
        CreateOutputPin<vexo::streaming::flash::cSampleWriter>("out");
    }
    ~cPlainFilter() override { SetState(tFilterState::State_Shutdown); }
};

// A service whose default run level is fixed at construction. The parameter is a signed eight-bit
// number, so values outside the known levels, such as -1 and 99, can be passed as well.
class cRunlevelService : public cTestService
{
public:
    explicit cRunlevelService(tInt8 nRunlevel) { SetDefaultRunlevel(nRunlevel); }
};

// One row: an object to convert, the expected result code and the expected size of each list
// afterwards.
struct tKindCase
{
    const char* strCase;
    object_ptr<IObject> pObject;
    // Expected result as a plain number, 0 for success, compared with what code() yields.
    tInt32 nCode;
    /// Filters, active runners, sample streams, binding proxies, sources,
    /// sinks, services, versions.
    std::vector<tUInt> vecCounts;
};

// Rows with two kinds fix the order of precedence: filter before service, active runner before
// sample stream, source before sink. An object of no kind is not an error; it succeeds and adds
// nothing.
TEST(ComponentKinds, EachObjectLandsInTheListOfItsFirstKind)
{
    // Each vector has one place per list in the order given at vecCounts. For example, "source and
    // sink" expects its 1 in the fifth place, the sources, and 0 in the sixth, so the object is
    // listed once only. The eighth place, versions, stays 0 throughout because Convert adds none.
    const tKindCase aCases[] = {
        {"filter", make_object_ptr<cPlainFilter>(), 0, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"filter that is a service too",
         make_object_ptr<cWithFacet<cPlainFilter, IService, cTestService>>(),
         0,
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"active runner", make_object_ptr<cTimerRunner>(), 0, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"active runner that is a sample stream too",
         make_object_ptr<cWithFacet<cTimerRunner, vexo::streaming::ant::ISampleStream,
                                    vexo::stock_core_objects::cFactorySampleStream>>(),
         0,
         {0, 1, 0, 0, 0, 0, 0, 0}},
        {"sample stream",
         make_object_ptr<vexo::stock_core_objects::cFactorySampleStream>(),
         0,
         {0, 0, 1, 0, 0, 0, 0, 0}},
        {"binding proxy",
         make_object_ptr<vexo::stock_core_objects::cBindingProxy>(),
         0,
         {0, 0, 0, 1, 0, 0, 0, 0}},
        {"streaming source", make_object_ptr<cSource>(), 0, {0, 0, 0, 0, 1, 0, 0, 0}},
        {"streaming sink", make_object_ptr<cSink>(), 0, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"source and sink",
         make_object_ptr<cWithFacet<cSink, IStreamingSource, cSource>>(),
         0,
         {0, 0, 0, 0, 1, 0, 0, 0}},
        {"streaming service that is neither",
         make_object_ptr<cWithout<cSource, IStreamingSource>>(),
         code(ERR_NOT_SUPPORTED),
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"service", make_object_ptr<cTestService>(), 0, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"no kind",
         make_object_ptr<vexo::streaming::ant::cBindingType>("x.iid", ""),
         0,
         {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        // An empty pointer would make Convert fail for a different reason, so the row stops here
        // with a clear message.
        ASSERT_TRUE(sCase.pObject);
        // A new description for each row, so the counts come from this one conversion.
        cDescription oDescription;
        const tResult oResult = cPluginDescriptionConverter().Convert(
            sCase.pObject, cTestClassInfo("kind.cid", "Kind").Info(), oDescription.Root());
        EXPECT_EQ(code(oResult), sCase.nCode) << text(oResult);
        EXPECT_EQ(oDescription.Counts(), sCase.vecCounts);
        // Of all rows only the source stripped of IStreamingSource expects this code. It still
        // answers as a streaming service, and that makes it an error where an object of no kind
        // would pass.
        if (sCase.nCode == code(ERR_NOT_SUPPORTED))
        {
            EXPECT_EQ(text(oResult),
                      "Found IStreamingService but not inherit IStreamingSource or IStreamingSink");
        }
    }
}

// Covers both pointers Convert takes: an empty object, and an empty description for a good object.
// Each gives ERR_POINTER.
TEST(ComponentKinds, AnEmptyPointerIsRefusedAsABareCode)
{
    cDescription oDescription;
    const tResult oResult = cPluginDescriptionConverter().Convert(
        object_ptr<IObject>(), cTestClassInfo("none.cid").Info(), oDescription.Root());
    EXPECT_EQ(code(oResult), code(ERR_POINTER));
    EXPECT_EQ(text(oResult), "");
    // Eight zeros, one per list: the refused call left no half-made element behind.
    EXPECT_EQ(oDescription.Counts(), (std::vector<tUInt>(8, 0)));

    const tResult oNoDescription =
        cPluginDescriptionConverter().Convert(object_ptr<IObject>(make_object_ptr<cTestService>()),
                                              cTestClassInfo("none.cid").Info(), nullptr);
    EXPECT_EQ(code(oNoDescription), code(ERR_POINTER));
}

// The three objects go into one description. They share a class info but land in different lists,
// so each is the first element of its own list.
TEST(ComponentKinds, CategoriesAndPinSetsOfTheGraphObjectKinds)
{
    cDescription oDescription;
    const cPluginDescriptionConverter oConverter;
    const cTestClassInfo oInfo("graph.cid");
    ASSERT_EQ(code(oConverter.Convert(object_ptr<IObject>(make_object_ptr<cPlainFilter>()),
                                      oInfo.Info(), oDescription.Root())),
              0);
    ASSERT_EQ(code(oConverter.Convert(object_ptr<IObject>(make_object_ptr<cSource>()), oInfo.Info(),
                                      oDescription.Root())),
              0);
    ASSERT_EQ(code(oConverter.Convert(object_ptr<IObject>(make_object_ptr<cSink>()), oInfo.Info(),
                                      oDescription.Root())),
              0);
    const auto pRoot = oDescription.Root();
    const struct
    {
        const char* strCase;
        // All three element types are held through their common base model, which lets one loop
        // check category and pins.
        std::shared_ptr<vexo::model::IGraphObjectDescriptionModel> pElement;
        const char* strPin;
        // Expected direction as the model stores it: 2 for the output pins, 1 for the input pin.
        tInt32 nDirection;
    } aCases[] = {
        {"filter", items(pRoot->GetFilterDescriptions()).at(0), "out", 2},
        {"source", items(pRoot->GetStreamingSourceDescriptions()).at(0), "out", 2},
        {"sink", items(pRoot->GetStreamingSinkDescriptions()).at(0), "in", 1},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        EXPECT_EQ(sCase.pElement->GetCategory(), 1);
        const auto vecPins = items(sCase.pElement->GetPinSetDescription()->GetPinDescriptions());
        // Stops the test before the element access below, which is undefined for an empty vector.
        ASSERT_EQ(vecPins.size(), 1u);
        EXPECT_EQ(vecPins[0]->GetName(), sCase.strPin);
        EXPECT_EQ(vecPins[0]->GetDirection(), sCase.nDirection);
    }
}

// A runner that does not answer for the kernel runnable is still listed as an active runner, but
// with category 0.
TEST(ComponentKinds, ActiveRunnerCategoriesAreTheirKernelActivationTypes)
{
    cDescription oDescription;
    const cPluginDescriptionConverter oConverter;
    ASSERT_EQ(code(oConverter.Convert(object_ptr<IObject>(make_object_ptr<cTimerRunner>()),
                                      cTestClassInfo("timer.cid").Info(), oDescription.Root())),
              0);
    ASSERT_EQ(code(oConverter.Convert(object_ptr<IObject>(make_object_ptr<cThreadRunner>()),
                                      cTestClassInfo("thread.cid").Info(), oDescription.Root())),
              0);
    // Without a kernel runnable.
    ASSERT_EQ(code(oConverter.Convert(
                  object_ptr<IObject>(
                      make_object_ptr<
                          cWithout<cTimerRunner, vexo::services::ant::IKernel::IKernelRunnable>>()),
                  cTestClassInfo("bare.cid").Info(), oDescription.Root())),
              0);
    // Elements are expected in the order of conversion: timer, thread, then the stripped timer.
    // The indexes below rely on it, so a new conversion belongs at the end.
    const auto vecRunners = items(oDescription.Root()->GetActiverunnerDescriptions());
    ASSERT_EQ(vecRunners.size(), 3u);
    EXPECT_EQ(vecRunners[0]->GetCategory(), 1);
    EXPECT_EQ(vecRunners[1]->GetCategory(), 6);
    EXPECT_EQ(vecRunners[2]->GetCategory(), 0);
    // The stock runners describe themselves.
    EXPECT_NE(vecRunners[0]->GetDescription(), "");
}

// Levels 0 to 5 each have a name; the values just outside and far outside, -1 and 99, are refused.
// A service that sets no level reads "system", the same as level 1.
TEST(ComponentKinds, ServiceRunlevels)
{
    const struct
    {
        const char* strCase;
        // Typed as the test service, not as IObject, because the loop sets a description and a
        // property before converting.
        object_ptr<cTestService> pService;
        tInt32 nCode;
        // Empty for the failing rows: the element exists, but its run level was never filled in.
        const char* strRunlevel;
    } aCases[] = {
        {"none set", make_object_ptr<cTestService>(), 0, "system"},
        {"0", make_object_ptr<cRunlevelService>(0), 0, "shutdown"},
        {"1", make_object_ptr<cRunlevelService>(1), 0, "system"},
        {"2", make_object_ptr<cRunlevelService>(2), 0, "session"},
        {"3", make_object_ptr<cRunlevelService>(3), 0, "streaminggraph"},
        {"4", make_object_ptr<cRunlevelService>(4), 0, "filtergraph"},
        {"5", make_object_ptr<cRunlevelService>(5), 0, "running"},
        {"99", make_object_ptr<cRunlevelService>(99), code(ERR_INVALID_ARG), ""},
        {"-1", make_object_ptr<cRunlevelService>(-1), code(ERR_INVALID_ARG), ""},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        cDescription oDescription;
        sCase.pService->SetDescription("Described.");
        // One property, so that the check on property names below can tell a filled set from an
        // empty one.
        vexo::base::ant::set_property<tInt32>(sCase.pService->Properties(), "rate", 5);
        const tResult oResult = cPluginDescriptionConverter().Convert(
            object_ptr<IObject>(sCase.pService),
            cTestClassInfo("levels.cid", "Levels",
                           {{vexo::dava::ant::tDependencyDescription::DT_PROVIDE, "levels.iid"}})
                .Info(),
            oDescription.Root());
        EXPECT_EQ(code(oResult), sCase.nCode) << text(oResult);
        const auto vecServices = items(oDescription.Root()->GetServiceDescriptions());
        // Holds for failing rows too, as the element is already in the list when the run level is
        // refused.
        ASSERT_EQ(vecServices.size(), 1u);
        EXPECT_EQ(vecServices[0]->GetRunlevel(), sCase.strRunlevel);
        // What the failure leaves: everything before the run level.
        EXPECT_EQ(vecServices[0]->GetName(), "levels.cid");
        EXPECT_EQ(vecServices[0]->GetLabel(), "Levels");
        EXPECT_EQ(vecServices[0]->GetDescription(), "Described.");
        EXPECT_EQ(names(vecServices[0]->GetPropertySetDescription()->GetPropertyDescriptions()),
                  (std::vector<std::string>{"rate"}));
        EXPECT_EQ(vecServices[0]->GetProvidedInterfaces()->Count(), 1u);
        if (sCase.nCode != 0)
        {
            // Searching backwards from position 0 makes this a test for a prefix: for 99 the text
            // has to begin with "Unknown runlevel 99". The case name doubles as the number, so a
            // failing row must be named exactly after its level.
            EXPECT_EQ(text(oResult).rfind("Unknown runlevel " + std::string(sCase.strCase), 0), 0u)
                << text(oResult);
        }
    }
}

// Here the run level stays empty and the conversion succeeds, unlike a configurable service that
// sets no level and reads "system".
TEST(ComponentKinds, AServiceWithoutConfigurationGetsNoRunlevel)
{
    class cBareService : public vexo::dava::ant::cService
    {
    };
    cDescription oDescription;
    ASSERT_EQ(code(cPluginDescriptionConverter().Convert(
                  object_ptr<IObject>(make_object_ptr<cBareService>()),
                  cTestClassInfo("bare.cid").Info(), oDescription.Root())),
              0);
    const auto vecServices = items(oDescription.Root()->GetServiceDescriptions());
    ASSERT_EQ(vecServices.size(), 1u);
    EXPECT_EQ(vecServices[0]->GetRunlevel(), "");
    // The property set itself is still there, only empty, so readers need no null check in this
    // case.
    EXPECT_EQ(vecServices[0]->GetPropertySetDescription()->GetPropertyDescriptions()->Count(), 0u);
}

// The error comes from reading the properties. The element was added and named before that, and
// category and pins would have followed after.
TEST(ComponentKinds, AFilterWhoseCommonStepsFailKeepsCategoryAndPinSetUntouched)
{
    class cRefusingFilter : public cPlainFilter
    {
    public:
        // Overriding this one overload would hide the others of the same name; the using
        // declaration below brings them back.
        tResult GetProperties(iobject_ptr<const vexo::base::ant::IProperties>&) const override
        {
            return tResult(ERR_ACCESS_DENIED, "refused", __LINE__, __FILE__, "GetProperties");
        }
        using cPlainFilter::GetProperties;
    };
    cDescription oDescription;
    const tResult oResult = cPluginDescriptionConverter().Convert(
        object_ptr<IObject>(make_object_ptr<cRefusingFilter>()),
        cTestClassInfo("refusing.cid").Info(), oDescription.Root());
    EXPECT_EQ(code(oResult), code(ERR_ACCESS_DENIED));
    const auto vecFilters = items(oDescription.Root()->GetFilterDescriptions());
    ASSERT_EQ(vecFilters.size(), 1u);
    EXPECT_EQ(vecFilters[0]->GetName(), "refusing.cid");
    // A filter converted without error has category 1, so 0 shows that step was not reached.
    // Likewise the pin count is 0 although the filter has its "out" pin.
    EXPECT_EQ(vecFilters[0]->GetCategory(), 0);
    EXPECT_EQ(vecFilters[0]->GetPinSetDescription()->GetPinDescriptions()->Count(), 0u);
}

/// The names of an object's pins, its state and its property count.
template <typename T>
std::string state_of(const object_ptr<T>& pFilter)
{
    // Builds one comparable line, parts separated by blanks: the state as a number, the pin names
    // in order, the property count. Pin names may contain blanks themselves, so the line is meant
    // for comparing, not for parsing.
    std::string strState = std::to_string(static_cast<int>(pFilter->GetState()));
    vexo::dava::ant::object_enum<vexo::streaming::ant::IPin> lstPins;
    // Called through the const interface, so that taking the snapshot cannot pick an overload
    // meant for changing the filter.
    static_cast<const vexo::streaming::ant::IDataBinding&>(*pFilter).GetPins(lstPins);
    for (const auto& pPin : lstPins)
    {
        vexo_util::cString strName;
        pPin->GetName(vexo::base::ant::vexo_string<vexo_util::cString>(&strName));
        strState += std::string(" ") + strName.GetPtr();
    }
    object_ptr<const vexo::base::ant::IProperties> pProperties;
    static_cast<const vexo::base::ant::IConfiguration&>(*pFilter).GetProperties(pProperties);
    strState += " " + std::to_string(pProperties->GetSize());
    return strState;
}

// Lifetime is checked with a weak pointer, which does not keep the filter alive. The order of the
// resets below is what makes the check meaningful.
TEST(ComponentKinds, ConvertTakesNoReferenceAndLeavesTheStateAsItWas)
{
    auto pFilter = make_object_ptr<cPlainFilter>();
    // Taken before the conversion, as the value to compare against afterwards.
    const std::string strBefore = state_of(pFilter);
    vexo::dava::ant::weak_object_ptr<cPlainFilter> pWeak(pFilter);
    {
        cDescription oDescription;
        object_ptr<IObject> pObject(pFilter);
        // From here pObject holds the only strong reference of the test during the conversion.
        pFilter.Reset();
        ASSERT_EQ(code(cPluginDescriptionConverter().Convert(
                      pObject, cTestClassInfo("plain.cid").Info(), oDescription.Root())),
                  0);
        // Taken back while pObject is still in scope; after the block nothing else would keep the
        // filter alive.
        pFilter = pWeak.Lock();
        ASSERT_TRUE(pFilter);
        EXPECT_EQ(state_of(pFilter), strBefore);
    }
    // The one reference left is the test's: releasing it ends the object.
    pFilter.Reset();
    // An empty result means the count reached zero. A reference kept beyond the block would let
    // Lock succeed here.
    EXPECT_FALSE(pWeak.Lock());
}

/// Makes the output pins it is asked for.
class cOutputMakingFilter : public cPlainFilter
{
protected:
    tResult
    RequestDynamicOutputPin(const tChar* strName,
                            const iobject_ptr<const vexo::streaming::ant::IStreamType>&) override
    {
        // Creates the pin under whatever name is requested and reports success, so a probe for
        // dynamic outputs is answered with yes. Requests for inputs are not overridden and keep
        // the base behaviour.
        CreateOutputPin<vexo::streaming::flash::cSampleWriter>(strName);
        return ERR_NOERROR;
    }
};

// Finding out whether a filter makes pins on demand means asking for one, and here the request
// leaves a real pin behind.
TEST(ComponentKinds, WhatAProbeMakesStaysOnTheInstanceUndescribed)
{
    // Kept by the test so the same instance can be inspected after the conversion.
    auto pFilter = make_object_ptr<cOutputMakingFilter>();
    cDescription oDescription;
    ASSERT_EQ(code(cPluginDescriptionConverter().Convert(object_ptr<IObject>(pFilter),
                                                         cTestClassInfo("making.cid").Info(),
                                                         oDescription.Root())),
              0);
    const auto pPinSet =
        items(oDescription.Root()->GetFilterDescriptions()).at(0)->GetPinSetDescription();
    EXPECT_TRUE(pPinSet->GetDynamicOutputPins());
    EXPECT_FALSE(pPinSet->GetDynamicInputPins());
    // Only the filter's own pin is described; the one made for the probe is not.
    EXPECT_EQ(names(pPinSet->GetPinDescriptions()), (std::vector<std::string>{"out"}));
    // Read as: state 0, pin "out", pin "Check Not Supported", 0 properties. The second pin carries
    // the name the probe asked for.
    EXPECT_EQ(state_of(pFilter), "0 out Check Not Supported 0");
}

/// The stock plug-in's information.
class cStockPluginInfo : public vexo::dava::catwo::object<vexo::dava::ant::IPluginInfo>
{
public:
    cStockPluginInfo()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_EQ(code(vexo::stock_core_objects::create_stock_core_objects_plugin(m_pPlugin)), 0);
    }
    // Returns a borrowed pointer; the plug-in is owned by the member below, so this object must
    // outlive its use.
    vexo::dava::ant::IPlugin* GetPlugin() const override { return m_pPlugin.Get(); }
    tBool IsValid() const override { return true; }

private:
    object_ptr<vexo::dava::ant::IPlugin> m_pPlugin;
};

TEST(ComponentKinds, AStockPluginDescribedSavesAndReadsBackEqual)
{
    // What the generator does: the versions once, then every class.
    cStockPluginInfo oInfo;
    cDescription oDescription;
    const cPluginDescriptionConverter oConverter;
    ASSERT_EQ(code(oConverter.ConvertVersion(oInfo, oDescription.Root())), 0);
    object_ptr<const vexo::dava::ant::IClassFactory> pFactory;
    ASSERT_EQ(code(oInfo.GetPlugin()->GetClassFactory(pFactory)), 0);
    vexo::dava::ant::object_enum<const vexo::dava::ant::IClassInfo> lstClasses;
    ASSERT_EQ(code(pFactory->GetClasses(lstClasses)), 0);
    // Counted in the loop, to be compared with the number of elements at the end.
    tUInt nClasses = 0;
    for (const auto& pClass : lstClasses)
    {
        ++nClasses;
        SCOPED_TRACE(pClass->GetCID());
        // A new instance for each class, released at the end of its turn.
        object_ptr<IObject> pObject;
        ASSERT_EQ(code(pFactory->CreateInstance(pClass->GetCID(), pObject, "")), 0);
        const tResult oResult = oConverter.Convert(pObject, *pClass, oDescription.Root());
        EXPECT_EQ(code(oResult), 0) << text(oResult);
    }
    const auto pRoot = oDescription.Root();
    EXPECT_EQ(pRoot->GetVersions()->Count(), 2u);
    // The names are the class ids, in the order the classes were converted.
    EXPECT_EQ(names(pRoot->GetActiverunnerDescriptions()),
              (std::vector<std::string>{"default_thread_runner.streaming.vexo.cid",
                                        "default_timer_runner.streaming.vexo.cid"}));
    EXPECT_EQ(names(pRoot->GetBindingproxyDescriptions()),
              (std::vector<std::string>{"default_binding_proxy.streaming.vexo.cid"}));
    // Only a lower bound, here and for the filters, so more stock classes of these kinds do not
    // break the test.
    EXPECT_GE(pRoot->GetSamplestreamDescriptions()->Count(), 1u);
    EXPECT_GE(pRoot->GetFilterDescriptions()->Count(), 1u);
    // One element per class.
    tUInt nElements = 0;
    // Adds up all eight lists, versions included, which is why the comparison below takes the
    // versions off again.
    for (const tUInt nCount : oDescription.Counts())
    {
        nElements += nCount;
    }
    // With 2 versions and n classes the sum has to be n + 2. A class of no known kind would
    // convert without error yet add nothing, and only this comparison would notice it.
    EXPECT_EQ(nElements - pRoot->GetVersions()->Count(), nClasses);

    cTempDir oDir;
    const std::string strPath = oDir.File("stock_core_objects.plugindescription");
    ASSERT_EQ(code(oDescription.Repository()->Save(strPath)), 0);
    auto pReloaded = std::make_shared<vexo::model::cPlugindescriptionModelRepository>();
    const tResult oLoad = pReloaded->Load(strPath, false);
    ASSERT_EQ(code(oLoad), 0) << text(oLoad);
    // Compares the content read from the file with the model still in memory, so a value lost in
    // saving or loading shows up if it enters the hash.
    EXPECT_EQ(pReloaded->GetModel()->GetHash(), oDescription.Repository()->GetModel()->GetHash());
    const std::string strSecond = oDir.File("again.plugindescription");
    ASSERT_EQ(code(pReloaded->Save(strSecond)), 0);
    // Saving the reloaded model has to give the same text again, which also covers the order and
    // form of what is written.
    EXPECT_EQ(read_file(strSecond), read_file(strPath));
}

} // namespace
} // namespace vexo_plugindescription_test
