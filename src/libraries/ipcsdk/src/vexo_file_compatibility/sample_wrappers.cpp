/*
 * Adapts streaming samples to the interfaces vexo_file uses to write and read them. The writing
 * wrapper takes a snapshot of the sample's fields where the sample class permits it, which avoids
 * later interface calls and often a lock, and otherwise asks the sample itself. The reading
 * wrapper allocates a sample, is filled through its setters and a pair of buffer calls, and
 * finally hands the sample out. Each begin call for a buffer has a matching end call that releases
 * the lock.
 */
#include <vexoipcsdk/vexo_file_compatibility/sample_wrappers.h>

#include "compatibility_source.h"

#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/vexo_file_compatibility/adapter_helpers.h>

#include <vexostreaming3/sample.h>

#include <vexobase/hashedvaluemap.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/vexo_memory.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/std/log.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace vexo
{
namespace vexo_file_compatibility
{

namespace
{

using streaming::ant::ISample;
using streaming::ant::ISampleBuffer;
using streaming::ant::ISampleInfo;

/// The line the warning about a newer information layout names.
constexpr int s_nNewerInfoLayoutLine = 173;

std::atomic<bool> s_bNewerInfoLayoutWarned{false};

void warn_newer_info_layout_once()
{
    // The exchange sets the flag and returns its old value in one step, so even with several
    // threads just one of them sees false and logs.
    if (s_bNewerInfoLayoutWarned.exchange(true))
    {
        return;
    }
    const std::string strSource =
        std::string(detail::s_strSource) + "(" + std::to_string(s_nNewerInfoLayoutLine) + ")";
    vexo_util::log::add_entry(vexo_util::log::Warning,
                              "Version of SampleInfo has been changed. can not read sampleinfo to "
                              "set on sample. use higher version of serialisation.",
                              strSource.c_str());
}

/// The layout version of a new, empty map: the current one.
tUInt8 current_info_layout_version()
{
    // The qualified call goes to the map class itself and bypasses an override in the helper,
    // whose version argument here is 0.
    const cDeserializeSampleInfoBufferHelper oEmpty(0, 0);
    return oEmpty.hash_value_map::GetRawMemoryLayoutVersion();
}

} // namespace

// Tries to read the fields once, in place. m_bInPlace tells whether the snapshot holds, and
// m_bUnlockedBuffer whether its buffer can also be read without a lock.
cWriteSampleWrapper::cWriteSampleWrapper(const ISample& i_oSample) : m_oSample(i_oSample)
{
    // A buffer that needs a lock is locked by beginBufferRead only.
    m_bInPlace = streaming::ant::cSample::ReadShared(m_oSample, m_sInPlace, false);
    // Left as it was by a sample of another class.
    m_sInPlace.pLocked = nullptr;
    m_bUnlockedBuffer = m_bInPlace && m_sInPlace.pBuffer != nullptr;
}

// The pointer is cleared before the unlock, so neither a repeated call nor an exception can lead
// to a second unlock.
void cWriteSampleWrapper::UnlockInPlace() const noexcept
{
    const ISampleBuffer* pLocked = m_sInPlace.pLocked;
    if (pLocked == nullptr)
    {
        return;
    }
    m_sInPlace.pLocked = nullptr;
    try
    {
        pLocked->UnlockShared();
    }
    catch (...)
    {
        // Ending a read access has nothing to report.
    }
}

// Returns the time as it was at construction when the snapshot holds, and the sample's present
// time otherwise. The flags and the substream id are chosen in the same way.
std::chrono::nanoseconds cWriteSampleWrapper::getTimeStamp() const
{
    if (m_bInPlace)
    {
        return std::chrono::nanoseconds(m_sInPlace.tmTime.nCount);
    }
    return std::chrono::nanoseconds(streaming::giant::get_sample_time(m_oSample).nCount);
}

uint32_t cWriteSampleWrapper::getFlags() const
{
    if (m_bInPlace)
    {
        return FlagsOf(m_sInPlace.ui32Flags);
    }
    return FlagsOf(m_oSample);
}

uint32_t cWriteSampleWrapper::FlagsOf(const ISample& i_oSample)
{
    return FlagsOf(i_oSample.GetFlags());
}

bool cWriteSampleWrapper::HasRawSampleInfo(const ISample& i_oSample)
{
    dava::ant::object_ptr<const ISampleInfo> pInfo;
    // A failed query, a null pointer and an empty map all count as having no information.
    return i_oSample.GetSampleInfo(pInfo).IsOk() && pInfo && !pInfo->IsEmpty();
}

uint32_t cWriteSampleWrapper::getSubStreamId() const
{
    if (m_bInPlace)
    {
        return m_sInPlace.ui32SubStreamId;
    }
    return streaming::hollow::get_sample_substream_id(m_oSample);
}

// Tries three ways in turn: the snapshot's buffer without a lock, a shared lock taken through
// ReadShared, and the general Lock of the sample. The memory may be used until endBufferRead.
std::pair<const void*, size_t> cWriteSampleWrapper::beginBufferRead() const
{
    if (m_bInPlace)
    {
        // A lock left from an earlier begin is released first, so repeated calls do not pile up
        // locks.
        UnlockInPlace();
        if (m_bUnlockedBuffer)
        {
            return {m_sInPlace.pData, m_sInPlace.szSize};
        }
        // Locked here, without a locked pointer; a lock it refuses is the
        // sample's Lock to report.
        streaming::ant::cSample::tSharedRead sRead;
        if (streaming::ant::cSample::ReadShared(m_oSample, sRead) && sRead.pBuffer != nullptr)
        {
            if (m_oReadLock)
            {
                m_oReadLock->Reset();
            }
            // From here on UnlockInPlace is responsible for this lock. The general lock was
            // released just before, so only one of the two is held.
            m_sInPlace.pLocked = sRead.pLocked;
            return {sRead.pData, sRead.szSize};
        }
    }
    return LockedBufferRead();
}

// The lock holder is created on first use and then reused. It is reset before locking again, so
// the previous lock is gone by then. A refused lock or a missing buffer throws.
std::pair<const void*, size_t> cWriteSampleWrapper::LockedBufferRead() const
{
    auto& pReadLock = m_oReadLock ? *m_oReadLock : m_oReadLock.emplace();
    pReadLock.Reset();
    detail::throw_if_failed(m_oSample.Lock(pReadLock));
    const ISampleBuffer* pBuffer = pReadLock.Get();
    if (pBuffer == nullptr)
    {
        throw std::runtime_error("the sample gave no buffer to read");
    }
    return {pBuffer->GetPtr(), pBuffer->GetSize()};
}

// Releases whichever lock beginBufferRead took. It has no effect if the buffer was read without
// one.
void cWriteSampleWrapper::endBufferRead() const
{
    UnlockInPlace();
    if (m_oReadLock)
    {
        m_oReadLock->Reset();
    }
}

// Yields no single entries; the information is handed over as one block by getRawSampleInfo.
void cWriteSampleWrapper::iterateInfo(const InfoCallback&) const {}

void cWriteSampleWrapper::getRawSampleInfo(const RawInfoCallback& i_fnCallback) const
{
    dava::ant::object_ptr<const ISampleInfo> pInfo;
    if (m_oSample.GetSampleInfo(pInfo).IsFailed() || !pInfo || pInfo->IsEmpty())
    {
        return;
    }
    // The wrapper calls the callback from within ToRaw, so the callback has run when this returns.
    // Without information it is not called at all.
    pInfo->ToRaw(cRawMemoryWrapper(i_fnCallback, pInfo->GetRawMemoryLayoutVersion()));
}

bool cWriteSampleWrapper::hasRawSampleInfo() const
{
    if (m_bInPlace)
    {
        return m_sInPlace.pSampleInfo != nullptr && !m_sInPlace.pSampleInfo->IsEmpty();
    }
    return HasRawSampleInfo(m_oSample);
}

const vexo_file::WriteRawSampleInfo* cWriteSampleWrapper::getRawSampleInfoFace() const
{
    return this;
}

// Fills the result only for a sample without information, because PlainRead has no place for it.
// On false, o_sRead is left untouched.
bool cWriteSampleWrapper::PlainOf(const streaming::ant::cSample::tSharedRead& i_sRead,
                                  PlainRead& o_sRead)
{
    // As hasRawSampleInfo asks a sample read in place.
    if (i_sRead.pSampleInfo != nullptr && !i_sRead.pSampleInfo->IsEmpty())
    {
        return false;
    }
    o_sRead.time_stamp = std::chrono::nanoseconds(i_sRead.tmTime.nCount);
    o_sRead.flags = FlagsOf(i_sRead.ui32Flags);
    o_sRead.sub_stream_id = i_sRead.ui32SubStreamId;
    o_sRead.buffer = {i_sRead.pData, i_sRead.szSize};
    return true;
}

// Offers all fields in one call if the buffer needs no lock and there is no information. On false
// the caller has to use the single getters and beginBufferRead.
bool cWriteSampleWrapper::beginPlainRead(PlainRead& o_sRead) const
{
    if (!m_bUnlockedBuffer || !PlainOf(m_sInPlace, o_sRead))
    {
        return false;
    }
    // As beginBufferRead of such a buffer.
    UnlockInPlace();
    return true;
}

// The same quick read for a sample that has no wrapper yet. Here too the buffer must be readable
// without a lock.
bool cWriteSampleWrapper::ReadPlain(const ISample& i_oSample, PlainRead& o_sRead)
{
    // As the constructor reads: a buffer that needs a lock is left alone.
    streaming::ant::cSample::tSharedRead sRead;
    return streaming::ant::cSample::ReadShared(i_oSample, sRead, false) && sRead.pBuffer != nullptr &&
           PlainOf(sRead, o_sRead);
}

// Throws unless a sample was allocated, so the other methods use m_pSample without a null check.
cReadSampleWrapper::cReadSampleWrapper()
{
    detail::throw_if_failed(streaming::ant::alloc_sample(m_pSample));
    if (!m_pSample)
    {
        throw std::runtime_error("no sample allocated");
    }
}

cReadSampleWrapper::~cReadSampleWrapper() = default;

void cReadSampleWrapper::setTimeStamp(std::chrono::nanoseconds i_tmTimeStamp)
{
    const base::flash::tNanoSeconds tmTime(i_tmTimeStamp.count());
    // A plain sample is known without asking for the interface by name.
    ISample& oSample = *m_pSample;
    // The comparison is for the exact class. A class derived from cSample takes the interface path
    // below, where its own behaviour counts.
    if (typeid(oSample) == typeid(streaming::ant::cSample))
    {
        static_cast<streaming::ant::cSample&>(oSample).SetTime(tmTime);
        return;
    }
    streaming::giant::set_sample_time(*m_pSample, tmTime);
}

void cReadSampleWrapper::setFlags(uint32_t i_ui32Flags)
{
    detail::throw_if_failed(m_pSample->SetFlags(i_ui32Flags));
}

void cReadSampleWrapper::setSubStreamId(uint32_t i_ui32SubStreamId)
{
    ISample& oSample = *m_pSample;
    if (typeid(oSample) == typeid(streaming::ant::cSample))
    {
        static_cast<streaming::ant::cSample&>(oSample).SetSubStreamId(i_ui32SubStreamId);
        return;
    }
    auto* pHollow = dava::ant::dava_cast<streaming::hollow::ISample*>(m_pSample.Get());
    // A sample that lacks this interface keeps no substream id, and the call has no effect.
    if (pHollow != nullptr)
    {
        pHollow->SetSubStreamId(i_ui32SubStreamId);
    }
}

// The size is checked before memory is requested, so an oversized value cannot cause a huge
// allocation. A size equal to the limit is still accepted. The pointer is valid until
// endBufferWrite, and may be null if the size is 0.
void* cReadSampleWrapper::beginBufferWrite(size_t i_szSize)
{
    if (i_szSize > ipc::ant::s_szMaxSampleBufferSize)
    {
        throw std::runtime_error("sample buffer size of " + std::to_string(i_szSize) +
                                 " bytes exceeds " +
                                 std::to_string(ipc::ant::s_szMaxSampleBufferSize));
    }
    m_pWriteLock.Reset();
    detail::throw_if_failed(m_pSample->WriteLock(m_pWriteLock, i_szSize));
    ISampleBuffer* pBuffer = m_pWriteLock.Get();
    if (pBuffer == nullptr)
    {
        throw std::runtime_error("the sample gave no buffer to write");
    }
    // Tells GetVEXOSampleRef that the sample has a buffer, so it does not ask for an empty one.
    m_bHasBuffer = true;
    // A write lock for 0 bytes keeps the buffer's size: the data is empty.
    if (pBuffer->GetSize() != i_szSize)
    {
        const tResult oResult = pBuffer->Resize(i_szSize);
        if (oResult.IsFailed())
        {
            // The lock is given up before throwing, so a failed begin leaves the sample unlocked
            // without a call to endBufferWrite.
            m_pWriteLock.Reset();
            detail::throw_if_failed(oResult);
        }
    }
    if (pBuffer->GetPtr() == nullptr && i_szSize != 0)
    {
        m_pWriteLock.Reset();
        throw std::runtime_error("the sample gave no buffer to write");
    }
    return pBuffer->GetPtr();
}

void cReadSampleWrapper::endBufferWrite()
{
    m_pWriteLock.Reset();
}

// Fetches the information object on first use and keeps it. A failure gives null and is tried
// again on the next call; the callers then leave the information out.
ISampleInfo* cReadSampleWrapper::GetSampleInfo()
{
    if (!m_pSampleInfo)
    {
        if (m_pSample->GetSampleInfo(m_pSampleInfo).IsFailed())
        {
            m_pSampleInfo.Reset();
        }
    }
    return m_pSampleInfo.Get();
}

void cReadSampleWrapper::addInfo(uint32_t i_ui32Key, vexo_file::DataType i_eType,
                                 uint64_t i_ui64Value)
{
    ISampleInfo* pInfo = GetSampleInfo();
    if (pInfo != nullptr)
    {
        pInfo->SetValue(i_ui32Key, cInfoValueWrapper(i_eType, i_ui64Value));
    }
}

// Chooses by layout version. If the current version were 2, data of version 2 would be read
// directly, version 1 would be converted by the helper, and version 3 would be skipped with a
// single warning. The skipped case is not an error: the sample stays usable without that
// information.
void cReadSampleWrapper::setRawSampleInfo(const void* i_pData, size_t i_szSize,
                                          uint8_t i_ui8Version)
{
    ISampleInfo* pInfo = GetSampleInfo();
    if (pInfo == nullptr)
    {
        return;
    }
    const tUInt8 ui8Current = current_info_layout_version();
    if (i_ui8Version == ui8Current)
    {
        detail::throw_if_failed(
            pInfo->FromRaw(base::ant::vexo_memory_buffer<const tVoid, tVoid>(i_pData, i_szSize)));
    }
    else if (i_ui8Version < ui8Current)
    {
        cDeserializeSampleInfoBufferHelper oOlder(i_szSize, i_ui8Version);
        // The copy is skipped for empty data, since memcpy must not be given null pointers even
        // for 0 bytes.
        if (i_szSize != 0)
        {
            if (oOlder.GetPtr() == nullptr)
            {
                throw std::runtime_error("no memory for the sample information");
            }
            std::memcpy(oOlder.GetPtr(), i_pData, i_szSize);
        }
        detail::throw_if_failed(oOlder.Get(*pInfo));
    }
    else
    {
        warn_newer_info_layout_once();
    }
}

vexo_file::ReadSample* cReadSampleWrapper::getReadSampleFace()
{
    return this;
}

dava::ant::object_ptr<ISample> cReadSampleWrapper::GetVEXOSample() const
{
    return GetVEXOSampleRef();
}

// Makes sure the sample has a buffer before it is handed out. The temporary lock ends with its
// block, before the sample is returned. The flag is set only after the lock succeeded, so a failed
// call tries again next time.
const dava::ant::object_ptr<ISample>& cReadSampleWrapper::GetVEXOSampleRef() const
{
    if (!m_bHasBuffer)
    {
        // The deserializers ask for no buffer when there is no data.
        dava::ant::object_ptr_locked<ISampleBuffer> pEmpty;
        detail::throw_if_failed(m_pSample->WriteLock(pEmpty, 0));
        m_bHasBuffer = true;
    }
    return m_pSample;
}

} // namespace vexo_file_compatibility
} // namespace vexo
