// The base of every active element of a filter graph or of the streaming
// graph: filters, streaming sinks and sources. It holds the element's pins,
// readers, writers, runners, inner trigger pipes, binding objects and
// configuration, and turns data at an input or the trigger of a runner into
// calls of a few overridable processing operations, after which it flushes
// every writer of the element:
//
//     class cScaler : public ... , public flash::cGraphObject
//     {
//     public:
//         cScaler()
//         {
//             m_pIn = CreateInputPin<tReader>("in", stream_meta_type_anonymous(), true, true);
//             m_pOut = CreateOutputPin<streaming::flash::cSampleWriter>("out");
//             SetDescription("Scales every sample.");
//         }
//         tResult ProcessInput(ISampleReader* pReader, const iobject_ptr<const ISample>& pSample)
//         override
//         {
//             return m_pOut->Write(Scaled(pSample));   // flushed after the last sample
//         }
//     };
//
// Data at "in" runs the runner "process_in" through an inner pipe; its
// function calls ProcessInput under the element's processing lock and then
// flushes the writers; with forwarding the trigger goes on to every output.
//
// Set-up operations (pin, runner and property creation) throw the failing
// tResult, annotated; nothing done before the failure is undone. Run-time
// operations return tResult.
//
// Threads: set-up runs on the thread that builds the graph, with no lock.
// The default runner functions hold the processing lock (recursive) while
// they process and flush, so the default processing of one element never
// runs on two threads at once and an inner pipe that re-enters the element
// on the same thread does not block. The callback forms take no lock.
#ifndef VEXOFILTERSDK_GRAPH_OBJECT_H
#define VEXOFILTERSDK_GRAPH_OBJECT_H

#include <vexofiltersdk/stream_type_helper.h>

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplestreamer_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/property_variable.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vexo
{
namespace filter
{
namespace flash
{

class cGraphObject : public streaming::flash::cNamedGraphObject,
                     public streaming::ant::cDataBinding,
                     public streaming::ant::cInterfaceBinding,
                     public streaming::ant::cRuntimeBehaviour,
                     public base::flash::cConfiguration
{
public:
    typedef base::flash::tNanoSeconds tNanoSeconds;
    typedef streaming::flash::ISampleStreamer ISampleStreamer;
    typedef streaming::flash::ISampleReader ISampleReader;
    typedef streaming::flash::ISampleWriter ISampleWriter;
    typedef streaming::ant::ISample ISample;
    typedef streaming::ant::IStreamType IStreamType;
    typedef streaming::ant::IRunner IRunner;
    typedef std::function<tResult(tNanoSeconds)> tTimeCallback;
    typedef std::function<tResult(const dava::ant::iobject_ptr<const ISample>&)> tSampleCallback;
    typedef std::function<tResult(tNanoSeconds, const tVoid*, tSize)> tDataCallback;

    /// How CreateRunner is to configure a new runner. A hint that is none
    /// of the three below configures nothing.
    class cTriggerHint
    {
    public:
        virtual ~cTriggerHint();
    };

    /// Records a timer trigger; the interval goes in as whole microseconds,
    /// truncated toward zero.
    class cTimerTriggerHint : public cTriggerHint
    {
    public:
        explicit cTimerTriggerHint(tNanoSeconds tmInterval);
        tNanoSeconds GetInterval() const;

    private:
        tNanoSeconds m_tmInterval;
    };

    /// Records a thread trigger, cyclic or called once.
    class cThreadTriggerHint : public cTriggerHint
    {
    public:
        explicit cThreadTriggerHint(bool bCyclic);
        bool GetCyclic() const;

    private:
        bool m_bCyclic;
    };

    /// Makes data at the input pin of that name trigger the runner.
    class cDataTriggerHint : public cTriggerHint
    {
    public:
        explicit cDataTriggerHint(const tChar* strInputName);
        const tChar* GetInputName() const;

    private:
        std::string m_strInputName;
    };

    /// Takes the reference clock service when a runtime offers one.
    cGraphObject();
    /**
     * Before the implementation goes, the inner pipes are released, so no
     * pin triggers a runner any more, pins and runners lose their parent
     * (they may be held elsewhere, by a stream or a reader), and the default
     * runner functions, which may outlive this object, are cut off after a
     * running step has ended.
     */
    ~cGraphObject() override;

    cGraphObject(const cGraphObject&) = delete;
    cGraphObject& operator=(const cGraphObject&) = delete;

    // Processing, overridden at the level a derived class wants: per
    // trigger, per sample or per data block.

    /// Runs ProcessInput(time, reader) for every untriggered reader in the
    /// order of creation; their results are dropped; ERR_NOERROR.
    virtual tResult Process(tNanoSeconds tmTime, IRunner* pRunner);
    /// Hands every available sample to ProcessInput(reader, sample) in queue
    /// order; a failure stops there and is returned, the rest stays queued.
    virtual tResult ProcessInput(tNanoSeconds tmTime, ISampleReader* pReader);
    /// Locks the buffer for reading and hands time, data and size on.
    virtual tResult ProcessInput(ISampleReader* pReader,
                                 const dava::ant::iobject_ptr<const ISample>& pSample);
    /// ERR_NOT_IMPL naming the object's full name.
    virtual tResult ProcessInput(ISampleReader* pReader, tNanoSeconds tmTime, const tVoid* pData,
                                 tSize nSize);
    /// Any type while the reader has none; else one compatible with its type.
    virtual tResult AcceptType(ISampleReader* pReader,
                               const dava::ant::iobject_ptr<const IStreamType>& pType);

    /// Registers the runner and makes this object's name view its parent.
    tResult RegisterRunner(const dava::ant::iobject_ptr<IRunner>& pRunner) override;
    /// A configurable runner over @p oRunnable, which is not owned.
    tResult RegisterRunner(const tChar* strName, base::ant::IRunnable& oRunnable) override;

    /// The defaults refuse with ERR_NOT_SUPPORTED; a derived class that can
    /// make the pin or binding object of that name overrides them.
    virtual tResult RequestDynamicInputPin(const tChar* strName,
                                           const dava::ant::iobject_ptr<const IStreamType>& pType);
    virtual tResult RequestDynamicOutputPin(const tChar* strName,
                                            const dava::ant::iobject_ptr<const IStreamType>& pType);
    virtual tResult RequestDynamicInterfaceClient(
        const tChar* strName,
        const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pType);
    virtual tResult RequestDynamicInterfaceServer(
        const tChar* strName,
        const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pType);

    // Pins over readers and writers made by the caller. All throw.

    /**
     * The input pin of @p pReader, named like it. Data-in triggered: the
     * runner "process_<name>" processes the reader when data arrives (and
     * with @p bForwardTriggers triggers every output afterwards); otherwise
     * the reader is left to Process.
     */
    tVoid CreateInputPin(std::shared_ptr<ISampleReader> pReader, bool bDataInTriggered,
                         bool bForwardTriggers);
    /// The runner "process_<name>" calls @p fnCallback with the trigger time.
    tVoid CreateInputPin(std::shared_ptr<ISampleReader> pReader, tTimeCallback fnCallback,
                         bool bForwardTriggers);
    /// The runner hands every available sample to @p fnCallback.
    tVoid CreateInputPin(std::shared_ptr<ISampleReader> pReader, tSampleCallback fnCallback,
                         bool bForwardTriggers);
    /// The same with each sample's time, data and size.
    tVoid CreateInputPin(std::shared_ptr<ISampleReader> pReader, tDataCallback fnCallback,
                         bool bForwardTriggers);
    /// The output pin of @p pWriter, named like it, connected to it.
    tVoid CreateOutputPin(std::shared_ptr<ISampleWriter> pWriter);
    /// Names the streamer and sets its type; a failing SetType is thrown.
    tVoid SetupStreamer(std::shared_ptr<ISampleStreamer> pStreamer, const tChar* strName,
                        const dava::ant::iobject_ptr<const IStreamType>& pType);

    // Readers, writers and pins of a concrete class T, which has a
    // constructor without arguments. All throw.

    /// A reader whose new stream types are judged by AcceptType.
    template <typename T>
    std::shared_ptr<T> CreateReader(const tChar* strName, const cStreamTypeHelper& oType)
    {
        std::shared_ptr<T> pReader = std::make_shared<T>();
        SetupStreamer(pReader, strName, oType.GetStreamType());
        ISampleReader* const pPlain = pReader.get();
        pReader->SetAcceptTypeCallback(
            [this, pPlain](const dava::ant::iobject_ptr<const IStreamType>& pNewType)
            { return AcceptType(pPlain, pNewType); });
        return pReader;
    }

    template <typename T>
    std::shared_ptr<T> CreateWriter(const tChar* strName, const cStreamTypeHelper& oType)
    {
        std::shared_ptr<T> pWriter = std::make_shared<T>();
        SetupStreamer(pWriter, strName, oType.GetStreamType());
        return pWriter;
    }

    /// The reader stays this object's; the pointer is valid as long as it.
    template <typename T>
    T* CreateInputPin(const tChar* strName, const cStreamTypeHelper& oType, bool bDataInTriggered,
                      bool bForwardTriggers)
    {
        std::shared_ptr<T> pReader = CreateReader<T>(strName, oType);
        CreateInputPin(std::shared_ptr<ISampleReader>(pReader), bDataInTriggered, bForwardTriggers);
        return pReader.get();
    }

    /// With a new stream type of the meta type "vexo/anonymous".
    template <typename T>
    T* CreateInputPin(const tChar* strName, bool bDataInTriggered, bool bForwardTriggers)
    {
        return CreateInputPin<T>(strName,
                                 cStreamTypeHelper(streaming::ant::stream_meta_type_anonymous()),
                                 bDataInTriggered, bForwardTriggers);
    }

    template <typename T>
    T* CreateInputPinWithCallback(const tChar* strName, const cStreamTypeHelper& oType,
                                  tTimeCallback fnCallback, bool bForwardTriggers)
    {
        std::shared_ptr<T> pReader = CreateReader<T>(strName, oType);
        CreateInputPin(std::shared_ptr<ISampleReader>(pReader), std::move(fnCallback),
                       bForwardTriggers);
        return pReader.get();
    }

    template <typename T>
    T* CreateOutputPin(const tChar* strName, const cStreamTypeHelper& oType)
    {
        std::shared_ptr<T> pWriter = CreateWriter<T>(strName, oType);
        CreateOutputPin(std::shared_ptr<ISampleWriter>(pWriter));
        return pWriter.get();
    }

    /// The writer starts without a stream type.
    template <typename T>
    T* CreateOutputPin(const tChar* strName)
    {
        return CreateOutputPin<T>(strName, cStreamTypeHelper(nullptr));
    }

    // Runners.

    /**
     * A runner whose function is Process under the processing lock, then
     * the flush; configured by @p oHint. Valid as long as this object holds
     * it. Throws.
     */
    IRunner* CreateRunner(const tChar* strName, const cTriggerHint& oHint, bool bForwardTriggers);
    /// The same with @p fnCallback as the function, without lock or flush.
    IRunner* CreateRunner(const tChar* strName, tTimeCallback fnCallback, const cTriggerHint& oHint,
                          bool bForwardTriggers);
    /// A configurable runner over @p fnCallback, registered; throws.
    dava::ant::object_ptr<IRunner> RegisterRunner(const tChar* strName, tTimeCallback fnCallback);
    /// A configurable runner over @p oRunnable, which is not owned.
    tResult RegisterRunner(const tChar* strName, base::flash::IRunnable& oRunnable);

    // Triggers, recorded on the runner when it carries a trigger
    // configuration. A name is found exactly first, as a pattern only when
    // no pin has that very name.

    /// An inner pipe from the input pin to the runner.
    tResult ConfigureDataInTrigger(const tChar* strRunnerName, const tChar* strInputPinName);
    /// An inner pipe from the runner to the output pin.
    tResult ConfigureDataOutTrigger(const tChar* strRunnerName, const tChar* strOutputPinName);
    /// Recorded only; the timer is connected in the graph.
    tResult ConfigureTimerTrigger(const tChar* strRunnerName, tInt64 nPeriodUs);
    tResult ConfigureThreadTrigger(const tChar* strRunnerName, bool bCyclic);

    // What a derived component's dynamic bindings forward to: the virtual
    // request, then the pin or binding object of that name.

    tResult RequestPin(const tChar* strName, const dava::ant::iobject_ptr<const IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IInPin>& pPin);
    tResult RequestPin(const tChar* strName, const dava::ant::iobject_ptr<const IStreamType>& pType,
                       dava::ant::iobject_ptr<streaming::ant::IOutPin>& pPin);
    tResult
    RequestBindingObject(const tChar* strName,
                         const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pType,
                         dava::ant::iobject_ptr<streaming::ant::IBindingClient>& pObject);
    tResult
    RequestBindingObject(const tChar* strName,
                         const dava::ant::iobject_ptr<const streaming::ant::IBindingType>& pType,
                         dava::ant::iobject_ptr<streaming::ant::IBindingServer>& pObject);

    // Configuration and descriptions; all throw.

    /// The property @p strName ('/' nests) follows the variable from now on.
    tVoid RegisterPropertyVariable(const tChar* strName, base::ant::cPropertyVariable& oVariable);
    /// "#__description".
    tVoid SetDescription(const tChar* strText);
    /// The editor list holds this one entry (entries beyond stay stored).
    tVoid SetEditor(const tChar* strName, const tChar* strUrl);

    class cImplementation;

protected:
    /// What the default runner functions hold while they process and flush.
    std::recursive_mutex& GetProcessingLock();
    /// The object's dotted full name, for texts.
    std::string GetFullName() const;
    /**
     * Waits for a default processing step running on another thread, then
     * cuts the default runner functions off: they process nothing from now
     * on. For the destructor of a derived class, while its members live.
     */
    tVoid EndProcessing();

private:
    tResult RunDataIn(tNanoSeconds tmTime, ISampleReader& oReader);
    tResult RunProcess(tNanoSeconds tmTime, IRunner* pRunner);
    tResult ConfigureDataTrigger(const tChar* strRunnerName, const tChar* strPinName, bool bIn);
    std::string PrepareCallbackInput(const std::shared_ptr<ISampleReader>& pReader);
    tVoid FinishCallbackInput(const std::shared_ptr<ISampleReader>& pReader,
                              const std::string& strRunnerName, const std::string& strPinName,
                              bool bForwardTriggers);
    /// The data-in trigger, the runner's item description, the forwarding.
    tVoid ConnectDataInRunner(const std::string& strRunnerName, const std::string& strPinName,
                              bool bForwardTriggers);

    dava::ant::object_ptr<services::ant::IReferenceClock> m_pReferenceClock;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace flash
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_GRAPH_OBJECT_H
