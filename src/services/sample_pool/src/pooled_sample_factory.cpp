#include <vexosamplepool/pooled_sample_factory.h>

#include <vexosamplepool/sample_buffer_factory.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/make_counted.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstring>
#include <new>

namespace vexo
{
namespace system
{
namespace ant
{

using dava::ant::IObject;
using dava::ant::iobject_ptr;
using dava::ant::object_ptr;
using streaming::ant::ISample;
using streaming::ant::ISampleBufferFactory;

namespace
{

constexpr const tChar* s_strSampleCID = "sample.streaming.vexo.cid";

typedef dava::ant::detail::iobject_ptr_ref<unsigned long> tCounter;

/// The source of a first strong pointer under a counter made by the caller.
class cCountedSource final : public iobject_ptr<const IObject>
{
public:
    cCountedSource(const IObject* i_pObject, tCounter* i_pCounter) noexcept
        : m_pObject(i_pObject), m_pCounter(i_pCounter)
    {
    }

    const IObject* Get() const override { return m_pObject; }
    tResult Reset(const iobject_ptr<const IObject>&) override { return ERR_NOT_IMPL; }
    const IObject* operator->() const override { return m_pObject; }
    tCounter* GetObjPtrRef() const override { return m_pCounter; }

private:
    const IObject* const m_pObject;
    tCounter* const m_pCounter;
};

/// @p i_pObject as @p T under @p i_pCounter, whose use count goes up by one.
template <typename T, typename OBJECT>
object_ptr<T> counted_pointer(OBJECT* i_pObject, tCounter* i_pCounter)
{
    const cCountedSource oSource(dava::ant::dava_cast<const IObject*>(i_pObject), i_pCounter);
    return object_ptr<T>(oSource, dava::ant::dava_cast<T*>(i_pObject));
}

/**
 * A second counter onto a buffer factory, one per sample: it holds one
 * reference of the factory's own counter until its own last use goes, so
 * hand-outs of the sample count here and never on the factory that all
 * samples share.
 */
class cBufferFactoryCounter final : public dava::ant::detail::object_counts
{
public:
    explicit cBufferFactoryCounter(const object_ptr<ISampleBufferFactory>& i_pFactory) noexcept
        : m_pFactory(i_pFactory)
    {
    }

private:
    tVoid DestroyObject() override { m_pFactory.Reset(); }
    tVoid ReleaseCounter() override { delete this; }

    object_ptr<ISampleBufferFactory> m_pFactory;
};

} // namespace

cPooledSampleFactory::cPooledSample::cPooledSample(tUInt64 i_nGeneration)
    : streaming::ant::cSample(), m_nGeneration(i_nGeneration), m_oCounter(this)
{
}

tVoid cPooledSampleFactory::cPooledSample::ArmCounter()
{
    // The counter of the last hand-out has ended: it returned the sample.
    new (&m_oCounter) cHandOutCounter(this);
}

tVoid cPooledSampleFactory::cPooledSample::cHandOutCounter::DestroyObject()
{
    // Buffer, factory, information and log go at the last strong reference.
    m_pSample->Reset();
}

tVoid cPooledSampleFactory::cPooledSample::cHandOutCounter::ReleaseCounter()
{
    // The last touch of the counter: from here on the sample may be handed
    // out again, or deleted.
    cPooledSample* const pSample = m_pSample;
    pooled_stock<cPooledSample>::Return(pSample, pSample->m_nGeneration);
}

tVoid cPooledSampleFactory::cPooledSample::Destroy() const
{
    TakeBackSample(const_cast<cPooledSample*>(this));
}

cPooledSampleFactory::cPooledSampleFactory()
    : m_nPreallocationCount(256), m_bAllocateDynamically(true), m_bTraceSamples(false)
{
    m_oStock.Publish();
}

cPooledSampleFactory::~cPooledSampleFactory() = default;

tResult cPooledSampleFactory::Init()
{
    if (m_pBufferFactory)
    {
        return ERR_NOERROR;
    }
    const tUInt64 nCount = m_nPreallocationCount;
    try
    {
        m_pBufferFactory =
            object_ptr<ISampleBufferFactory>(dava::ant::make_counted<cSampleBufferFactory>(nCount));
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Init");
    }
    if (!m_pBufferFactory)
    {
        return tResult(ERR_MEMORY, "No memory for the sample buffer factory", __LINE__, __FILE__, "Init");
    }
    for (tUInt64 nSample = 0; nSample < nCount; ++nSample)
    {
        cPooledSample* pSample = MakeSample();
        if (pSample == nullptr || !m_oStock.Add(pSample))
        {
            delete pSample;
            return tResult(ERR_MEMORY, "No memory for the pre-allocated samples", __LINE__, __FILE__,
                           "Init");
        }
    }
    return ERR_NOERROR;
}

tResult cPooledSampleFactory::CreateInstance(const tChar* i_strCID, iobject_ptr<IObject>& o_pObject,
                                             const tChar*) const
{
    if (i_strCID == nullptr)
    {
        return ERR_POINTER;
    }
    if (std::strcmp(i_strCID, s_strSampleCID) != 0)
    {
        return ERR_NOT_SUPPORTED;
    }
    cPooledSample* pSample = m_oStock.Take();
    if (pSample == nullptr)
    {
        if (!static_cast<tBool>(m_bAllocateDynamically))
        {
            return tResult(ERR_EMPTY, "No more pre-allocated samples left.", __LINE__, __FILE__,
                           "CreateInstance");
        }
        pSample = MakeSample();
        if (pSample == nullptr)
        {
            return tResult(ERR_MEMORY, "No memory for a sample", __LINE__, __FILE__, "CreateInstance");
        }
    }
    if (!pSample->m_pBufferFactory && m_pBufferFactory)
    {
        // Made before the buffer factory was.
        AttachBufferFactory(*pSample);
    }
    if (pSample->m_pBufferFactory)
    {
        pSample->SetSampleBufferFactory(pSample->m_pBufferFactory);
        // Setting the factory cleared buffer sharing; a copy of a pooled
        // sample shares its buffer.
        pSample->SetFlags(ISample::SF_AllowBufferSharing);
    }
    // Read on every hand-out; it has no effect yet.
    static_cast<void>(static_cast<tBool>(m_bTraceSamples));
    m_oStock.CountHandOut();
    pSample->ArmCounter();
    const object_ptr<ISample> pHandedOut = counted_pointer<ISample>(pSample, &pSample->m_oCounter);
    // A refused reset drops the only reference: the sample comes back.
    return o_pObject.Reset(pHandedOut);
}

cPooledSampleFactory::cPooledSample* cPooledSampleFactory::MakeSample() const
{
    cPooledSample* pSample = nullptr;
    try
    {
        pSample = new cPooledSample(m_oStock.Generation());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    AttachBufferFactory(*pSample);
    return pSample;
}

tVoid cPooledSampleFactory::AttachBufferFactory(cPooledSample& io_oSample) const
{
    if (!m_pBufferFactory)
    {
        return;
    }
    cBufferFactoryCounter* pCounter = new (std::nothrow) cBufferFactoryCounter(m_pBufferFactory);
    // Without memory for its own counter the sample counts on the factory's.
    io_oSample.m_pBufferFactory =
        pCounter != nullptr ? counted_pointer<ISampleBufferFactory>(m_pBufferFactory.Get(), pCounter)
                            : m_pBufferFactory;
}

tResult cPooledSampleFactory::GetClasses(dava::ant::iobject_enum<const dava::ant::IClassInfo>& o_oClasses) const
{
    try
    {
        o_oClasses.PushObject(dava::ant::get_class_info<streaming::ant::cSample>());
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "GetClasses");
    }
    return ERR_NOERROR;
}

tResult cPooledSampleFactory::GetCacheUsage(tUInt32& o_nUsed, tUInt32& o_nCached) const
{
    m_oStock.GetUsage(o_nUsed, o_nCached);
    return ERR_NOERROR;
}

tVoid cPooledSampleFactory::TakeBackSample(cPooledSample* i_pSample)
{
    // Buffer, factory, information and log go first: releasing them may end
    // the buffer factory.
    i_pSample->Reset();
    pooled_stock<cPooledSample>::Return(i_pSample, i_pSample->m_nGeneration);
}

} // namespace ant
} // namespace system
} // namespace vexo
