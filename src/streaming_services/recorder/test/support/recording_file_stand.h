// What the recording file tests stand on: a kernel with the fake kernel's
// threads (names recorded, creation refusable) that delivers signals on the
// sending thread, a handler that writes down every recording signal, and
// numbered samples and stream types of the streaming library.
//
//     cRecordingFileStand oStand;                  // runtime with the kernel
//     auto pFile = oStand.MakeFile();
//     ...
//     oStand.Signals().WaitForCode(2);             // the file is closed
#ifndef VEXORECORDER_TEST_SUPPORT_RECORDING_FILE_STAND_H
#define VEXORECORDER_TEST_SUPPORT_RECORDING_FILE_STAND_H

#include <vexorecorder/filename_generator.h>
#include <vexorecorder/recording_file.h>
#include <vexorecorder/recording_item.h>

#include "adapter_test_support.h"
#include "support/fake_kernel.h"
#include "support/fake_runtime.h"

#include <vexosystemsdk/recording_signal_intf.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_recorder_test
{

namespace dava = vexo::dava;
namespace streaming = vexo::streaming;
typedef vexo::services::ant::IKernel IKernel;

/// One recording signal as a handler read it.
struct tSignalSeen
{
    // The sSeen.nCode that WaitForCode counts and Codes lists, as GetCode returned it.
    tInt32 nCode;
    std::string strFileName;
    std::string strRecorderName;
    // Only whether the signal carried an object; the entry keeps no reference to it, so the
    // journal does not prolong the object's life.
    bool bObject;
};

// Journal of the recording signals in the order in which their handling finished. Sending threads
// append to it while the test thread reads or waits. Entries are never removed, so counts run from
// the construction of the journal.
class cSignalJournal : public IKernel::ISignalHandler
{
public:
    virtual ~cSignalJournal() = default;

    // Reads the signal into a local entry, runs the action, and only then locks and appends.
    tResult HandleKernelSignal(const dava::ant::iobject_ptr<IKernel::ISignal>& pSignal) override
    {
        const auto pRecording =
            dava::ant::dava_object_ptr_cast<vexo::services::bat::IRecordingSignal>(pSignal);
        // Signals of other kinds reach this handler too; they are passed over with success and
        // leave no entry.
        if (!pRecording)
        {
            return ERR_NOERROR;
        }
        tSignalSeen sSeen;
        sSeen.nCode = pRecording->GetCode();
        pRecording->GetFileName(vexo::base::ant::vexo_string<std::string>(&sSeen.strFileName));
        pRecording->GetRecorderName(
            vexo::base::ant::vexo_string<std::string>(&sSeen.strRecorderName));
        dava::ant::object_ptr<dava::ant::IObject> pObject;
        pRecording->GetObject(pObject);
        sSeen.bObject = static_cast<bool>(pObject);
        // Called before the entry is added and without m_oMutex held. An action may therefore call
        // Seen or Codes without deadlock, but does not find its own signal there yet, and a test
        // woken by WaitForCode knows that the action for that signal has returned. m_fnAction is
        // read without a lock, so set it before signals can arrive.
        if (m_fnAction && pObject)
        {
            m_fnAction(sSeen.nCode, pObject);
        }
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecSeen.push_back(sSeen);
        // Waiters may want different codes and counts, so all of them are woken and each checks
        // its own condition again.
        m_oChanged.notify_all();
        return ERR_NOERROR;
    }

    // Returns a copy taken under the lock, so the caller can walk through it while further signals
    // arrive.
    std::vector<tSignalSeen> Seen() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecSeen;
    }
    std::vector<tInt32> Codes() const
    {
        std::vector<tInt32> vecCodes;
        // Seen takes the lock itself; m_oMutex is not recursive, so it must not be held here.
        for (const tSignalSeen& sSeen : Seen())
        {
            vecCodes.push_back(sSeen.nCode);
        }
        return vecCodes;
    }
    /// Whether @p nCount signals of @p nCode came within the time-out.
    bool WaitForCode(tInt32 nCode, size_t nCount = 1,
                     std::chrono::milliseconds oLimit = std::chrono::seconds(60)) const
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        // The condition is checked before the first wait and counts the whole journal, including
        // signals from before the call. With codes 1, 2, 1, 2 recorded, waiting for two of code 2
        // returns true at once, while waiting for three needs one more. After the time-out the
        // result is that of a last check.
        return m_oChanged.wait_for(oLock, oLimit,
                                   [&]
                                   {
                                       size_t nSeen = 0;
                                       for (const tSignalSeen& sSeen : m_vecSeen)
                                       {
                                           nSeen += sSeen.nCode == nCode ? 1 : 0;
                                       }
                                       return nSeen >= nCount;
                                   });
    }

    /// Runs on the sending thread for signals with an object (1, 100).
    std::function<void(tInt32, const dava::ant::object_ptr<dava::ant::IObject>&)> m_fnAction;

private:
    // Guards m_vecSeen; mutable because the const readers lock it as well.
    mutable std::mutex m_oMutex;
    mutable std::condition_variable m_oChanged;
    std::vector<tSignalSeen> m_vecSeen;
};

/// The fake kernel's threads, with signals delivered at once.
class cSignallingKernel : public vexo_systemsdk_test::cFakeKernel
{
public:
    // Calls the handlers one after the other on the calling thread and returns when the last is
    // done. Their results are dropped, and the second argument is ignored.
    tResult SignalSend(const dava::ant::iobject_ptr<ISignal>& pSignal, tUInt32) override
    {
        std::vector<ISignalHandler*> vecHandlers;
        {
            std::lock_guard<std::mutex> oLock(m_oSignalMutex);
            // The handlers run from a copy with the mutex released, so a handler may itself send,
            // register or unregister without deadlock. A change to the list made meanwhile counts
            // from the next send on.
            vecHandlers = m_vecHandlers;
        }
        for (ISignalHandler* pHandler : vecHandlers)
        {
            pHandler->HandleKernelSignal(pSignal);
        }
        return ERR_NOERROR;
    }
    tResult SignalRegister(ISignalHandler& oHandler, tUInt32) override
    {
        std::lock_guard<std::mutex> oLock(m_oSignalMutex);
        // Stores the bare address: the caller keeps ownership and must unregister the handler
        // before destroying it. Duplicates are not filtered, so a handler registered twice is
        // called twice per signal.
        m_vecHandlers.push_back(&oHandler);
        return ERR_NOERROR;
    }
    tResult SignalUnregister(ISignalHandler& oHandler) override
    {
        std::lock_guard<std::mutex> oLock(m_oSignalMutex);
        // Removes every entry of this handler, however often it was registered; an unknown handler
        // changes nothing and still gives success.
        m_vecHandlers.erase(std::remove(m_vecHandlers.begin(), m_vecHandlers.end(), &oHandler),
                            m_vecHandlers.end());
        return ERR_NOERROR;
    }

private:
    std::mutex m_oSignalMutex;
    std::vector<ISignalHandler*> m_vecHandlers;
};

// A stream type of the given meta type. Its "format" property is set even when strFormat is empty,
// so the property exists on each type made here.
inline dava::ant::object_ptr<const streaming::ant::IStreamType> MakeType(const char* strMetaType,
                                                                         const char* strFormat)
{
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(strMetaType);
    pType->GetConfig().SetProperty(vexo::base::ant::property<vexo_util::cString>(
        vexo_util::cString("format"), vexo_util::cString(strFormat)));
    return pType;
}

/// A sample whose data is @p nNumber as 8 bytes, with @p vecPayload after it.
inline dava::ant::object_ptr<const streaming::ant::ISample>
MakeNumberedSample(uint64_t nNumber, int64_t nTime, const std::vector<uint8_t>& vecPayload = {})
{
    vexoipcsdk_test::tSampleContent sContent;
    sContent.nTimeNs = nTime;
    // The number comes first in the machine's byte order: a payload of 3 bytes gives 11 bytes of
    // data, with the payload starting at offset 8.
    sContent.oData.resize(sizeof(nNumber));
    std::memcpy(sContent.oData.data(), &nNumber, sizeof(nNumber));
    sContent.oData.insert(sContent.oData.end(), vecPayload.begin(), vecPayload.end());
    return vexoipcsdk_test::make_sample(sContent);
}

// An item for feeding a recording file directly. Time stamp and stream time both get nStreamTime
// in nanoseconds, so a test that needs them to differ must change the returned item.
inline vexo::recorder::tRecordingItem
MakeItem(tUInt32 nStreamId, tUInt32 nKind,
         const dava::ant::object_ptr<const dava::ant::IObject>& pObject, int64_t nStreamTime)
{
    vexo::recorder::tRecordingItem sItem;
    sItem.nStreamId = nStreamId;
    sItem.nKind = nKind;
    sItem.pObject = pObject;
    sItem.tmTimeStamp = vexo::base::flash::tNanoSeconds(nStreamTime);
    sItem.tmStreamTime = vexo::base::flash::tNanoSeconds(nStreamTime);
    return sItem;
}

// Files made by one stand are all given the same name generator and the same open-file counter.
class cRecordingFileStand
{
public:
    cRecordingFileStand()
    {
        // The kernel goes into the runtime under its service name before a test can make a file,
        // so that a lookup through the runtime finds this one.
        m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid");
        m_pKernel->SignalRegister(m_oSignals, 0);
    }
    // The kernel holds only the address of m_oSignals, so it must forget it here, before the
    // members are destroyed.
    ~cRecordingFileStand() { m_pKernel->SignalUnregister(m_oSignals); }

    dava::ant::object_ptr<vexo::recorder::cRecordingFile>
    MakeFile(const char* strRecorder = "session.graph.recorder",
             vexo_file::Writer::TargetVEXOVersion eVersion = vexo_file::Writer::vexo_4)
    {
        return dava::ant::make_object_ptr<vexo::recorder::cRecordingFile>(
            strRecorder, "a recording", m_oGenerator, eVersion, m_nOpenFiles);
    }

    cSignalJournal& Signals() { return m_oSignals; }
    vexo_streaming_test::cFakeRuntime& Runtime() { return m_oRuntime; }
    cSignallingKernel& Kernel() { return *m_pKernel; }
    vexo::recorder::cFileNameGenerator& Generator() { return m_oGenerator; }
    std::atomic<tUInt64>& OpenFiles() { return m_nOpenFiles; }

    /// Whether every file made here is gone within the time-out.
    bool WaitForAllClosed(std::chrono::milliseconds oLimit = std::chrono::seconds(60)) const
    {
        const auto tmEnd = std::chrono::steady_clock::now() + oLimit;
        // Polls once per millisecond, since nothing announces a change of the counter. The counter
        // is checked before the clock, so a count of 0 gives true even with a limit of zero, and
        // also when no file was made yet.
        while (m_nOpenFiles.load() != 0)
        {
            if (std::chrono::steady_clock::now() > tmEnd)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    cSignalJournal m_oSignals;
    dava::ant::object_ptr<cSignallingKernel> m_pKernel =
        dava::ant::make_object_ptr<cSignallingKernel>();
    vexo::recorder::cFileNameGenerator m_oGenerator;
    std::atomic<tUInt64> m_nOpenFiles{0};
};

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_RECORDING_FILE_STAND_H
