// The names that make a sample log readable: handles (the creators of
// entries) and threads, with their byte form:
//   uint8 version 1 | uint32 handle count | handle records
//                   | uint32 thread count | thread records
// in ascending handle order. A handle record is the handle as uint64 and the
// name; a thread record adds thread id (int32), process id (uint64) and
// priority (int32). Strings are a uint32 count (0, or length plus one), the
// characters and one zero byte.
#ifndef VEXOSTREAMING3_SAMPLELOGKERNELINFOLIST_H
#define VEXOSTREAMING3_SAMPLELOGKERNELINFOLIST_H

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <map>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cSampleLogKernelInfoList
{
public:
    class cNamedHandleInfo
    {
    public:
        cNamedHandleInfo();
        cNamedHandleInfo(const cNamedHandleInfo& oOther);
        cNamedHandleInfo& operator=(const cNamedHandleInfo& oOther);
        virtual ~cNamedHandleInfo();

        tResult Set(const tHandle& hHandle, const vexo_util::cString& strName);
        const vexo_util::cString& GetName() const;
        tHandle GetHandle() const;

        /// @p szBytes grows by the bytes written.
        tResult ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const;
        /// @p szBytes grows by the bytes read.
        tResult FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes);

    protected:
        tHandle m_hHandle;
        vexo_util::cString m_strName;
    };

    class cThreadIDInfo : public cNamedHandleInfo
    {
    public:
        /// Priority 0, thread id -1, process id with all bits set.
        cThreadIDInfo();
        cThreadIDInfo(const cThreadIDInfo& oOther);
        cThreadIDInfo& operator=(const cThreadIDInfo& oOther);
        ~cThreadIDInfo() override;

        tResult Set(const tHandle& hHandle, vexo_util::cString strName, const tInt32& nPriority,
                    const tInt32& nThreadID, const tUInt64& nProcID);
        tInt32 GetPrio() const;
        tInt32 GetThreadId() const;
        tUInt64 GetProcId() const;

        tResult ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const;
        tResult FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes);

    private:
        tInt32 m_nPriority;
        tInt32 m_nThreadID;
        tUInt64 m_nProcID;
    };

    static const tUInt8 m_ui8ClassVersion;

    cSampleLogKernelInfoList();
    virtual ~cSampleLogKernelInfoList();

    /// Replaces an entry of the same handle.
    tResult AddKernelInfoEntry(const cNamedHandleInfo& oInfo);
    tResult AddKernelInfoEntry(const cThreadIDInfo& oInfo);
    tResult Clear();

    /// The thread of the smallest handle with this thread id, in any
    /// process; a default record when there is none.
    cThreadIDInfo FindThreadByID(const tInt32& nThreadID) const;
    /// The thread of the smallest handle with both ids; a default record
    /// when there is none.
    cThreadIDInfo FindThreadByProcessAndID(const tUInt64& nProcID, const tInt32& nThreadID) const;
    /// A default record (null handle, empty name) for an unknown handle.
    cNamedHandleInfo FindHandleByID(const tHandle& hHandle) const;

    tResult ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const;
    /**
     * Adds the records of the stream to what the list holds; a handle read
     * again keeps its later record. The first failing read ends it, the
     * records read before stay. The version byte is not checked.
     */
    tResult FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes);

private:
    std::map<tUInt64, cNamedHandleInfo> m_mapLogHandles;
    std::map<tUInt64, cThreadIDInfo> m_mapThreads;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOGKERNELINFOLIST_H
