// The class factory of pooled samples. Registered with the runtime for the
// sample class identifier "sample.streaming.vexo.cid", it answers every
// default sample request of the process (alloc_sample) from a stock of
// pre-allocated samples; a sample goes back to the stock when its last
// reference goes, on whatever thread that is:
//
//     auto pFactory = make_object_ptr<cPooledSampleFactory>();
//     pFactory->Init();                                  // stock and buffer factory
//     _runtime->RegisterClassFactory(pFactory, 0);
//     object_ptr<ISample> pSample;
//     alloc_sample(pSample);                             // a pooled sample
//
// A pooled sample is a cSample in all but its return. It carries its own
// reference counter, made anew in place at every hand-out, and its own
// counter onto the pool's buffer factory, which holds one reference of that
// factory for as long as the sample lives: a hand-out allocates nothing and
// touches no line that other threads' samples touch. Its contents go at the
// last strong reference; the sample goes back to the stock when the last
// weak one has gone too, so no weak pointer of one hand-out ever reaches the
// next. A sample that comes back after its factory has gone, or another
// factory has taken its place, is deleted. The process has one pool at a
// time.
#ifndef VEXOSAMPLEPOOL_POOLED_SAMPLE_FACTORY_H
#define VEXOSAMPLEPOOL_POOLED_SAMPLE_FACTORY_H

#include <vexosamplepool/pooled_stock.h>

#include <vexosystemsdk/cache_status_intf.h>

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_intf.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace system
{
namespace ant
{

class cPooledSampleFactory : public dava::catwo::object<dava::ant::IClassFactory, ICacheStatus>
{
public:
    /// A cSample that returns to its factory's stock instead of ending.
    class cPooledSample : public streaming::ant::cSample
    {
    public:
        /// @p i_nGeneration names the factory it belongs to.
        explicit cPooledSample(tUInt64 i_nGeneration);

        tVoid Destroy() const override;

    private:
        friend class cPooledSampleFactory;

        /// The counter of one hand-out, in the sample itself.
        class cHandOutCounter final : public dava::ant::detail::object_counts
        {
        public:
            explicit cHandOutCounter(cPooledSample* i_pSample) noexcept : m_pSample(i_pSample) {}

        private:
            tVoid DestroyObject() override;
            tVoid ReleaseCounter() override;

            cPooledSample* m_pSample;
        };

        /// A new counter in place, use count 0; only while no pointer of the
        /// last hand-out is left.
        tVoid ArmCounter();

        const tUInt64 m_nGeneration;
        cHandOutCounter m_oCounter;
        /// The pool's buffer factory under this sample's own counter.
        dava::ant::object_ptr<streaming::ant::ISampleBufferFactory> m_pBufferFactory;
    };

    cPooledSampleFactory();
    /// Deletes the stock; samples still out are deleted when they return.
    ~cPooledSampleFactory() override;

    cPooledSampleFactory(const cPooledSampleFactory&) = delete;
    cPooledSampleFactory& operator=(const cPooledSampleFactory&) = delete;

    /**
     * Makes the buffer factory and the stock of "preallocation_count"
     * samples, once; the buffer factory's failure (no memory allocator
     * registered, for one) is returned and no stock is made.
     */
    tResult Init();

    /**
     * A sample of the stock, or a new one when it is empty and
     * "allocate_dynamically" is set: flags exactly 0x400, the pool's buffer
     * factory. ERR_NOT_SUPPORTED for any other class identifier, ERR_EMPTY
     * "No more pre-allocated samples left." for an empty stock otherwise.
     */
    tResult CreateInstance(const tChar* i_strCID, dava::ant::iobject_ptr<dava::ant::IObject>& o_pObject,
                           const tChar* i_strName) const override;
    /// The class information of cSample.
    tResult GetClasses(dava::ant::iobject_enum<const dava::ant::IClassInfo>& o_oClasses) const override;
    tResult GetCacheUsage(tUInt32& o_nUsed, tUInt32& o_nCached) const override;

    /// The return of a sample whose last reference went.
    static tVoid TakeBackSample(cPooledSample* i_pSample);

    /// The properties, which the service registers with its configuration.
    base::giant::property_variable<tUInt64> m_nPreallocationCount;
    base::giant::property_variable<tBool> m_bAllocateDynamically;
    base::giant::property_variable<tBool> m_bTraceSamples;

private:
    /// A new sample of the stock's generation with its counter onto the
    /// buffer factory; null without memory.
    cPooledSample* MakeSample() const;
    /// Gives @p io_oSample its counter onto the buffer factory, when there
    /// is one.
    tVoid AttachBufferFactory(cPooledSample& io_oSample) const;

    dava::ant::object_ptr<streaming::ant::ISampleBufferFactory> m_pBufferFactory;
    /// Current in the process from the construction on. Hand-outs are const
    /// (IClassFactory) and change it.
    mutable pooled_stock<cPooledSample> m_oStock;
};

} // namespace ant
} // namespace system
} // namespace vexo

#endif // VEXOSAMPLEPOOL_POOLED_SAMPLE_FACTORY_H
