// What the four data port classes answer: their interfaces with the
// sub-object of each, what IsConnected, GetSampleStream and GetType report
// with one side connected, and their names, parents and activation type.
#include <vexostreaming3/filtergraphport.h>

#include "support/data_port_classes.h"
#include "support/fake_sample_stream.h"
#include "support/connection_checks.h"
#include "support/interface_answers.h"
#include "support/result_code.h"

#include <vexostreaming3/streamtype.h>

#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace vexo_streaming_test;
using namespace vexo::streaming::ant;
using vexo::dava::ant::get_iid;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace flash = vexo::streaming::flash;
namespace runnable = vexo::base;

// First is the identifier asked for, second the address that GetInterface must hand back; a null
// second means that the address is left unchecked.
typedef std::pair<std::string, const void*> tAnswer;

/// The identifier of @p INTERFACE with the sub-object @p oPort gives for it.
template <typename INTERFACE, typename PORT>
tAnswer answer(PORT& oPort)
{
    // The inner cast moves the pointer to the INTERFACE base inside the port, and only then is the
    // type dropped. Casting &oPort straight to void* would give the start of the whole object,
    // which differs from most bases under multiple inheritance.
    return {get_iid<INTERFACE>(), static_cast<const void*>(static_cast<INTERFACE*>(&oPort))};
}

/// IObject: one of the object's IObject sub-objects.
const tAnswer g_oAnyObject{g_strObject, nullptr};

} // namespace

TEST(DataPortInterfaces, AnsweredInLookupOrderWithTheirSubObjects)
{
    // The ports are declared before the table because its rows keep references to them and
    // addresses inside them.
    cFilterGraphDataInPort oAntIn;
    cFilterGraphDataOutPort oAntOut;
    flash::cFilterGraphDataInPort oFlashIn;
    flash::cFilterGraphDataOutPort oFlashOut;
    const struct
    {
        const char* strClass;
        // Reached through IFilterGraphDataPort in each row, since a port has several IObject bases
        // and a direct conversion would be ambiguous.
        IObject& oObject;
        std::vector<tAnswer> vecAnswers;
    } aCases[] = {
        {"ant in",
         static_cast<IFilterGraphDataPort&>(oAntIn),
         {answer<IFilterGraphDataInPort>(oAntIn), g_oAnyObject, answer<ITriggerPipeSource>(oAntIn),
          answer<ITriggerPipeItem>(oAntIn), answer<INamedGraphObject>(oAntIn),
          answer<IFilterGraphDataPort>(oAntIn), answer<IFilterGraphPort>(oAntIn),
          answer<IInPin>(oAntIn), answer<IPin>(oAntIn)}},
        {"ant out",
         static_cast<IFilterGraphDataPort&>(oAntOut),
         {answer<IFilterGraphDataOutPort>(oAntOut), g_oAnyObject,
          answer<ITriggerPipeSource>(oAntOut), answer<ITriggerPipeItem>(oAntOut),
          answer<INamedGraphObject>(oAntOut), answer<IFilterGraphDataPort>(oAntOut),
          answer<IFilterGraphPort>(oAntOut), answer<IOutPin>(oAntOut), answer<IPin>(oAntOut)}},
        {"flash in",
         static_cast<IFilterGraphDataPort&>(oFlashIn),
         {answer<IFilterGraphDataInPort>(oFlashIn), answer<runnable::flash::IRunnable>(oFlashIn),
          g_oAnyObject, answer<IFilterGraphDataPort>(oFlashIn), answer<IFilterGraphPort>(oFlashIn),
          answer<IInPin>(oFlashIn), answer<IPin>(oFlashIn), answer<INamedGraphObject>(oFlashIn),
          answer<ITriggerPipeItem>(oFlashIn), answer<ITriggerPipeSource>(oFlashIn),
          answer<runnable::ant::IRunnable>(oFlashIn)}},
        {"flash out",
         static_cast<IFilterGraphDataPort&>(oFlashOut),
         {answer<IFilterGraphDataOutPort>(oFlashOut), answer<runnable::flash::IRunnable>(oFlashOut),
          g_oAnyObject, answer<IFilterGraphDataPort>(oFlashOut),
          answer<IFilterGraphPort>(oFlashOut), answer<IOutPin>(oFlashOut),
          answer<IPin>(oFlashOut), answer<INamedGraphObject>(oFlashOut),
          answer<ITriggerPipeItem>(oFlashOut), answer<ITriggerPipeSource>(oFlashOut),
          answer<runnable::ant::IRunnable>(oFlashOut)}},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strClass);
        // Filled from the row while its answers are checked, then compared as a whole, so that an
        // interface the port answers beyond the row fails the test just as a missing one does.
        std::set<std::string> setExpected;
        for (const tAnswer& sAnswer : sCase.vecAnswers)
        {
            SCOPED_TRACE(sAnswer.first);
            setExpected.insert(sAnswer.first);
            void* pvInterface = nullptr;
            ASSERT_EQ(code(sCase.oObject.GetInterface(sAnswer.first.c_str(), pvInterface)), 0);
            // Null marks the plain IObject entry: the lookup has to succeed, but which of the
            // IObject bases it yields is left open.
            if (sAnswer.second != nullptr)
            {
                EXPECT_EQ(pvInterface, sAnswer.second);
            }
        }
        const std::set<std::string> setAnswered = answered(sCase.oObject);
        EXPECT_EQ(setAnswered, setExpected);
        expect_only_whole_identifiers(sCase.oObject, setAnswered);
    }

    // The output pin's identifier has no ".iid"; the older ports answer no
    // runnable, the newer ones both.
    EXPECT_STREQ(get_iid<IOutPin>(), "outpin.ant.streaming.vexo");
    // Both generations answer the output pin's short identifier, as the table showed; here the
    // same text with ".iid" added must be refused, so a lookup that matched on a prefix would be
    // caught.
    for (IObject* pObject : {static_cast<IObject*>(static_cast<IFilterGraphDataPort*>(&oAntOut)),
                             static_cast<IObject*>(static_cast<IFilterGraphDataPort*>(&oFlashOut))})
    {
        void* pvInterface = nullptr;
        EXPECT_EQ(code(pObject->GetInterface("outpin.ant.streaming.vexo.iid", pvInterface)),
                  code(ERR_NO_INTERFACE));
    }
    for (IObject* pObject : {static_cast<IObject*>(static_cast<IFilterGraphDataPort*>(&oAntIn)),
                             static_cast<IObject*>(static_cast<IFilterGraphDataPort*>(&oAntOut))})
    {
        // Two ports times two identifiers make four refusals. That the newer ports do answer both
        // runnables is covered by their rows in the table above.
        for (const char* strRunnable : {"runnable.ant.base.vexo.iid", "runnable.flash.base.vexo.iid"})
        {
            SCOPED_TRACE(strRunnable);
            void* pvInterface = nullptr;
            EXPECT_EQ(code(pObject->GetInterface(strRunnable, pvInterface)), code(ERR_NO_INTERFACE));
        }
    }
}

// Each row makes a fresh port, connects a single stream to one of its sides and compares the three
// queries. Since the other side stays empty, every answer shows which side that query reads: the
// newer output port with only its outer stream is connected and returns that stream, yet has no
// type, because GetType looks at the inner side.
TEST(DataPortQueries, WhatEachClassReportsWithOneSideConnected)
{
    const object_ptr<IStreamType> pType(make_object_ptr<cStreamType>());
    const struct
    {
        const char* strClass;
        bool bOuterSide; ///< only the outer stream is connected, else only the inner one
        bool bConnected;
        // Expected result codes. A 0 also means that the stream or type must be returned, any
        // other code that the pointer stays empty.
        tInt32 nGetSampleStream;
        tInt32 nGetType;
    } aCases[] = {
        {"ant::cFilterGraphDataInPort", true, true, 0, code(ERR_NOT_INITIALIZED)},
        {"ant::cFilterGraphDataInPort", false, false, code(ERR_NOT_INITIALIZED), 0},
        {"flash::cFilterGraphDataInPort", true, true, 0, code(ERR_NOT_INITIALIZED)},
        {"flash::cFilterGraphDataInPort", false, false, code(ERR_NOT_INITIALIZED), 0},
        // The older output port reports its inner stream.
        {"ant::cFilterGraphDataOutPort", true, false, code(ERR_NOT_INITIALIZED),
         code(ERR_NOT_INITIALIZED)},
        {"ant::cFilterGraphDataOutPort", false, true, 0, 0},
        {"flash::cFilterGraphDataOutPort", true, true, 0, code(ERR_NOT_INITIALIZED)},
        {"flash::cFilterGraphDataOutPort", false, false, code(ERR_NOT_INITIALIZED), 0},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strClass) + (sCase.bOuterSide ? " outer" : " inner"));
        tDataPort sPort;
        // The row names its class by text, and the match compares std::string contents, not
        // pointers. Without a match sPort keeps its empty pointers and the assertion after the
        // loop stops the test, so a misspelt row cannot pass unnoticed.
        for (const tPortClass& sClass : data_port_classes())
        {
            if (std::string(sClass.strClass) == sCase.strClass)
            {
                sPort = sClass.fnMake("");
            }
        }
        ASSERT_TRUE(sPort.pPin);
        const auto pStream = make_object_ptr<cFakeSampleStream>("s");
        // The type is set before connecting, so a GetType that reads the connected side has
        // something to return, and ERR_NOT_INITIALIZED can only come from reading the empty side.
        pStream->SetType(pType);
        const object_ptr<ISampleStream> pConnected(pStream);
        // Connect on the pin is the outer side, InnerConnect on the data interface the inner one;
        // both pointers belong to the same port.
        ASSERT_EQ(code(sCase.bOuterSide ? sPort.pPin->Connect(pConnected)
                                        : sPort.pData->InnerConnect(pConnected)),
                  0);

        EXPECT_EQ(sPort.pPin->IsConnected(), sCase.bConnected);
        object_ptr<ISampleStream> pReported;
        EXPECT_EQ(code(sPort.pPin->GetSampleStream(pReported)), sCase.nGetSampleStream);
        // Compared by address, so the port must return the very stream it was given. For the older
        // output port with the outer side connected, the code is ERR_NOT_INITIALIZED and the
        // expected pointer is null.
        EXPECT_EQ(pReported.Get(), sCase.nGetSampleStream == 0 ? pConnected.Get() : nullptr);
        object_ptr<const IStreamType> pReportedType;
        EXPECT_EQ(code(sPort.pPin->GetType(pReportedType)), sCase.nGetType);
        EXPECT_EQ(pReportedType.Get(), sCase.nGetType == 0 ? pType.Get() : nullptr);

        // No effect, in any state.
        EXPECT_EQ(code(sPort.pPin->SetActive()), 0);
        EXPECT_EQ(code(sPort.pPin->SetInactive()), 0);
        // Asked again after both calls: a port that let activation change its connection state
        // would differ from the first answer.
        EXPECT_EQ(sPort.pPin->IsConnected(), sCase.bConnected);
    }
}

// Runs two ports of each class: one made without a name, then named and given a parent, and one
// named at construction that stays without parent and streams.
TEST(DataPortQueries, NamesParentsAndActivationType)
{
    for (const tPortClass& sClass : data_port_classes())
    {
        SCOPED_TRACE(sClass.strClass);
        const tDataPort sUnnamed = sClass.fnMake("");
        EXPECT_EQ(graph_object_name(*sUnnamed.pNamed), "");
        EXPECT_EQ(sUnnamed.pItem->GetActivationType(), vexo::base::ant::IRunnable::RUN_UNSPECIFIED);
        const IObject* pParent = nullptr;
        EXPECT_EQ(code(sUnnamed.pNamed->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
        // The failed GetParent must leave no parent behind in the output pointer.
        EXPECT_EQ(pParent, nullptr);

        // As the session names a port it made.
        EXPECT_EQ(code(sUnnamed.pNamed->SetName("video")), 0);
        EXPECT_EQ(graph_object_name(*sUnnamed.pNamed), "video");
        // A fake stream serves as the parent, since a parent only has to be a named graph object
        // here.
        const auto pGraph = make_object_ptr<cFakeSampleStream>("graph");
        // The parent is compared by address further down, so the IObject pointer is taken once and
        // used for both setting and comparing; another route to IObject could give another address
        // for the same object.
        const IObject* pGraphObject = static_cast<const INamedGraphObject*>(pGraph.Get());
        EXPECT_EQ(code(sUnnamed.pNamed->SetParent(pGraphObject)), 0);
        EXPECT_EQ(code(sUnnamed.pNamed->GetParent(pParent)), 0);
        EXPECT_EQ(pParent, pGraphObject);
        // The full name joins the parent's name and the port's own with a dot: "graph" and "video"
        // give "graph.video".
        EXPECT_EQ(get_named_graph_object_full_name(*sUnnamed.pNamed), "graph.video");

        const tDataPort sNamed = sClass.fnMake("audio");
        EXPECT_EQ(graph_object_name(*sNamed.pNamed), "audio");
        EXPECT_FALSE(sNamed.pPin->IsConnected());
        vexo::dava::ant::object_enum<const ITriggerPipeItem> lstItems;
        EXPECT_EQ(code(sNamed.pItem->GetSubItems(lstItems)), 0);
        // With no inner or outer stream connected, nothing has been registered below the port, so
        // the list comes back empty and the call still succeeds.
        EXPECT_EQ(lstItems.GetSize(), 0u);
        // Unconnected, every disconnection succeeds.
        EXPECT_EQ(code(sNamed.pPin->Disconnect()), 0);
        EXPECT_EQ(code(sNamed.pData->InnerDisconnect()), 0);
        // An empty stream counts as a disconnection, so it succeeds on an unconnected port like
        // the two calls before it.
        EXPECT_EQ(code(sNamed.pPin->Connect(object_ptr<ISampleStream>())), 0);
    }
}
