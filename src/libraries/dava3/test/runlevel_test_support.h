// What the run-level tests share: a journal that hooks and services write
// into, services made for a level, and a watchdog against hangs.
#ifndef VEXO_DAVA_TEST_RUNLEVEL_TEST_SUPPORT_H
#define VEXO_DAVA_TEST_RUNLEVEL_TEST_SUPPORT_H

#include "runlevel_test_service.h"
#include "runtime_test_support.h"

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/runtime.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace runlevel_test
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::IRuntime;
using vexo::dava::ant::IRuntimeHook;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;

// Gives the run-level tests one ordered record of what a runtime did, and ways to provoke failures
// and hangs. Journalled services and the runtime's hook calls both write into the same cJournal,
// so a test compares a single list. The journal can also answer a chosen hook with an error, and
// its callback lets a test act in the middle of a level change. cSignal holds one thread until
// another has got far enough, while cWatchdog ends the program if such a wait never returns.
typedef vexo::dava::ant::detail::runtime<5> tRuntime;

/**
 * The journal of one test and a hook that writes into it. Hook entries:
 * "h1", "h2", "h<16..21>(<level>)", "h<12..14>:<name>", "h15:<name>(<code>)",
 * "h5:<name>(<reason>)"; registration hooks are not written. The hook whose
 * entry equals m_strFailing answers m_oFailure.
 */
class cJournal : public IJournal, public IRuntimeHook
{
public:
    virtual ~cJournal() = default;

    tVoid Add(const tChar* i_strEntry) override
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEntries.push_back(i_strEntry);
    }

    tResult RuntimeHook(const tHookInfo& i_sInfo, const iobject_ptr<IObject>&) override
    {
        const std::string strEntry = HookEntry(i_sInfo);
        // Hooks without an entry succeed at once: they reach neither the thread list nor the
        // callback, and m_strFailing cannot make them fail.
        if (strEntry.empty())
        {
            return ERR_NOERROR;
        }
        // Written before the callback and the answer, so a hook that is made to fail still shows
        // in the journal. Add locks the mutex itself, so it must not be called with the lock held.
        Add(strEntry.c_str());
        {
            const std::lock_guard<std::mutex> oLock(m_oMutex);
            m_vecHookThreads.push_back(std::this_thread::get_id());
        }
        // Called with no lock held, so the callback may read or clear the journal.
        if (m_fnOnHook)
        {
            m_fnOnHook(strEntry);
        }
        return strEntry == m_strFailing ? m_oFailure : tResult(ERR_NOERROR);
    }

    std::vector<std::string> Entries() const
    {
        // Hands out a copy, so callers can walk the entries while other threads go on writing.
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEntries;
    }

    /// The entries without the events that the named services received.
    std::vector<std::string> EntriesWithoutEventsOf(const std::vector<std::string>& i_vecNames) const
    {
        std::vector<std::string> vecKept;
        for (const std::string& strEntry : Entries())
        {
            tBool bDrop = false;
            for (const std::string& strName : i_vecNames)
            {
                // Searching backwards from position 0 can match only at the start. For the name
                // "a", "a.e1" is dropped and "ba.e1" is kept.
                bDrop = bDrop || strEntry.rfind(strName + ".e", 0) == 0;
            }
            if (!bDrop)
            {
                vecKept.push_back(strEntry);
            }
        }
        return vecKept;
    }

    tBool Contains(const std::string& i_strEntry) const
    {
        for (const std::string& strEntry : Entries())
        {
            if (strEntry == i_strEntry)
            {
                return true;
            }
        }
        return false;
    }

    // One thread for each written hook call, in order of arrival; entries of services add none, so
    // indexes differ from those of Entries().
    std::vector<std::thread::id> HookThreads() const
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecHookThreads;
    }

    // Empties the record only; the failing entry, its answer and the callback stay set.
    tVoid Clear()
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecEntries.clear();
        m_vecHookThreads.clear();
    }

    // Compared with the whole entry, for example "h16(2)" for hook 16 at level 2. No hook fails
    // until it is set, because a written entry is never empty.
    std::string m_strFailing;
    tResult m_oFailure = ERR_DEVICE_IN_USE;
    /// Runs on every written hook call, before the answer.
    std::function<void(const std::string&)> m_fnOnHook;

private:
    static std::string HookEntry(const tHookInfo& i_sInfo)
    {
        // Evaluated before the hook is looked at, so pvData must be null or zero-terminated text
        // for every hook, even for one that is not written.
        const std::string strData =
            i_sInfo.pvData != nullptr ? static_cast<const tChar*>(i_sInfo.pvData) : "";
        switch (i_sInfo.idHook)
        {
            case 1:
            case 2:
                return "h" + std::to_string(i_sInfo.idHook);
            case 5:
                return "h5:" + strData + "(" + std::to_string(i_sInfo.ui32Param1) + ")";
            case 12:
            case 13:
            case 14:
                return "h" + std::to_string(i_sInfo.idHook) + ":" + strData;
            case 15:
                return "h15:" + strData + "(" + std::to_string(i_sInfo.ui32Param1) + ")";
            case 16:
            case 17:
            case 18:
            case 19:
            case 20:
            case 21:
                return "h" + std::to_string(i_sInfo.idHook) + "(" +
                       std::to_string(i_sInfo.ui32Param1) + ")";
            default:
                return "";
        }
    }

    // Mutable so that the const readers can lock it too.
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecEntries;
    std::vector<std::thread::id> m_vecHookThreads;
};

/// A journalled service named @p i_strName, set up to write into @p i_oJournal.
inline object_ptr<IObject> make_service(cJournal& i_oJournal,
                                        const std::string& i_strName,
                                        tInt32 i_nInitCode = 0,
                                        tInt32 i_nShutdownCode = 0)
{
    object_ptr<cJournalledService> pService = make_object_ptr<cJournalledService>();
    // The service is given the journal's plain address, so the journal has to live as long as the
    // service may write.
    pService->Setup(&i_oJournal, i_strName.c_str());
    pService->SetFailures(i_nInitCode, i_nShutdownCode);
    return object_ptr<IObject>(pService);
}

/// Registers a journalled service for @p i_nRunLevel under its own name.
inline tResult register_service(IRuntime& i_oRuntime,
                                cJournal& i_oJournal,
                                const std::string& i_strName,
                                tInt8 i_nRunLevel,
                                tInt32 i_nInitCode = 0,
                                tInt32 i_nShutdownCode = 0)
{
    return i_oRuntime.RegisterObject(
        make_service(i_oJournal, i_strName, i_nInitCode, i_nShutdownCode), i_strName.c_str(),
        i_nRunLevel, 0);
}

inline tBool is_registered(const IRuntime& i_oRuntime, const tChar* i_strName)
{
    // This reference ends with the function, so asking does not keep the object alive.
    object_ptr<IObject> pObject;
    return i_oRuntime.GetObject(pObject, i_strName).IsOk();
}

/// Aborts the test program when it is not released in time: a hang is a
/// failure, not an endless run.
class cWatchdog
{
public:
    explicit cWatchdog(tInt32 i_nSeconds = 60)
        : m_oThread([this, i_nSeconds] {
              std::unique_lock<std::mutex> oLock(m_oMutex);
              // The flag is tested again on each wake-up, so a spurious one does not end the wait.
              // False comes back only when the time is up and nobody has released the watchdog.
              if (!m_oCondition.wait_for(oLock, std::chrono::seconds(i_nSeconds),
                                         [this] { return m_bReleased; }))
              {
                  std::fprintf(stderr, "watchdog: the test hangs\n");
                  std::abort();
              }
          })
    {
    }

    ~cWatchdog()
    {
        {
            // The lock must be gone before the join below: the thread needs it to wake up, and
            // both would wait forever.
            const std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bReleased = true;
        }
        m_oCondition.notify_all();
        m_oThread.join();
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oCondition;
    tBool m_bReleased = false;
    // Must stay the last member: the thread starts during construction and uses the mutex, the
    // condition and the flag at once.
    std::thread m_oThread;
};

/// A flag that one thread raises and another waits for.
class cSignal
{
public:
    tVoid Raise()
    {
        {
            // Setting the flag under the lock keeps a waiter from missing it between its test and
            // its sleep.
            const std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bRaised = true;
        }
        m_oCondition.notify_all();
    }

    // Returns at once if the flag is already up. It is never lowered, so one object serves one
    // event.
    tVoid Wait()
    {
        std::unique_lock<std::mutex> oLock(m_oMutex);
        m_oCondition.wait(oLock, [this] { return m_bRaised; });
    }

private:
    std::mutex m_oMutex;
    std::condition_variable m_oCondition;
    tBool m_bRaised = false;
};

} // namespace runlevel_test

#endif // VEXO_DAVA_TEST_RUNLEVEL_TEST_SUPPORT_H
