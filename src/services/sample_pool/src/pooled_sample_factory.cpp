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


} // namespace

cPooledSampleFactory::cPooledSample::cPooledSample(tUInt64 i_nGeneration)
    : streaming::ant::cSample(), m_nGeneration(i_nGeneration)
{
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
        cPooledSample* pSample = nullptr;
        try
        {
            pSample = new cPooledSample(m_oStock.Generation());
        }
        catch (const std::bad_alloc&)
        {
        }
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
        try
        {
            pSample = new cPooledSample(m_oStock.Generation());
        }
        catch (const std::bad_alloc&)
        {
            return tResult(ERR_MEMORY, "No memory for a sample", __LINE__, __FILE__, "CreateInstance");
        }
    }
    if (m_pBufferFactory)
    {
        pSample->SetSampleBufferFactory(m_pBufferFactory);
        // Setting the factory cleared buffer sharing; a copy of a pooled
        // sample shares its buffer.
        pSample->SetFlags(ISample::SF_AllowBufferSharing);
    }
    // Read on every hand-out; it has no effect yet.
    static_cast<void>(static_cast<tBool>(m_bTraceSamples));
    m_oStock.CountHandOut();
    const object_ptr<ISample> pHandedOut = dava::ant::wrap_pooled_object<ISample>(pSample);
    if (!pHandedOut)
    {
        // Nothing holds it: the return a last reference would make.
        TakeBackSample(pSample);
        return tResult(ERR_MEMORY, "No memory for the reference count of a sample", __LINE__,
                       __FILE__, "CreateInstance");
    }
    // A refused reset drops the only reference: the sample comes back.
    return o_pObject.Reset(pHandedOut);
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
