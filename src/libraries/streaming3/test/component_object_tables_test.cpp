// The interfaces that the component objects of the binding, sample, buffer,
// runner, trigger-pipe, plug-in, error-handler and pin classes answer: each
// answers exactly its row of identifiers (and refuses every other one asked
// for, with ERR_NO_INTERFACE and a null pointer), and hands out the very
// sub-object of the class for each interface. Lookup order cannot be seen
// from outside, since no two interfaces share an identifier; the texts of
// the identifiers are checked byte for byte.
#include <vexostreaming3/active_runner.h>
#include <vexostreaming3/binding_client.h>
#include <vexostreaming3/binding_server.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/configurable_pin.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_default_allocate.h>
#include <vexostreaming3/sampleinfo.h>
#include <vexostreaming3/triggerpipe.h>
#include <vexostreaming3/weak_binding_server.h>

#include "support/fake_reference_clock.h"
#include "support/fake_runtime.h"
#include "support/interface_answers.h"
#include "support/result_code.h"

#include <vexobase/configuration.h>
#include <vexobase/error_handler.h>

#include <vexo_dava/locked_object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;
namespace dava = vexo::dava::ant;
namespace base = vexo::base;
namespace hollow = vexo::streaming::hollow;
namespace lucky = vexo::streaming::lucky;

using dava::IObject;
using dava::make_object_ptr;
using dava::object_ptr;
using vexo_streaming_test::code;

// Two interfaces share the name IRunnable in different namespaces and have different identifiers.
// The aliases keep them apart in the rows.
typedef base::ant::IRunnable IRunnableAnt;
typedef base::flash::IRunnable IRunnableFlash;
typedef base::elasto::IErrorHandling::IErrorHandler IErrorHandler;

/// The operations that the mixins leave open, done with nothing; they add
/// no interface.
template <typename BASE>
class with_names : public BASE
{
public:
    tResult GetName(base::ant::IString&&) const override { return ERR_NOERROR; }
    tResult SetName(const tChar*) override { return ERR_NOERROR; }
    tResult SetParent(const IObject*) override { return ERR_NOERROR; }
    // SetParent keeps nothing, so there is no parent to hand out and this reports a failure.
    tResult GetParent(const IObject*&) const override { return ERR_NOT_INITIALIZED; }
};

// Supplies Run for the rows built on trigger_pipe_source. The rows built on trigger_pipe_item do
// without it. Like the other wrappers it derives from BASE alone, so the answers under test remain
// those of BASE.
template <typename BASE>
class with_run : public BASE
{
public:
    tResult Run(tTimeStamp, IRunnableAnt::tActivationType, const tVoid*, tSize) override
    {
        return ERR_NOERROR;
    }
};

// Supplies the pin operations and behaves like a pin that was never connected: no type, no sample
// stream, and connecting changes nothing. It suits only a BASE that derives from a pin interface,
// since each function here is marked override.
template <typename BASE>
class with_pin : public BASE
{
public:
    tResult GetType(dava::iobject_ptr<const ant::IStreamType>&) const override { return ERR_EMPTY; }
    tBool IsConnected() const override { return false; }
    tResult SetActive() override { return ERR_NOERROR; }
    tResult SetInactive() override { return ERR_NOERROR; }
    tResult Connect(const dava::iobject_ptr<ant::ISampleStream>&) override { return ERR_NOERROR; }
    tResult Disconnect() override { return ERR_NOERROR; }
    tResult GetSampleStream(dava::iobject_ptr<ant::ISampleStream>&) const override
    {
        return ERR_NOT_CONNECTED;
    }
};

// Fills in the activation functions so that an object can be created. Its row carries the name of
// lucky::cActiveRunner, because the answers come from that class.
class cActiveRunnerStandIn : public lucky::cActiveRunner
{
public:
    tResult Activate() override { return ERR_NOERROR; }
    tResult Deactivate() override { return ERR_NOERROR; }
    bool IsActivated() const override { return false; }
};

/// One row: a fresh object of the class, the identifiers it answers, and
/// for each interface that the class reaches in one way the pointer the
/// lookup must hand out.
struct tRow
{
    // Shown with each failure of the row, since all rows run through the same loop.
    std::string strClass;
    // Creates the object only when called, so building the table creates none of the objects under
    // test.
    std::function<object_ptr<IObject>()> fnMake;
    // The full set, not a minimum: an identifier that is asked for and answered but not listed
    // here is a failure as well.
    std::set<std::string> setAnswers;
    // Hides the class and its interfaces behind a plain function, so that rows for quite different
    // classes fit into one vector.
    std::function<void(IObject&)> fnCheckPointers;
};

// Turns the identifier into a std::string, so that sets and comparisons work on the text and not
// on an address.
template <typename I>
std::string iid()
{
    return dava::get_iid<I>();
}

/// @p POINTED are interfaces that @p T reaches once (their pointers are
/// checked); @p vecOthers are further identifiers of the row.
template <typename T, typename... POINTED>
tRow row(const char* strClass, std::function<object_ptr<T>()> fnMake,
         std::vector<std::string> vecOthers = {})
{
    tRow sRow;
    sRow.strClass = strClass;
    // Keeps its own copy of fnMake, because the row outlives this call, and turns the typed
    // pointer into one to IObject so that all rows look alike.
    sRow.fnMake = [fnMake] { return object_ptr<IObject>(fnMake()); };
    // Expands to one identifier for each checked interface. For ant::cSample that gives four, the
    // three sample interfaces and the class information; with g_strObject added below the row
    // holds five.
    sRow.setAnswers = {iid<POINTED>()...};
    sRow.setAnswers.insert(vecOthers.begin(), vecOthers.end());
    // Added for every row, so the table does not have to list it.
    sRow.setAnswers.insert(vexo_streaming_test::g_strObject);
    sRow.fnCheckPointers = [](IObject& oObject)
    {
        // Finds the way back from IObject to the class at run time. A static_cast would not
        // compile where IObject is a virtual or ambiguous base.
        T* const pObject = dynamic_cast<T*>(&oObject);
        // A fatal assertion returns from this lambda only, so the test that called it still goes
        // on with the next row.
        ASSERT_NE(pObject, nullptr);
        // The inner cast moves the address to the sub-object for the interface, and the outer one
        // keeps that address for a raw comparison. The inner cast compiles only if the class
        // reaches the interface in one way; an interface reached in several ways belongs in
        // vecOthers, where its answer is checked but not its pointer.
        const std::vector<std::pair<std::string, const void*>> vecExpected = {
            {iid<POINTED>(), static_cast<const void*>(static_cast<POINTED*>(pObject))}...};
        for (const auto& sExpected : vecExpected)
        {
            // Starts as null for each interface, so a pointer left over from the one before cannot
            // pass for an answer.
            void* pInterface = nullptr;
            EXPECT_EQ(code(oObject.GetInterface(sExpected.first.c_str(), pInterface)), 0)
                << sExpected.first;
            EXPECT_EQ(pInterface, sExpected.second) << sExpected.first;
        }
    };
    return sRow;
}

// Copies the arguments into the returned function, which can therefore be called later and more
// than once. A literal such as "s" is taken as a const char pointer, which stays valid because
// literals live as long as the program.
template <typename T, typename... ARGS>
std::function<object_ptr<T>()> maker(ARGS... oArguments)
{
    return [=] { return make_object_ptr<T>(oArguments...); };
}

// Given to the weak binding server in its row. It is const and shared by all tests, so none of
// them can change it for another.
const object_ptr<const ant::IBindingType> g_pType =
    make_object_ptr<ant::cBindingType>("service.test.vexo.iid", "");

// An object without behaviour, there to be the one that the weak binding server is built with.
class cServed : public vexo::dava::catwo::object<>
{
};

class ComponentObjectTablesTest : public ::testing::Test
{
protected:
    ComponentObjectTablesTest()
    {
        // Done in the constructor, so that the clock is registered before a test makes its first
        // object. The members are already built when this body runs, so m_pClock is set by then.
        m_oRuntime.AddObject(m_pClock, "reference_clock.service.vexo.cid");
    }

    // Builds the whole table anew on each call. In a row the first template argument is the class,
    // the others are interfaces whose pointers are checked, and the braces hold identifiers that
    // must be answered without a pointer check. When a class gains or loses an interface, its row
    // has to change with it. One lambda holds the fixture's address, so the rows must not be used
    // after the fixture is gone.
    std::vector<tRow> Rows()
    {
        const std::string strInPin = "inpin.ant.streaming.vexo.iid";
        const std::string strOutPin = "outpin.ant.streaming.vexo";
        // Identifiers that recur in the braces of the rows, where an answer is required but the
        // pointer is not compared.
        const std::string strNamed = iid<ant::INamedGraphObject>();
        const std::string strSource = iid<ant::ITriggerPipeSource>();
        const std::string strItem = iid<ant::ITriggerPipeItem>();
        const std::string strRunnableAnt = iid<IRunnableAnt>();
        const std::string strConfiguration = iid<base::ant::IConfiguration>();
        // The rows of a family build on each other. The trigger_pipe_source of IRunner answers
        // three identifiers: the runner, the source and the object itself. The trigger_pipe_item
        // adds its own for four, and ant::cRunner adds the named graph object for five.
        return {
            // Binding objects.
            row<ant::cBindingServer, ant::IBindingServer>(
                "ant::cBindingServer", maker<ant::cBindingServer>("s"),
                {strNamed, iid<ant::IBindingObject>()}),
            row<vexo::streaming::elasto::cWeakBindingServer, ant::IBindingServer>(
                "elasto::cWeakBindingServer",
                [this]
                {
                    // Written as a lambda and not with maker, because it reads m_pServed from the
                    // fixture when the object is made.
                    return make_object_ptr<vexo::streaming::elasto::cWeakBindingServer>(
                        "w", g_pType, m_pServed);
                },
                {strNamed, iid<ant::IBindingObject>()}),
            row<ant::cBindingClient, ant::IBindingClient>(
                "ant::cBindingClient", maker<ant::cBindingClient>(),
                {strNamed, iid<ant::IBindingObject>()}),
            // Samples and buffers.
            row<ant::cSample, hollow::ISample, flash::ISample, ant::ISample,
                dava::IClassInfo>("ant::cSample", maker<ant::cSample>()),
            row<ant::cReferenceSample, hollow::ISample, flash::ISample, ant::ISample,
                dava::IClassInfo>("ant::cReferenceSample", maker<ant::cReferenceSample>()),
            row<ant::cSampleInfoMemory, ant::ISampleInfo>("ant::cSampleInfoMemory",
                                                          maker<ant::cSampleInfoMemory>(4)),
            row<ant::detail::cSampleBufferDefaultNew, ant::ISampleBuffer>(
                "ant::detail::cSampleBufferDefaultNew",
                maker<ant::detail::cSampleBufferDefaultNew>(16),
                {iid<dava::ISharedLockedObject>()}),
            row<ant::cReferenceSampleBuffer, ant::ISampleBuffer>(
                "ant::cReferenceSampleBuffer", maker<ant::cReferenceSampleBuffer>(),
                {iid<dava::ISharedLockedObject>(), iid<dava::ILockedObject>()}),
            row<ant::detail::cSampleBufferFactoryDefaultNew, ant::ISampleBufferFactory>(
                "ant::detail::cSampleBufferFactoryDefaultNew",
                maker<ant::detail::cSampleBufferFactoryDefaultNew>()),
            row<ant::cReferenceSampleBufferFactory, ant::ISampleBufferFactory>(
                "ant::cReferenceSampleBufferFactory", maker<ant::cReferenceSampleBufferFactory>()),
            row<dava::cSharedLockedObject, dava::ISharedLockedObject>(
                "dava::cSharedLockedObject", maker<dava::cSharedLockedObject>()),
            row<dava::cLockedObject, dava::ILockedObject>("dava::cLockedObject",
                                                          maker<dava::cLockedObject>()),
            // Runners and trigger pipes.
            row<with_names<with_run<ant::trigger_pipe_source<ant::IRunner>>>, ant::IRunner>(
                "ant::trigger_pipe_source<IRunner>",
                maker<with_names<with_run<ant::trigger_pipe_source<ant::IRunner>>>>(),
                {strSource}),
            row<with_names<ant::trigger_pipe_item<ant::IRunner>>, ant::IRunner>(
                "ant::trigger_pipe_item<IRunner>",
                maker<with_names<ant::trigger_pipe_item<ant::IRunner>>>(), {strSource, strItem}),
            row<ant::cRunner, ant::IRunner>(
                "ant::cRunner",
                maker<ant::cRunner>("r"),
                {strSource, strItem, strNamed}),
            row<flash::cRunner, ant::IRunner, IRunnableFlash>(
                "flash::cRunner",
                [] {
                    // The callback does nothing and reports success. This class answers both
                    // runnable interfaces, while ant::cRunner has neither in its row and must
                    // refuse them.
                    return make_object_ptr<flash::cRunner>(
                        "r", [](base::flash::tNanoSeconds) { return tResult(ERR_NOERROR); });
                },
                {strNamed, strItem, strSource, strRunnableAnt}),
            row<cActiveRunnerStandIn, dava::IClassInfo, ant::IActiveRunner,
                base::ant::IConfiguration>("lucky::cActiveRunner", maker<cActiveRunnerStandIn>(),
                                           {strSource, strNamed}),
            row<ant::detail::cTriggerPipe, ant::ITriggerPipe>(
                "ant::detail::cTriggerPipe", maker<ant::detail::cTriggerPipe>("pipe", false)),
            // Plug-in objects and the error handler.
            row<dava::cPlugin, dava::IPlugin, dava::IPluginLogging>(
                "dava::cPlugin", maker<dava::cPlugin>("plugin")),
            row<dava::plugin_template<dava::plugin_version_default>, dava::IPlugin,
                dava::IPluginLogging>(
                "plugin object built on cPlugin",
                maker<dava::plugin_template<dava::plugin_version_default>>("plugin")),
            row<base::elasto::cErrorHandler, IErrorHandler>(
                "elasto::cErrorHandler",
                maker<base::elasto::cErrorHandler>("source", "category",
                                                   base::elasto::IErrorHandling::tAction::Log)),
            // Pins and their mixins.
            row<with_pin<with_names<with_run<ant::trigger_pipe_source<ant::IInPin>>>>,
                ant::IInPin>(
                "ant::trigger_pipe_source<IInPin>",
                maker<with_pin<with_names<with_run<ant::trigger_pipe_source<ant::IInPin>>>>>(),
                {strSource}),
            row<with_pin<with_names<with_run<ant::trigger_pipe_source<ant::IOutPin>>>>,
                ant::IOutPin>(
                "ant::trigger_pipe_source<IOutPin>",
                maker<with_pin<with_names<with_run<ant::trigger_pipe_source<ant::IOutPin>>>>>(),
                {strSource}),
            row<with_pin<with_names<ant::trigger_pipe_item<ant::IInPin>>>, ant::IInPin>(
                "ant::trigger_pipe_item<IInPin>",
                maker<with_pin<with_names<ant::trigger_pipe_item<ant::IInPin>>>>(),
                {strSource, strItem}),
            row<with_pin<with_names<ant::trigger_pipe_item<ant::IOutPin>>>, ant::IOutPin>(
                "ant::trigger_pipe_item<IOutPin>",
                maker<with_pin<with_names<ant::trigger_pipe_item<ant::IOutPin>>>>(),
                {strSource, strItem}),
            row<with_pin<ant::named_graph_object<ant::trigger_pipe_item<ant::IInPin>>>,
                ant::IInPin>(
                "ant::named_graph_object<trigger_pipe_item<IInPin>>",
                maker<with_pin<ant::named_graph_object<ant::trigger_pipe_item<ant::IInPin>>>>(),
                {strSource, strItem, strNamed}),
            row<with_pin<ant::named_graph_object<ant::trigger_pipe_item<ant::IOutPin>>>,
                ant::IOutPin>(
                "ant::named_graph_object<trigger_pipe_item<IOutPin>>",
                maker<with_pin<ant::named_graph_object<ant::trigger_pipe_item<ant::IOutPin>>>>(),
                {strSource, strItem, strNamed}),
            row<ant::cInPin, ant::IInPin>("ant::cInPin", maker<ant::cInPin>("in"),
                                          {strSource, strItem, strNamed, iid<ant::IPin>()}),
            row<ant::cOutPin, ant::IOutPin>("ant::cOutPin", maker<ant::cOutPin>("out"),
                                            {strSource, strItem, strNamed, iid<ant::IPin>()}),
            row<ant::cConfigurableInPin, ant::IInPin, base::ant::IConfiguration>(
                "ant::cConfigurableInPin", maker<ant::cConfigurableInPin>("in"),
                {strSource, strItem, strNamed, iid<ant::IPin>()}),
            row<ant::cConfigurableOutPin, ant::IOutPin, base::ant::IConfiguration>(
                "ant::cConfigurableOutPin", maker<ant::cConfigurableOutPin>("out"),
                {strSource, strItem, strNamed, iid<ant::IPin>()}),
            row<flash::cInPin, ant::IInPin, IRunnableFlash, flash::IStreamerPin>(
                "flash::cInPin", maker<flash::cInPin>("in"),
                {strSource, strItem, strNamed, iid<ant::IPin>(), strRunnableAnt}),
            row<flash::cOutPin, ant::IOutPin, IRunnableFlash, flash::IStreamerPin>(
                "flash::cOutPin", maker<flash::cOutPin>("out"),
                {strSource, strItem, strNamed, iid<ant::IPin>(), strRunnableAnt}),
            row<flash::cConfigurableInPin, ant::IInPin, IRunnableFlash, flash::IStreamerPin,
                base::ant::IConfiguration>(
                "flash::cConfigurableInPin", maker<flash::cConfigurableInPin>("in"),
                {strSource, strItem, strNamed, iid<ant::IPin>(), strRunnableAnt}),
            row<flash::cConfigurableOutPin, ant::IOutPin, IRunnableFlash, flash::IStreamerPin,
                base::ant::IConfiguration>(
                "flash::cConfigurableOutPin", maker<flash::cConfigurableOutPin>("out"),
                {strSource, strItem, strNamed, iid<ant::IPin>(), strRunnableAnt}),
            row<base::ant::configuration<base::ant::IConfiguration>, base::ant::IConfiguration>(
                "base::ant::configuration<IConfiguration>",
                maker<base::ant::configuration<base::ant::IConfiguration>>()),
            row<ant::cBindingType, ant::IBindingType, dava::ISerializable, dava::IClassInfo>(
                "ant::cBindingType", maker<ant::cBindingType>("", "")),
        };
    }

    // Declared first, so it is built before the clock and the served object and destroyed after
    // them.
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<vexo_streaming_test::cFakeReferenceClock> m_pClock =
        vexo_streaming_test::make_fake_reference_clock();
    // Held by the fixture, so the served object is there for as long as the test runs.
    object_ptr<IObject> m_pServed = make_object_ptr<cServed>();
};

TEST_F(ComponentObjectTablesTest, EveryClassAnswersExactlyItsRow)
{
    // Built once and used twice, first to collect the identifiers to ask for and then to check
    // each class.
    const std::vector<tRow> vecRows = Rows();
    // Every identifier of every row, those the graph tests know, and near
    // misses of the texts that differ from the usual pattern.
    std::set<std::string> setAsked(vexo_streaming_test::known_identifiers().begin(),
                                   vexo_streaming_test::known_identifiers().end());
    for (const tRow& sRow : vecRows)
    {
        // Gathers the answers of all rows, so each class is also asked for what only others
        // answer. The configuration identifier, for example, is put to ant::cRunner too, which has
        // to refuse it.
        setAsked.insert(sRow.setAnswers.begin(), sRow.setAnswers.end());
    }
    // The first text is the output pin's identifier with ".iid" added, and the third is the input
    // pin's with ".iid" left off. A lookup that compared only the beginning of the texts, or that
    // evened out the endings, would show up here.
    setAsked.insert({"outpin.ant.streaming.vexo.iid", "object.ant.dava.vexo", "inpin.ant.streaming.vexo",
                     "sample.streaming.vexo.iid", "runner.flash.streaming.vexo.iid"});
    // The set has already dropped duplicates, so each class is asked once for each text.
    const std::vector<std::string> vecAsked(setAsked.begin(), setAsked.end());

    for (const tRow& sRow : vecRows)
    {
        SCOPED_TRACE(sRow.strClass);
        const object_ptr<IObject> pObject = sRow.fnMake();
        // Stops the test before the pointer is used. Later rows are then not checked, unlike after
        // a mismatch below, which lets the loop go on.
        ASSERT_TRUE(pObject);
        // Comparing whole sets catches both directions at once, a missing answer and one too many.
        EXPECT_EQ(vexo_streaming_test::answered_among(*pObject.Get(), vecAsked), sRow.setAnswers);
        // The comparison above covers only which identifiers are answered; this looks at where the
        // pointers lead.
        sRow.fnCheckPointers(*pObject.Get());
    }
}

// The table takes its identifiers from the interfaces themselves, so a changed text would change
// both sides there and go unnoticed. Here the texts are written out, and components that look
// interfaces up by text depend on them staying the same.
TEST(ComponentObjectIdentifiersTest, TheIdentifiersAreTheseTexts)
{
    // The output pin's text is the one in this list without the ".iid" ending. That is its real
    // identifier and must not be brought into line with the others.
    const std::vector<std::pair<std::string, std::string>> vecIdentifiers = {
        {iid<ant::IInPin>(), "inpin.ant.streaming.vexo.iid"},
        {iid<ant::IOutPin>(), "outpin.ant.streaming.vexo"},
        {iid<ant::IPin>(), "pin.ant.streaming.vexo.iid"},
        {iid<ant::INamedGraphObject>(), "namedgraphobject.ant.streaming.vexo.iid"},
        {iid<ant::ITriggerPipeItem>(), "trigger_pipe_item.ant.streaming.vexo.iid"},
        {iid<ant::ITriggerPipeSource>(), "trigger_pipe_source.ant.streaming.vexo.iid"},
        {iid<IRunnableAnt>(), "runnable.ant.base.vexo.iid"},
        {iid<IRunnableFlash>(), "runnable.flash.base.vexo.iid"},
        {iid<flash::IStreamerPin>(), "streamer_pin.flash.streaming.vexo.iid"},
        {iid<base::ant::IConfiguration>(), "configuration.ant.base.vexo.iid"},
        {iid<ant::IBindingType>(), "bindingtype.ant.streaming.vexo.iid"},
        {iid<dava::ISerializable>(), "serializable.ant.dava.vexo.iid"},
        {iid<dava::IClassInfo>(), "class_info.ant.dava.vexo.iid"},
        {iid<IObject>(), "object.ant.dava.vexo.iid"},
        {iid<ant::IBindingServer>(), "bindingserver.ant.streaming.vexo.iid"},
        {iid<ant::IBindingClient>(), "bindingclient.ant.streaming.vexo.iid"},
        {iid<ant::IBindingObject>(), "bindingobject.ant.streaming.vexo.iid"},
        {iid<ant::IRunner>(), "runner.ant.streaming.vexo.iid"},
    };
    // Each pair sets the text given by the interface against the written one, and a mismatch does
    // not keep the later pairs from being checked.
    for (const auto& sIdentifier : vecIdentifiers)
    {
        EXPECT_EQ(sIdentifier.first, sIdentifier.second);
    }
}

// A sample is reached through three interfaces, each with its own identifier. Whichever of them a
// caller holds, asking it for the class information must lead to the same sub-object of the same
// sample.
TEST_F(ComponentObjectTablesTest, TheThreeSampleInterfacesLeadIntoTheOneSample)
{
    const auto pSample = make_object_ptr<ant::cSample>();
    // The temporary object_ptr is gone after this statement. The reference stays valid because
    // pSample keeps the object alive to the end of the test.
    IObject& oObject = *object_ptr<IObject>(pSample).Get();
    for (const std::string& strIID :
         {iid<ant::ISample>(), iid<flash::ISample>(), iid<hollow::ISample>()})
    {
        SCOPED_TRACE(strIID);
        void* pInterface = nullptr;
        // Fatal on failure, because the pointer is cast and used right below.
        ASSERT_EQ(code(oObject.GetInterface(strIID.c_str(), pInterface)), 0);
        // Asked again through the interface it handed out, the same object
        // answers.
        IObject* pThrough = nullptr;
        // The lookup hands out an untyped pointer, which must first be cast to the very interface
        // that was asked for. Only from there can the compiler find the way to IObject; casting
        // straight to IObject, or to another of the three, could end at a wrong address.
        if (strIID == iid<ant::ISample>())
        {
            pThrough = static_cast<ant::ISample*>(pInterface);
        }
        else if (strIID == iid<flash::ISample>())
        {
            pThrough = static_cast<flash::ISample*>(pInterface);
        }
        else
        {
            // Only hollow::ISample is left here, since the loop runs over three identifiers. A
            // fourth one would need a branch of its own.
            pThrough = static_cast<hollow::ISample*>(pInterface);
        }
        // A second pointer, so that the answer given through the interface is kept apart from the
        // first lookup.
        void* pInfo = nullptr;
        ASSERT_EQ(code(pThrough->GetInterface(iid<dava::IClassInfo>().c_str(), pInfo)), 0);
        // The expected address is worked out from pSample itself and is the same in all three
        // rounds, which shows that the three ways end in one object.
        EXPECT_EQ(pInfo, static_cast<dava::IClassInfo*>(pSample.Get()));
    }
}

} // namespace
