// What the sample tests share: a buffer that counts its locks and can be
// made to fail, a factory of such buffers with selectable failures, and a
// sample that implements only the oldest interface version.
#ifndef VEXOSTREAMING3_TEST_SAMPLE_TEST_SUPPORT_H
#define VEXOSTREAMING3_TEST_SAMPLE_TEST_SUPPORT_H

#include <vexostreaming3/sample.h>
#include <vexostreaming3/samplebuffer_default_allocate.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstring>
#include <vector>

namespace sample_test
{

using vexo::base::flash::tNanoSeconds;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::iobject_ptr_locked;
using vexo::dava::ant::iobject_ptr_shared_locked;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::dava::ant::object_ptr_locked;
using vexo::dava::ant::object_ptr_shared_locked;
using vexo::streaming::ant::cReferenceSample;
using vexo::streaming::ant::cSample;
using vexo::streaming::ant::ISample;
using vexo::streaming::ant::ISampleBuffer;
using vexo::streaming::ant::ISampleBufferFactory;
using vexo::streaming::ant::ISampleInfo;
using vexo::streaming::ant::ISampleLog;

/// Lock calls of the counting buffers of one test.
struct tLockStats
{
    int nLocks = 0;
    int nUnlocks = 0;
    int nSharedLocks = 0;
    int nSharedUnlocks = 0;

    int Held() const { return nLocks - nUnlocks; }
    int SharedHeld() const { return nSharedLocks - nSharedUnlocks; }
};

/// A default buffer that counts its locks; its Lock and its growth can be
/// made to fail.
class cCountingBuffer : public vexo::streaming::ant::detail::cSampleBufferDefaultNew
{
public:
    cCountingBuffer(tSize nSize, tLockStats* pStats)
        : cSampleBufferDefaultNew(nSize), m_pStats(pStats)
    {
    }

    tResult Lock() const override
    {
        if (m_oLockAnswer.IsOk())
        {
            ++m_pStats->nLocks;
        }
        return m_oLockAnswer;
    }

    tResult Unlock() const override
    {
        ++m_pStats->nUnlocks;
        return ERR_NOERROR;
    }

    tResult LockShared() const override
    {
        if (m_oLockAnswer.IsOk())
        {
            ++m_pStats->nSharedLocks;
        }
        return m_oLockAnswer;
    }

    tResult UnlockShared() const override
    {
        ++m_pStats->nSharedUnlocks;
        return ERR_NOERROR;
    }

    tResult Reserve(tSize nSize) override
    {
        if (m_bGrowthFails && nSize > GetCapacity())
        {
            return ERR_MEMORY;
        }
        return cSampleBufferDefaultNew::Reserve(nSize);
    }

    tLockStats* m_pStats;
    // What Lock and LockShared answer; only successful ones count.
    tResult m_oLockAnswer = ERR_NOERROR;
    tBool m_bGrowthFails = false;
};

/// A factory of counting buffers, or one that fails in a chosen way.
class cTestFactory : public vexo::dava::catwo::object<ISampleBufferFactory>
{
public:
    enum eMode
    {
        /// Counting buffers of the asked size.
        Normal,
        /// m_oFailure, no buffer.
        Fails,
        /// Success without a buffer.
        NoBuffer,
        /// A buffer that came without memory and cannot grow.
        Starved
    };

    tResult GetBuffer(iobject_ptr<ISampleBuffer>& o_pBuffer, tSize nSize) override
    {
        ++m_nCalls;
        m_nLastSize = nSize;
        switch (m_eMode)
        {
        case Fails:
            return m_oFailure;
        case NoBuffer:
            return ERR_NOERROR;
        case Starved:
        {
            object_ptr<cCountingBuffer> pBuffer = make_object_ptr<cCountingBuffer>(0, &m_oStats);
            pBuffer->m_bGrowthFails = true;
            return o_pBuffer.Reset(object_ptr<ISampleBuffer>(pBuffer));
        }
        case Normal:
            break;
        }
        object_ptr<cCountingBuffer> pBuffer = make_object_ptr<cCountingBuffer>(nSize, &m_oStats);
        m_vecBuffers.push_back(pBuffer);
        return o_pBuffer.Reset(object_ptr<ISampleBuffer>(pBuffer));
    }

    eMode m_eMode = Normal;
    tResult m_oFailure = ERR_FAILED;
    int m_nCalls = 0;
    tSize m_nLastSize = 0;
    tLockStats m_oStats;
    std::vector<object_ptr<cCountingBuffer>> m_vecBuffers;
};

/**
 * A sample of the oldest version only: microsecond time, flags and an
 * optional buffer, no substreams, no sample info.
 */
class cAntOnlySample : public vexo::dava::catwo::object<ISample>
{
public:
    tResult Lock(iobject_ptr_shared_locked<const ISampleBuffer>& o_pBuffer) const override
    {
        if (!m_pBuffer)
        {
            return ERR_MEMORY;
        }
        m_pBuffer->LockShared();
        return o_pBuffer.Reset(m_pBuffer);
    }

    tResult WriteLock(iobject_ptr_locked<ISampleBuffer>&, std::size_t) override
    {
        return ERR_NOT_IMPL;
    }

    tResult Set(const ISample&) override { return ERR_NOT_IMPL; }

    tResult Get(ISample& o_oSample) const override { return o_oSample.Set(*this); }

    tResult Reset() override { return ERR_NOT_IMPL; }

    tUInt32 GetFlags() const override { return m_ui32Flags; }

    tResult SetFlags(tUInt32 ui32Flags) override
    {
        m_ui32Flags = ui32Flags;
        return ERR_NOERROR;
    }

    tResult Set(tTimeStamp, const tVoid*, std::size_t, tUInt32) override { return ERR_NOT_IMPL; }

    tResult GetSampleBufferFactory(iobject_ptr<ISampleBufferFactory>&) const override
    {
        return ERR_NOT_IMPL;
    }

    tResult GetSampleInfo(iobject_ptr<const ISampleInfo>&) const override
    {
        return ERR_NOT_INITIALIZED;
    }

    tResult GetSampleInfo(iobject_ptr<ISampleInfo>&) override { return ERR_NOT_IMPL; }

    tResult GetSampleLog(iobject_ptr<ISampleLog>&) const override { return ERR_NOT_INITIALIZED; }

    tTimeStamp GetTime() const override { return m_tmTime; }

    tResult SetTime(tTimeStamp tmTime) override
    {
        m_tmTime = tmTime;
        return ERR_NOERROR;
    }

    tTimeStamp m_tmTime = 0;
    tUInt32 m_ui32Flags = 0;
    object_ptr<ISampleBuffer> m_pBuffer;
};

/// Bytes 0, 1, 2, ... (modulo 256) from @p nFirst on.
inline std::vector<tUInt8> Pattern(tSize nSize, tUInt8 nFirst = 0)
{
    std::vector<tUInt8> vecBytes(nSize);
    for (tSize n = 0; n < nSize; ++n)
    {
        vecBytes[n] = static_cast<tUInt8>(nFirst + n);
    }
    return vecBytes;
}

/// The valid bytes of a sample's buffer, read through Lock; empty when it
/// has none.
inline std::vector<tUInt8> BytesOf(const ISample& oSample)
{
    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    if (oSample.Lock(pBuffer).IsFailed())
    {
        return {};
    }
    const tUInt8* pBytes = static_cast<const tUInt8*>(pBuffer->GetPtr());
    return std::vector<tUInt8>(pBytes, pBytes + pBuffer->GetSize());
}

/// The buffer object of a sample, null when it has none.
inline const ISampleBuffer* BufferOf(const ISample& oSample)
{
    object_ptr_shared_locked<const ISampleBuffer> pBuffer;
    if (oSample.Lock(pBuffer).IsFailed())
    {
        return nullptr;
    }
    return pBuffer.Get();
}

/// Fills a sample through WriteLock with @p vecBytes.
inline tResult Fill(ISample& oSample, const std::vector<tUInt8>& vecBytes)
{
    object_ptr_locked<ISampleBuffer> pBuffer;
    tResult oResult = oSample.WriteLock(pBuffer, vecBytes.size());
    if (oResult.IsOk() && !vecBytes.empty())
    {
        std::memcpy(pBuffer->GetPtr(), vecBytes.data(), vecBytes.size());
    }
    return oResult;
}

} // namespace sample_test

#endif // VEXOSTREAMING3_TEST_SAMPLE_TEST_SUPPORT_H
